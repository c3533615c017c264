#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace platform {
// Fetches a URL's body synchronously in a local event loop. Nothing when the request fails or
// the server stays silent for longer than the time-out.
std::optional<QByteArray> fetchUrl(const QUrl& url);
// The inactivity time-out in milliseconds; 60 seconds unless set.
void setFetchTimeout(int milliseconds);
int fetchTimeout();
} // namespace platform
