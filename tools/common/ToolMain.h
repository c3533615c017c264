#pragma once

#include "Endpoint.h"

#include <QString>

namespace standin {

class StandInServer;

// What every stand-in's main does alike. Messages start with the application's name.

// Ctrl+C and SIGTERM (a service manager's stop, kill's default) both end the event loop, so the
// listener closes and the process exits 0 either way.
void quitOnSignals();

// "<name>: message" on standard error, and exit status 2.
[[noreturn]] void fail(const QString& message);

// The --listen value as an endpoint; fails naming example ("127.0.0.1:8765") when it is none.
Endpoint endpointOrFail(const QString& text, const QString& example);

// Listens on endpoint and prints "listening on host:port" (the port chosen when it was 0); fails
// when it cannot listen.
void listenOrFail(StandInServer& server, const Endpoint& endpoint);

} // namespace standin
