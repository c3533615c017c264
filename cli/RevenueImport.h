#pragma once

namespace cli {

// Exit statuses of revenue-import.
constexpr int kExitOk = 0;          // every file was read
constexpr int kExitNoDatabase = 1;  // the database (or the SQL log) could not be opened
constexpr int kExitFileFailed = 2;  // a file did not open, or a path does not exist
constexpr int kExitUsage = 64;      // bad command line (EX_USAGE)

// Runs revenue-import [--help] [--version] PATH...: the start-up of the desktop application
// without windows or prompts, then one Calculate run over the paths. Returns the exit status.
int runRevenueImport(int argc, char* argv[]);

} // namespace cli
