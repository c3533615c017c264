/*
 * Turns the revenue cube into the numbers that tables and charts draw, in functions that share no
 * state. The cube's cells, narrowed by a filter, become a month and product table, a country
 * ranking and a count of rows left out. The monthly table then feeds the later steps: RollUpMonths
 * sums it into bars, ProductTotals and GroupProducts choose the series, and the range functions
 * find the axis limits. Product indexes point into the cube's list until BuildMonthlyTable
 * renumbers them to its own sorted columns, so the two kinds must not be mixed.
 */
#include "ChartData.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Month keys compare as plain integers because year * 100 + month grows with the calendar.
bool inRange(MonthKey month, const RevenueFilter& filter)
{
    return (filter.from == 0 || month >= filter.from) && (filter.to == 0 || month <= filter.to);
}

// Which of the cube's products the filter lets through, by index.
std::vector<bool> chosenProducts(const RevenueCube& cube, const RevenueFilter& filter)
{
    // An empty product list starts every flag as true. A list naming only products the cube lacks
    // lets nothing through, rather than everything.
    std::vector<bool> chosen(cube.products.size(), filter.products.empty());
    for (const std::string& product : filter.products) {
        const auto it = std::find(cube.products.begin(), cube.products.end(), product);
        if (it != cube.products.end())
            chosen[std::size_t(it - cube.products.begin())] = true;
    }
    return chosen;
}

bool allDigits(const std::string& text)
{
    // all_of is true for an empty text, hence the separate test: an empty identifier counts as
    // text, not as a number.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

double MonthlyTable::monthTotal(std::size_t month) const
{
    double total = 0;
    // at() throws std::out_of_range for a month index past the table's end.
    for (const double value : dollars.at(month))
        total += value;
    return total;
}

std::string ProductLabel(const RevenueCube& cube, const std::string& product)
{
    const auto found = cube.titles.find(product);
    return found == cube.titles.end() ? product : found->second + " (" + product + ")";
}

std::vector<MonthKey> MonthsWithRows(const RevenueCube& cube)
{
    // The set both drops duplicates and yields the months in ascending order, which
    // DefaultRevenueFilter relies on when it takes the last one.
    std::set<MonthKey> months;
    for (const RevenueCell& cell : cube.cells) {
        if (cell.month != 0)
            months.insert(cell.month);
    }
    return {months.begin(), months.end()};
}

std::vector<std::string> SortedProducts(const RevenueCube& cube)
{
    std::vector<std::string> products = cube.products;
    std::sort(products.begin(), products.end(), ProductLess);
    return products;
}

RevenueFilter DefaultRevenueFilter(const RevenueCube& cube)
{
    RevenueFilter filter;
    const std::vector<MonthKey> months = MonthsWithRows(cube);
    if (months.empty())
        return filter;
    filter.to = months.back();
    // With 30 months the range starts at index 6 and covers the last 24. Only months with rows are
    // counted, so the range can span more than 24 calendar months when there are gaps.
    filter.from = months[months.size() > kDefaultMonths ? months.size() - kDefaultMonths : 0];
    return filter;
}

MonthlyTable BuildMonthlyTable(const RevenueCube& cube, const RevenueFilter& filter)
{
    MonthlyTable table;
    const std::vector<bool> chosen = chosenProducts(cube, filter);
    MonthKey first = 0;
    MonthKey last = 0;
    std::vector<bool> present(cube.products.size(), false);
    // The first pass finds which products and months occur, so that the table can be sized before
    // anything is summed. The second pass must accept the same cells, or rowOf.at would throw for
    // a month outside first..last.
    for (const RevenueCell& cell : cube.cells) {
        if (cell.currency != -1 || cell.month == 0 || !chosen[std::size_t(cell.product)]
            || !inRange(cell.month, filter))
            continue;
        present[std::size_t(cell.product)] = true;
        // 0 means no month found yet, and min would keep it; last needs no such test because every
        // dated key is above 0.
        first = first == 0 ? cell.month : std::min(first, cell.month);
        last = std::max(last, cell.month);
    }
    if (first == 0)
        return table;

    std::vector<int> order;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i])
            order.push_back(int(i));
    }
    std::sort(order.begin(), order.end(),
              [&cube](int a, int b) { return ProductLess(cube.products[std::size_t(a)], cube.products[std::size_t(b)]); });
    // Maps a cube product index to its table column; -1 marks a product that has none.
    std::vector<int> column(cube.products.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        column[std::size_t(order[i])] = int(i);
        table.products.push_back(cube.products[std::size_t(order[i])]);
    }

    std::map<MonthKey, std::size_t> rowOf;
    // Months without rows get a row of zeros too: 200811 to 200902 gives 200811, 200812, 200901
    // and 200902.
    for (MonthKey month = first; month <= last; month = NextMonth(month)) {
        rowOf[month] = table.months.size();
        table.months.push_back(month);
    }
    table.dollars.assign(table.months.size(), std::vector<double>(table.products.size(), 0.0));
    table.units.assign(table.months.size(), std::vector<long long>(table.products.size(), 0));
    for (const RevenueCell& cell : cube.cells) {
        // The column test stands in for the filter's product test, since only chosen products with
        // a priced row in range were given a column.
        if (cell.currency != -1 || cell.month == 0 || column[std::size_t(cell.product)] < 0
            || !inRange(cell.month, filter))
            continue;
        const std::size_t row = rowOf.at(cell.month);
        const std::size_t col = std::size_t(column[std::size_t(cell.product)]);
        table.dollars[row][col] += cell.dollars;
        table.units[row][col] += cell.units;
    }
    return table;
}

