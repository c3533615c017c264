/*
 * Feeds small hand-built tables and cubes to the chart arithmetic and compares what comes back
 * with rows of expected values. A "_data" function names the columns and fills the rows, and the
 * test of the same name fetches them by those names and types, so a renamed or retyped column has
 * to change in both. Rolling up and grouping start from a ready MonthlyTable; ranking and the
 * empty ranges start from a RevenueCube, so that filtering and unpriced rows take part. The tests
 * share no state and can run in any order.
 */
#include "ChartData.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

// Lets a RevenueFilter travel through a test table as a metatype; it has to stand outside any
// namespace and before the first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(RevenueFilter)

// The Revenue window's chart data, made without a database or Qt: months rolled up into
// quarters and years, the products drawn apart and "Other", the top countries, and the empty
// tables of a range or a product that holds nothing.
class TestChartData : public QObject
{
    Q_OBJECT

private slots:
    void rollsUpMonths_data();
    void rollsUpMonths();
    void groupsTopProducts_data();
    void groupsTopProducts();
    void ranksCountries_data();
    void ranksCountries();
    void emptyRanges_data();
    void emptyRanges();
};

namespace {

// Expected texts are kept as QString, so that QCOMPARE can print both sides when they differ. The
// bytes are read as UTF-8.
QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// A table of count months from first, with $1 and a unit of each of products a month.
MonthlyTable monthsFrom(MonthKey first, int count, std::size_t products = 1)
{
    MonthlyTable table;
    // Index p in a row of dollars or units belongs to product 1001 + p, so the identifiers sort as
    // text in the same order as their indexes.
    for (std::size_t p = 0; p < products; ++p)
        table.products.push_back(std::to_string(1001 + p));
    // A month is year * 100 + month, so adding 1 to 202312 would give 202313, which is no month;
    // NextMonth has to make the step. A count of 0 leaves the table without months.
    for (MonthKey month = first; int(table.months.size()) < count; month = NextMonth(month)) {
        table.months.push_back(month);
        // The arguments are a count and a value: with two products this adds the row {1.0, 1.0}.
        table.dollars.emplace_back(products, 1.0);
        table.units.emplace_back(products, 1);
    }
    return table;
}

// One month whose products (1001, 1002, ...) made the given US dollars.
MonthlyTable oneMonthOf(const QList<double>& dollars)
{
    // Only the dollars are replaced below. The units stay at 1 a product, which groupsTopProducts
    // relies on when it counts units.
    MonthlyTable table = monthsFrom(202401, 1, std::size_t(dollars.size()));
    for (qsizetype p = 0; p < dollars.size(); ++p)
        table.dollars[0][std::size_t(p)] = dollars[p];
    return table;
}

// A cube of priced rows: one cell per country with the given dollars, of product 1001 in
// month, and one row of 1002 in CHF without a price.
RevenueCube cubeOf(MonthKey month, const QList<double>& dollars)
{
    RevenueCube cube;
    cube.products = {"1001", "1002"};
    cube.currencies = {"CHF"};
    for (qsizetype c = 0; c < dollars.size(); ++c) {
        // The names run AX, BX, CX and so on, in the order of the dollars. That gives letters for
        // up to 26 countries.
        cube.countries.push_back(std::string(1, char('A' + c)) + "X");
        // A cell points into the cube's lists by position: product 0 is "1001" and country c is
        // the one just added. Currency -1 points at none, as the dollars are already given.
        cube.cells.push_back({month, 0, int(c), -1, dollars[c], 1, 1});
    }
    // CH has to be in the list before its cell is made, since the cell takes the last position.
    // With two amounts the list is AX, BX, CH and the cell points at 2.
    cube.countries.push_back("CH");
    cube.cells.push_back({month, 1, int(cube.countries.size() - 1), 0, 0.0, 1, 1});
    return cube;
}

} // namespace

