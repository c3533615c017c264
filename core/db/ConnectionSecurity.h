#pragma once

#include <mysql.h>

#include <optional>
#include <string>

struct _TPrefs;
struct ServerAddress;

// How the connection reaches the server: the client library's options before the connect, and
// what the open connection turned out to be.

// Sets the options on a prepared handle before mysql_real_connect. A port means TCP, also for
// "localhost" (which the library would otherwise take as the local socket). With
// bEncryptConnection, TLS 1.2 or later is required and the server's certificate and name are
// verified against caFile (empty: the system's trusted authorities). False, with problem set,
// when the library refused an option.
bool SetConnectionOptions(MYSQL* handle, const _TPrefs& prefs, const ServerAddress& address,
                          std::string* problem);

// Connects the prepared handle to the record's server (host, host:port or [IPv6]:port) with
// the options above; the handle on success, null otherwise. problem is set when the failure is
// not the library's (a bad server field, a refused option, a plain-text connection, the private
// database that could not be started); else the library's error text on the handle tells why.
// serverName "private" is this user's private database: started or joined, reached over its
// socket as root without a password.
MYSQL* OpenConnection(MYSQL* handle, const _TPrefs& prefs, std::string* problem);

// The problem ConnectionMatchesSettings gives: TLS asked for, the connection made without it.
constexpr const char* kNotEncryptedProblem =
    "the connection is not encrypted, but the settings ask for encryption";

// After a successful connect: false, with problem set, when the settings ask for encryption
// and the connection is not encrypted. The library itself refuses such a server once
// verification is on, but only asking it to use TLS would let it go on in plain text.
bool ConnectionMatchesSettings(MYSQL* handle, const _TPrefs& prefs, std::string* problem);

struct ConnectionSecurity
{
    bool encrypted = false;
    std::string protocol; // such as "TLSv1.3"
    std::string cipher;   // such as "TLS_AES_256_GCM_SHA384"
    bool remote = false;  // not the local socket, localhost, 127.0.0.1 or ::1
};

// What the open connection on handle is.
ConnectionSecurity GetConnectionSecurity(MYSQL* handle);
// "encrypted (TLSv1.3, TLS_AES_256_GCM_SHA384)" or "not encrypted".
std::string DescribeEncryption(const ConnectionSecurity& security);
// Lines in the manner of the connection description: "encryption:…\nserver:…\n".
std::string SecurityLines(const ConnectionSecurity& security);
// For the main window's status bar: " · encrypted (…)"; " · not encrypted" for an
// unencrypted server on another machine; empty for an unencrypted one on this machine.
std::string StatusSuffix(const ConnectionSecurity& security);

// The same for the process-wide connection; empty while no connection is recorded.
std::string ConnectionSecurityLines();
std::string ConnectionStatusSuffix();
// What the process-wide connection is, for a front that words it; none without a connection.
std::optional<ConnectionSecurity> CurrentConnectionSecurity();