std::vector<CountryRevenue> BuildCountryTable(const RevenueCube& cube, const RevenueFilter& filter,
                                              std::size_t top)
{
    const std::vector<bool> chosen = chosenProducts(cube, filter);
    std::vector<double> dollars(cube.countries.size(), 0.0);
    // Kept apart from the sums, so that a country whose sales and refunds cancel to 0 is still
    // listed.
    std::vector<bool> present(cube.countries.size(), false);
    for (const RevenueCell& cell : cube.cells) {
        if (cell.currency != -1 || cell.month == 0 || !chosen[std::size_t(cell.product)]
            || !inRange(cell.month, filter))
            continue;
        dollars[std::size_t(cell.country)] += cell.dollars;
        present[std::size_t(cell.country)] = true;
    }
    std::vector<CountryRevenue> countries;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i])
            countries.push_back({cube.countries[i], dollars[i]});
    }
    std::sort(countries.begin(), countries.end(), [](const CountryRevenue& a, const CountryRevenue& b) {
        return a.dollars != b.dollars ? a.dollars > b.dollars : a.country < b.country;
    });
    // With 12 countries and a top of 10, the last two are summed and 11 entries come back. The sum
    // is appended after sorting and stays last even when it exceeds those above it;
    // HasOtherCountries looks for it only there.
    if (countries.size() > top) {
        CountryRevenue other{kOtherCountries, 0.0};
        for (std::size_t i = top; i < countries.size(); ++i)
            other.dollars += countries[i].dollars;
        countries.resize(top);
        countries.push_back(other);
    }
    return countries;
}

// Compares digit strings without converting them, so identifiers of any length cannot overflow.
// Example: "7" comes before "10", and "10" before "A1".
bool ProductLess(const std::string& a, const std::string& b)
{
    const bool aNumber = allDigits(a);
    const bool bNumber = allDigits(b);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber) {
        // A text of zeros only has no other digit, so find gives npos and min turns it into the
        // size. Its length is then 0, which puts it before every number above zero.
        const std::size_t aStart = std::min(a.find_first_not_of('0'), a.size());
        const std::size_t bStart = std::min(b.find_first_not_of('0'), b.size());
        const std::size_t aLength = a.size() - aStart;
        const std::size_t bLength = b.size() - bStart;
        // Without leading zeros the longer number is the larger one; only equal lengths need
        // comparing digit by digit.
        if (aLength != bLength)
            return aLength < bLength;
        const int order = a.compare(aStart, aLength, b, bStart, bLength);
        if (order != 0)
            return order < 0;
    }
    // Reached by two texts, or by numbers of equal value such as "007" and "7", which the bytes
    // put in that order. Distinct identifiers therefore never tie, and the sort order is fixed.
    return a < b;
}

std::string MonthText(MonthKey month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", month / 100, month % 100);
    return text;
}

