/*
 * Converts between listen-address text and an address with its port, giving nullopt for text it
 * cannot read.
 */
#include "Endpoint.h"

namespace standin {

std::optional<Endpoint> parseEndpoint(const QString& text)
{
    // The last colon, as IPv6 hosts hold colons themselves: "[::1]:8765" splits into "[::1]" and
    // "8765".
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    // Checked before the narrowing below, which would turn 65536 into 0, the pick-a-free-port
    // value.
    if (!ok || port > 65535)
        return std::nullopt;
    Endpoint endpoint;
    endpoint.port = quint16(port);
    if (host == u"localhost")
        endpoint.address = QHostAddress(QHostAddress::LocalHost);
    else if (!endpoint.address.setAddress(host))
        return std::nullopt;
    return endpoint;
}

QString hostPort(const QHostAddress& address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(address.toString())
        : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

} // namespace standin
