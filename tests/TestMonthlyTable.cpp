/*
 * Fills the revenues table with a known fixture, reads it once into a RevenueCube, and checks the
 * tables, texts and CSV that are built from that cube. Building needs no server, so most tests
 * only pass m_cube and a filter to one function and compare the result. Tests that need other rows
 * put the fixture aside with keepRevenueRows, read a cube of their own and bring the fixture back
 * with restoreRevenueRows. WriteMonthlyCsv takes no cube and reads the database itself, so it sees
 * whatever the table holds at that moment.
 */
#include "DbTestSupport.h"
#include "MiscFunctions.h"
#include "MonthlyTable.h"
#include "SQLFunctions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

// The month × product and country tables and the CSV, read from a fixture of two years of
// revenue rows with refunds, a currency without an exchange rate and a row without a date.
class TestMonthlyTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void monthlyTable_data();
    void monthlyTable();
    void countryTable_data();
    void countryTable();
    void leftOutRows_data();
    void leftOutRows();
    void csvOfAMonthRange();
    void writeMonthlyCsvReplacesTheFile();
    void writeMonthlyCsvFailures_data();
    void writeMonthlyCsvFailures();
    void textIdentifiersAreGroupedAndQuoted();
    void fiscalMonthsByTheirMidpoint();
    void emptyTable();
    void defaultRangeIsTheLatestMonthsWithRows_data();
    void defaultRangeIsTheLatestMonthsWithRows();
    void productOrder();
    void titlesUnreadableFailTheReading();

private:
    void fillFixture();
    // The directory and the log in it go away with the test object.
    QString logPath() const { return m_dir.filePath(QStringLiteral("itunes.sql")); }

    QTemporaryDir m_dir;
    FILE* m_log = nullptr;
    // Read once in initTestCase and then shared, so a test must not change it; those with rows of
    // their own fill a local cube.
    RevenueCube m_cube;
};