void TestChartData::rollsUpMonths_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("labels"); // of the first, second and last bar
    QTest::addColumn<QList<int>>("monthsPerBar"); // of the first, second and last bar
    QTest::addColumn<int>("bars");

    // The periods go through the table as int, so that a mismatch is printed as a number.
    const int month = int(BarPeriod::Month);
    const int quarter = int(BarPeriod::Quarter);
    const int year = int(BarPeriod::Year);
    // With a single bar the first, second and last are the same one, hence the repeated values.
    QTest::newRow("a month") << 202402 << 1 << month << QStringList{"2024-02", "2024-02", "2024-02"}
                             << QList<int>{1, 1, 1} << 1;
    // Thirty-six months is the longest range in these rows that keeps a bar a month; the next row
    // has one month more and changes to quarters.
    QTest::newRow("three years: months") << 202307 << 36 << month << QStringList{"2023-07", "2023-08", "2026-06"}
                                         << QList<int>{1, 1, 1} << 36;
    // 2023 Q4 holds November and December, 2026 Q4 holds October and November, and the 11 quarters
    // between hold 33 months: 2 + 33 + 2 = 37 months in 13 bars.
    QTest::newRow("mid-quarter across a year end: quarters")
        << 202311 << 37 << quarter << QStringList{"2023 Q4", "2024 Q1", "2026 Q4"} << QList<int>{2, 3, 2} << 13;
    // 144 months are still drawn as quarters, 144 / 3 = 48 bars; the 145 months of the next row
    // are drawn as years.
    QTest::newRow("twelve years from a quarter's start") << 200001 << 144 << quarter
                                                         << QStringList{"2000 Q1", "2000 Q2", "2011 Q4"}
                                                         << QList<int>{3, 3, 3} << 48;
    // 2009 has 6 months from July, 2010 to 2020 have 11 * 12 = 132, and the last 7 fall in 2021:
    // 145 months in 13 bars.
    QTest::newRow("past twelve years from mid-year: years")
        << 200907 << 145 << year << QStringList{"2009", "2010", "2021"} << QList<int>{6, 12, 7} << 13;
}

void TestChartData::rollsUpMonths()
{
    QFETCH(int, first);
    QFETCH(int, months);
    QFETCH(int, period);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, monthsPerBar);
    QFETCH(int, bars);
    // The first product makes $1 a month. The amounts 1 and -0.25 have exact binary forms, so the
    // sums below can be compared without a tolerance.
    MonthlyTable table = monthsFrom(first, months, 2);
    // The second product is refunded each month: a bar sums its refunds as well.
    for (std::vector<double>& month : table.dollars)
        month[1] = -0.25;

    const PeriodBars rolled = RollUpMonths(table);
    // A failed QCOMPARE leaves the function, so checking the sizes here keeps front(), back() and
    // the indexes below from reading an empty or shorter vector.
    QCOMPARE(int(rolled.period), period);
    QCOMPARE(int(rolled.firstMonths.size()), bars);
    QCOMPARE(int(rolled.dollars.size()), bars);
    // The second bar is asked for only if there is one; a single bar stands in for it.
    QCOMPARE((QStringList{qt(PeriodText(rolled.firstMonths.front(), rolled.period)),
                          qt(PeriodText(rolled.firstMonths[bars > 1 ? 1 : 0], rolled.period)),
                          qt(PeriodText(rolled.firstMonths.back(), rolled.period))}),
             labels);
    const std::vector<std::vector<double>>& sums = rolled.dollars;
    // Both products are checked in the first bar: with two months in it, the sums are {2.0, -0.5}.
    QCOMPARE(sums.front(), (std::vector<double>{monthsPerBar[0] * 1.0, monthsPerBar[0] * -0.25}));
    QCOMPARE(sums[bars > 1 ? 1 : 0][0], monthsPerBar[1] * 1.0);
    QCOMPARE(sums.back()[0], monthsPerBar[2] * 1.0);
    // Together the bars hold every month once; the refunds reach below zero on the axis.
    double total = 0;
    for (const std::vector<double>& bar : sums)
        total += bar[0];
    // Only the first product is added up, at $1 a month, so the total is the number of months. A
    // month dropped or counted in two bars would change it.
    QCOMPARE(total, double(months));
    // Sums above and below zero are stacked apart, not netted. A full quarter reaches from -0.75
    // to 3, where netting would give a top of 2.25. The expected ends use the three listed bars,
    // so a row has to list one of the longest bars among them.
    const ValueRange range = StackedRange(sums);
    QCOMPARE(range.low, -0.25 * *std::max_element(monthsPerBar.begin(), monthsPerBar.end()));
    QCOMPARE(range.high, double(*std::max_element(monthsPerBar.begin(), monthsPerBar.end())));
}

