/*
 * Plays the store's report service over HTTP: it checks a signed bearer token and the query's
 * filters, then sends a gzipped report from a folder. answer() counts the request in m_requests,
 * lets the options hold or rate-limit it, checks the token, has a filter check turn the query into
 * a file name and passes that to serveReport(). Failures travel as StoreError values, where status
 * 0 means none, and leave through replyError() as JSON; reply() adds the headers common to reports
 * and errors. loadPublicKey() has to succeed before requests arrive, since no token verifies
 * without a key.
 */
#include "StoreServer.h"

#include <QDate>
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
#include <zlib.h>

#include <algorithm>


namespace {
constexpr char kReportsPath[] = "/v1/financeReports";
constexpr char kSalesReportsPath[] = "/v1/salesReports";
// Request lines go to the log up to this many characters.
constexpr qsizetype kMaxLogged = 300;
// Long enough for a large report to leave over a slow link.
constexpr int kLingerMs = 10 * 1000;
// Both bounds are in seconds: exp may lie up to 20 minutes after iat, and iat up to a minute ahead
// of this machine's clock.
constexpr qint64 kMaxLifetime = 1200;
constexpr qint64 kMaxSkew = 60;
// Compared with the size of the file on disk, before any compression.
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

// Decodes the unpadded base64url that a JWT is made of. Qt's decoder takes trailing '=' signs as
// well, so they are looked for separately. ok is written on each call, which lets tokenProblem()
// use one flag for all three parts.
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
    // Seven characters with the dash in fifth place; a refused period leaves year and month as
    // they were.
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
// One to twenty ASCII digits. isDigit() alone would also accept the digits of other scripts, hence
// the bound of 128. The number becomes part of a file name.
bool isVendorNumber(const QString& vendor)
{
    bool digits = !vendor.isEmpty() && vendor.size() <= 20;
    for (const QChar c : vendor)
        digits = digits && c.isDigit() && c.unicode() < 128;
    return digits;
}

// The report gzipped, as the store sends it; empty when zlib fails.
QByteArray gzipped(const QByteArray& plain)
{
    z_stream stream{};
    // 15 + 16: a gzip wrapper instead of zlib's.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound() gives the most that the input can grow to, so a single deflate() with
    // Z_FINISH is enough; the buffer is then cut to the bytes written.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int done = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return done == Z_STREAM_END ? out : QByteArray();
}
} // namespace

// The value is cut to 40 characters before it is echoed. Both arguments go into one arg() call, so
// a "%2" inside the client's value is not taken for a placeholder.
StoreServer::StoreError StoreServer::invalidFilter(const char* name, const QString& value)
{
    return {400, "PARAMETER_ERROR.INVALID", QStringLiteral("A parameter has an invalid value"),
            QStringLiteral("'%1' is not a valid value for the parameter 'filter[%2]'")
                .arg(value.left(40), QLatin1String(name))};
}

// Fills filters with the bare names, so "filter[vendorNumber]=1" is stored under "vendorNumber".
// Each listed name is required, and an empty value counts as missing. Unknown parameters are
// reported before missing ones; when there are several unknown ones, the hash order decides which
// is named.
StoreServer::StoreError StoreServer::readFilters(const QByteArray& query,
                                                 const QList<const char*>& names,
                                                 QHash<QByteArray, QString>* filters)
{
    // Names and values percent-decoded alike: clients differ in which brackets they encode.
    QHash<QByteArray, QString> items;
    for (const QByteArray& item : query.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf('=');
        const QByteArray name = QByteArray::fromPercentEncoding(item.left(equals));
        QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        // Has to come before the percent-decoding: a '+' stands for a space, while "%2B" must
        // still come out as a plus.
        value.replace('+', ' ');
        // insert() replaces, so the last of several equal names wins.
        items.insert(name, QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    // A parameter the resource does not know is refused, as the store refuses it.
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const bool known = std::any_of(names.begin(), names.end(), [&](const char* name) {
            return it.key() == "filter[" + QByteArray(name) + "]";
        });
        if (!known)
            return {400, "PARAMETER_ERROR.ILLEGAL",
                    QStringLiteral("A parameter has been provided that is not allowed"),
                    QStringLiteral("The parameter '%1' can not be used with this request")
                        .arg(QString::fromUtf8(it.key().left(60)))};
    }
    for (const char* name : names) {
        const QString value = items.value("filter[" + QByteArray(name) + "]");
        if (value.isEmpty())
            return {400, "PARAMETER_ERROR.REQUIRED",
                    QStringLiteral("A required filter parameter is missing."),
                    QStringLiteral("The filter 'filter[%1]' is required.").arg(QLatin1String(name))};
        filters->insert(name, value);
    }
    // An empty StoreError has status 0, which the callers read as success.
    return {};
}

StoreServer::StoreError StoreServer::notFound(const QString& detail)
{
    return {404, "NOT_FOUND", QStringLiteral("The specified resource does not exist"), detail};
}

// evp_pkey_st is the struct behind OpenSSL's EVP_PKEY, so the pointer can be handed on as it is.
void StoreServer::KeyFree::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

// The limits are given by position. The linger time and the logged length are set here, while
// listenBacklog is read from a default Limits so that it keeps the base's own value.
StoreServer::StoreServer(StoreServerOptions options, QObject* parent)
    : StandInServer(Limits{kMaxRequestHead, kMaxConnections, kConnectionDeadlineMs, kLingerMs,
                           Limits().listenBacklog, kMaxLogged},
                    parent)
    , m_options(std::move(options))
{
}

StoreServer::~StoreServer() = default;

// Takes an elliptic-curve public key in PEM form. On failure error is set and a key loaded earlier
// stays in place.
bool StoreServer::loadPublicKey(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // A PEM key is far shorter than this; the bound keeps a wrongly chosen large file from being
    // read whole.
    const QByteArray pem = file.read(64 * 1024);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  &BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    // A key of another type was still allocated and is freed here; EVP_PKEY_free() accepts the
    // null of a failed read too.
    if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_EC) {
        EVP_PKEY_free(key);
        *error = QStringLiteral("not a PEM EC public key");
        return false;
    }
    m_publicKey.reset(key);
    return true;
}