namespace {

// One revenue row as fillFixture inserts it. The single date serves as both start and end, so the
// middle of the period is that same day and decides the month.
struct FixtureRow
{
    const char* start;
    int vendor;
    int quantity;
    double share;
    const char* currency;
    const char* country;
};

// Rates: USD 1, EUR 1.5, GBP 2; CHF and SEK have none. Every amount is exact in binary, so
// that the sums below hold to the cent. The dollars of each row follow it.
const FixtureRow kFixture[] = {
    {"2008-01-01", 1003, 2, 3.5, "USD", "US"},   //   7.00
    {"2008-12-01", 1001, 4, 0.5, "USD", "US"},   //   2.00
    {"2008-12-01", 1002, 2, 1.25, "EUR", "DE"},  //   3.75
    {"2008-12-01", 1001, 1, 0.5, "CHF", "CH"},   //   no rate
    {"2009-01-01", 1001, 10, 0.5, "USD", "US"},  //   5.00
    {"2009-01-01", 1001, -2, 0.5, "USD", "US"},  //  -1.00 refund
    {"2009-01-01", 1002, 3, 1.5, "EUR", "FR"},   //   6.75
    {"2009-01-01", 1003, 1, 3.5, "GBP", "GB"},   //   7.00
    {"2009-01-01", 1003, -1, 3.5, "GBP", "GB"},  //  -7.00 refund
    {"2009-01-01", 1002, 5, 1.0, "CHF", "CH"},   //   no rate
    {"2009-01-16", 999, 2, 0.25, "USD", "CA"},   //   0.50, a period starting mid-month
    {"2009-03-01", 1001, 1, 0.5, "EUR", "IT"},   //   0.75
    {"2009-12-01", 1002, 9, 1.0, "USD", "AU"},   //   9.00
    {"2009-12-01", 1002, 8, 1.0, "USD", "BR"},   //   8.00
    {"2009-12-01", 1002, 7, 1.0, "USD", "ES"},   //   7.00
    {"2009-12-01", 1002, 6, 1.0, "USD", "JP"},   //   6.00
    {"2009-12-01", 1002, 5, 1.0, "USD", "MX"},   //   5.00
    {"2009-12-01", 1002, 4, 1.0, "USD", "NL"},   //   4.00
    {"2009-12-01", 1002, 3, 1.0, "USD", "SE"},   //   3.00
    {"2009-12-01", 1002, 2, 1.0, "USD", "NO"},   //   2.00
    {"2009-12-01", 1002, 1, 1.0, "USD", "DK"},   //   1.00
    {"2009-12-01", 1003, 1, 3.5, "SEK", "SE"},   //   no rate
    {"0000-00-00", 1001, 1, 0.5, "USD", "US"},   //   no start date
};

// Months are written as year × 100 + month and both ends are included; 0 leaves an end open, so
// filter(0, 0) takes every month. An empty product list means all products.
RevenueFilter filter(MonthKey from, MonthKey to, std::vector<std::string> products = {})
{
    RevenueFilter f;
    f.from = from;
    f.to = to;
    f.products = std::move(products);
    return f;
}

// Sets the fixture's rows aside and empties the table, whose columns the test may then change.
bool keepRevenueRows()
{
    // The chain stops at the first statement that fails, so the rows are deleted only once their
    // copy is complete.
    return adminExec("CREATE TABLE itunesstorerevenues.revenues_kept LIKE itunesstorerevenues.revenues")
        && adminExec("INSERT INTO itunesstorerevenues.revenues_kept SELECT * FROM itunesstorerevenues.revenues")
        && adminExec("DELETE FROM itunesstorerevenues.revenues");
}

bool restoreRevenueRows()
{
    // Dropping the working table also discards any column change a test made, since the kept copy
    // was created with the original columns. The rename can succeed only after the drop has freed
    // the name.
    return adminExec("DROP TABLE itunesstorerevenues.revenues")
        && adminExec("RENAME TABLE itunesstorerevenues.revenues_kept TO itunesstorerevenues.revenues");
}

// Turns the strings into a list that QCOMPARE can compare and report on as a whole.
QStringList texts(const std::vector<std::string>& values)
{
    QStringList list;
    for (const std::string& value : values)
        list << QString::fromStdString(value);
    return list;
}

} // namespace

// Lets a RevenueFilter be a column of test data, which Qt Test stores as a QVariant. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(RevenueFilter)

void TestMonthlyTable::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Binary mode keeps the line ends as written; a later test looks for a statement followed by
    // \r\n.
    m_log = std::fopen(QFile::encodeName(logPath()).constData(), "wb");
    QVERIFY(m_log != nullptr);
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), m_log), 1);
    // The order matters: the connect makes the tables, the fixture fills them, and only then can
    // the shared cube be read.
    fillFixture();
    QCOMPARE(ReadRevenueCube(&m_cube), 1);
}

void TestMonthlyTable::cleanupTestCase()
{
    // The connection was given the log file, so it is closed before the file is.
    CloseConnection();
    if (m_log != nullptr)
        std::fclose(m_log);
    dropDatabase();
}

void TestMonthlyTable::fillFixture()
{
    QCOMPARE(FillCurrencyTable(), 1);
    // These replace the default rates with ones that are exact in binary. They must be set before
    // UpdateExchangeRates, which gives the rows their rates.
    QCOMPARE(UpdateCurrency("EUR", 1.5), 1);
    QCOMPARE(UpdateCurrency("GBP", 2.0), 1);
    for (const FixtureRow& row : kFixture) {
        QCOMPARE(InsertRevenue(row.start, row.start, row.vendor, row.quantity, row.share, row.currency,
                               301234500 + row.vendor, row.country, "80012345_fixture"),
                 1);
    }
    // Runs once all rows are in. The CHF and SEK rows find no rate and stay unpriced, which the
    // left-out tests count on.
    QCOMPARE(UpdateExchangeRates(), 1);
}

