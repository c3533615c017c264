#pragma once

namespace cli {

// Exit statuses of revenue-import.
constexpr int kExitOk = 0;          // every file was read
constexpr int kExitNoDatabase = 1;  // the database (or the SQL log) could not be opened
constexpr int kExitFileFailed = 2;  // a file did not open, or a path does not exist
constexpr int kExitCsvFailed = 73;  // the --monthly-csv file could not be written (EX_CANTCREAT)
constexpr int kExitUsage = 64;      // bad command line (EX_USAGE)

// Runs revenue-import [--help] [--version] [--monthly-csv FILE] PATH...: the start-up of the
// desktop application without windows or prompts, then one Calculate run over the paths, then
// the monthly table when asked for (alone when no PATH is given). Returns the exit status.
int runRevenueImport(int argc, char* argv[]);

} // namespace cli
