#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

#include <optional>

namespace platform {
// A quote that has not come in 15 seconds is not coming: a person waits that long, no longer.
constexpr int kDefaultFetchTimeoutMs = 15 * 1000;
// Fetches a URL's body synchronously in a local event loop. Nothing when the request fails or
// has not finished within the time-out.
std::optional<QByteArray> fetchUrl(const QUrl& url);
// The time-out in milliseconds, for the whole fetch; kDefaultFetchTimeoutMs unless set.
void setFetchTimeout(int milliseconds);
int fetchTimeout();

// A download that may be long (the ECB's history is megabytes) and gives up only after this
// many milliseconds of silence.
constexpr int kDownloadSilenceMs = 30 * 1000;
struct Download
{
    QByteArray body;
    QString error; // empty on success
    bool stopped = false; // progress asked for a stop, and the download ended there
};
// Fetches url's body in a local event loop, telling progress(bytes received, bytes in all or -1)
// as data comes. Gives up after silenceMs without data, or when progress returns false (a
// stop; it is also asked every 200 ms while nothing comes). User input is processed meanwhile:
// a caller with windows shows a modal progress window. TLS is verified as the system does; an
// HTTP status other than 200 is an error.
Download download(const QUrl& url, const std::function<bool(qint64, qint64)>& progress = {},
                  int silenceMs = kDownloadSilenceMs);
} // namespace platform
