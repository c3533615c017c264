#pragma once

#include <string>
#include <utility>
#include <vector>

// What a GET came back with.
struct HttpAnswer
{
    int status = 0;          // the HTTP status; 0 when no answer came (see failure)
    std::string body;
    std::string retryAfter;  // the Retry-After header, when there was one
    std::string failure;     // why no answer came: refused, silent, TLS not verified…
    bool stopped = false;    // no answer because the user stopped the fetch
};

// The HTTP client the fetch goes through; the fronts hand in one over the network.
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;
    virtual HttpAnswer get(const std::string& url,
                           const std::vector<std::pair<std::string, std::string>>& headers) = 0;
};
