#pragma once

#include "Result.h"

#include <functional>
#include <string>
#include <vector>

class Database;

// Copies our database, every table of it with its rows and its triggers, to another server or
// into a file of SQL that the mariadb client replays into an empty server. The tables are read
// from the catalogue, so that tables added later go along; the rows are read in one consistent
// snapshot, as the server sends them, and written as INSERTs of bounded size. The triggers are
// made after the rows: made before, they would add every copied revenue row to sums that are
// copied already.

// One table: the rows where the data is and where it went (-1: not counted).
struct TableCount
{
    std::string table;
    long long sourceRows = -1;
    long long targetRows = -1;
};

// How far a copy is, told after every batch of rows.
struct CopyProgress
{
    std::string table;        // the table being copied
    int tablesDone = 0;
    int tables = 0;
    long long rowsCopied = 0; // of all tables so far
    long long rows = 0;       // of all tables, counted when the copy began
};
// Returns false to stop the copy.
using CopyProgressFn = std::function<bool(const CopyProgress&)>;

enum class CopyProblem
{
    none,
    targetHoldsRows, // tables of ours there hold rows (tablesWithRows): nothing was written
    sameServer,      // the target is the server the data is on: nothing was written
    readFailed,      // the data could not be read (table, when one)
    writeFailed,     // the target refused a statement, or the file could not be written
    countsDiffer,    // the rows counted on both sides of table differ
    stopped,         // the progress function asked to stop
};

// What a copy did.
struct [[nodiscard]] CopyOutcome
{
    CopyProblem problem = CopyProblem::none;
    std::string table; // the table it failed at, empty when none
    std::string error; // the server's or the system's reason
    std::vector<std::string> tablesWithRows;      // targetHoldsRows
    std::vector<std::string> emptyTablesReplaced; // empty tables on the target, made afresh
    std::vector<TableCount> counts;               // every table copied
    long long rows = 0;                           // rows copied
    // The target holds part of a copy: the tables, and the rows of the tables done.
    bool targetWritten = false;

    bool ok() const { return problem == CopyProblem::none; }
};

// Writes the database to path as SQL: the database and its tables created, the rows inserted,
// the triggers created, with foreign-key and unique checks off while loading. Written whole or
// not at all. counts' targetRows are the rows written.
CopyOutcome ExportDatabaseSql(Database& source, const std::string& path,
                              const CopyProgressFn& progress = {});

// Copies the database to target, a connection to another server: the tables created, the
// rows of each table in a transaction, then the triggers; then the rows of every table counted
// on both sides. Refused before anything is written when a table of ours there holds rows or
// when target is the server the data is on; empty tables of ours there are made afresh.
CopyOutcome CopyDatabase(Database& source, Database& target, const CopyProgressFn& progress = {});
