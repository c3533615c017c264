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

} // namespace

HttpAnswer StoreTransport::get(const std::string& url,
                               const std::vector<std::pair<std::string, std::string>>& headers)
{
    HttpAnswer answer;
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme();
    if (!address.isValid() || (scheme != u"https" && scheme != u"http")) {
        answer.failure = "not a web address: " + url;
        return answer;
    }
    if (scheme == u"http" && !isLoopback(address.host())) {
        answer.failure = "http:// is only for a server on this machine: " + url;
        return answer;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    for (const auto& [name, value] : headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    request.setTransferTimeout(m_silenceMs);
    // The token goes to the store's own host only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool stopped = false;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64) {
                         if (received > kMaxBody && !tooLarge) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    QTimer poll;
    if (m_stopCheck) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!stopped && m_stopCheck()) {
                stopped = true;
                reply->abort();
            }
        });
        poll.start(100);
    }
    if (!reply->isFinished())
        loop.exec();
    poll.stop();

    if (stopped) {
        answer.stopped = true;
        answer.failure = "stopped";
        return answer;
    }
    if (tooLarge) {
        answer.failure = "the store's answer is too large for a report";
        return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        switch (reply->error()) {
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            answer.failure = "the store did not answer for " + std::to_string(m_silenceMs / 1000)
                + " s";
            break;
        case QNetworkReply::SslHandshakeFailedError:
            answer.failure = "the store's certificate could not be verified: "
                + reply->errorString().toStdString();
            break;
        default:
            answer.failure = "the store could not be reached: " + reply->errorString().toStdString();
        }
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
