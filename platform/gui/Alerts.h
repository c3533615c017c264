#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {
// What an alert is about; it decides the alert's icon.
enum class AlertKind { Information, Warning };

// Shows a modal alert: the title as its heading, the message as plain text beneath it. Returns
// true when the default button was pressed. Without an alternate button the alert has the
// default button alone.
bool runAlert(const QString& title, const QString& message, const QString& defaultButton,
              const QString& alternateButton = {}, AlertKind kind = AlertKind::Warning);
// Alerts belong to this window while it is on screen (they stay above it, centred on it).
void setAlertOwner(QWidget* owner);
// Tests answer alerts without a window; pass nullptr to restore real alerts.
using AlertAnswerer = std::function<bool(const QString& title, const QString& message)>;
void setAlertAnswerer(AlertAnswerer answerer);
} // namespace platform
