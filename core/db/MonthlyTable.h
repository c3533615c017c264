#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Revenue in US dollars by month, product and country. One statement reads the revenue rows
// grouped by revenue month, vendor identifier, country and (for rows without a price) currency; the
// Revenue window and `revenue-import --monthly-csv` build every table they show from that
// one result, so that a change of month range or product needs no second pass over the rows.

// A month as year * 100 + month: 200901 is January 2009. 0 stands for no month.
using MonthKey = int;

// The rows of one month, product and country: those priced in US dollars (currency -1) or
// those left without a price in one currency.
struct RevenueCell
{
    // The revenue month: the calendar month holding the midpoint of START_DATE and END_DATE
    // (a fiscal month's own month); 0 when the row has no usable start date.
    MonthKey month = 0;
    int product = 0;       // index into RevenueCube::products
    int country = 0;       // index into RevenueCube::countries
    int currency = -1;     // -1: priced; else index into RevenueCube::currencies
    double dollars = 0;    // US dollars; refunds (negative quantities) subtract
    long long units = 0;   // net units; refunds subtract
    long long rows = 0;
};

struct RevenueCube
{
    std::vector<std::string> products;   // vendor identifiers as the server writes them
    std::vector<std::string> countries;
    std::vector<std::string> currencies; // of rows without a price
    std::vector<RevenueCell> cells;
    std::map<std::string, std::string> titles; // product names by identifier, where known
    bool empty() const { return cells.empty(); }
};

// How charts name a product: "Title (identifier)", or the identifier alone when it has no title.
std::string ProductLabel(const RevenueCube& cube, const std::string& product);

// What a table covers: the months from..to (both included; 0 leaves that end open) and
// the products named (none: every product).
struct RevenueFilter
{
    MonthKey from = 0;
    MonthKey to = 0;
    std::vector<std::string> products;
};

// US dollars and units per month and product, of the rows priced in US dollars.
struct MonthlyTable
{
    // Every calendar month from the first to the last that holds a priced row in the filter.
    std::vector<MonthKey> months;
    std::vector<std::string> products;        // in identifier order (see ProductLess)
    std::vector<std::vector<double>> dollars; // [month][product]
    std::vector<std::vector<long long>> units;
    double monthTotal(std::size_t month) const;
    bool empty() const { return months.empty(); }
};

struct CountryRevenue
{
    std::string country;
    double dollars = 0;
};

// Rows that no table shows.
struct LeftOutRows
{
    struct Currency
    {
        std::string code;
        long long rows = 0;
    };
    std::vector<Currency> unpriced; // rows without an exchange rate, per currency, by code
    long long unpricedRows = 0;
    long long undatedRows = 0;      // rows without a usable start date
};

// The label of the bar that sums the countries past the top ten.
constexpr const char* kOtherCountries = "Other";
// The default month range: this many of the latest months that hold rows.
constexpr std::size_t kDefaultMonths = 24;
constexpr std::size_t kTopCountries = 10;

// Reads the products' titles, then the revenue rows through DoQuery into cube (emptied first).
// Returns 1 on success, 0 when either statement failed (the database layer has printed why).
int ReadRevenueCube(RevenueCube* cube);

// The months that hold any dated row, priced or not, in ascending order.
std::vector<MonthKey> MonthsWithRows(const RevenueCube& cube);
// Every product of the cube, in identifier order.
std::vector<std::string> SortedProducts(const RevenueCube& cube);
// All products, the latest kDefaultMonths months that hold rows.
RevenueFilter DefaultRevenueFilter(const RevenueCube& cube);

MonthlyTable BuildMonthlyTable(const RevenueCube& cube, const RevenueFilter& filter);
// The top countries by US dollars (ties by name), then kOtherCountries with the sum of the
// rest when there are more.
std::vector<CountryRevenue> BuildCountryTable(const RevenueCube& cube, const RevenueFilter& filter,
                                              std::size_t top = kTopCountries);
// Rows of the filter's products that the tables leave out: without a price (in the month
// range) and without a start date (whatever the range).
LeftOutRows CountLeftOutRows(const RevenueCube& cube, const RevenueFilter& filter);
// One sentence on the rows left out, such as "3 rows without an exchange rate are not
// included: CHF 2, SEK 1."; empty when none are.
std::string LeftOutText(const LeftOutRows& leftOut);

// Identifier order: numbers by value, before other texts, which go byte by byte.
bool ProductLess(const std::string& a, const std::string& b);
// "2009-01"
std::string MonthText(MonthKey month);
MonthKey NextMonth(MonthKey month);

// The table as CSV: a header "month,<identifier>...,total", then one line per month with
// the month as YYYY-MM and US dollars to two decimals. Lines end in "\n"; cells that hold a
// comma, a quote or a line break are quoted.
std::string MonthlyCsv(const MonthlyTable& table);
// Reads the revenue rows and writes the month × product table of every month and product to
// path, replacing it only once it is complete. Returns 1 on success, with the rows the table
// leaves out in *leftOut when that is not null; on failure 0 with the reason in *error.
int WriteMonthlyCsv(const char* path, std::string* error, LeftOutRows* leftOut = nullptr);
// Writes text to path whole: beside it first and then moved over, so that a reader never sees
// half of it (a path that is there and no plain file, such as a terminal, is written in place).
// 1 on success; 0 with the reason in *error.
int WriteWholeFile(const char* path, const std::string& text, std::string* error);
