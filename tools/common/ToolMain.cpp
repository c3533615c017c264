/*
 * Start-up steps that a command-line server's main calls in turn, each of which either succeeds or
 * ends the process, so callers check no results. Bad input and a failed listen both end in fail(),
 * which exits at once. Its prefix is the application name, so that must be set first.
 */
#include "ToolMain.h"

#include "QuitOnSignals.h"
#include "StandInServer.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace standin {

void quitOnSignals()
{
    platform::StopSignals actions;
    actions.inEventLoop = [](int) {
        std::fprintf(stderr, "%s: stopping\n",
                     QCoreApplication::applicationName().toLocal8Bit().constData());
        QCoreApplication::quit();
    };
    platform::handleStopSignals(std::move(actions));
}

void fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                 message.toLocal8Bit().constData());
    std::exit(2);
}

Endpoint endpointOrFail(const QString& text, const QString& example)
{
    const auto endpoint = parseEndpoint(text);
    if (!endpoint)
        fail(QStringLiteral("--listen wants host:port, such as %1").arg(example));
    return *endpoint;
}

void listenOrFail(StandInServer& server, const Endpoint& endpoint)
{
    if (!server.listen(endpoint.address, endpoint.port))
        fail(QStringLiteral("cannot listen on %1: %2")
                 .arg(hostPort(endpoint.address, endpoint.port), server.errorString()));
    std::printf("listening on %s\n",
                hostPort(server.serverAddress(), server.serverPort()).toLatin1().constData());
    // Piped output is block-buffered: without the flush, a parent process waiting to read the port
    // would see nothing while the event loop runs.
    std::fflush(stdout);
}

} // namespace standin
