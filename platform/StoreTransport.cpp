#include "StoreTransport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace platform {
namespace {

// Larger than any month's report, gzipped; a body past it is no report.
constexpr qint64 kMaxBody = 256LL * 1024 * 1024;

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Why the store is not asked at this address; empty when it may be.
std::string addressProblem(const QUrl& address, const std::string& url)
{
    const QString scheme = address.scheme();
    if (!address.isValid() || (scheme != u"https" && scheme != u"http"))
        return "not a web address: " + url;
    if (scheme == u"http" && !isLoopback(address.host()))
        return "http:// is only for a server on this machine: " + url;
    return {};
}

QNetworkRequest storeRequest(const QUrl& address,
                             const std::vector<std::pair<std::string, std::string>>& headers,
                             int silenceMs)
{
    QNetworkRequest request(address);
    for (const auto& [name, value] : headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    request.setTransferTimeout(silenceMs);
    // The token goes to the store's own host only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// How the wait for a reply ended, when it was cut short.
struct WaitEnd
{
    bool stopped = false;
    bool tooLarge = false;
};

// Waits in a local event loop until the reply has finished, asking stopCheck (when set) every
// tenth of a second; a body past kMaxBody is cut off.
WaitEnd waitForReply(QNetworkReply* reply, const std::function<bool()>& stopCheck)
{
    WaitEnd end;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64) {
                         if (received > kMaxBody && !end.tooLarge) {
                             end.tooLarge = true;
                             reply->abort();
                         }
                     });
    QTimer poll;
    if (stopCheck) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!end.stopped && stopCheck()) {
                end.stopped = true;
                reply->abort();
            }
        });
        poll.start(100);
    }
    if (!reply->isFinished())
        loop.exec();
    poll.stop();
    return end;
}

// Why no HTTP status came.
std::string failureWithoutStatus(const QNetworkReply& reply, int silenceMs)
{
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return "the store did not answer for " + std::to_string(silenceMs / 1000) + " s";
    case QNetworkReply::SslHandshakeFailedError:
        return "the store's certificate could not be verified: " + reply.errorString().toStdString();
    default:
        return "the store could not be reached: " + reply.errorString().toStdString();
    }
}

} // namespace

HttpAnswer StoreTransport::get(const std::string& url,
                               const std::vector<std::pair<std::string, std::string>>& headers)
{
    HttpAnswer answer;
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    answer.failure = addressProblem(address, url);
    if (!answer.failure.empty())
        return answer;

    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(storeRequest(address, headers, m_silenceMs)));
    const WaitEnd end = waitForReply(reply.get(), m_stopCheck);
    if (end.stopped) {
        answer.stopped = true;
        answer.failure = "stopped";
        return answer;
    }
    if (end.tooLarge) {
        answer.failure = "the store's answer is too large for a report";
        return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        answer.failure = failureWithoutStatus(*reply, m_silenceMs);
        return answer;
    }
    answer.status = status.toInt();
    answer.body = reply->readAll().toStdString();
    answer.retryAfter = reply->rawHeader("Retry-After").trimmed().toStdString();
    if (reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError) {
        // The head came, then silence: the body is cut.
        answer.status = 0;
        answer.body.clear();
        answer.failure = "the store fell silent for " + std::to_string(m_silenceMs / 1000)
            + " s in the middle of its answer";
    }
    return answer;
}

} // namespace platform
