#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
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

    // Logs the request line with the status, sends the reply and closes the connection.
    void respond(QTcpSocket* socket, const QByteArray& requestLine, const QByteArray& status,
                 const QByteArray& contentType, const QByteArray& body, bool headOnly = false);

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

    Limits m_limits;
    QTcpServer* m_server;
    QHash<QTcpSocket*, Connection> m_open;
};

} // namespace standin
