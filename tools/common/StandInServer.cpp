#include "StandInServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

#include <sys/socket.h>

namespace standin {
namespace {
// Request text goes to the log as printable ASCII only.
QByteArray printable(const QByteArray& text)
{
    QByteArray out;
    for (char c : text)
        out.append(c >= 0x20 && c < 0x7f ? c : '?');
    return out;
}

// A connection that Qt has accepted but the server has not taken yet reads one byte at most,
// so that what a client sends while it waits stays with the system, not in our memory.
class Listener : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setReadBufferSize(1);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        addPendingConnection(socket);
    }
};
} // namespace

QByteArray headerField(const Request& request, const QByteArray& name)
{
    QByteArray value;
    const QList<QByteArray> lines = request.head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0 && lines.at(i).left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            value = lines.at(i).mid(colon + 1).trimmed();
    }
    return value;
}

QByteArray retryAfterField(int seconds)
{
    return "Retry-After: " + QByteArray::number(seconds);
}

StandInServer::StandInServer(QObject* parent)
    : StandInServer(Limits(), parent)
{
}

StandInServer::StandInServer(Limits limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
    , m_server(new Listener(this))
{
    // Qt goes on accepting while fewer connections than this wait with it: one at most, so
    // that the rest wait in the system's listen queue.
    m_server->setMaxPendingConnections(1);
    m_server->setListenBacklogSize(m_limits.listenBacklog);
    connect(m_server, &QTcpServer::newConnection, this, &StandInServer::acceptConnections);
}

bool StandInServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

QString StandInServer::errorString() const
{
    return m_server->errorString();
}

QHostAddress StandInServer::serverAddress() const
{
    return m_server->serverAddress();
}

quint16 StandInServer::serverPort() const
{
    return m_server->serverPort();
}

void StandInServer::acceptConnections()
{
    while (m_open.size() < m_limits.maxConnections && m_server->hasPendingConnections())
        track(m_server->nextPendingConnection());
    // A crowd of clients waits in the listen queue until a connection closes: each is answered
    // in turn, none is dropped to make room.
    if (m_open.size() >= m_limits.maxConnections)
        m_server->pauseAccepting();
}

void StandInServer::track(QTcpSocket* socket)
{
    Connection& connection = m_open[socket];
    socket->setReadBufferSize(m_limits.maxRequestHead + 1);
    connection.deadline = new QTimer(socket);
    connection.deadline->setSingleShot(true);
    connect(connection.deadline, &QTimer::timeout, this, [this, socket] {
        socket->abort();
        forget(socket);
    });
    connection.deadline->start(m_limits.deadlineMs);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket->state() == QAbstractSocket::UnconnectedState)
            forget(socket);
    });
    // A connection that waited with Qt may have its request, or its close, in already.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        forget(socket);
    else if (socket->bytesAvailable() > 0)
        readRequest(socket);
}

void StandInServer::forget(QTcpSocket* socket)
{
    if (!m_open.remove(socket))
        return;
    socket->deleteLater();
    if (m_open.size() < m_limits.maxConnections) {
        m_server->resumeAccepting();
        acceptConnections();
    }
}

void StandInServer::readRequest(QTcpSocket* socket)
{
    const auto found = m_open.find(socket);
    if (found == m_open.end())
        return;
    // Once answered, the connection only drains towards its close.
    if (found->answered) {
        socket->readAll();
        return;
    }
    QByteArray& buffered = found->head;
    buffered += socket->read(m_limits.maxRequestHead + 1 - buffered.size());

    qsizetype end = buffered.indexOf("\r\n\r\n");
    if (end < 0)
        end = buffered.indexOf("\n\n");
    if (end < 0) {
        if (buffered.size() > m_limits.maxRequestHead)
            refuse(socket, buffered.left(buffered.indexOf('\n')), 431);
        return;
    }
    parseRequest(socket, buffered.left(end));
}

void StandInServer::parseRequest(QTcpSocket* socket, const QByteArray& head)
{
    const qsizetype lineEnd = head.indexOf('\n');
    Request request;
    request.head = head;
    request.line = lineEnd < 0 ? head : head.left(lineEnd);
    if (request.line.endsWith('\r'))
        request.line.chop(1);

    const QList<QByteArray> parts = request.line.split(' ');
    bool wellFormed = parts.size() == 3 && parts.at(2).startsWith("HTTP/1.");
    for (char c : request.line) {
        if (c < 0x20 || c >= 0x7f)
            wellFormed = false;
    }
    if (!wellFormed) {
        refuse(socket, request.line, 400);
        return;
    }
    request.method = parts.at(0);
    QByteArray target = parts.at(1);
    // An absolute-form target ("http://host/path?query") is reduced to its path and query.
    if (target.startsWith("http://")) {
        const qsizetype slash = target.indexOf('/', 7);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    const qsizetype question = target.indexOf('?');
    request.path = QByteArray::fromPercentEncoding(target.left(question));
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    answer(socket, request);
}

void StandInServer::refuse(QTcpSocket* socket, const QByteArray& requestLine, int status)
{
    if (status == 431)
        respond(socket, requestLine, "431 Request Header Fields Too Large", "text/plain",
                "request header too large\n");
    else
        respond(socket, requestLine, "400 Bad Request", "text/plain", "bad request\n");
}

void StandInServer::logRequest(const QTcpSocket* socket, const QByteArray& requestLine,
                               const QByteArray& what) const
{
    std::fprintf(stderr, "%s \"%s\" %s\n", socket->peerAddress().toString().toLatin1().constData(),
                 printable(requestLine.left(m_limits.maxLoggedLine)).constData(), what.constData());
}

void StandInServer::holdSilent(QTcpSocket* socket, const QByteArray& requestLine, int holdMs)
{
    const auto found = m_open.find(socket);
    if (found == m_open.end() || found->answered)
        return;
    // Answered as far as reading goes: what the client still sends is dropped.
    found->answered = true;
    found->head.clear();
    logRequest(socket, requestLine, "held silent");
    found->deadline->start(holdMs);
}

void StandInServer::respond(QTcpSocket* socket, const QByteArray& requestLine,
                            const QByteArray& status, const QByteArray& contentType,
                            const QByteArray& body, bool headOnly)
{
    respond(socket, requestLine,
            Reply{status, contentType, body, {"Cache-Control: no-cache"}, headOnly, {}});
}

void StandInServer::respond(QTcpSocket* socket, const QByteArray& requestLine, const Reply& reply)
{
    const auto found = m_open.find(socket);
    if (found == m_open.end() || found->answered)
        return;
    found->answered = true;
    found->head.clear();
    QTimer* deadline = found->deadline; // a flush that finds the connection closed forgets it
    logRequest(socket, requestLine,
               (reply.note.isEmpty() ? QByteArray() : reply.note + ' ') + reply.status.left(3));

    QByteArray response = "HTTP/1.1 " + reply.status + "\r\nContent-Type: " + reply.contentType
        + "\r\nContent-Length: " + QByteArray::number(reply.body.size())
        + "\r\nConnection: close\r\n";
    for (const QByteArray& field : reply.headers)
        response += field + "\r\n";
    response += "\r\n";
    if (!reply.headOnly)
        response += reply.body;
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
    deadline->start(m_limits.lingerMs);
}

} // namespace standin