// Returns the first fault found, or an empty string for a good token. The form of the three parts
// is checked first, then the header and claims, and the signature last, so an expired token is
// reported as expired even when its signature is wrong too.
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
    // An empty keyId option accepts whatever key ID the token carries; issuerId below works the
    // same way.
    if (!m_options.keyId.isEmpty() && header[u"kid"].toString() != m_options.keyId)
        return QStringLiteral("unknown key ID");
    if (payload[u"aud"].toString() != u"appstoreconnect-v1")
        return QStringLiteral("wrong audience");
    if (!m_options.issuerId.isEmpty() && payload[u"iss"].toString() != m_options.issuerId)
        return QStringLiteral("unknown issuer ID");
    // Both must be JSON numbers; a time written as a string counts as missing.
    if (!payload[u"iat"].isDouble() || !payload[u"exp"].isDouble())
        return QStringLiteral("iat or exp missing");
    const qint64 iat = payload[u"iat"].toInteger();
    const qint64 exp = payload[u"exp"].toInteger();
    // With iat 1000, an exp of 2200 passes and 2201 is refused. The token is already expired in
    // the second that exp names.
    if (exp - iat > kMaxLifetime)
        return QStringLiteral("exp is more than 20 minutes after iat");
    if (exp <= now)
        return QStringLiteral("the token has expired");
    if (iat > now + kMaxSkew)
        return QStringLiteral("iat is in the future");
    // The raw form: 64 bytes, r then s. Anything shorter is the fault the store refuses.
    if (signature.size() != 64)
        return QStringLiteral("the signature is not 64 bytes r||s");
    // A JWT carries r and s as two plain 32-byte numbers, but OpenSSL verifies a DER-encoded
    // signature, so the pair is put into an ECDSA_SIG and encoded again.
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> sig(ECDSA_SIG_new(), &ECDSA_SIG_free);
    const auto* raw = reinterpret_cast<const unsigned char*>(signature.constData());
    BIGNUM* r = BN_bin2bn(raw, 32, nullptr);
    BIGNUM* s = BN_bin2bn(raw + 32, 32, nullptr);
    // ECDSA_SIG_set0() takes ownership of r and s only when it succeeds. On this path they still
    // belong to this function and have to be freed; after success sig frees them.
    if (!sig || r == nullptr || s == nullptr || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return QStringLiteral("the signature cannot be read");
    }
    unsigned char* der = nullptr;
    // With der null, OpenSSL allocates the buffer itself, so it has to go back through
    // OPENSSL_free().
    const int derLength = i2d_ECDSA_SIG(sig.get(), &der);
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> derHolder(
        der, [](unsigned char* p) { OPENSSL_free(p); });
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    // The signature covers the encoded text as it was received. Joining the decoded JSON again
    // could change its bytes and break a good signature.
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

// A status other than 431 is answered as 400.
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