void TestChartData::groupsTopProducts_data()
{
    QTest::addColumn<QList<double>>("dollars");   // per product 1001, 1002, ...
    QTest::addColumn<QStringList>("picked");      // empty: the top ones
    QTest::addColumn<QList<int>>("apart");        // product indexes drawn apart, in order
    QTest::addColumn<QList<int>>("other");        // the products of "Other"; empty: none

    QTest::newRow("nine: all apart") << QList<double>{9, 8, 7, 6, 5, 4, 3, 2, 1} << QStringList{}
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{};
    // The groups come in table order, not by rank: 1010 made the most here and still stands last.
    QTest::newRow("exactly ten: all apart, no Other") << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << QStringList{}
                                                      << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{};
    // One product more than ten leaves room for nine and "Other". 1001 and 1002 made the least, $1
    // and $2, so they are the ones put together.
    QTest::newRow("eleven: the top nine and Other")
        << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QStringList{}
        << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10} << QList<int>{0, 1};
    QTest::newRow("ties: identifier order decides") << QList<double>(11, 5.0) << QStringList{}
                                                    << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{9, 10};
    // Eight products at $2 take the first places and 1010 at $0 takes the ninth, ahead of the two
    // below zero. 1001 at -$3 and 1011 at -$1 go to "Other".
    QTest::newRow("refunds: a net refund ranks last")
        << QList<double>{-3, 2, 2, 2, 2, 2, 2, 2, 2, 0, -1} << QStringList{}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{0, 10};
    // 9999 is not in the table and makes no group. "Other" may then outweigh the rest: it holds
    // 1011, which made the most.
    QTest::newRow("picked: only those apart, whatever they made")
        << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QStringList{"1001", "1005", "9999"}
        << QList<int>{0, 4} << QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 10};
}

void TestChartData::groupsTopProducts()
{
    QFETCH(QList<double>, dollars);
    QFETCH(QStringList, picked);
    QFETCH(QList<int>, apart);
    QFETCH(QList<int>, other);
    const MonthlyTable table = oneMonthOf(dollars);
    std::vector<std::string> picks;
    for (const QString& product : picked)
        picks.push_back(product.toStdString());

    // The table has one month, so a product's total is simply its amount in that month.
    const std::vector<double> totals = ProductTotals(table);
    QCOMPARE(totals, (std::vector<double>(dollars.begin(), dollars.end())));
    // A null pointer asks for the top products. An empty column is therefore passed as null, not
    // as a list that picks nothing.
    const std::vector<ProductGroup> groups = GroupProducts(table, totals, picked.isEmpty() ? nullptr : &picks);
    QList<int> shownApart;
    QList<int> inOther;
    for (const ProductGroup& group : groups) {
        QVERIFY(!group.products.empty());
        // The loop goes by reference, so comparing addresses tells whether this group is the last
        // one.
        QVERIFY2(!group.other || &group == &groups.back(), "Other comes last");
        // The groups are flattened into two index lists in the order they come, which makes the
        // comparisons below check the order as well as the members.
        for (const std::size_t p : group.products)
            (group.other ? inOther : shownApart) << int(p);
        // More than one product in a group is allowed only for "Other".
        QCOMPARE(group.products.size() == 1 || group.other, true);
    }
    QCOMPARE(shownApart, apart);
    QCOMPARE(inOther, other);
    QVERIFY(groups.size() <= kMostSeries);
    // "Other" sums its products; the series together hold every product's units once.
    double otherDollars = 0;
    // The expected sum is taken from the row's own indexes: for the eleven products, 1 + 2 = 3.
    for (const int p : other)
        otherDollars += dollars[p];
    // Without an "Other" the last group is a product drawn apart, and its sum would be compared
    // with 0.
    if (!other.isEmpty())
        QCOMPARE(GroupSum(table.dollars[0], groups.back().products), otherDollars);
    // A product has one unit in the single month, so the units of the groups add up to the number
    // of products unless one is missing or in two groups.
    long long units = 0;
    for (const ProductGroup& group : groups)
        units += GroupUnits(table, group.products).at(0);
    QCOMPARE(units, (long long)dollars.size());
}

