#pragma once

// A report's import under the names the rest of the program calls; the reading itself is in
// core/reports, the database in core/db.
#include "ImportOutcome.h"
#include "Limits.h"
#include "Rates.h"       // FillCurrencyTable and the default rates
#include "ReportKinds.h" // getReportKindFromFileName, AlignDates
#include "RevenueRow.h"  // TLineColumns, SplitLine, ColumnToInt, IsTextIdentifier

#include <string>

// Imports one report file: 1 when it was opened, 0 when it did not open.
int AddLines(const char* path);
// The same, counting what became of every data line into outcome. Only regular files are
// read; a name ending in ".gz" is read through zlib and named without that ending. The import
// stops early, outcome.cut set, when the connection is lost or a stop is requested (after the
// row in flight). A Sales and Trends report goes into sales_trends (see SalesImport.h).
int ImportReport(const char* path, ImportOutcome& outcome, const ImportControl* control = nullptr);
// What a file named on its own (a path on the command line, a file dropped on the window) is,
// when its name is not a report's (".txt", ".txt.gz"): a subscription report, told by its
// header whatever its name, or no report file at all. report for a report's name (a Sales and
// Trends report "S_D_80012345_20240115.txt" among them); the file itself is read only for the
// other names.
enum class NamedFileKind { report, subscription, otherFile };
[[nodiscard]] NamedFileKind KindOfNamedFile(const char* path);
// Why such a file is not imported: "not a financial report (subscription layout)",
// "not a report file (not .txt or .txt.gz)"; empty for a report.
[[nodiscard]] std::string NamedFileRefusal(NamedFileKind kind);

// Handles one split line of a report: passes over the first line and every line whose
// column 10 is not a positive number, inserts the others.
void DumpLine(int lineNumber, TLineColumns& columns, int kind, const char* reportName);