MonthKey NextMonth(MonthKey month)
{
    // December carries into the next year: 200812 becomes 200901.
    return month % 100 >= 12 ? (month / 100 + 1) * 100 + 1 : month + 1;
}

LeftOutRows CountLeftOutRows(const RevenueCube& cube, const RevenueFilter& filter)
{
    LeftOutRows leftOut;
    const std::vector<bool> chosen = chosenProducts(cube, filter);
    std::map<std::string, long long> perCurrency;
    for (const RevenueCell& cell : cube.cells) {
        if (!chosen[std::size_t(cell.product)])
            continue;
        // Undated rows are counted whether priced or not, and before the range test, since they
        // have no month to compare.
        if (cell.month == 0) {
            leftOut.undatedRows += cell.rows;
        } else if (cell.currency != -1 && inRange(cell.month, filter)) {
            perCurrency[cube.currencies[std::size_t(cell.currency)]] += cell.rows;
            leftOut.unpricedRows += cell.rows;
        }
    }
    for (const auto& [code, rows] : perCurrency)
        leftOut.unpriced.push_back({code, rows});
    return leftOut;
}

std::size_t NamedCountries(const std::vector<CountryRevenue>& countries)
{
    return countries.size() - (HasOtherCountries(countries) ? 1 : 0);
}

bool HasOtherCountries(const std::vector<CountryRevenue>& countries)
{
    return !countries.empty() && countries.back().country == kOtherCountries;
}

BarPeriod BarPeriodFor(std::size_t months)
{
    // Past three years a bar a month is too thin to read: a bar a quarter, past twelve a year.
    if (months > kQuarterBarsUpTo)
        return BarPeriod::Year;
    if (months > kMonthBarsUpTo)
        return BarPeriod::Quarter;
    return BarPeriod::Month;
}

std::string PeriodText(MonthKey month, BarPeriod period)
{
    if (period == BarPeriod::Month)
        return MonthText(month);
    char text[16];
    // Integer division groups the months by three: May is (5 - 1) / 3 + 1 = 2, so 200905 reads
    // "2009 Q2".
    if (period == BarPeriod::Quarter)
        std::snprintf(text, sizeof text, "%d Q%d", month / 100, (month % 100 - 1) / 3 + 1);
    else
        std::snprintf(text, sizeof text, "%d", month / 100);
    return text;
}

PeriodBars RollUpMonths(const MonthlyTable& table)
{
    PeriodBars bars;
    bars.period = BarPeriodFor(table.months.size());
    std::string last;
    for (std::size_t m = 0; m < table.months.size(); ++m) {
        const std::string text = PeriodText(table.months[m], bars.period);
        // The table's months ascend without gaps, so months of one period are neighbours and a
        // change of text opens a new bar. By quarters, 200902 and 200903 share "2009 Q1" and
        // 200904 starts the next.
        if (bars.firstMonths.empty() || text != last) {
            bars.firstMonths.push_back(table.months[m]);
            bars.dollars.emplace_back(table.products.size(), 0.0);
            bars.units.emplace_back(table.products.size(), 0);
            last = text;
        }
        // Columns keep the table's product order, so product indexes from GroupProducts fit the
        // bars as well.
        for (std::size_t p = 0; p < table.products.size(); ++p) {
            bars.dollars.back()[p] += table.dollars[m][p];
            bars.units.back()[p] += table.units[m][p];
        }
    }
    return bars;
}

ValueRange StackedRange(const std::vector<std::vector<double>>& bars)
{
    ValueRange range;
    for (const std::vector<double>& bar : bars) {
        double below = 0;
        double above = 0;
        // Negative values stack downward from zero and the others upward: 5, -2 and 3 reach from
        // -2 to 8, although their net is 6.
        for (const double value : bar)
            (value < 0 ? below : above) += value;
        range.low = std::min(range.low, below);
        range.high = std::max(range.high, above);
    }
    return range;
}

ValueRange UnitsRange(const MonthlyTable& table)
{
    ValueRange range;
    for (const std::vector<long long>& month : table.units) {
        for (const long long units : month) {
            range.low = std::min(range.low, double(units));
            range.high = std::max(range.high, double(units));
        }
    }
    return range;
}

