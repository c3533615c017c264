#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// What the Revenue window and `revenue-import --monthly-csv` show, made from one read of the
// revenue rows (the cube) and the user's choice of months and products (the filter): the
// month × product table, its months rolled up into quarters or years, the products a chart
// draws apart and the rest as "Other", the top countries. Plain numbers and keys; no database,
// no Qt, no locale: the fronts word and draw them.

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

// Revenue in US dollars by month, product and country, as one statement reads it: every
// table is built from this, so that a change of month range or product needs no second pass
// over the rows.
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
// The countries a country table names, without its kOtherCountries bar.
std::size_t NamedCountries(const std::vector<CountryRevenue>& countries);
// Whether the country table ends in the kOtherCountries bar.
bool HasOtherCountries(const std::vector<CountryRevenue>& countries);

// Rows of the filter's products that the tables leave out: without a price (in the month
// range) and without a start date (whatever the range).
LeftOutRows CountLeftOutRows(const RevenueCube& cube, const RevenueFilter& filter);

// Identifier order: numbers by value, before other texts, which go byte by byte.
bool ProductLess(const std::string& a, const std::string& b);
// "2009-01"
std::string MonthText(MonthKey month);
MonthKey NextMonth(MonthKey month);

// The bars of a long range: a bar a month up to kMonthBarsUpTo months, a quarter up to
// kQuarterBarsUpTo, a year past that.
enum class BarPeriod { Month, Quarter, Year };
constexpr std::size_t kMonthBarsUpTo = 36;
constexpr std::size_t kQuarterBarsUpTo = 12 * 12;
BarPeriod BarPeriodFor(std::size_t months);
// "2009-01", "2009 Q1" or "2009": the bar of period that holds month.
std::string PeriodText(MonthKey month, BarPeriod period);

// The table's months summed into bars of one period each (a range that starts or ends inside a
// quarter or year has a short first or last bar).
struct PeriodBars
{
    BarPeriod period = BarPeriod::Month;
    std::vector<MonthKey> firstMonths;        // the first month of the table in each bar
    std::vector<std::vector<double>> dollars; // [bar][product]
    std::vector<std::vector<long long>> units;
};
PeriodBars RollUpMonths(const MonthlyTable& table);
// The lowest sum below zero and the highest above it of any bar: refunds may outweigh sales.
struct ValueRange
{
    double low = 0;
    double high = 0;
};
ValueRange StackedRange(const std::vector<std::vector<double>>& bars);
// Of every month and product, taking in zero.
ValueRange UnitsRange(const MonthlyTable& table);
// Of every value of every series, taking in zero.
ValueRange SeriesRange(const std::vector<std::vector<double>>& series);

// Which labels of an axis of count categories spread over width pixels can show whole, side by
// side: every step-th, from the first, where step is the least that gives each shown label
// labelWidth plus gap pixels. count when not even one label has room; 1 for none.
std::size_t LabelStep(double width, std::size_t count, double labelWidth, double gap);

// A series of the By Month and Units charts: one product, or "Other" summing several.
struct ProductGroup
{
    std::vector<std::size_t> products; // indexes into MonthlyTable::products
    bool other = false;
};
// At most this many series; past it, kShownApart products and "Other".
constexpr std::size_t kMostSeries = 10;
constexpr std::size_t kShownApart = kMostSeries - 1;
// US dollars per product of the table, over all its months.
std::vector<double> ProductTotals(const MonthlyTable& table);
// The table's product indexes by their totals, the most first (ties keep identifier order).
std::vector<std::size_t> ProductsByRevenue(const std::vector<double>& totals);
// The series to draw: every product apart when there are at most kMostSeries, else up to
// kShownApart of them (the top ones by totals, or among those picked when picked is not null)
// and one "Other" group of the rest, last. Groups go in the table's product order.
std::vector<ProductGroup> GroupProducts(const MonthlyTable& table, const std::vector<double>& totals,
                                        const std::vector<std::string>* picked);
// The sum of one bar's (or month's) values of the products (a group's).
double GroupSum(const std::vector<double>& values, const std::vector<std::size_t>& products);
// The products' units (a group's) per month of the table.
std::vector<long long> GroupUnits(const MonthlyTable& table, const std::vector<std::size_t>& products);
// The products' units (a group's) per bar.
std::vector<long long> GroupUnits(const PeriodBars& bars, const std::vector<std::size_t>& products);

// Sums over the whole table.
struct TableTotals
{
    double dollars = 0;
    long long units = 0;
};
TableTotals TotalsOf(const MonthlyTable& table);
