#pragma once

#include <QString>

#include <functional>

namespace platform {
// Shows a modal alert with the message as plain text; returns true when the default button was
// pressed. Without an alternate button the alert has the default button alone.
bool runAlert(const QString& title, const QString& message, const QString& defaultButton,
              const QString& alternateButton = {});
// Tests answer alerts without a window; pass nullptr to restore real alerts.
using AlertAnswerer = std::function<bool(const QString& title, const QString& message)>;
void setAlertAnswerer(AlertAnswerer answerer);
} // namespace platform