void TestMonthlyTable::monthlyTable_data()
{
    QTest::addColumn<RevenueFilter>("range");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // "month dollars... | units..." per product column; the months not listed are all zero.
    QTest::addColumn<QStringList>("rows");

    // Rows without a rate add neither dollars nor units: 1002 in 2009-01 shows 3 units, not 3 + 5,
    // because the CHF sale is left out. The row without a date appears in no month.
    QTest::newRow("everything: 24 calendar months, the gaps zero")
        << filter(0, 0) << QStringList{"999", "1001", "1002", "1003"} << "2008-01" << "2009-12"
        << QStringList{"2008-01 0 0 0 7 | 0 0 0 2",
                       "2008-12 0 2 3.75 0 | 0 4 2 0",
                       "2009-01 0.5 4 6.75 0 | 2 8 3 0",
                       "2009-03 0 0.75 0 0 | 0 1 0 0",
                       "2009-12 0 0 45 0 | 0 0 45 0"};
    QTest::newRow("2008")
        << filter(200801, 200812) << QStringList{"1001", "1002", "1003"} << "2008-01" << "2008-12"
        << QStringList{"2008-01 0 0 7 | 0 0 2", "2008-12 2 3.75 0 | 4 2 0"};
    // The filter asks for the whole of 2009, but the table ends at March, the last month in which
    // 1001 has a priced row. February lies between two such months and is kept as zeros.
    QTest::newRow("2009, product 1001: refunds subtract")
        << filter(200901, 200912, {"1001"}) << QStringList{"1001"} << "2009-01" << "2009-03"
        << QStringList{"2009-01 4 | 8", "2009-03 0.75 | 1"};
    QTest::newRow("range wider than the rows")
        << filter(200001, 203012, {"999"}) << QStringList{"999"} << "2009-01" << "2009-01"
        << QStringList{"2009-01 0.5 | 2"};
    QTest::newRow("a month without rows") << filter(200902, 200902) << QStringList() << QString()
                                          << QString() << QStringList();
    // The one SEK row has no dollars to show, so the result is as empty as for a month without
    // rows.
    QTest::newRow("only rows without a rate") << filter(200912, 200912, {"1003"}) << QStringList()
                                              << QString() << QString() << QStringList();
    QTest::newRow("unknown product") << filter(0, 0, {"4242"}) << QStringList() << QString() << QString()
                                     << QStringList();
}

void TestMonthlyTable::monthlyTable()
{
    QFETCH(RevenueFilter, range);
    QFETCH(QStringList, products);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, rows);

    const MonthlyTable table = BuildMonthlyTable(m_cube, range);
    QCOMPARE(texts(table.products), products);
    // An empty first month stands for an empty table. The return is needed because front() and
    // back() below must not be called on an empty vector.
    if (first.isEmpty()) {
        QVERIFY(table.empty());
        return;
    }
    QCOMPARE(QString::fromStdString(MonthText(table.months.front())), first);
    QCOMPARE(QString::fromStdString(MonthText(table.months.back())), last);
    QCOMPARE(table.dollars.size(), table.months.size());

    int listed = 0;
    for (std::size_t m = 0; m < table.months.size(); ++m) {
        QCOMPARE(table.dollars[m].size(), std::size_t(products.size()));
        QCOMPARE(table.units[m].size(), std::size_t(products.size()));
        // Each month must follow the one before it, which proves that the gaps are filled and
        // December runs into January.
        if (m > 0)
            QCOMPARE(table.months[m], NextMonth(table.months[m - 1]));
        const QString month = QString::fromStdString(MonthText(table.months[m]));
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&month](const QString& row) { return row.startsWith(month); });
        QStringList expected;
        // Zeros are assumed for a month the data does not list, one for the dollars and one for
        // the units of each product.
        for (int p = 0; p < products.size() * 2; ++p)
            expected << QStringLiteral("0");
        if (it != rows.end()) {
            ++listed;
            // The first 8 characters are the month and its space. With the bar removed, dollars
            // come first and units after them: "2009-01 4 | 8" leaves 4 and 8, so for one product
            // index 0 is dollars and index 1 is units.
            expected = it->mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            expected.removeAll(QStringLiteral("|"));
        }
        double total = 0;
        for (int p = 0; p < products.size(); ++p) {
            QCOMPARE(table.dollars[m][std::size_t(p)], expected.at(p).toDouble());
            QCOMPARE(table.units[m][std::size_t(p)], expected.at(products.size() + p).toLongLong());
            total += expected.at(p).toDouble();
        }
        QCOMPARE(table.monthTotal(m), total);
    }
    // The loop visits only months the table has, so this catches an expected month that is missing
    // from it.
    QCOMPARE(listed, rows.size());
}

