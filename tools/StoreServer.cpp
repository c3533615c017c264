#include "StoreServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUuid>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>


namespace {
constexpr char kReportsPath[] = "/v1/financeReports";
// Request lines go to the log up to this many characters.
constexpr qsizetype kMaxLogged = 300;
// Long enough for a large report to leave over a slow link.
constexpr int kLingerMs = 10 * 1000;
constexpr qint64 kMaxLifetime = 1200;
constexpr qint64 kMaxSkew = 60;
constexpr qint64 kMaxReport = 64LL * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

QByteArray fromBase64Url(const QByteArray& text, bool* ok)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                  | QByteArray::AbortOnBase64DecodingErrors);
    *ok = bool(decoded) && !text.contains('=');
    return decoded.decoded;
}

// The calendar month a fiscal period names: "2024-04" is January 2024, "2026-01" October 2025.
bool monthOfPeriod(const QString& period, int* year, int* month)
{
    if (period.size() != 7 || period.at(4) != u'-')
        return false;
    bool yearOk = false, periodOk = false;
    const int fiscalYear = period.left(4).toInt(&yearOk);
    const int p = period.mid(5).toInt(&periodOk);
    if (!yearOk || !periodOk || p < 1 || p > 12)
        return false;
    *month = (p + 8) % 12 + 1;
    *year = p <= 3 ? fiscalYear - 1 : fiscalYear;
    return true;
}
} // namespace

StoreServer::StoreError StoreServer::notFound(const QString& detail)
{
    return {404, "NOT_FOUND", QStringLiteral("The specified resource does not exist"), detail};
}

void StoreServer::KeyFree::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

StoreServer::StoreServer(StoreServerOptions options, QObject* parent)
    : StandInServer(Limits{kMaxRequestHead, kMaxConnections, kConnectionDeadlineMs, kLingerMs,
                           Limits().listenBacklog, kMaxLogged},
                    parent)
    , m_options(std::move(options))
{
}

StoreServer::~StoreServer() = default;

bool StoreServer::loadPublicKey(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray pem = file.read(64 * 1024);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  &BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_EC) {
        EVP_PKEY_free(key);
        *error = QStringLiteral("not a PEM EC public key");
        return false;
    }
    m_publicKey.reset(key);
    return true;
}

QString StoreServer::tokenProblem(const QByteArray& token, qint64 now) const
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return QStringLiteral("not a JWT");
    bool ok = false;
    const QJsonDocument header = QJsonDocument::fromJson(fromBase64Url(parts.at(0), &ok));
    if (!ok || !header.isObject())
        return QStringLiteral("the header is not base64url JSON");
    const QJsonDocument payload = QJsonDocument::fromJson(fromBase64Url(parts.at(1), &ok));
    if (!ok || !payload.isObject())
        return QStringLiteral("the payload is not base64url JSON");
    const QByteArray signature = fromBase64Url(parts.at(2), &ok);
    if (!ok)
        return QStringLiteral("the signature is not base64url without padding");
    if (header[u"alg"].toString() != u"ES256" || header[u"typ"].toString() != u"JWT")
        return QStringLiteral("the header is not alg ES256, typ JWT");
    if (!m_options.keyId.isEmpty() && header[u"kid"].toString() != m_options.keyId)
        return QStringLiteral("unknown key ID");
    if (payload[u"aud"].toString() != u"appstoreconnect-v1")
        return QStringLiteral("wrong audience");
    if (!m_options.issuerId.isEmpty() && payload[u"iss"].toString() != m_options.issuerId)
        return QStringLiteral("unknown issuer ID");
    if (!payload[u"iat"].isDouble() || !payload[u"exp"].isDouble())
        return QStringLiteral("iat or exp missing");
    const qint64 iat = payload[u"iat"].toInteger();
    const qint64 exp = payload[u"exp"].toInteger();
    if (exp - iat > kMaxLifetime)
        return QStringLiteral("exp is more than 20 minutes after iat");
    if (exp <= now)
        return QStringLiteral("the token has expired");
    if (iat > now + kMaxSkew)
        return QStringLiteral("iat is in the future");
    // The raw form: 64 bytes, r then s. Anything shorter is the fault the store refuses.
    if (signature.size() != 64)
        return QStringLiteral("the signature is not 64 bytes r||s");
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> sig(ECDSA_SIG_new(), &ECDSA_SIG_free);
    const auto* raw = reinterpret_cast<const unsigned char*>(signature.constData());
    BIGNUM* r = BN_bin2bn(raw, 32, nullptr);
    BIGNUM* s = BN_bin2bn(raw + 32, 32, nullptr);
    if (!sig || r == nullptr || s == nullptr || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return QStringLiteral("the signature cannot be read");
    }
    unsigned char* der = nullptr;
    const int derLength = i2d_ECDSA_SIG(sig.get(), &der);
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> derHolder(
        der, [](unsigned char* p) { OPENSSL_free(p); });
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    const QByteArray signedPart = parts.at(0) + '.' + parts.at(1);
    if (derLength <= 0 || !context || !m_publicKey
        || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, m_publicKey.get()) != 1
        || EVP_DigestVerify(context.get(), der, std::size_t(derLength),
                            reinterpret_cast<const unsigned char*>(signedPart.constData()),
                            std::size_t(signedPart.size()))
            != 1)
        return QStringLiteral("the signature does not verify");
    return {};
}

