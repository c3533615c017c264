#include "StoreServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

#include <sys/socket.h>

namespace {
constexpr char kReportsPath[] = "/v1/financeReports";
constexpr qsizetype kMaxLogged = 300;
// Long enough for a large report to leave over a slow link.
constexpr int kLingerMs = 10 * 1000;
constexpr qint64 kMaxLifetime = 1200;
constexpr qint64 kMaxSkew = 60;
constexpr qint64 kMaxReport = 64LL * 1024 * 1024;

QByteArray printable(const QByteArray& text)
{
    QByteArray out;
    for (char c : text.left(kMaxLogged))
        out.append(c >= 0x20 && c < 0x7f ? c : '?');
    return out;
}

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

void StoreServer::KeyFree::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

StoreServer::StoreServer(StoreServerOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    connect(&m_server, &QTcpServer::newConnection, this, &StoreServer::acceptConnections);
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

bool StoreServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

QString StoreServer::errorString() const
{
    return m_server.errorString();
}

QHostAddress StoreServer::serverAddress() const
{
    return m_server.serverAddress();
}

quint16 StoreServer::serverPort() const
{
    return m_server.serverPort();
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

void StoreServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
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

void StoreServer::forget(QTcpSocket* socket)
{
    m_heads.remove(socket);
    if (m_open.removeOne(socket))
        socket->deleteLater();
}

void StoreServer::readRequest(QTcpSocket* socket)
{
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
        if (buffered.size() > kMaxRequestHead)
            replyError(socket, 431, "PARAMETER_ERROR.INVALID", QStringLiteral("Request too large"),
                       QStringLiteral("The request's header is too large."));
        return;
    }
    answer(socket, buffered.left(end));
}

void StoreServer::answer(QTcpSocket* socket, const QByteArray& head)
{
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const QByteArray requestLine = lines.value(0);
    std::fprintf(stderr, "%s \"%s\"", socket->peerAddress().toString().toLatin1().constData(),
                 printable(requestLine).constData());
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/1.")) {
        replyError(socket, 400, "PARAMETER_ERROR.INVALID", QStringLiteral("Bad request"),
                   QStringLiteral("The request could not be read."));
        return;
    }
    if (parts.at(0) != "GET") {
        replyError(socket, 405, "METHOD_NOT_ALLOWED", QStringLiteral("Method not allowed"),
                   QStringLiteral("Only GET is allowed here."));
        return;
    }
    ++m_requests;
    if (m_requests <= m_options.silent) {
        // Held: read, never answered, until the client gives up.
        std::fprintf(stderr, " held silent\n");
        m_heads.remove(socket);
        if (auto* deadline = socket->findChild<QTimer*>())
            deadline->start(kSilentDeadlineMs);
        return;
    }
    if (m_requests <= m_options.silent + m_options.rateLimited) {
        QList<QByteArray> extra;
        if (m_options.retryAfter >= 0)
            extra.append("Retry-After: " + QByteArray::number(m_options.retryAfter));
        replyError(socket, 429, "RATE_LIMIT_EXCEEDED", QStringLiteral("The request rate limit has been reached."),
                   QStringLiteral("We've received too many requests for this API. Please wait and try again or slow down your request rate."),
                   extra);
        return;
    }

    QByteArray authorization;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0 && lines.at(i).left(colon).trimmed().toLower() == "authorization")
            authorization = lines.at(i).mid(colon + 1).trimmed();
    }
    const QString problem = authorization.startsWith("Bearer ")
        ? tokenProblem(authorization.mid(7), QDateTime::currentSecsSinceEpoch())
        : QStringLiteral("no bearer token");
    if (!problem.isEmpty()) {
        std::fprintf(stderr, " token refused: %s", problem.toLatin1().constData());
        replyError(socket, 401, "NOT_AUTHORIZED",
                   QStringLiteral("Authentication credentials are missing or invalid."),
                   QStringLiteral("Provide a properly configured and signed bearer token, and make sure that it has not expired."));
        return;
    }

    const QByteArray target = parts.at(1);
    const qsizetype question = target.indexOf('?');
    const QByteArray path = QByteArray::fromPercentEncoding(target.left(question));
    if (path != kReportsPath) {
        replyError(socket, 404, "NOT_FOUND", QStringLiteral("The specified resource does not exist"),
                   QStringLiteral("The path provided does not match a defined resource type."));
        return;
    }
    // Names and values percent-decoded alike: clients differ in which brackets they encode.
    QHash<QByteArray, QString> items;
    for (const QByteArray& item : (question < 0 ? QByteArray() : target.mid(question + 1)).split('&')) {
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
        if (filter(name).isEmpty()) {
            replyError(socket, 400, "PARAMETER_ERROR.REQUIRED",
                       QStringLiteral("A required filter parameter is missing."),
                       QStringLiteral("The filter 'filter[%1]' is required.").arg(QLatin1String(name)));
            return;
        }
    }
    const QString vendor = filter("vendorNumber");
    const auto invalid = [&](const char* name, const QString& value) {
        replyError(socket, 400, "PARAMETER_ERROR.INVALID",
                   QStringLiteral("A parameter has an invalid value"),
                   QStringLiteral("'%1' is not a valid value for the parameter 'filter[%2]'")
                       .arg(value.left(40), QLatin1String(name)));
    };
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

    if (m_options.notAvailable) {
        replyError(socket, 404, "NOT_FOUND", QStringLiteral("The specified resource does not exist"),
                   QStringLiteral("Report is not available yet. Daily reports for the Americas are available by 5 am Pacific Time; Japan, Australia, and New Zealand by 5 am Japan Standard Time; and 5 am Central European Time for all other territories."));
        return;
    }
    const QString name = QStringLiteral("%1_%2%3_%4.txt.gz")
                             .arg(vendor)
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(year % 100, 2, 10, QLatin1Char('0'))
                             .arg(region);
    QFile file(m_options.reportsFolder.isEmpty() ? QString()
                                                 : QDir(m_options.reportsFolder).filePath(name));
    if (m_options.reportsFolder.isEmpty() || !file.open(QIODevice::ReadOnly)
        || file.size() > kMaxReport) {
        replyError(socket, 404, "NOT_FOUND", QStringLiteral("The specified resource does not exist"),
                   QStringLiteral("There were no sales for the date specified."));
        return;
    }
    reply(socket, 200, "application/a-gzip", file.readAll(),
          {"Content-Disposition: attachment; filename=" + name.toLatin1()});
}

