#pragma once

#include "ChartData.h"

#include <string>

// The chart data as the command line and the Revenue window's exports write it: CSV and the
// sentence on the rows left out. Numbers in the C locale, whatever the user's.

// The table as CSV: a header "month,<identifier>...,total", then one line per month with
// the month as YYYY-MM and US dollars to two decimals. Lines end in "\n"; cells that hold a
// comma, a quote or a line break are quoted.
std::string MonthlyCsv(const MonthlyTable& table);
// One sentence on the rows left out, such as "3 rows without an exchange rate are not
// included: CHF 2, SEK 1."; empty when none are.
std::string LeftOutText(const LeftOutRows& leftOut);