void StoreServer::refuse(QTcpSocket* socket, const QByteArray& requestLine, int status)
{
    if (status == 431)
        replyError(socket, requestLine,
                   {431, "PARAMETER_ERROR.INVALID", QStringLiteral("Request too large"),
                    QStringLiteral("The request's header is too large.")});
    else
        replyError(socket, requestLine,
                   {400, "PARAMETER_ERROR.INVALID", QStringLiteral("Bad request"),
                    QStringLiteral("The request could not be read.")});
}

void StoreServer::answer(QTcpSocket* socket, const standin::Request& request)
{
    if (request.method != "GET") {
        replyError(socket, request.line,
                   {405, "METHOD_NOT_ALLOWED", QStringLiteral("Method not allowed"),
                    QStringLiteral("Only GET is allowed here.")});
        return;
    }
    ++m_requests;
    if (answeredByOptions(socket, request))
        return;

    const QByteArray authorization = standin::headerField(request, "authorization");
    const QString problem = authorization.startsWith("Bearer ")
        ? tokenProblem(authorization.mid(7), QDateTime::currentSecsSinceEpoch())
        : QStringLiteral("no bearer token");
    if (!problem.isEmpty()) {
        replyError(socket, request.line,
                   {401, "NOT_AUTHORIZED",
                    QStringLiteral("Authentication credentials are missing or invalid."),
                    QStringLiteral("Provide a properly configured and signed bearer token, and make sure that it has not expired.")},
                   {}, "token refused: " + problem.toLatin1());
        return;
    }
    if (request.path != kReportsPath) {
        replyError(socket, request.line, notFound(QStringLiteral("The path provided does not match a defined resource type.")));
        return;
    }
    QString name;
    const StoreError error = checkFilters(request.query, &name);
    if (error.status != 0)
        replyError(socket, request.line, error);
    else
        serveReport(socket, request, name);
}

bool StoreServer::answeredByOptions(QTcpSocket* socket, const standin::Request& request)
{
    if (m_requests <= m_options.silent) {
        // Held: read, never answered, until the client gives up.
        holdSilent(socket, request.line, kSilentDeadlineMs);
        return true;
    }
    if (m_requests <= m_options.silent + m_options.rateLimited) {
        QList<QByteArray> headers;
        if (m_options.retryAfter >= 0)
            headers.append(standin::retryAfterField(m_options.retryAfter));
        replyError(socket, request.line,
                   {429, "RATE_LIMIT_EXCEEDED", QStringLiteral("The request rate limit has been reached."),
                    QStringLiteral("We've received too many requests for this API. Please wait and try again or slow down your request rate.")},
                   headers);
        return true;
    }
    return false;
}