void TestChartData::ranksCountries_data()
{
    QTest::addColumn<QList<double>>("dollars"); // per country AX, BX, CX, ...
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<double>("other");          // the Other bar's sum; 0 when there is none
    QTest::addColumn<int>("named");

    QTest::newRow("one") << QList<double>{5} << QStringList{"AX"} << 0.0 << 1;
    // BX leads with $3; AX and CX tie at $2 and follow by name.
    QTest::newRow("ties by name") << QList<double>{2, 3, 2} << QStringList{"BX", "AX", "CX"} << 0.0 << 3;
    QTest::newRow("exactly ten: no Other") << QList<double>(10, 1.0)
                                           << QStringList{"AX", "BX", "CX", "DX", "EX", "FX", "GX", "HX", "IX", "JX"}
                                           << 0.0 << 10;
    // The eleventh country, KX, ranks last with its refund and becomes "Other" by itself. Ten
    // names stay beside it, while the products keep only nine.
    QTest::newRow("eleven with a refund: Other holds it")
        << QList<double>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -2.5}
        << QStringList{"AX", "BX", "CX", "DX", "EX", "FX", "GX", "HX", "IX", "JX", "Other"} << -2.5 << 10;
}

void TestChartData::ranksCountries()
{
    QFETCH(QList<double>, dollars);
    QFETCH(QStringList, countries);
    QFETCH(double, other);
    QFETCH(int, named);
    // The cube also has the unpriced row of CH. No expected list names CH, so a row without a
    // price must not bring its country into the ranking.
    const RevenueCube cube = cubeOf(202401, dollars);

    const std::vector<CountryRevenue> table = BuildCountryTable(cube, RevenueFilter{});
    QStringList names;
    for (const CountryRevenue& country : table)
        names << qt(country.country);
    QCOMPARE(names, countries);
    // A sum of 0 in the column stands for no "Other" at all, so a test row must not have an
    // "Other" that comes to exactly 0.
    QCOMPARE(HasOtherCountries(table), other != 0.0);
    if (HasOtherCountries(table))
        QCOMPARE(table.back().dollars, other);
    // "Other" is not counted as named: the eleven countries give 11 entries and 10 names.
    QCOMPARE(int(NamedCountries(table)), named);
}

void TestChartData::emptyRanges_data()
{
    QTest::addColumn<RevenueFilter>("filter");
    QTest::addColumn<bool>("emptyCube");
    QTest::addColumn<long long>("unpriced"); // rows left out for want of a rate

    QTest::newRow("no rows at all") << RevenueFilter{} << true << 0LL;
    // The cube's rows are all in 202401, after this range. The unpriced row lies outside it too
    // and so is not counted as left out.
    QTest::newRow("months before the rows") << RevenueFilter{200001, 200012, {}} << false << 0LL;
    // With 0 at both ends the months are not limited, and the product alone empties the result.
    QTest::newRow("a product that is not there") << RevenueFilter{0, 0, {"9999"}} << false << 0LL;
    // The one row of 1002 has no price, so it gives no month and no country but is counted as left
    // out.
    QTest::newRow("a product with unpriced rows only") << RevenueFilter{0, 0, {"1002"}} << false << 1LL;
}

void TestChartData::emptyRanges()
{
    QFETCH(RevenueFilter, filter);
    QFETCH(bool, emptyCube);
    QFETCH(long long, unpriced);
    const RevenueCube cube = emptyCube ? RevenueCube{} : cubeOf(202401, {5, 3});

    // The empty table is passed on through rolling up, grouping and the totals, each of which has
    // to cope with having no months and no products.
    const MonthlyTable table = BuildMonthlyTable(cube, filter);
    QVERIFY(table.empty());
    QVERIFY(table.products.empty());
    QVERIFY(BuildCountryTable(cube, filter).empty());
    QCOMPARE(CountLeftOutRows(cube, filter).unpricedRows, unpriced);
    const PeriodBars bars = RollUpMonths(table);
    QVERIFY(bars.firstMonths.empty() && bars.dollars.empty());
    // No bars must still give an axis range, with its top at 0.
    QCOMPARE(StackedRange(bars.dollars).high, 0.0);
    QVERIFY(GroupProducts(table, ProductTotals(table), nullptr).empty());
    QCOMPARE(TotalsOf(table).dollars, 0.0);
    QCOMPARE(TotalsOf(table).units, 0LL);
    QCOMPARE(UnitsRange(table).high, 0.0);
    // The default comes from the cube alone, whatever the filter of the row: it starts at the
    // cube's one month, or at 0 when there are no rows.
    const RevenueFilter fallback = DefaultRevenueFilter(cube);
    QCOMPARE(fallback.from, emptyCube ? 0 : 202401);
}

// No application object is made, as nothing here needs events or a window.
QTEST_APPLESS_MAIN(TestChartData)
#include "TestChartData.moc"
