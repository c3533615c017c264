#pragma once

#include <string>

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

// Finds the report kind from a path; when the path holds a region code, cuts the text in
// place down to the file's base name.
int getReportKindFromFileName(char* path);
// Rewrites a report date (MM/DD/YYYY or DD/MM/YYYY by kind) in place as YYYY-MM-DD. The
// buffer holds at least eleven characters.
void AlignDates(char* date, int kind);

// The name a report is stored under, and its kind: the base name of a path with a region code,
// else the whole path; a gzipped report is named as its unpacked file.
std::string ReportNameOf(const std::string& path, bool gzipped, int* kind);

// The region code of a report name: the text between the last underscore and ".txt" ("EU",
// "ZZ", "Z1"); empty when there is none or it is longer than four characters.
std::string RegionCodeOf(const std::string& reportName);