StoreServer::StoreError StoreServer::checkFilters(const QByteArray& query, QString* reportName) const
{
    // Names and values percent-decoded alike: clients differ in which brackets they encode.
    QHash<QByteArray, QString> items;
    for (const QByteArray& item : query.split('&')) {
        const qsizetype equals = item.indexOf('=');
        const QByteArray name = QByteArray::fromPercentEncoding(item.left(equals));
        QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        value.replace('+', ' ');
        items.insert(name, QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    const auto filter = [&items](const char* name) {
        return items.value("filter[" + QByteArray(name) + "]");
    };
    for (const char* name : {"vendorNumber", "reportType", "regionCode", "reportDate"}) {
        if (filter(name).isEmpty())
            return {400, "PARAMETER_ERROR.REQUIRED",
                    QStringLiteral("A required filter parameter is missing."),
                    QStringLiteral("The filter 'filter[%1]' is required.").arg(QLatin1String(name))};
    }
    const auto invalid = [](const char* name, const QString& value) {
        return StoreError{400, "PARAMETER_ERROR.INVALID",
                          QStringLiteral("A parameter has an invalid value"),
                          QStringLiteral("'%1' is not a valid value for the parameter 'filter[%2]'")
                              .arg(value.left(40), QLatin1String(name))};
    };
    const QString vendor = filter("vendorNumber");
    bool digits = !vendor.isEmpty() && vendor.size() <= 20;
    for (const QChar c : vendor)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits)
        return invalid("vendorNumber", vendor);
    if (filter("reportType") != u"FINANCIAL" && filter("reportType") != u"FINANCE_DETAIL")
        return invalid("reportType", filter("reportType"));
    const QString region = filter("regionCode");
    if (region.size() != 2 || region != region.toUpper())
        return invalid("regionCode", region);
    int year = 0, month = 0;
    if (!monthOfPeriod(filter("reportDate"), &year, &month))
        return invalid("reportDate", filter("reportDate"));
    *reportName = QStringLiteral("%1_%2%3_%4.txt.gz")
                      .arg(vendor)
                      .arg(month, 2, 10, QLatin1Char('0'))
                      .arg(year % 100, 2, 10, QLatin1Char('0'))
                      .arg(region);
    return {};
}

void StoreServer::serveReport(QTcpSocket* socket, const standin::Request& request, const QString& name)
{
    if (m_options.notAvailable) {
        replyError(socket, request.line, notFound(QStringLiteral("Report is not available yet. Daily reports for the Americas are available by 5 am Pacific Time; Japan, Australia, and New Zealand by 5 am Japan Standard Time; and 5 am Central European Time for all other territories.")));
        return;
    }
    QFile file(m_options.reportsFolder.isEmpty() ? QString()
                                                 : QDir(m_options.reportsFolder).filePath(name));
    if (m_options.reportsFolder.isEmpty() || !file.open(QIODevice::ReadOnly)
        || file.size() > kMaxReport) {
        replyError(socket, request.line, notFound(QStringLiteral("There were no sales for the date specified.")));
        return;
    }
    reply(socket, request.line, 200, "application/a-gzip", file.readAll(),
          {"Content-Disposition: attachment; filename=" + name.toLatin1()});
}

void StoreServer::replyError(QTcpSocket* socket, const QByteArray& requestLine,
                             const StoreError& error, const QList<QByteArray>& headers,
                             const QByteArray& note)
{
    QJsonObject item;
    item.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    item.insert(QStringLiteral("status"), QString::number(error.status));
    item.insert(QStringLiteral("code"), QString::fromLatin1(error.code));
    item.insert(QStringLiteral("title"), error.title);
    item.insert(QStringLiteral("detail"), error.detail);
    QJsonObject body;
    body.insert(QStringLiteral("errors"), QJsonArray{item});
    reply(socket, requestLine, error.status, "application/json",
          QJsonDocument(body).toJson(QJsonDocument::Compact), headers, note);
}

void StoreServer::reply(QTcpSocket* socket, const QByteArray& requestLine, int status,
                        const QByteArray& contentType, const QByteArray& body,
                        QList<QByteArray> headers, const QByteArray& note)
{
    headers.prepend("X-Rate-Limit: user-hour-lim:3600;user-hour-rem:"
                    + QByteArray::number(qMax(0, 3600 - m_requests)) + ";");
    respond(socket, requestLine,
            standin::Reply{QByteArray::number(status) + ' ' + reasonPhrase(status), contentType,
                           body, headers, false, note});
}