void StoreServer::replyError(QTcpSocket* socket, int status, const QByteArray& code,
                             const QString& title, const QString& detail,
                             const QList<QByteArray>& extraHeaders)
{
    QJsonObject error;
    error.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    error.insert(QStringLiteral("status"), QString::number(status));
    error.insert(QStringLiteral("code"), QString::fromLatin1(code));
    error.insert(QStringLiteral("title"), title);
    error.insert(QStringLiteral("detail"), detail);
    QJsonObject body;
    body.insert(QStringLiteral("errors"), QJsonArray{error});
    reply(socket, status, "application/json",
          QJsonDocument(body).toJson(QJsonDocument::Compact), extraHeaders);
}

void StoreServer::reply(QTcpSocket* socket, int status, const QByteArray& contentType,
                        const QByteArray& body, const QList<QByteArray>& extraHeaders)
{
    std::fprintf(stderr, " %d\n", status);
    m_heads.remove(socket);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
        + "\r\nContent-Type: " + contentType + "\r\nContent-Length: "
        + QByteArray::number(body.size())
        + "\r\nX-Rate-Limit: user-hour-lim:3600;user-hour-rem:"
        + QByteArray::number(qMax(0, 3600 - m_requests)) + ";\r\nConnection: close\r\n";
    for (const QByteArray& header : extraHeaders)
        response += header + "\r\n";
    response += "\r\n" + body;
    socket->write(response);
    socket->flush();
    socket->readAll();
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
