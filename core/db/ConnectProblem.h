#pragma once

// What a failed connect means for the user, so that each front can say in plain words what to do.

#include "Result.h"

#include <string>
#include <string_view>

struct _TPrefs;

enum class ConnectFailure
{
    None,               // connected
    NoServer,           // nothing answers at that address (no socket, connection refused)
    UnknownHost,        // the server's name is not known
    AccessDenied,       // wrong user or password
    CertificateRefused, // TLS: the server's certificate or name was not accepted
    NotEncrypted,       // encryption asked for, the server offers none
    Other,
};

// Reads the client library's (or server's) error number and text of a failed connect.
ConnectFailure ClassifyConnectFailure(unsigned errorCode, std::string_view errorText);

struct ConnectTry
{
    ConnectFailure failure = ConnectFailure::None;
    Error error;               // the library's error when failure != None
    std::string serverVersion; // when connected, such as "10.11.6-MariaDB"
};

// Connects with the record's server, user, password and encryption (the private database
// started when the record asks for it), asks the server's version and closes again, with short
// time-outs. Touches no database and writes no SQL log.
ConnectTry TryConnect(const _TPrefs& prefs);
