#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The store's fiscal calendar. Its year N ends on the last Saturday of September N; each
// quarter's months last 5, 4 and 4 weeks from a Sunday to a Saturday, and in a year of 53 weeks
// (fiscal 2012, 2017, 2023, 2028, …) the extra week goes to December, which then lasts 5 weeks.
// A fiscal month is named for the calendar month it mostly covers.

struct CalendarMonth
{
    int year = 0;
    int month = 0; // 1 to 12

    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
    friend auto operator<=>(const CalendarMonth&, const CalendarMonth&) = default;
};

// Days since 1970-01-01 (proleptic Gregorian), and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int* year, int* month, int* day);
// Today in the machine's local time, as days since 1970-01-01.
std::int64_t LocalToday();

// The store's report date for a month: its fiscal year and period, "YYYY-PP", period 01 being
// October. January 2024 is "2024-04", October 2025 is "2026-01".
std::string FiscalPeriod(CalendarMonth month);

// The first and last day (days since 1970-01-01) of the fiscal month named for month.
struct DaySpan
{
    std::int64_t first = 0;
    std::int64_t last = 0;
};
DaySpan FiscalMonthDays(CalendarMonth month);
// The fiscal month has ended before today.
bool FiscalMonthClosed(CalendarMonth month, std::int64_t today);
// The last fiscal month that has ended before today.
CalendarMonth LastClosedMonth(std::int64_t today);

CalendarMonth NextMonth(CalendarMonth month);
// "January 2024"
std::string MonthName(CalendarMonth month);
// "YYYY-MM" or "YYYY-MM..YYYY-MM" (first not after last): every month of the range, in order.
// False for anything else, or a range over 600 months.
bool ParseMonthRange(const std::string& text, std::vector<CalendarMonth>* months);
// The month a report file is named for: "<vendor>_<MMYY>…" (a base name or a path). False when
// the name does not read so.
bool MonthOfReportName(const std::string& name, CalendarMonth* month);
// The closed fiscal months not among imported: from the earliest month of imported to the
// last closed month, or, with none imported, the last 12 closed months.
std::vector<CalendarMonth> MissingMonths(const std::vector<CalendarMonth>& imported,
                                         std::int64_t today);