// The order of the checks decides what a client sees: held and rate-limited requests are dealt
// with before the token is looked at, and a wrong path gets 401, not 404, while the token is bad.
void StoreServer::answer(QTcpSocket* socket, const standin::Request& request)
{
    if (request.method != "GET") {
        replyError(socket, request.line,
                   {405, "METHOD_NOT_ALLOWED", QStringLiteral("Method not allowed"),
                    QStringLiteral("Only GET is allowed here.")});
        return;
    }
    // Counted after the method check, so a POST uses up none of the silent or rate-limited turns.
    ++m_requests;
    if (answeredByOptions(socket, request))
        return;

    const QByteArray authorization = standin::headerField(request, "authorization");
    const QString problem = authorization.startsWith("Bearer ")
        ? tokenProblem(authorization.mid(7), QDateTime::currentSecsSinceEpoch())
        : QStringLiteral("no bearer token");
    // The client gets the same general text for each token fault; the exact one goes only into the
    // note passed along with the reply.
    if (!problem.isEmpty()) {
        replyError(socket, request.line,
                   {401, "NOT_AUTHORIZED",
                    QStringLiteral("Authentication credentials are missing or invalid."),
                    QStringLiteral("Provide a properly configured and signed bearer token, and make sure that it has not expired.")},
                   {}, "token refused: " + problem.toLatin1());
        return;
    }
    QString name;
    StoreError error;
    if (request.path == kReportsPath) {
        error = checkFinanceFilters(request.query, &name);
    } else if (request.path == kSalesReportsPath) {
        error = checkSalesFilters(request.query, &name);
    } else {
        replyError(socket, request.line, notFound(QStringLiteral("The path provided does not match a defined resource type.")));
        return;
    }
    if (error.status != 0)
        replyError(socket, request.line, error);
    else
        serveReport(socket, request, name);
}

