#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

namespace standin {

// Where a stand-in server listens.
struct Endpoint
{
    QHostAddress address;
    quint16 port = 0;
};

// "127.0.0.1:8765", "localhost:8765", "[::1]:8765"; port 0 picks a free one.
std::optional<Endpoint> parseEndpoint(const QString& text);

// The address and port as a --listen argument takes them back ("[::1]:8765").
QString hostPort(const QHostAddress& address, quint16 port);

} // namespace standin
