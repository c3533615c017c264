#include "Periods.h"

int Period::months() const
{
    if (all() || from == 0 || to == 0)
        return 0;
    return (to / 100 - from / 100) * 12 + (to % 100 - from % 100) + 1;
}

bool Period::contains(MonthKey month) const
{
    return all() || (month >= from && month <= to);
}

MonthKey AddMonths(MonthKey month, int count)
{
    const int index = (month / 100) * 12 + (month % 100 - 1) + count;
    return (index / 12) * 100 + index % 12 + 1;
}

Period ResolvePeriod(PeriodKind kind, MonthKey today, MonthKey from, MonthKey to)
{
    // Filled in with the period picker.
    (void)today;
    return Period{kind, from, to};
}

Period PreviousPeriod(const Period& period)
{
    return period;
}

Period YearBefore(const Period& period)
{
    return period;
}

Result<Period> ParsePeriod(std::string_view text, MonthKey today)
{
    (void)text;
    (void)today;
    return Period{};
}

std::string PeriodText(const Period& period)
{
    (void)period;
    return "all";
}