void TestMonthlyTable::countryTable_data()
{
    QTest::addColumn<RevenueFilter>("range");
    QTest::addColumn<QStringList>("countries");

    // US 7 + 2 + 5 - 1; past the top ten: NO 2 + DK 1 + IT 0.75 + CA 0.5 + GB (7 - 7) 0.
    QTest::newRow("everything: top ten and Other")
        << filter(0, 0)
        << QStringList{"US 13", "AU 9", "BR 8", "ES 7", "FR 6.75", "JP 6", "MX 5", "NL 4", "DE 3.75",
                       "SE 3", "Other 4.25"};
    QTest::newRow("2008") << filter(200801, 200812) << QStringList{"US 9", "DE 3.75"};
    // GB stays in the list at zero because it has priced rows; CH is absent because its only row
    // in the month has no rate.
    QTest::newRow("January 2009: a refunded sale nets zero")
        << filter(200901, 200901) << QStringList{"FR 6.75", "US 4", "CA 0.5", "GB 0"};
    QTest::newRow("product 1001") << filter(0, 0, {"1001"}) << QStringList{"US 6", "IT 0.75"};
    QTest::newRow("a month without rows") << filter(200902, 200902) << QStringList();
}

void TestMonthlyTable::countryTable()
{
    QFETCH(RevenueFilter, range);
    QFETCH(QStringList, countries);
    QStringList got;
    for (const CountryRevenue& country : BuildCountryTable(m_cube, range))
        got << QString::fromStdString(country.country) + QLatin1Char(' ') + QString::number(country.dollars);
    QCOMPARE(got, countries);
}

void TestMonthlyTable::leftOutRows_data()
{
    QTest::addColumn<RevenueFilter>("range");
    QTest::addColumn<qlonglong>("unpriced");
    QTest::addColumn<qlonglong>("undated");
    QTest::addColumn<QString>("text");

    QTest::newRow("everything") << filter(0, 0) << 3LL << 1LL
                                << "3 rows without an exchange rate are not included: CHF 2, SEK 1. "
                                   "1 row without a start date is not included.";
    // A row without a date cannot be placed inside or outside a range of months, so it is counted
    // for 2008 as well. The product filter still applies to it: it belongs to 1001, so 1002 and
    // 999 count none.
    QTest::newRow("2008") << filter(200801, 200812) << 1LL << 1LL
                          << "1 row without an exchange rate is not included: CHF 1. "
                             "1 row without a start date is not included.";
    QTest::newRow("product 1002") << filter(0, 0, {"1002"}) << 1LL << 0LL
                                  << "1 row without an exchange rate is not included: CHF 1.";
    // Nothing left out gives an empty text, not a sentence about zero rows.
    QTest::newRow("product 999") << filter(0, 0, {"999"}) << 0LL << 0LL << QString();
}

void TestMonthlyTable::leftOutRows()
{
    QFETCH(RevenueFilter, range);
    const LeftOutRows leftOut = CountLeftOutRows(m_cube, range);
    QTEST(leftOut.unpricedRows, "unpriced");
    QTEST(leftOut.undatedRows, "undated");
    QTEST(QString::fromStdString(LeftOutText(leftOut)), "text");
}

