#pragma once

#include <string>
#include <string_view>

// Where the server field points. An empty host is the client library's default (the local
// socket, like "localhost"); port 0 is the library's default port.
struct ServerAddress
{
    std::string host;
    unsigned int port = 0;
};

// Reads the server field: "host", "host:port" or "[IPv6 address]:port". A bare IPv6 address
// (more than one colon, no brackets) is a host without a port. False when the port is not a
// number from 1 to 65535 or a bracket is not closed; problem (when given) then says why.
bool ParseServerAddress(std::string_view field, ServerAddress& address,
                        std::string* problem = nullptr);

// The server field's value that asks for this user's private database: MariaDB's server
// program run for this user alone, started on demand, reached by a socket in the user's runtime
// folder only.
constexpr const char* kPrivateServerName = "private";

// True when the server field asks for the private database (exactly "private").
bool IsPrivateServer(std::string_view field);

// True when the address is this machine: the local socket, localhost, 127.0.0.1 or ::1.
bool IsLocalServer(const ServerAddress& address);
