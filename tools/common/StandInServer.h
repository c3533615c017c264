#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace standin {

// A request whose head came in whole, with a well-formed request line.
struct Request
{
    QByteArray line;   // the request line, as logged
    QByteArray method; // "GET", "HEAD", ...
    QByteArray path;   // percent-decoded; an absolute-form target is reduced to its path
    QByteArray query;  // what follows '?', still encoded
    QByteArray head;   // the whole head without its blank line, header fields included
};

// The value of the request's header field name (any case), trimmed; empty when it has none.
QByteArray headerField(const Request& request, const QByteArray& name);

// An answer: the status ("200 OK"), the body, and header fields of the server's own.
struct Reply
{
    QByteArray status;
    QByteArray contentType;
    QByteArray body;
    QList<QByteArray> headers; // "Name: value", sent after Connection: close in this order
    bool headOnly = false;     // a HEAD request's answer: the head alone
    QByteArray note;           // logged between the request line and the status
};

// "Retry-After: N", for an answer that asks the client to wait N seconds.
QByteArray retryAfterField(int seconds);

// What every stand-in HTTP/1.1 server shares: one request per connection, answered and closed,
// each request logged on standard error. No client can wedge or exhaust it: the request head is
// read up to a cap (431 beyond it), a connection that has not been answered and closed by its
// deadline is cut, and at most maxConnections are open at once. At the cap no more are accepted
// until one closes: further clients wait in the listen queue and are answered in turn.
class StandInServer : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qsizetype maxRequestHead = 8 * 1024;
        int maxConnections = 64;
        int deadlineMs = 10 * 1000;
        // After the reply, how long what the client still sends is read and dropped.
        int lingerMs = 2 * 1000;
        // Clients that may wait for a free connection before the system refuses more.
        int listenBacklog = 1024;
        // Characters of a request line that go to the log.
        qsizetype maxLoggedLine = 200;
    };

    explicit StandInServer(QObject* parent = nullptr);
    StandInServer(Limits limits, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    QString errorString() const;
    QHostAddress serverAddress() const;
    quint16 serverPort() const;
    const Limits& limits() const { return m_limits; }

protected:
    // Answers a well-formed request, through respond().
    virtual void answer(QTcpSocket* socket, const Request& request) = 0;

    // Answers a request that cannot be read: status 400 (a malformed request line) or 431 (a
    // head past the cap), in plain text unless a server answers in a form of its own.
    virtual void refuse(QTcpSocket* socket, const QByteArray& requestLine, int status);

    // Logs the request line with the status, sends the reply and closes the connection.
    void respond(QTcpSocket* socket, const QByteArray& requestLine, const Reply& reply);
    // The same, uncached.
    void respond(QTcpSocket* socket, const QByteArray& requestLine, const QByteArray& status,
                 const QByteArray& contentType, const QByteArray& body, bool headOnly = false);
    // Reads the request and never answers it: the connection is held, silent, until the client
    // gives up or holdMs pass. It still counts towards the connection cap.
    void holdSilent(QTcpSocket* socket, const QByteArray& requestLine, int holdMs);

private:
    struct Connection
    {
        QByteArray head;          // the request head so far
        bool answered = false;
        QTimer* deadline = nullptr;
    };

    void acceptConnections();
    void track(QTcpSocket* socket);
    void readRequest(QTcpSocket* socket);
    void parseRequest(QTcpSocket* socket, const QByteArray& head);
    void forget(QTcpSocket* socket);
    void logRequest(const QTcpSocket* socket, const QByteArray& requestLine,
                    const QByteArray& what) const;

    Limits m_limits;
    QTcpServer* m_server;
    QHash<QTcpSocket*, Connection> m_open;
};

} // namespace standin