void TestMonthlyTable::csvOfAMonthRange()
{
    // Product 999 has rows only in January 2009 but gets a column in every line, and February is
    // written out although nothing was sold. Each total is the sum of its line: 0.50 + 4.00 + 6.75
    // + 0.00 = 11.25.
    QCOMPARE(QByteArray::fromStdString(MonthlyCsv(BuildMonthlyTable(m_cube, filter(200812, 200903)))),
             QByteArray("month,999,1001,1002,1003,total\n"
                        "2008-12,0.00,2.00,3.75,0.00,5.75\n"
                        "2009-01,0.50,4.00,6.75,0.00,11.25\n"
                        "2009-02,0.00,0.00,0.00,0.00,0.00\n"
                        "2009-03,0.00,0.75,0.00,0.00,0.75\n"));
}

void TestMonthlyTable::writeMonthlyCsvReplacesTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("monthly.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Longer than the header line and several months together, so remains of the old text would be
    // found if the file were overwritten in place without being cut.
    old.write("an older table that is much longer than the new one will be, line after line\n");
    old.close();

    std::string error;
    QCOMPARE(WriteMonthlyCsv(QFile::encodeName(path).constData(), &error), 1);
    QCOMPARE(QString::fromStdString(error), QString());
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), 1 + 24 + 1); // header, every month of the two years, the final newline
    QCOMPARE(lines.at(0), QByteArray("month,999,1001,1002,1003,total"));
    QCOMPARE(lines.at(1), QByteArray("2008-01,0.00,0.00,0.00,7.00,7.00"));
    QCOMPARE(lines.at(13), QByteArray("2009-01,0.50,4.00,6.75,0.00,11.25"));
    QCOMPARE(lines.at(24), QByteArray("2009-12,0.00,0.00,45.00,0.00,45.00"));
    QCOMPARE(lines.at(25), QByteArray());
    // No partial file may stay beside the finished one.
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));

    // Like every statement, the query is in the SQL log.
    FlushSQLLog();
    QVERIFY(readFile(logPath()).contains("FROM itunesstorerevenues.revenues GROUP BY 1, 2, 3, 4, 5 ORDER BY NULL\r\n"));
}

void TestMonthlyTable::writeMonthlyCsvFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such folder") << QStringLiteral("/nonexistent/monthly.csv")
                                    << QStringLiteral("cannot write /nonexistent/monthly.csv: No such file or directory");
    // On Linux this device opens normally and refuses the data, so the error comes from writing or
    // closing and not from opening as in the row above.
    QTest::newRow("full disk") << QStringLiteral("/dev/full")
                               << QStringLiteral("cannot write /dev/full: No space left on device");
    // Nobody reads the FIFO: the writer is told at once instead of waiting for a reader.
    const QString fifo = m_dir.filePath(QStringLiteral("monthly.fifo"));
    // mkfifo fails when the path exists, so anything of that name has to go first.
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("FIFO without a reader") << fifo
                                           << QStringLiteral("cannot write %1: No such device or address").arg(fifo);
}

void TestMonthlyTable::writeMonthlyCsvFailures()
{
    QFETCH(QString, path);
    std::string error;
    QCOMPARE(WriteMonthlyCsv(QFile::encodeName(path).constData(), &error), 0);
    QTEST(QString::fromStdString(error), "error");
}

