#pragma once

#include <string>
#include <vector>

// The table imported_reports: one row per report read to its end, so that a report can be
// recognised by its bytes.

// Notes a report read to its end: its name, the SHA-256 of its bytes and the rows stored.
int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored);
// Looks a report up by the SHA-256 of its bytes: 1 found (importedOn, a kDateText buffer, gets
// the day of the first import as YYYY-MM-DD), 0 not found, -1 the query failed.
int FindImportedReport(const char* sha256, char* importedOn);
// The names of every report imported, oldest first. 0 when the query failed.
int ImportedReportNames(std::vector<std::string>* names);
