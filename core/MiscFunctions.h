#pragma once

#include "ImportOutcome.h"
#include "Limits.h"

// A report's region, taken from the code between the last underscore and ".txt" in its name.
enum TReportKind : int {
    kindUnknown = 0,
    kindUS = 1,
    kindEU = 2,
    kindWW = 3,
    kindAU = 4,
    kindGB = 5,
    kindJP = 6,
};

// One split line: 100 columns, each with room for a whole line piece.
struct TLineColumns
{
    char column[kColumnCount][kColumnText];
};

// Finds the report kind from a path; when the path holds a region code, cuts the text in
// place down to the file's base name.
int getReportKindFromFileName(char* path);
// Rewrites a report date (MM/DD/YYYY or DD/MM/YYYY by kind) in place as YYYY-MM-DD. The
// buffer holds at least eleven characters.
void AlignDates(char* date, int kind);

// Imports one report file: 1 when it was opened, 0 when it did not open.
int AddLines(const char* path);
// The same, counting what became of every data line into outcome. Only regular files are
// read; a name ending in ".gz" is read through zlib and named without that ending. The import stops early, outcome.cut set, when the connection is lost or a stop is
// requested (after the row in flight).
int ImportReport(const char* path, ImportOutcome& outcome, const ImportControl* control = nullptr);
// Handles one split line of a report: passes over the first line and every line whose
// column 10 is not a positive number, inserts the others.
void DumpLine(int lineNumber, TLineColumns& columns, int kind, const char* reportName);

// Splits one line piece at tabs, line feeds and carriage returns into the table, which it
// empties first; text past column 99 is dropped.
void SplitLine(const char* piece, TLineColumns& columns);
// Reads a report column as an integer: leading blanks, a sign, digits. A number beyond the
// signed 32-bit range is clamped to that range; no number at all reads as 0.
int ColumnToInt(const char* text);
// True when a product identifier column holds text rather than a whole number
// ("com.example.tides.pro", "12a"); an empty column is not text.
bool IsTextIdentifier(const char* text);

// Stores the default rates in the currency table.
int FillCurrencyTable();

// US dollars per unit, used when the currency table is created afresh.
constexpr double kDefaultAUD = 0.6622;
constexpr double kDefaultCAD = 0.7993;
constexpr double kDefaultEUR = 1.3133;
constexpr double kDefaultJPY = 0.01082;
constexpr double kDefaultGBP = 1.022;
