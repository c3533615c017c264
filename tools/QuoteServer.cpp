#include "QuoteServer.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <cstdio>

#include <sys/socket.h>

namespace {
constexpr char kQuotePath[] = "/d/quotes.csv";
constexpr qsizetype kMaxLoggedTarget = 200;
constexpr int kLingerMs = 2000;

// Request text goes to the log as printable ASCII only.
QByteArray printable(const QByteArray& text)
{
    QByteArray out;
    for (char c : text.left(kMaxLoggedTarget))
        out.append(c >= 0x20 && c < 0x7f ? c : '?');
    return out;
}

void logRequest(const QTcpSocket* socket, const QByteArray& requestLine, const QByteArray& status)
{
    std::fprintf(stderr, "%s \"%s\" %s\n", socket->peerAddress().toString().toLatin1().constData(),
                 printable(requestLine).constData(), status.left(3).constData());
}
} // namespace

QuoteServer::QuoteServer(RateTable rates, QObject* parent)
    : QObject(parent)
    , m_rates(std::move(rates))
{
    connect(&m_server, &QTcpServer::newConnection, this, &QuoteServer::acceptConnections);
}

bool QuoteServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

QString QuoteServer::errorString() const
{
    return m_server.errorString();
}

QHostAddress QuoteServer::serverAddress() const
{
    return m_server.serverAddress();
}

quint16 QuoteServer::serverPort() const
{
    return m_server.serverPort();
}

void QuoteServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // A crowd of idle clients must not lock out new ones: the oldest connection gives way.
        if (m_open.size() >= kMaxConnections) {
            QTcpSocket* oldest = m_open.first();
            oldest->abort();
            forget(oldest);
        }
        m_open.append(socket);
        m_heads.insert(socket, QByteArray());
        socket->setReadBufferSize(kMaxRequestHead + 1);
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, socket] {
            socket->abort();
            forget(socket);
        });
        deadline->start(kConnectionDeadlineMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
            if (socket->state() == QAbstractSocket::UnconnectedState)
                forget(socket);
        });
    }
}

void QuoteServer::forget(QTcpSocket* socket)
{
    m_heads.remove(socket);
    if (m_open.removeOne(socket))
        socket->deleteLater();
}

void QuoteServer::readRequest(QTcpSocket* socket)
{
    // Once answered, the connection only drains towards its close.
    auto pending = m_heads.find(socket);
    if (pending == m_heads.end()) {
        socket->readAll();
        return;
    }
    QByteArray& buffered = *pending;
    buffered += socket->read(kMaxRequestHead + 1 - buffered.size());

    qsizetype end = buffered.indexOf("\r\n\r\n");
    if (end < 0)
        end = buffered.indexOf("\n\n");
    if (end < 0) {
        if (buffered.size() > kMaxRequestHead) {
            logRequest(socket, buffered.left(buffered.indexOf('\n')), "431");
            reply(socket, "431 Request Header Fields Too Large", "text/plain",
                  "request header too large\n");
        }
        return;
    }
    answer(socket, buffered.left(end));
}

void QuoteServer::answer(QTcpSocket* socket, const QByteArray& head)
{
    qsizetype lineEnd = head.indexOf('\n');
    QByteArray requestLine = lineEnd < 0 ? head : head.left(lineEnd);
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);

    const QList<QByteArray> parts = requestLine.split(' ');
    bool wellFormed = parts.size() == 3 && parts.at(2).startsWith("HTTP/1.");
    for (char c : requestLine) {
        if (c < 0x20 || c >= 0x7f)
            wellFormed = false;
    }
    if (!wellFormed) {
        logRequest(socket, requestLine, "400");
        reply(socket, "400 Bad Request", "text/plain", "bad request\n");
        return;
    }
    const QByteArray& method = parts.at(0);
    const bool headOnly = method == "HEAD";
    if (method != "GET" && !headOnly) {
        logRequest(socket, requestLine, "405");
        reply(socket, "405 Method Not Allowed", "text/plain", "method not allowed\n");
        return;
    }

    QByteArray target = parts.at(1);
    // An absolute-form target ("http://host/path?query") is reduced to its path and query.
    if (target.startsWith("http://")) {
        const qsizetype slash = target.indexOf('/', 7);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    const qsizetype question = target.indexOf('?');
    const QByteArray path = QByteArray::fromPercentEncoding(target.left(question));
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    if (path != kQuotePath) {
        logRequest(socket, requestLine, "404");
        reply(socket, "404 Not Found", "text/plain", "not found\n", headOnly);
        return;
    }

    const QUrlQuery items(QString::fromLatin1(query));
    const QByteArray symbol =
        items.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded).toLatin1();
    logRequest(socket, requestLine, "200");
    reply(socket, "200 OK", "text/csv",
          quoteLine(m_rates, symbol, QDateTime::currentDateTime()) + "\r\n", headOnly);
}

void QuoteServer::reply(QTcpSocket* socket, const QByteArray& status,
                        const QByteArray& contentType, const QByteArray& body, bool headOnly)
{
    m_heads.remove(socket);
    QByteArray response = "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\nCache-Control: no-cache\r\n\r\n";
    if (!headOnly)
        response += body;
    socket->write(response);
    // A client that has already shut its sending side makes the socket close at the next read,
    // and a close drops what is still buffered: hand the reply to the system now.
    socket->flush();
    socket->readAll(); // drop what is left of the request, so that reading goes on

    // Closing while a client still sends (an over-long request, say) would reset the connection
    // and could lose the reply at its end. So only our sending side is shut once the reply is
    // out; what the client still sends is read and dropped until it closes, for a short while.
    const auto shutSending = [socket] {
        if (socket->bytesToWrite() == 0 && socket->socketDescriptor() >= 0)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    if (socket->bytesToWrite() == 0)
        shutSending();
    else
        connect(socket, &QTcpSocket::bytesWritten, socket, shutSending);
    if (auto* deadline = socket->findChild<QTimer*>())
        deadline->start(kLingerMs);
}
