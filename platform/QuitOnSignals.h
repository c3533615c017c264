#pragma once

#include <functional>

namespace platform {

// What SIGINT and SIGTERM do in this process.
struct StopSignals
{
    // Runs inside the signal handler, so only async-signal-safe work belongs here: setting a
    // flag, write(), _exit().
    void (*inHandler)(int signal) = nullptr;
    // Runs in the event loop once the handler has returned. Unset, the event loop never hears
    // of the signal (a program that works without one).
    std::function<void(int signal)> inEventLoop;
    // A second SIGINT or SIGTERM takes its default action at once: the process ends.
    bool secondEndsProcess = false;
    // Past a file-size limit a write fails (and is reported) instead of ending the process.
    bool ignoreFileSizeLimit = false;
};

// Installs the handlers. With inEventLoop set, a QCoreApplication must exist; the signal
// reaches its event loop through a socket pair that the handler writes one byte into. False,
// with nothing installed, when that socket pair cannot be made.
bool handleStopSignals(StopSignals actions);

} // namespace platform
