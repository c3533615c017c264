#pragma once

#include "ChartData.h"
#include "Result.h"

#include <string>
#include <string_view>

// The months a view covers: every month (as the totals have always been shown), one of the
// named spans as of today, or a range. Months are revenue months (see RevenueCell::month);
// both ends are included.
enum class PeriodKind { All, ThisMonth, LastMonth, ThisQuarter, YearToDate, Last12Months, Range };

struct Period
{
    PeriodKind kind = PeriodKind::All;
    MonthKey from = 0; // 0 for All
    MonthKey to = 0;
    bool all() const { return kind == PeriodKind::All; }
    // How many months from..to holds; 0 for All.
    int months() const;
    bool contains(MonthKey month) const;
};

// The month count months after month (before it when count is negative): AddMonths(202401, -1)
// is 202312.
MonthKey AddMonths(MonthKey month, int count);
// The months of kind as of the month that holds today; from and to are a Range's ends (put in
// order when given the wrong way round).
Period ResolvePeriod(PeriodKind kind, MonthKey today, MonthKey from = 0, MonthKey to = 0);
// As many months just before period; the same months a year before. All gives All.
Period PreviousPeriod(const Period& period);
Period YearBefore(const Period& period);
// "2024-01..2024-03", "2024-01" (one month), "all", "this-month", "last-month",
// "this-quarter", "year-to-date", "last-12-months" (the last five as of today). A month
// outside 01..12 and a range the wrong way round ("2024-03..2024-01") are refused, saying why.
[[nodiscard]] Result<Period> ParsePeriod(std::string_view text, MonthKey today);
// A period as ParsePeriod reads it back: "2024-01..2024-03", "2024-01", "all".
std::string PeriodText(const Period& period);
