#pragma once

#include "HttpTransport.h"

#include <functional>

namespace platform {
// A store that has sent nothing for 30 seconds is not going to.
constexpr int kStoreSilenceMs = 30 * 1000;

// The store's HTTP client on QNetworkAccessManager: one GET at a time in a local event loop.
// TLS certificates and host names are always verified; plain http:// is refused unless the
// host is a loopback address. Needs a QCoreApplication.
class StoreTransport : public HttpTransport
{
public:
    HttpAnswer get(const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& headers) override;

    // Asked every tenth of a second while waiting; true stops the request (answer.stopped).
    void setStopCheck(std::function<bool()> check) { m_stopCheck = std::move(check); }
    // Silence in milliseconds before giving up; kStoreSilenceMs unless set (tests shorten it).
    void setSilenceTimeout(int milliseconds) { m_silenceMs = milliseconds; }

private:
    std::function<bool()> m_stopCheck;
    int m_silenceMs = kStoreSilenceMs;
};
} // namespace platform