void TestMonthlyTable::textIdentifiersAreGroupedAndQuoted()
{
    // The vendor identifier column may hold text; the tables take it as the server writes it.
    QVERIFY(keepRevenueRows());
    QVERIFY(adminExec("ALTER TABLE itunesstorerevenues.revenues MODIFY VENDOR_IDENTIFIER varchar(40) DEFAULT NULL"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (START_DATE, VENDOR_IDENTIFIER, QUANTITY, "
                      "PARTNER_SHARE, PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, VALUE_IN_USD_WHEN_INSERTED) VALUES "
                      "('2009-01-01', 'Ledger, \"Pro\"', 2, 1.5, 'USD', 'US', 1), "
                      "('2009-01-01', '1001', 1, 0.5, 'USD', 'US', 1), "
                      "('2009-02-01', 'Ledger, \"Pro\"', -1, 1.5, 'USD', 'US', 1)"));
    RevenueCube cube;
    QCOMPARE(ReadRevenueCube(&cube), 1);
    // The fixture is put back before the CSV is compared, so a wrong CSV does not leave later
    // tests with this table.
    QVERIFY(restoreRevenueRows());

    // A comma or quote puts the field in quotes and doubles the quotes inside it. The numeric
    // identifier comes first, and a month with only a refund shows a negative amount: -1 × 1.5 =
    // -1.50.
    QCOMPARE(QByteArray::fromStdString(MonthlyCsv(BuildMonthlyTable(cube, {}))),
             QByteArray("month,1001,\"Ledger, \"\"Pro\"\"\",total\n"
                        "2009-01,0.50,3.00,3.50\n"
                        "2009-02,0.00,-1.50,-1.50\n"));
}

void TestMonthlyTable::fiscalMonthsByTheirMidpoint()
{
    // Fiscal January and April start in the month before; a detail report's row is one day.
    QVERIFY(keepRevenueRows());
    // The first period runs 34 days, and 17 days after 2023-12-31 is 2024-01-17, so it counts as
    // January. The next two have their middle on 2024-04-17, while the one-day row of 2024-03-31
    // stays in March. April for 1001 is then 2 × 1.5 = 3.00, and for 1002 it is 4 × 0.25 × 2 =
    // 2.00.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
                      "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, "
                      "VALUE_IN_USD_WHEN_INSERTED) VALUES "
                      "('2023-12-31', '2024-02-03', 1001, 1, 0.5, 'USD', 'US', 1), "
                      "('2024-03-31', '2024-05-04', 1001, 2, 1.5, 'USD', 'US', 1), "
                      "('2024-03-31', '2024-05-04', 1002, 4, 0.25, 'EUR', 'DE', 2), "
                      "('2024-03-31', '2024-03-31', 1001, 1, 0.25, 'USD', 'US', 1)"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE) VALUES "
                      "('1001', 'Pocket Ledger')"));
    RevenueCube cube;
    QCOMPARE(ReadRevenueCube(&cube), 1);
    const QString path = m_dir.filePath(QStringLiteral("fiscal.csv"));
    std::string error;
    // The result is only kept here and checked after the clean-up, so a failed write does not
    // leave the title and these rows behind.
    const int written = WriteMonthlyCsv(QFile::encodeName(path).constData(), &error);
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.products"));
    QVERIFY(restoreRevenueRows());
    QVERIFY2(written == 1, error.c_str());

    const QByteArray expected = "month,1001,1002,total\n"
                                "2024-01,0.50,0.00,0.50\n"
                                "2024-02,0.00,0.00,0.00\n"
                                "2024-03,0.25,0.00,0.25\n"
                                "2024-04,3.00,2.00,5.00\n";
    QCOMPARE(QByteArray::fromStdString(MonthlyCsv(BuildMonthlyTable(cube, {}))), expected);
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(), expected); // the CSV header keeps the identifiers
    // Charts name a product by title where it has one.
    QCOMPARE(ProductLabel(cube, "1001"), std::string("Pocket Ledger (1001)"));
    QCOMPARE(ProductLabel(cube, "1002"), std::string("1002"));
}

