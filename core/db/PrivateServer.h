#pragma once

// This user's private database: MariaDB's server program run for this user alone, its data in
// the user's data folder, reached only by a socket in the user's runtime folder (no TCP port).
// Started on demand by whichever of our programs needs it first; the others join it.

#include "Result.h"

#include <string>

// Where the private database lives.
struct PrivateServerPlace
{
    std::string dataDir; // $XDG_DATA_HOME/revenue-importer/database
    std::string runDir;  // $XDG_RUNTIME_DIR/revenue-importer, mode 0700
    std::string socket;  // in runDir
    std::string pidFile; // in runDir
};

PrivateServerPlace PrivateServerLocation();

// Whether MariaDB's server programs are installed; when not, the error says which package
// brings them.
[[nodiscard]] Status PrivateServerAvailable();

// Starts the private server (making its data folder on first use) or joins the one running,
// and counts this process among its clients until ReleasePrivateServer. Gives the socket path.
[[nodiscard]] Result<std::string> AttachPrivateServer();

// At the program's end: leaves the server, and stops it cleanly when no other client of ours
// uses it. Does nothing when this process never attached.
void ReleasePrivateServer();
