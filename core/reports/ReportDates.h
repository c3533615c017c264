#pragma once

// Which order a line's two report dates are written in, judged by the dates themselves, and
// the month a row's revenue belongs to.

// The report kind whose order reads the two dates (MM/DD/YYYY or DD/MM/YYYY): the first rule
// that decides of
//   1. a number above 12 in the first field of either date means day first, in the second
//      field month first (when the two dates point opposite ways, this rule does not decide);
//   2. exactly one order gives an end on or after the start;
//   3. exactly one order gives a start on a Sunday and an end on a Saturday (the store's
//      fiscal weeks);
//   4. the region rule: kind itself.
// Returns kindUS for month first, kindEU for day first, or kind.
int DateOrderKind(const char* startDate, const char* endDate, int kind);

// The revenue month of a row as year * 100 + month: the calendar month that holds the midpoint
// of its start and end dates (YYYY-MM-DD). For a fiscal month this is the month it is named
// for; for a one-day row, that day's month. 0 when the start is no date; an end that is no
// date counts as the start.
int RevenueMonth(const char* startDate, const char* endDate);

// True when text is a YYYY-MM-DD date of the calendar.
bool IsIsoDate(const char* text);
