#pragma once

namespace cli {

// Exit statuses of revenue-import.
// When several apply, the first of 1, 130, 2, 3, 73 wins.
constexpr int kExitOk = 0;          // every file was read, every row stored and logged
constexpr int kExitNoDatabase = 1;  // the database (or the SQL log) could not be opened, or
                                    // the connection was lost
constexpr int kExitFileFailed = 2;  // a file did not open, or a path does not exist
constexpr int kExitRowsLost = 3;    // rows were rejected, or the SQL log could not be written
constexpr int kExitCsvFailed = 73;  // the --monthly-csv file could not be written (EX_CANTCREAT)
constexpr int kExitUsage = 64;      // bad command line (EX_USAGE)
constexpr int kExitBadSource = 65;  // a rate source is malformed (EX_DATAERR)
constexpr int kExitNoSource = 66;   // a rate source could not be read or fetched (EX_NOINPUT)
constexpr int kExitInterrupted = 130; // SIGINT or SIGTERM

// Runs revenue-import [--help] [--version] [--monthly-csv FILE] PATH...: the start-up of the
// desktop application without windows or prompts, then one Calculate run over the paths, then
// the monthly table when asked for (alone when no PATH is given). Returns the exit status.
int runRevenueImport(int argc, char* argv[]);

} // namespace cli
