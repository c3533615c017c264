#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcCorvane)

namespace platform {
// Writes one line to the system log (standard error), always as text.
void systemLog(const QString& text);
// Tests capture the log; pass nullptr to restore the real one.
void setSystemLogSink(std::function<void(const QString&)> sink);
} // namespace platform
