/*
 * Hands each line of text to the installed sink or, with none set, to Qt's info log without
 * quotes.
 */
#include "SystemLog.h"

Q_LOGGING_CATEGORY(lcCorvane, "corvane", QtInfoMsg)

namespace platform {
namespace {
std::function<void(const QString&)> g_sink;
}

void systemLog(const QString& text)
{
    if (g_sink) {
        g_sink(text);
        return;
    }
    qCInfo(lcCorvane).noquote() << text;
}

void setSystemLogSink(std::function<void(const QString&)> sink)
{
    g_sink = std::move(sink);
}
} // namespace platform