// Returns true when the request has been dealt with. The two options take the first requests in
// turn: with silent 2 and rateLimited 3, requests 1 and 2 are held, 3 to 5 get 429, and the sixth
// goes on to the token check.
bool StoreServer::answeredByOptions(QTcpSocket* socket, const standin::Request& request)
{
    if (m_requests <= m_options.silent) {
        // Held: read, never answered, until the client gives up.
        holdSilent(socket, request.line, kSilentDeadlineMs);
        return true;
    }
    if (m_requests <= m_options.silent + m_options.rateLimited) {
        QList<QByteArray> headers;
        // A negative value leaves the Retry-After field out; zero still sends it.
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

// Builds a name such as 85012345_0124_US.txt.gz from vendor 85012345, region US and period
// 2024-04, which is January 2024. reportName is written only when all filters pass.
StoreServer::StoreError StoreServer::checkFinanceFilters(const QByteArray& query,
                                                         QString* reportName) const
{
    QHash<QByteArray, QString> filters;
    if (StoreError error = readFilters(query, {"vendorNumber", "reportType", "regionCode", "reportDate"},
                                       &filters);
        error.status != 0)
        return error;
    const QString vendor = filters.value("vendorNumber");
    if (!isVendorNumber(vendor))
        return invalidFilter("vendorNumber", vendor);
    // Either type is accepted, but it is not part of the name, so both lead to the same file.
    const QString type = filters.value("reportType");
    if (type != u"FINANCIAL" && type != u"FINANCE_DETAIL")
        return invalidFilter("reportType", type);
    const QString region = filters.value("regionCode");
    if (region.size() != 2 || region != region.toUpper())
        return invalidFilter("regionCode", region);
    int year = 0, month = 0;
    if (!monthOfPeriod(filters.value("reportDate"), &year, &month))
        return invalidFilter("reportDate", filters.value("reportDate"));
    *reportName = QStringLiteral("%1_%2%3_%4.txt.gz")
                      .arg(vendor)
                      .arg(month, 2, 10, QLatin1Char('0'))
                      .arg(year % 100, 2, 10, QLatin1Char('0'))
                      .arg(region);
    return {};
}

// Builds a name such as S_D_85012345_20240305.txt for a daily report of 2024-03-05. The form that
// reportDate must have depends on the frequency, so that is settled first.
StoreServer::StoreError StoreServer::checkSalesFilters(const QByteArray& query,
                                                       QString* reportName) const
{
    QHash<QByteArray, QString> filters;
    if (StoreError error = readFilters(query, {"frequency", "reportDate", "reportSubType",
                                               "reportType", "vendorNumber", "version"},
                                       &filters);
        error.status != 0)
        return error;
    const QString vendor = filters.value("vendorNumber");
    if (!isVendorNumber(vendor))
        return invalidFilter("vendorNumber", vendor);
    // Only the summary of sales is served here; the store's other kinds have other layouts.
    if (filters.value("reportType") != u"SALES")
        return invalidFilter("reportType", filters.value("reportType"));
    if (filters.value("reportSubType") != u"SUMMARY")
        return invalidFilter("reportSubType", filters.value("reportSubType"));
    if (filters.value("version") != u"1_0" && filters.value("version") != u"1_1")
        return invalidFilter("version", filters.value("version"));
    // The letter goes into the file name and also picks the date form below.
    static const QHash<QString, QChar> frequencies = {{QStringLiteral("DAILY"), u'D'},
                                                      {QStringLiteral("WEEKLY"), u'W'},
                                                      {QStringLiteral("MONTHLY"), u'M'},
                                                      {QStringLiteral("YEARLY"), u'Y'}};
    const QString frequency = filters.value("frequency");
    if (!frequencies.contains(frequency))
        return invalidFilter("frequency", frequency);
    const QString date = filters.value("reportDate");
    const QChar letter = frequencies.value(frequency);
    QString stamp;
    if (letter == u'D' || letter == u'W') {
        // A day; a week is named for its last day, a Sunday.
        const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
        // 2024-03-10, a Sunday, passes for a week; the Monday after it is refused.
        if (!day.isValid() || date.size() != 10 || (letter == u'W' && day.dayOfWeek() != Qt::Sunday))
            return invalidFilter("reportDate", date);
        stamp = day.toString(QStringLiteral("yyyyMMdd"));
    } else if (letter == u'M') {
        // A month is completed to its first day so that QDate can check it: 2024-03 is read as
        // 2024-03-01 and gives 202403.
        const QDate month = QDate::fromString(date + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!month.isValid() || date.size() != 7)
            return invalidFilter("reportDate", date);
        stamp = month.toString(QStringLiteral("yyyyMM"));
    } else {
        bool ok = false;
        const int year = date.toInt(&ok);
        // "+999" and "-999" also have four characters and read as numbers; the lower bound of 1000
        // turns them away.
        if (!ok || date.size() != 4 || year < 1000)
            return invalidFilter("reportDate", date);
        stamp = date;
    }
    *reportName = QStringLiteral("S_%1_%2_%3.txt").arg(letter).arg(vendor, stamp);
    return {};
}

// Sales names arrive ending in .txt and finance names in .txt.gz. For a sales report the plain
// file is preferred, and its .gz twin is tried only when that one does not exist.
void StoreServer::serveReport(QTcpSocket* socket, const standin::Request& request, const QString& name)
{
    if (m_options.notAvailable) {
        replyError(socket, request.line, notFound(QStringLiteral("Report is not available yet. Daily reports for the Americas are available by 5 am Pacific Time; Japan, Australia, and New Zealand by 5 am Japan Standard Time; and 5 am Central European Time for all other territories.")));
        return;
    }
    const QDir folder(m_options.reportsFolder);
    // A plain report goes out gzipped; one kept gzipped goes as it is.
    const bool plain = name.endsWith(QLatin1String(".txt"));
    QFile file(folder.filePath(name));
    if (plain && !file.exists())
        file.setFileName(folder.filePath(name + QLatin1String(".gz")));
    // An empty folder option has to be caught here, because an empty QDir means the working
    // directory. A missing, unreadable or oversized file is answered like a day without sales.
    if (m_options.reportsFolder.isEmpty() || !file.open(QIODevice::ReadOnly)
        || file.size() > kMaxReport) {
        replyError(socket, request.line, notFound(QStringLiteral("There were no sales for the date specified.")));
        return;
    }
    QByteArray body = file.readAll();
    // Goes by the file that was opened, not by name, since the .gz twin may have taken its place
    // and must not be compressed twice.
    if (!file.fileName().endsWith(QLatin1String(".gz")))
        body = gzipped(body);
    // The client is told a .gz name whichever of the two files was read.
    const QString sent = plain ? name + QLatin1String(".gz") : name;
    reply(socket, request.line, 200, "application/a-gzip", body,
          {"Content-Disposition: attachment; filename=" + sent.toLatin1()});
}

// Wraps the error as the single entry of an "errors" array, with a new random id each time. The
// status is a string inside the JSON and a number for the status line.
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

// The common way out for reports and errors. headers is taken by value, so the added field does
// not reach the caller's list.
void StoreServer::reply(QTcpSocket* socket, const QByteArray& requestLine, int status,
                        const QByteArray& contentType, const QByteArray& body,
                        QList<QByteArray> headers, const QByteArray& note)
{
    // After 5 counted requests this says 3595 remain, and it stops at 0. The figure is only
    // reported: a 429 comes from the rateLimited option, not from reaching zero.
    headers.prepend("X-Rate-Limit: user-hour-lim:3600;user-hour-rem:"
                    + QByteArray::number(qMax(0, 3600 - m_requests)) + ";");
    respond(socket, requestLine,
            standin::Reply{QByteArray::number(status) + ' ' + reasonPhrase(status), contentType,
                           body, headers, false, note});
}
