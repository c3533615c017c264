#pragma once

#include "ExactDecimal.h"
#include "Periods.h"
#include "Result.h"

#include <optional>
#include <string>
#include <vector>

class Database;

// One product's totals in a period, and the same in the period before and a year before.
struct PeriodProductTotals
{
    std::string identifier; // the vendor identifier as the server writes it; empty: all products
    std::string title;      // the product's name, empty when it has none
    long long rows = 0;     // report rows (what PIECES counts)
    long long units = 0;    // net units (sum of QUANTITY: refunds subtract)
    // The priced value in the totals' currency; none when no row of the months has a price.
    std::optional<ExactDecimal> value;
    std::optional<ExactDecimal> previous;   // in PreviousPeriod(period)
    std::optional<ExactDecimal> yearBefore; // in YearBefore(period)
};

// The totals of a period by revenue month, as the results and `revenue-import --period` show
// them: a row per product that has rows in any of the three periods, and the total of all.
struct PeriodTotals
{
    Period period;
    Period previous;
    Period yearBefore;
    std::string currency; // "USD", or the base currency when pricing by month
    std::vector<PeriodProductTotals> products; // in identifier order
    PeriodProductTotals total;                 // identifier empty
    struct Unpriced
    {
        std::string currency;
        long long rows = 0;
    };
    std::vector<Unpriced> unpriced; // rows of the period left without a price, per currency
};

// The change from before to now in percent; none when before is none or zero.
std::optional<double> PercentChange(const std::optional<ExactDecimal>& now,
                                    const std::optional<ExactDecimal>& before);

// Reads the period's totals from the revenue rows: priced from the currency table, or, with
// priceByMonth, each month's sums at that month's rate in the base currency.
[[nodiscard]] Result<PeriodTotals> ReadPeriodTotals(Database& database, const Period& period,
                                                    bool priceByMonth);
// The same with the base currency that pricing by month prices in (the settings' baseCurrency;
// the form above takes US dollars). Read in one statement over the rows (or the monthly sums),
// with the products' titles (and the rates): statements the SQL log does not record, so that
// looking at a period leaves the log as the system's own statements wrote it. All has no
// comparisons (previous and yearBefore none).
[[nodiscard]] Result<PeriodTotals> ReadPeriodTotals(Database& database, const Period& period,
                                                    bool priceByMonth,
                                                    const std::string& baseCurrency);

// A change as the command line writes it, in the C locale: "+12.4%", "-3.0%", "0.0%"; "n/a"
// when there is none.
std::string FormatChange(const std::optional<double>& change);
