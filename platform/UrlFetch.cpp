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
    qint64 lastReceived = 0;
    qint64 lastTotal = -1;
    const auto ask = [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
        // A reply that ends (its silence limit too) tells its progress once more: no stop then.
        if (progress && !stopped && reply->isRunning() && !progress(received, total)) {
            stopped = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), ask);
    // A stop must not wait for the next data: a silent server sends none.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, reply.get(), [&] { ask(lastReceived, lastTotal); });
    if (progress)
        poll.start(200);
    // User input goes on, so that a Stop button can be pressed; the caller's progress window
    // is modal and keeps the rest of the application still.
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.stopped = stopped;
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
