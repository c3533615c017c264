/*
 * Splits the server field into host and port by its colons and brackets, and answers two questions
 * about where it points. ParseServerAddress hands the port digits to readPort and words each
 * refusal through fail, whose constant false it returns.
 */
#include "ServerAddress.h"

#include <algorithm>
#include <cctype>

namespace {

bool fail(std::string* problem, std::string_view field, const char* why)
{
    if (problem != nullptr)
        *problem = "the server \"" + std::string(field) + "\" " + why;
    return false;
}

// Digits only, 1 to 65535: no sign, no blanks, no other base.
bool readPort(std::string_view text, unsigned int& port)
{
    // Five characters keep the value at 99999 or less, so the sum below cannot overflow. Leading
    // zeros count too: "00080" is port 80, "000080" is refused.
    if (text.empty() || text.size() > 5)
        return false;
    unsigned long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<unsigned int>(value);
    return true;
}

constexpr const char* kBadPort = "has a port that is not a number from 1 to 65535";

} // namespace

bool ParseServerAddress(std::string_view field, ServerAddress& address, std::string* problem)
{
    // A reused address must not keep an old port. After a refusal the host may already be filled
    // in while the port is still 0.
    address = ServerAddress{};
    if (!field.empty() && field.front() == '[') {
        const std::size_t close = field.find(']');
        if (close == std::string_view::npos)
            return fail(problem, field, "has a '[' without a ']'");
        const std::string_view rest = field.substr(close + 1);
        // "[::1]:3307" gives host "::1" and port 3307; "[::1]" alone leaves the port 0.
        address.host = std::string(field.substr(1, close - 1));
        if (rest.empty())
            return true;
        if (rest.front() != ':')
            return fail(problem, field, "has text after ']' that is not \":port\"");
        if (!readPort(rest.substr(1), address.port))
            return fail(problem, field, kBadPort);
        return true;
    }

    const std::size_t colon = field.find(':');
    // Two colons or more mean a bare IPv6 address, so "::1" stays whole while "db:3307" is split
    // below.
    if (colon == std::string_view::npos || field.find(':', colon + 1) != std::string_view::npos) {
        address.host = std::string(field);
        return true;
    }
    address.host = std::string(field.substr(0, colon));
    if (!readPort(field.substr(colon + 1), address.port))
        return fail(problem, field, kBadPort);
    return true;
}

bool IsPrivateServer(std::string_view field)
{
    return field == kPrivateServerName;
}

bool IsLocalServer(const ServerAddress& address)
{
    std::string host = address.host;
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host.empty() || host == "localhost" || host == "127.0.0.1" || host == "::1";
}