ValueRange SeriesRange(const std::vector<std::vector<double>>& series)
{
    // Both ends start at 0, so an empty series or one of only positive values still has zero in
    // its range.
    ValueRange range;
    for (const std::vector<double>& values : series) {
        for (const double value : values) {
            range.low = std::min(range.low, value);
            range.high = std::max(range.high, value);
        }
    }
    return range;
}

std::size_t LabelStep(double width, std::size_t count, double labelWidth, double gap)
{
    // Returned early because the width is divided by count below.
    if (count == 0)
        return 1;
    const double category = width / double(count);
    const double needed = labelWidth + gap;
    // With 24 categories over 600 pixels each has 25; a label of 50 plus a gap of 10 needs 60, so
    // step 3, with 75 pixels, is the first that fits.
    for (std::size_t step = 1; step < count; ++step) {
        if (double(step) * category >= needed)
            return step;
    }
    return count;
}

std::vector<double> ProductTotals(const MonthlyTable& table)
{
    std::vector<double> totals(table.products.size(), 0.0);
    for (const std::vector<double>& month : table.dollars) {
        for (std::size_t p = 0; p < totals.size(); ++p)
            totals[p] += month[p];
    }
    return totals;
}

std::vector<std::size_t> ProductsByRevenue(const std::vector<double>& totals)
{
    std::vector<std::size_t> order(totals.size());
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = p;
    // The indexes start in ascending order, and the stable sort keeps products with equal totals
    // that way.
    std::stable_sort(order.begin(), order.end(),
                     [&totals](std::size_t a, std::size_t b) { return totals[a] > totals[b]; });
    return order;
}

std::vector<ProductGroup> GroupProducts(const MonthlyTable& table, const std::vector<double>& totals,
                                        const std::vector<std::string>* picked)
{
    const std::size_t count = table.products.size();
    // Up to ten products all stand apart and picked is not looked at.
    std::vector<bool> apart(count, count <= kMostSeries);
    if (count > kMostSeries) {
        std::size_t taken = 0;
        // Walks from the highest total down, so if more than nine are picked the top nine of them
        // win. If fewer are picked, the unpicked are not promoted to fill up; an empty list puts
        // every product in the "Other" group.
        for (const std::size_t p : ProductsByRevenue(totals)) {
            if (taken == kShownApart)
                break;
            if (picked == nullptr || std::find(picked->begin(), picked->end(), table.products[p]) != picked->end()) {
                apart[p] = true;
                ++taken;
            }
        }
    }
    std::vector<ProductGroup> groups;
    ProductGroup other{{}, true};
    // Going by index rather than by total brings the groups back into the table's product order.
    for (std::size_t p = 0; p < count; ++p) {
        if (apart[p])
            groups.push_back({{p}, false});
        else
            other.products.push_back(p);
    }
    if (!other.products.empty())
        groups.push_back(std::move(other));
    return groups;
}

double GroupSum(const std::vector<double>& values, const std::vector<std::size_t>& products)
{
    // The products are positions in values, so both must come from the same table or its bars; an
    // index past the end is not caught.
    double sum = 0;
    for (const std::size_t p : products)
        sum += values[p];
    return sum;
}

std::vector<long long> GroupUnits(const MonthlyTable& table, const std::vector<std::size_t>& products)
{
    // Each month gets an entry, so the result lines up with table.months; an empty group gives
    // zeros.
    std::vector<long long> units(table.months.size(), 0);
    for (std::size_t m = 0; m < table.months.size(); ++m) {
        for (const std::size_t p : products)
            units[m] += table.units[m][p];
    }
    return units;
}

std::vector<long long> GroupUnits(const PeriodBars& bars, const std::vector<std::size_t>& products)
{
    std::vector<long long> units(bars.units.size(), 0);
    for (std::size_t b = 0; b < bars.units.size(); ++b) {
        for (const std::size_t p : products)
            units[b] += bars.units[b][p];
    }
    return units;
}

// Adds signed amounts, so refunds lower both totals; an empty table gives zeros.
TableTotals TotalsOf(const MonthlyTable& table)
{
    TableTotals totals;
    for (std::size_t m = 0; m < table.months.size(); ++m) {
        totals.dollars += table.monthTotal(m);
        for (const long long count : table.units[m])
            totals.units += count;
    }
    return totals;
}