void TestMonthlyTable::emptyTable()
{
    QVERIFY(keepRevenueRows());
    RevenueCube cube;
    // A name from an earlier reading must not survive: reading replaces what the cube held, even
    // when there are no rows.
    cube.products.push_back("left over");
    QCOMPARE(ReadRevenueCube(&cube), 1);
    QVERIFY(restoreRevenueRows());

    QVERIFY(cube.empty());
    QVERIFY(cube.products.empty());
    QVERIFY(MonthsWithRows(cube).empty());
    const RevenueFilter range = DefaultRevenueFilter(cube);
    QCOMPARE(range.from, 0);
    QCOMPARE(range.to, 0);
    QVERIFY(BuildMonthlyTable(cube, range).empty());
    QVERIFY(BuildCountryTable(cube, range).empty());
    // Without products or months the CSV is still a valid header line.
    QCOMPARE(QByteArray::fromStdString(MonthlyCsv(BuildMonthlyTable(cube, range))), QByteArray("month,total\n"));
}

void TestMonthlyTable::defaultRangeIsTheLatestMonthsWithRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step"); // months from one month with rows to the next
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The latest 24 months with rows are taken. 30 months from 2007-01 end in 2009-06, and leaving
    // out the first 6 makes 2007-07 the start.
    QTest::newRow("30 months in a row") << 30 << 1 << 200707 << 200906;
    QTest::newRow("exactly 24") << 24 << 1 << 200701 << 200812;
    QTest::newRow("three months") << 3 << 1 << 200701 << 200703;
    // Months are counted by having rows, not by the calendar: the last 24 of the 26 quarters start
    // at 2007-07 and end at 2013-04, a span of 70 calendar months.
    QTest::newRow("26 quarters: the range spans more than 24 calendar months") << 26 << 3 << 200707 << 201304;
}

void TestMonthlyTable::defaultRangeIsTheLatestMonthsWithRows()
{
    QFETCH(int, count);
    QFETCH(int, step);
    RevenueCube cube;
    cube.products = {"1001"};
    cube.countries = {"US"};
    MonthKey month = 200701;
    for (int i = 0; i < count; ++i) {
        // One cell for each month is enough, since only the months decide the range; no database
        // is involved.
        cube.cells.push_back(RevenueCell{month, 0, 0, -1, 1.0, 1, 1});
        for (int s = 0; s < step; ++s)
            month = NextMonth(month);
    }
    cube.cells.push_back(RevenueCell{0, 0, 0, -1, 1.0, 1, 1}); // no start date: no month of its own
    const RevenueFilter range = DefaultRevenueFilter(cube);
    QTEST(range.from, "from");
    QTEST(range.to, "to");
    // The default narrows the months only and leaves every product in.
    QVERIFY(range.products.empty());
}

void TestMonthlyTable::productOrder()
{
    std::vector<std::string> products = {"1002", "abc", "999", "(null)", "0100", "10000", "1001", "99"};
    std::sort(products.begin(), products.end(), ProductLess);
    // Identifiers made of digits come first and go by value, so 0100 counts as 100 and stands
    // between 99 and 999, and 10000 follows 1002. The rest come after them as text, where the
    // bracket sorts before the letter.
    QCOMPARE(texts(products), (QStringList{"99", "0100", "999", "1001", "1002", "10000", "(null)", "abc"}));
}

void TestMonthlyTable::titlesUnreadableFailTheReading()
{
    // Titles the server cannot give fail the reading, as the rows would: the window says the
    // rows could not be read instead of showing identifiers where titles belong.
    QVERIFY(adminExec("RENAME TABLE itunesstorerevenues.products TO itunesstorerevenues.products_kept"));
    RevenueCube cube;
    int read = 0;
    {
        StdoutCapture quiet;
        read = ReadRevenueCube(&cube);
    }
    // The table gets its name back before the result is checked, so a failure here does not spoil
    // another reading.
    QVERIFY(adminExec("RENAME TABLE itunesstorerevenues.products_kept TO itunesstorerevenues.products"));
    QCOMPARE(read, 0);
    // The same cube can be read again, so a failed reading leaves both it and the connection
    // usable.
    QCOMPARE(ReadRevenueCube(&cube), 1);
}

QTEST_GUILESS_MAIN(TestMonthlyTable)
#include "TestMonthlyTable.moc"
