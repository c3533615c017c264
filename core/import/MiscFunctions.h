#pragma once

// A report's import under the names the rest of the program calls; the reading itself is in
// core/reports, the database in core/db.
#include "ImportOutcome.h"
#include "Limits.h"
#include "Rates.h"       // FillCurrencyTable and the default rates
#include "ReportKinds.h" // getReportKindFromFileName, AlignDates
#include "RevenueRow.h"  // TLineColumns, SplitLine, ColumnToInt, IsTextIdentifier

// Imports one report file: 1 when it was opened, 0 when it did not open.
int AddLines(const char* path);
// The same, counting what became of every data line into outcome. Only regular files are
// read; a name ending in ".gz" is read through zlib and named without that ending. The import
// stops early, outcome.cut set, when the connection is lost or a stop is requested (after the
// row in flight).
int ImportReport(const char* path, ImportOutcome& outcome, const ImportControl* control = nullptr);
// Handles one split line of a report: passes over the first line and every line whose
// column 10 is not a positive number, inserts the others.
void DumpLine(int lineNumber, TLineColumns& columns, int kind, const char* reportName);
