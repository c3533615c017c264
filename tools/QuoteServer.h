#pragma once

#include "QuoteRates.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// A minimal HTTP/1.1 server for "GET /d/quotes.csv?s=SYMBOL...": one request per connection,
// answered and closed. Every connection has a bounded request buffer and a deadline, and the
// number of open connections is capped, so no client can wedge or exhaust it.
class QuoteServer : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestHead = 8 * 1024;
    static constexpr int kMaxConnections = 64;
    static constexpr int kConnectionDeadlineMs = 10 * 1000;

    explicit QuoteServer(RateTable rates, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    QString errorString() const;
    QHostAddress serverAddress() const;
    quint16 serverPort() const;

private:
    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& contentType,
               const QByteArray& body, bool headOnly = false);
    void answer(QTcpSocket* socket, const QByteArray& head);
    void forget(QTcpSocket* socket);

    RateTable m_rates;
    QTcpServer m_server;
    QList<QTcpSocket*> m_open;                 // oldest first
    QHash<QTcpSocket*, QByteArray> m_heads;    // request heads still coming in
};
