#include "PeriodTotals.h"

std::optional<double> PercentChange(const std::optional<ExactDecimal>& now,
                                    const std::optional<ExactDecimal>& before)
{
    (void)now;
    (void)before;
    return std::nullopt;
}

Result<PeriodTotals> ReadPeriodTotals(Database& database, const Period& period, bool priceByMonth)
{
    // Filled in with the period's reading.
    (void)database;
    (void)priceByMonth;
    PeriodTotals totals;
    totals.period = period;
    return totals;
}
