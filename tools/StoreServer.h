#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>

class QTcpSocket;
struct evp_pkey_st;

// What the stand-in store does besides answering from its folder of reports.
struct StoreServerOptions
{
    QString reportsFolder;     // <vendor>_<MMYY>_ZZ.txt.gz files; none: no month has sales
    QString keyId;             // when set, the token's kid must be this
    QString issuerId;          // when set, the token's iss must be this
    int rateLimited = 0;       // the first N requests are answered 429
    int retryAfter = -1;       // with Retry-After: N seconds; -1: without
    bool notAvailable = false; // every month is answered 404 "not available yet"
    int silent = 0;            // the first N requests are read and never answered
};

// A minimal HTTP/1.1 stand-in for the store's GET /v1/financeReports: the bearer token is
// verified (ES256 against the public key, audience, lifetime, clock skew), the filters checked
// and the month's report served from a folder; errors come as the store's JSON error body.
// One request per connection; request heads are bounded, every connection has a deadline and
// their number is capped.
class StoreServer : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestHead = 16 * 1024;
    static constexpr int kMaxConnections = 64;
    static constexpr int kConnectionDeadlineMs = 10 * 1000;
    static constexpr int kSilentDeadlineMs = 10 * 60 * 1000;

    StoreServer(StoreServerOptions options, QObject* parent = nullptr);
    ~StoreServer() override;

    // The PEM public key tokens are verified with; false with error when it is none.
    bool loadPublicKey(const QString& path, QString* error);
    bool listen(const QHostAddress& address, quint16 port);
    QString errorString() const;
    QHostAddress serverAddress() const;
    quint16 serverPort() const;

    // Why the token does not pass; empty when it does.
    QString tokenProblem(const QByteArray& token, qint64 now) const;

private:
    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& head);
    void reply(QTcpSocket* socket, int status, const QByteArray& contentType,
               const QByteArray& body, const QList<QByteArray>& extraHeaders = {});
    void replyError(QTcpSocket* socket, int status, const QByteArray& code, const QString& title,
                    const QString& detail, const QList<QByteArray>& extraHeaders = {});
    void forget(QTcpSocket* socket);

    struct KeyFree
    {
        void operator()(evp_pkey_st* key) const;
    };
    StoreServerOptions m_options;
    std::unique_ptr<evp_pkey_st, KeyFree> m_publicKey;
    QTcpServer m_server;
    QList<QTcpSocket*> m_open;              // oldest first
    QHash<QTcpSocket*, QByteArray> m_heads; // request heads still coming in
    int m_requests = 0;
};
