#pragma once

#include "Result.h"

#include <optional>
#include <string>
#include <vector>

class Database;
class Statement;

// The table imported_reports: one row per report read to its end, so that a report can be
// recognised by its text, gzipped or not.

struct ImportedScope;

// The import records on a connection; what each method does is said at its old entry point below.
class ImportRecords
{
public:
    explicit ImportRecords(Database& database) : m_database(database) {}

    Status record(const char* reportName, const char* sha256, int rowsStored,
                  const char* revenueMonth = "", const char* regionCode = "", int tiedOut = -1);
    // The day of the first import (YYYY-MM-DD); nothing when there is none.
    Result<std::optional<std::string>> find(const char* sha256, const char* fileSha256 = "");
    Result<std::optional<std::string>> firstImportOfName(const char* reportName,
                                                         const char* revenueMonth);
    // True when claimed, false when another connection holds the claim.
    Result<bool> claim(const char* sha256);
    Status release(const char* sha256);
    Result<std::vector<ImportedScope>> readForMonth(const char* revenueMonth);
    Result<std::vector<std::string>> reportNames();

private:
    // The day of the first import among the records the query selects.
    Result<std::optional<std::string>> firstImportDay(const Statement& query);

    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

// Notes a report read to its end: its name, the SHA-256 of its text (the unpacked bytes), the
// rows stored, its revenue month ("2024-01"; empty when it has none), the region code of its name
// ("EU", "ZZ"; empty when none) and whether it tied out with its own sums (1 yes, 0 no, -1 it
// states none).
int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored,
                         const char* revenueMonth = "", const char* regionCode = "", int tiedOut = -1);
// Looks a report up by the SHA-256 of its text: 1 found (importedOn, a kDateText buffer, gets
// the day of the first import as YYYY-MM-DD), 0 not found, -1 the query failed. fileSha256,
// when given and different, is that of the gzipped file's bytes, which records made before
// reports were told by their text hold for a gzipped report.
int FindImportedReport(const char* sha256, char* importedOn, const char* fileSha256 = "");
// The day (YYYY-MM-DD, into importedOn, a kDateText buffer) a report of this name was first
// recorded for the revenue month ("2024-01"): 1 found, 0 not found or the query failed.
[[nodiscard]] int FirstImportOfName(const char* reportName, const char* revenueMonth, char* importedOn);

// Claims a report, by the SHA-256 of its bytes, for this connection until ReleaseReport or the
// connection's end, whichever comes first (the server frees the claim of a connection that
// dies): 1 claimed, 0 another connection holds the claim, -1 the query failed.
int ClaimReport(const char* sha256);
void ReleaseReport(const char* sha256);
// The reports noted for a revenue month ("2024-01"), each name once, in the order imported.
struct ImportedScope
{
    std::string reportName;
    std::string regionCode;
    int times = 1; // how often a report of this name was noted for the month
};
// 0 when the query failed.
int ReadImportedForMonth(const char* revenueMonth, std::vector<ImportedScope>* reports);
// The names of every report imported, oldest first. 0 when the query failed.
int ImportedReportNames(std::vector<std::string>* names);
