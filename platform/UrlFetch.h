#pragma once

#include <QByteArray>
#include <QUrl>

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
} // namespace platform
