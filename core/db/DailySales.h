#pragma once

#include "ExactDecimal.h"
#include "ProductKinds.h"
#include "Result.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class Database;

// What the daily Sales and Trends reports say, summed for the Daily window, the estimates
// beside what was paid, and `revenue-import --daily-csv` / `--estimates-csv`. The store's
// amounts there are estimates: none of this goes into the revenues or their totals. Reads
// leave no line in the SQL log; a database without the tables reads as having no sales.

// Days first..last, both included, as YYYY-MM-DD.
struct DayRange
{
    std::string first;
    std::string last;
};

// Units and estimated proceeds of some rows.
struct SalesFigures
{
    long long units = 0;    // units that are sales (CountsAsSale), returns subtracted
    long long updates = 0;  // update units, shown apart
    std::array<long long, kProductKinds> unitsByKind{}; // every kind, updates among them
    // Estimated proceeds in the base currency; none when no row of them had a rate (or none).
    std::optional<ExactDecimal> proceeds;
};

// A line of the Daily window's tables.
struct SalesLine
{
    std::string key;    // the SKU (by app), the country code (by country), the day (by day)
    std::string title;  // by app: the product's title; empty otherwise
    std::string parent; // by app: the app's SKU for a product sold in it; empty for an app
    ProductKind kind = ProductKind::other; // by app: the product's kind
    SalesFigures figures;
    SalesFigures weekBefore; // by day: the same weekday a week before; empty otherwise
};

// Rows left without a price, per proceeds currency.
struct UnpricedSales
{
    std::string currency;
    long long rows = 0;
};

struct DailySales
{
    DayRange range;
    std::string currency;     // the base currency the proceeds are estimated in
    std::string latestDay;    // the last day a daily report was imported for; empty when none
    SalesFigures total;
    // Apps by estimated proceeds (largest first), each directly followed by the products sold
    // in it (parent set), also by proceeds; a product whose app is unknown stands as an app.
    // An app ranks by its own proceeds and those of the products sold in it together; an app
    // with no rows of its own in the range still heads the products sold in it.
    std::vector<SalesLine> apps;
    std::vector<SalesLine> countries; // by proceeds, largest first
    std::vector<SalesLine> days;      // every day of the range in order, days without sales too
    std::vector<UnpricedSales> unpriced;
};

// Reads the daily reports' sums over range: proceeds priced at each month's rate in
// baseCurrency when priceByMonth, else from the currency table (in US dollars).
[[nodiscard]] Result<DailySales> ReadDailySales(Database& database, const DayRange& range,
                                                bool priceByMonth, const std::string& baseCurrency);

// One figure of the line at the top, against the period just before it.
struct SalesComparison
{
    DayRange now;
    DayRange before;
    SalesFigures figures;
    SalesFigures beforeFigures;
};

// The line at the top of the Daily window as of a day (yesterday in Pacific time, as a rule):
// that day against the day before, the 7 days ending on it against the 7 before, and its month
// so far against the same days of the month before.
struct DailyHeadline
{
    std::string currency;
    SalesComparison day;
    SalesComparison lastSevenDays;
    SalesComparison monthSoFar;
};
[[nodiscard]] Result<DailyHeadline> ReadDailyHeadline(Database& database, const std::string& asOf,
                                                      bool priceByMonth,
                                                      const std::string& baseCurrency);

// Brings the kept sums of the daily reports up to date for the days first..last, inside the
// caller's transaction (the import of a daily report calls it after replacing the report's
// rows). Statements of the system: logged.
// Makes the table of the kept sums when it is missing: a statement that ends an open
// transaction, so importers call it before they begin one. RefreshDailySums calls it too.
[[nodiscard]] Status PrepareDailySums(Database& database);
[[nodiscard]] Status RefreshDailySums(Database& database, const std::string& first,
                                      const std::string& last);

// The range's daily sales as CSV: "date,app,product,kind,country,units,proceeds" with the
// proceeds in the base currency to two decimals (empty when unpriced), C locale.
[[nodiscard]] Result<std::string> DailyCsv(Database& database, const DayRange& range,
                                           bool priceByMonth, const std::string& baseCurrency);

// For a fiscal month that has both: the daily estimates summed over its days beside what the
// financial reports of the month say was paid, per proceeds currency and in the base currency.
struct EstimateLine
{
    std::string currency;                   // the proceeds currency; empty for the month's total
    std::optional<ExactDecimal> estimated;  // in currency (the total: in the base currency)
    std::optional<ExactDecimal> paid;
    std::optional<ExactDecimal> estimatedBase; // both in the base currency; none when unpriced
    std::optional<ExactDecimal> paidBase;
    std::optional<ExactDecimal> difference;    // paidBase - estimatedBase
};
struct MonthEstimates
{
    int month = 0;       // year * 100 + fiscal month
    DayRange days;       // the fiscal month's days
    int reportedDays = 0; // how many of them a daily report was imported for
    std::vector<EstimateLine> currencies; // by currency code
    EstimateLine total;                   // currency empty
};
struct EstimatesBesidePaid
{
    std::string currency; // the base currency
    std::vector<MonthEstimates> months; // oldest first
};
[[nodiscard]] Result<EstimatesBesidePaid> ReadEstimatesBesidePaid(Database& database,
                                                                  bool priceByMonth,
                                                                  const std::string& baseCurrency);
// "month,currency,estimated,paid,estimated_base,paid_base,difference": a line per month and
// currency, then the month's total (currency empty); two decimals, C locale, empty for none.
std::string EstimatesCsv(const EstimatesBesidePaid& estimates);
