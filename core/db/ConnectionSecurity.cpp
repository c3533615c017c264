/*
 * Builds a client-library connection from the settings and reports what the opened connection
 * turned out to be. OpenConnection either joins the private database over its socket, or parses
 * the server field, sets the options, connects and checks the result against the encryption
 * setting. The options have to be set before the connect, because the library uses them while
 * connecting. The rest turns an open handle into a ConnectionSecurity and words it; the functions
 * without a handle do the same for the process-wide connection and give an empty result when none
 * is recorded.
 */
#include "ConnectionSecurity.h"

#include "Prefs.h"
#include "PrivateServer.h"
#include "SQLFunctions.h"
#include "ServerAddress.h"

namespace {

constexpr unsigned int kLocalSocket = 0; // the library's PVIO_TYPE_UNIXSOCKET

// The first option the library refuses ends the set-up.
template <typename Value>
bool setOption(MYSQL* handle, mysql_option option, Value value, const char* name,
               std::string* problem)
{
    // mysql_optionsv returns 0 for an option it accepted; anything else is a refusal.
    if (mysql_optionsv(handle, option, value) == 0)
        return true;
    if (problem != nullptr)
        *problem = std::string("the client library refused the option ") + name;
    return false;
}

} // namespace

bool SetConnectionOptions(MYSQL* handle, const _TPrefs& prefs, const ServerAddress& address,
                          std::string* problem)
{
    if (address.port != 0) {
        // The library takes this option through a pointer to an unsigned int and reads it during
        // the call, so a local variable is enough.
        unsigned int tcp = MYSQL_PROTOCOL_TCP;
        if (!setOption(handle, MYSQL_OPT_PROTOCOL, &tcp, "MYSQL_OPT_PROTOCOL", problem))
            return false;
    }
    // Without encryption in the settings no TLS option is set, and caFile is not looked at.
    if (!prefs.bEncryptConnection)
        return true;

    my_bool on = 1;
    // The chain stops at the first refusal, so problem names that option and no later one
    // overwrites it.
    if (!setOption(handle, MYSQL_OPT_SSL_ENFORCE, &on, "MYSQL_OPT_SSL_ENFORCE", problem)
        || !setOption(handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on,
                      "MYSQL_OPT_SSL_VERIFY_SERVER_CERT", problem)
        || !setOption(handle, MARIADB_OPT_TLS_VERSION, "TLSv1.2,TLSv1.3", "MARIADB_OPT_TLS_VERSION",
                      problem))
        return false;
    if (prefs.caFile[0] != '\0'
        && !setOption(handle, MYSQL_OPT_SSL_CA, prefs.caFile, "MYSQL_OPT_SSL_CA", problem))
        return false;
    return true;
}

namespace {

// The private database: started or joined, then reached over its socket as root without a
// password; the settings' user, password and encryption are not used for it.
MYSQL* openPrivateConnection(MYSQL* handle, std::string* problem)
{
    const Result<std::string> socket = AttachPrivateServer();
    if (!socket) {
        if (problem != nullptr)
            *problem = socket.error().text;
        return nullptr;
    }
    return mysql_real_connect(handle, "localhost", "root", "", "", 0, socket->c_str(), 0);
}

} // namespace

MYSQL* OpenConnection(MYSQL* handle, const _TPrefs& prefs, std::string* problem)
{
    // Tested before the address is parsed, because this server name stands for a socket and not
    // for a host.
    if (IsPrivateServer(prefs.serverName))
        return openPrivateConnection(handle, problem);
    ServerAddress address;
    if (!ParseServerAddress(prefs.serverName, address, problem)
        || !SetConnectionOptions(handle, prefs, address, problem))
        return nullptr;
    MYSQL* connected = mysql_real_connect(handle, address.host.c_str(), prefs.userName,
                                          prefs.password, "", address.port, nullptr, 0);
    // A connection the server accepted can still be turned down here, so a non-null result of
    // mysql_real_connect is not yet success.
    if (connected != nullptr && !ConnectionMatchesSettings(connected, prefs, problem)) {
        // Closed and prepared again: the handle holds no open connection, as after any failure.
        mysql_close(handle);
        mysql_init(handle);
        return nullptr;
    }
    return connected;
}

bool ConnectionMatchesSettings(MYSQL* handle, const _TPrefs& prefs, std::string* problem)
{
    // The private database is reached by a socket only this user can open.
    if (!prefs.bEncryptConnection || IsPrivateServer(prefs.serverName) || GetConnectionSecurity(handle).encrypted)
        return true;
    if (problem != nullptr)
        *problem = kNotEncryptedProblem;
    return false;
}

ConnectionSecurity GetConnectionSecurity(MYSQL* handle)
{
    ConnectionSecurity security;
    const char* protocol = nullptr;
    const char* cipher = nullptr;
    mariadb_get_infov(handle, MARIADB_CONNECTION_TLS_VERSION, &protocol);
    mariadb_get_infov(handle, MARIADB_CONNECTION_SSL_CIPHER, &cipher);
    // The cipher decides: without one the connection counts as plain text, and protocol and cipher
    // stay empty whatever version the library gave.
    security.encrypted = cipher != nullptr && *cipher != '\0';
    if (security.encrypted) {
        security.protocol = protocol != nullptr ? protocol : "";
        security.cipher = cipher;
    }

    unsigned int transport = 0;
    const char* host = nullptr;
    mariadb_get_infov(handle, MARIADB_CONNECTION_PVIO_TYPE, &transport);
    mariadb_get_infov(handle, MARIADB_CONNECTION_HOST, &host);
    // Both tests must hold. A local socket is never remote, whatever host name the handle carries,
    // and a TCP connection is remote only when its host is not this machine.
    security.remote = transport != kLocalSocket
        && !IsLocalServer(ServerAddress{host != nullptr ? host : "", 0});
    return security;
}

std::string DescribeEncryption(const ConnectionSecurity& security)
{
    if (!security.encrypted)
        return "not encrypted";
    return "encrypted (" + security.protocol + ", " + security.cipher + ")";
}

std::string SecurityLines(const ConnectionSecurity& security)
{
    return "encryption:" + DescribeEncryption(security) + "\nserver:"
        + (security.remote ? "remote" : "this machine") + "\n";
}

std::string StatusSuffix(const ConnectionSecurity& security)
{
    if (!security.encrypted && !security.remote)
        return {};
    return " \u00b7 " + DescribeEncryption(security);
}

std::string ConnectionSecurityLines()
{
    MYSQL* connection = CurrentConnection();
    return connection != nullptr ? SecurityLines(GetConnectionSecurity(connection)) : std::string();
}

std::optional<ConnectionSecurity> CurrentConnectionSecurity()
{
    MYSQL* connection = CurrentConnection();
    // None keeps "no connection" apart from a plain-text connection, which a default
    // ConnectionSecurity would look like.
    if (connection == nullptr)
        return std::nullopt;
    return GetConnectionSecurity(connection);
}

std::string ConnectionStatusSuffix()
{
    MYSQL* connection = CurrentConnection();
    return connection != nullptr ? StatusSuffix(GetConnectionSecurity(connection)) : std::string();
}
