#pragma once

#include "StandInServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QTcpSocket;
struct evp_pkey_st;

// What the stand-in store does besides answering from its folder of reports.
struct StoreServerOptions
{
    QString reportsFolder;     // <vendor>_<MMYY>_ZZ.txt.gz and S_D_<vendor>_<YYYYMMDD>.txt
                               // files (S_W_, S_M_, S_Y_ too); none: nothing has sales
    QString keyId;             // when set, the token's kid must be this
    QString issuerId;          // when set, the token's iss must be this
    int rateLimited = 0;       // the first N requests are answered 429
    int retryAfter = -1;       // with Retry-After: N seconds; -1: without
    bool notAvailable = false; // every report is answered 404 "not available yet"
    int silent = 0;            // the first N requests are read and never answered
};

// A minimal HTTP/1.1 stand-in for the store's GET /v1/financeReports and /v1/salesReports: the
// bearer token is verified (ES256 against the public key, audience, lifetime, clock skew), the
// filters checked and the report served from a folder, gzipped; errors come as the store's JSON
// error body.
// One request per connection, within the bounds every stand-in server keeps.
class StoreServer : public standin::StandInServer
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

    // Why the token does not pass; empty when it does.
    QString tokenProblem(const QByteArray& token, qint64 now) const;

protected:
    void answer(QTcpSocket* socket, const standin::Request& request) override;
    void refuse(QTcpSocket* socket, const QByteArray& requestLine, int status) override;

private:
    // An error in the store's form: {"errors":[{"id","status","code","title","detail"}]}.
    struct StoreError
    {
        int status = 0;
        QByteArray code;
        QString title;
        QString detail;
    };
    static StoreError notFound(const QString& detail);
    static StoreError invalidFilter(const char* name, const QString& value);
    // The query's filters, exactly names, all given; the store's error for a missing or an
    // unknown one.
    static StoreError readFilters(const QByteArray& query, const QList<const char*>& names,
                                  QHash<QByteArray, QString>* filters);
    // Holds the request silent or answers it 429 while the options ask so; false otherwise.
    bool answeredByOptions(QTcpSocket* socket, const standin::Request& request);
    // The error the filters of a financeReports query earn; none (status 0) with the report's
    // file name.
    StoreError checkFinanceFilters(const QByteArray& query, QString* reportName) const;
    // The same for salesReports: the name of the Sales and Trends report, S_D_V_YYYYMMDD.txt.
    StoreError checkSalesFilters(const QByteArray& query, QString* reportName) const;
    // Serves the folder's file name; a plain .txt is gzipped on the way out.
    void serveReport(QTcpSocket* socket, const standin::Request& request, const QString& name);
    void reply(QTcpSocket* socket, const QByteArray& requestLine, int status,
               const QByteArray& contentType, const QByteArray& body,
               QList<QByteArray> headers = {}, const QByteArray& note = {});
    void replyError(QTcpSocket* socket, const QByteArray& requestLine, const StoreError& error,
                    const QList<QByteArray>& headers = {}, const QByteArray& note = {});

    struct KeyFree
    {
        void operator()(evp_pkey_st* key) const;
    };
    StoreServerOptions m_options;
    std::unique_ptr<evp_pkey_st, KeyFree> m_publicKey;
    int m_requests = 0;
};
