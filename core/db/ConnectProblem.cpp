#include "ConnectProblem.h"

#include "ConnectionSecurity.h"
#include "Prefs.h"

#include <mysql.h>
#include <errmsg.h>
#include <mysqld_error.h>

#include <algorithm>
#include <cctype>

namespace {

// A try answers quickly: a server that accepts and never answers is "not there" for the user.
constexpr unsigned kTryTimeoutSeconds = 3;

// The unix_socket plugin's refusal ("Access denied for user … using unix_socket").
constexpr unsigned kUnixSocketRefused = 1698;

bool mentions(std::string_view text, std::string_view word)
{
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); })
        != text.end();
}

// The client library's TLS failure: a server without TLS, or one whose certificate or name the
// verification refused (the library's and OpenSSL's words for it).
ConnectFailure classifyTls(std::string_view text)
{
    for (std::string_view plain : {"not support", "doesn't support", "server does not allow"}) {
        if (mentions(text, plain))
            return ConnectFailure::NotEncrypted;
    }
    return ConnectFailure::CertificateRefused;
}

} // namespace

ConnectFailure ClassifyConnectFailure(unsigned errorCode, std::string_view errorText)
{
    switch (errorCode) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
        return ConnectFailure::NoServer;
    case CR_UNKNOWN_HOST:
        return ConnectFailure::UnknownHost;
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case kUnixSocketRefused:
        return ConnectFailure::AccessDenied;
    case CR_SSL_CONNECTION_ERROR:
        return classifyTls(errorText);
    case 0:
        // Our own problems carry no number.
        if (errorText == kNotEncryptedProblem)
            return ConnectFailure::NotEncrypted;
        return ConnectFailure::Other;
    default:
        return ConnectFailure::Other;
    }
}

ConnectTry TryConnect(const _TPrefs& prefs)
{
    ConnectTry result;
    // Held by value: OpenConnection may close and prepare it again, which a handle the library
    // allocated would not survive.
    MYSQL handle{};
    mysql_init(&handle);
    const unsigned timeout = kTryTimeoutSeconds;
    mysql_optionsv(&handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(&handle, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_optionsv(&handle, MYSQL_OPT_WRITE_TIMEOUT, &timeout);

    std::string problem;
    MYSQL* connected = OpenConnection(&handle, prefs, &problem);
    if (connected == nullptr) {
        result.error = Error{mysql_errno(&handle), problem.empty() ? mysql_error(&handle) : problem};
    } else if (mysql_query(connected, "SELECT VERSION()") != 0) {
        result.error = Error{mysql_errno(connected), mysql_error(connected)};
    } else {
        MYSQL_RES* answer = mysql_store_result(connected);
        MYSQL_ROW row = answer != nullptr ? mysql_fetch_row(answer) : nullptr;
        if (row != nullptr && row[0] != nullptr)
            result.serverVersion = row[0];
        mysql_free_result(answer);
        if (result.serverVersion.empty())
            result.error = Error{mysql_errno(connected), "the server did not give its version"};
    }
    mysql_close(&handle);
    if (result.serverVersion.empty())
        result.failure = ClassifyConnectFailure(result.error.code, result.error.text);
    return result;
}
