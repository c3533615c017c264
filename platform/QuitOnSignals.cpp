/*
 * Carries SIGINT and SIGTERM from the signal handler to the event loop. The handler runs the
 * caller's immediate action, then writes the signal's number into a socket pair; a notifier on the
 * other end reads it and calls the second action, where ordinary code may run. The handler and
 * both ends share file-level variables, so these must be set before the handlers are installed.
 */
#include "QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {
void (*g_inHandler)(int) = nullptr;
int g_signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    if (g_inHandler != nullptr)
        g_inHandler(signal);
    // Without an event-loop action no pair was opened, and the immediate action is all that
    // happens.
    if (g_signalPipe[1] < 0)
        return;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &number, 1);
}

bool openSignalPipe(std::function<void(int)> inEventLoop)
{
    // Close-on-exec, so that an editor started later does not hold it; the handler's end does
    // not block, so that a burst of signals cannot hang the handler (one byte is enough).
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return false;
    ::fcntl(g_signalPipe[1], F_SETFL, ::fcntl(g_signalPipe[1], F_GETFL) | O_NONBLOCK);
    QCoreApplication* application = QCoreApplication::instance();
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application,
                     [inEventLoop = std::move(inEventLoop)] {
                         unsigned char number = 0;
                         // One byte is taken per activation; if more wait, the notifier fires
                         // again, so each number gets its own call.
                         if (::read(g_signalPipe[0], &number, 1) != 1)
                             return;
                         inEventLoop(number);
                     });
    return true;
}
} // namespace

bool handleStopSignals(StopSignals actions)
{
    if (actions.inEventLoop && !openSignalPipe(std::move(actions.inEventLoop)))
        return false;
    g_inHandler = actions.inHandler;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets interrupted calls such as read() resume where the system allows it.
    // SA_RESETHAND restores the default action as the handler is entered, so a repeated SIGINT
    // ends the process even when the event loop is stuck.
    action.sa_flags = SA_RESTART | (actions.secondEndsProcess ? SA_RESETHAND : 0);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    if (actions.ignoreFileSizeLimit)
        std::signal(SIGXFSZ, SIG_IGN);
    return true;
}

} // namespace platform
