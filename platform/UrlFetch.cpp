#include "UrlFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace platform {
namespace {
int g_timeout = kDefaultFetchTimeoutMs;
}

std::optional<QByteArray> fetchUrl(const QUrl& url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(g_timeout);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out counts silence only: a server that trickles must end too.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(g_timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

Download download(const QUrl& url, const std::function<bool(qint64, qint64)>& progress, int silenceMs)
{
    Download result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(silenceMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool stopped = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64 total) {
                         if (progress && !progress(received, total)) {
                             stopped = true;
                             reply->abort();
                         }
                     });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stopped)
        result.error = QStringLiteral("stopped");
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        result.error = QStringLiteral("no answer for %1 s").arg(silenceMs / 1000);
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else if (url.scheme().startsWith(QLatin1String("http")) && status != 200)
        result.error = QStringLiteral("the server answered %1").arg(status);
    else
        result.body = reply->readAll();
    return result;
}

void setFetchTimeout(int milliseconds)
{
    g_timeout = milliseconds;
}

int fetchTimeout()
{
    return g_timeout;
}
} // namespace platform
