/*
 * Fills a fresh database with a few revenue rows whose results can be worked out by hand, then
 * checks the totals read from it. initTestCase() inserts the rows once and the later tests share
 * them, so a changed row alters the expected figures of both periodAgainstHandFigures() and
 * allIsTheTotals(). The first prices one range by the currency table and by monthly rates; the
 * second checks that an unlimited period agrees with the ordinary totals. changes() needs no
 * database rows and tests only the percentage arithmetic and its text.
 */
#include "Connection.h"
#include "DbTestSupport.h"
#include "MonthlyRates.h"
#include "PeriodTotals.h"
#include "Rates.h"
#include "RevenueRows.h"
#include "RevenueSums.h"
#include "SQLFunctions.h"
#include "Totals.h"

#include <QtTest>

using namespace testsupport;

// A period's totals and their changes against figures worked by hand, priced both ways, and
// the changes as the command line writes them.
class TestPeriodTotals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void changes_data();
    void changes();
    void periodAgainstHandFigures_data();
    void periodAgainstHandFigures();
    void allIsTheTotals();

private:
    QTemporaryDir m_dir;
    // Handed to the connection in initTestCase(), so it is closed only after CloseConnection() in
    // cleanupTestCase().
    FILE* m_log = nullptr;
};

namespace {

// Hand figures: identifier, rows, units, then value, previous and year before ("" for none).
using Figures = QList<QStringList>;

// An absent value becomes an empty string, which keeps "no figure" apart from a real zero in the
// expected lists.
QString text(const std::optional<ExactDecimal>& value)
{
    return value ? QString::fromStdString(FormatValue(*value)) : QString();
}

// The order must match the columns described at Figures, since whole lists are compared.
QStringList figuresOf(const PeriodProductTotals& product)
{
    return {QString::fromStdString(product.identifier), QString::number(product.rows),
            QString::number(product.units), text(product.value), text(product.previous),
            text(product.yearBefore)};
}

// A failed QCOMPARE here returns from this helper only: the test is marked as failed, but the
// caller goes on with its next insert.
void insert(const char* start, const char* end, int vendor, int quantity, double share,
            const char* currency)
{
    QCOMPARE(InsertRevenue(start, end, vendor, quantity, share, currency, 1, "US", "r_US.txt"), 1);
}

} // namespace

void TestPeriodTotals::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_log = std::fopen(m_dir.filePath("itunes.sql").toLocal8Bit().constData(), "wb");
    QVERIFY(m_log != nullptr);
    // Any open connection is closed before the database is dropped, so that the setup starts from
    // an empty one whatever an earlier run left.
    CloseConnection();
    dropDatabase();
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), m_log), 1);
    QCOMPARE(FillCurrencyTable(), 1);
    QCOMPARE(UpdateCurrency("EUR", 1.1), 1);
    QCOMPARE(PrepareRevenueSums(), 1);
    QCOMPARE(CreateMonthlyRatesTable(), 1);
    // March's euro rate of 1.2 differs from the table's 1.1 on purpose: the same row then gives
    // 12.00 by month and 11.00 by the table, which shows which rate was used.
    QCOMPARE(StoreMonthlyRates({{"2024-03", "EUR", 1.2}}, "ecb"), 1);
    // The period 2024-01..2024-03: fiscal January (its midpoint in January) with a refund, a
    // euro month, and francs that nothing prices.
    insert("2023-12-31", "2024-02-03", 1001, 10, 0.70, "USD");
    // The refund is a row of its own with negative units: 10 × 0.70 - 2 × 0.70 = 5.60, counted as
    // two rows and 8 units.
    insert("2023-12-31", "2024-02-03", 1001, -2, 0.70, "USD");
    insert("2024-03-01", "2024-03-31", 1001, 5, 2.00, "EUR");
    // Francs have no rate, so this row adds to the rows and units of 1002 but not to its value: 2
    // rows, 4 units, 4.00.
    insert("2024-02-01", "2024-02-29", 1002, 3, 1.50, "CHF");
    insert("2024-02-01", "2024-02-29", 1002, 1, 4.00, "USD");
    // The three months before; francs again, not counted as the period's.
    insert("2023-11-01", "2023-11-30", 1001, 4, 1.00, "USD");
    // The only earlier sale of 1002 is in francs, so its previous figure is expected to be empty,
    // not zero.
    insert("2023-12-01", "2023-12-31", 1002, 2, 2.50, "CHF");
    // The same months a year before; 1003 sold only then.
    insert("2023-02-01", "2023-02-28", 1001, 8, 0.70, "USD");
    insert("2023-03-01", "2023-03-31", 1003, 1, 3.00, "USD");
    // In none of them: before, and fiscal April, which starts on 31 March.
    insert("2022-12-01", "2022-12-31", 1001, 100, 1.00, "USD");
    // Were this row counted by its start date it would fall in March and add 100.00 to the period.
    insert("2024-03-31", "2024-05-04", 1001, 100, 1.00, "USD");
    // Runs after the inserts, so that the currencies of all the rows above are present when the
    // rates are updated.
    QCOMPARE(UpdateExchangeRates(), 1);
    // Only 1001 gets a title; 1002 is left without one to check that its title comes back empty.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE) "
                      "VALUES ('1001', 'Tide Tables')"));
}

void TestPeriodTotals::cleanupTestCase()
{
    CloseConnection();
    dropDatabase();
    if (m_log != nullptr)
        std::fclose(m_log);
}

void TestPeriodTotals::changes_data()
{
    QTest::addColumn<QString>("now");    // "" for none
    QTest::addColumn<QString>("before"); // "" for none
    QTest::addColumn<QString>("shown");
    QTest::newRow("up") << "110" << "100" << "+10.0%";
    QTest::newRow("down") << "90" << "100" << "-10.0%";
    // (16.60 - 5.60) / 5.60 = 1.9643, shown with one decimal as 196.4.
    QTest::newRow("a tenth rounded") << "16.60" << "5.60" << "+196.4%";
    // A missing current value counts as zero against an existing base, whereas a missing base
    // below gives no percentage at all.
    QTest::newRow("nothing now") << "" << "100" << "-100.0%";
    QTest::newRow("no base") << "50" << "" << "n/a";
    QTest::newRow("a base of zero") << "50" << "0.00" << "n/a";
    // The change is divided by the size of the base without its sign: (50 + 100) / 100 = +150%.
    // Dividing by -100 would turn a gain into a loss.
    QTest::newRow("refunds outweighed sales before") << "50" << "-100" << "+150.0%";
    // The change is -0.01%, which rounds to zero; the sign must follow the rounded figure, or the
    // text would read "-0.0%".
    QTest::newRow("a change too small to show has no sign") << "99.99" << "100" << "0.0%";
}

void TestPeriodTotals::changes()
{
    QFETCH(QString, now);
    QFETCH(QString, before);
    QFETCH(QString, shown);
    const auto value = [](const QString& text) -> std::optional<ExactDecimal> {
        if (text.isEmpty())
            return std::nullopt;
        return ExactDecimal::leading(text.toStdString());
    };
    QCOMPARE(QString::fromStdString(FormatChange(PercentChange(value(now), value(before)))), shown);
}

void TestPeriodTotals::periodAgainstHandFigures_data()
{
    QTest::addColumn<bool>("priceByMonth");
    QTest::addColumn<Figures>("products");
    QTest::addColumn<QStringList>("total");
    // The currency table's rates: 1001 = 7.00 - 1.40 + 5 × 2.00 × 1.1 = 16.60.
    QTest::newRow("currency table")
        << false
        << Figures{{"1001", "3", "13", "16.60", "4.00", "5.60"},
                   {"1002", "2", "4", "4.00", "", ""},
                   {"1003", "0", "0", "", "", "3.00"}}
        << QStringList{"", "5", "17", "20.60", "4.00", "8.60"};
    // March's euro rate: 7.00 - 1.40 + 10 × 1.2 = 17.60.
    QTest::newRow("by month")
        << true
        << Figures{{"1001", "3", "13", "17.60", "4.00", "5.60"},
                   {"1002", "2", "4", "4.00", "", ""},
                   {"1003", "0", "0", "", "", "3.00"}}
        << QStringList{"", "5", "17", "21.60", "4.00", "8.60"};
}

void TestPeriodTotals::periodAgainstHandFigures()
{
    QFETCH(bool, priceByMonth);
    QFETCH(Figures, products);
    QFETCH(QStringList, total);
    // Pending log text is written out first, so that the copy taken next is complete. Otherwise
    // earlier statements could reach the file later and look as if the read had logged them.
    QCOMPARE(FlushSQLLog(), 1);
    const QByteArray logBefore = readFile(m_dir.filePath("itunes.sql"));
    QVERIFY(!logBefore.isEmpty());

    // The range carries its own months, so the current month is passed as 0.
    const Result<PeriodTotals> read =
        ReadPeriodTotals(ProcessDatabase(), ResolvePeriod(PeriodKind::Range, 0, 202401, 202403),
                         priceByMonth, "USD");
    QVERIFY2(read.ok(), read.ok() ? "" : read.error().text.c_str());
    QCOMPARE(read->currency, std::string("USD"));
    // The three months just before the range, and the same three months a year earlier.
    QCOMPARE((QList<int>{read->previous.from, read->previous.to, read->yearBefore.from,
                         read->yearBefore.to}),
             (QList<int>{202310, 202312, 202301, 202303}));
    Figures figures;
    for (const PeriodProductTotals& product : read->products)
        figures << figuresOf(product);
    QCOMPARE(figures, products);
    QCOMPARE(figuresOf(read->total), total);
    QCOMPARE(read->products.at(0).title, std::string("Tide Tables"));
    QCOMPARE(read->products.at(1).title, std::string());
    // Only the period's francs are left without a price.
    QCOMPARE(read->unpriced.size(), std::size_t(1));
    // The December francs belong to the previous period and must not raise this count to two.
    QCOMPARE(read->unpriced.at(0).currency, std::string("CHF"));
    QCOMPARE(read->unpriced.at(0).rows, 1LL);
    // Reading a period writes nothing to the SQL log.
    QCOMPARE(FlushSQLLog(), 1);
    QCOMPARE(readFile(m_dir.filePath("itunes.sql")), logBefore);
}

void TestPeriodTotals::allIsTheTotals()
{
    TotalsTable totals;
    {
        // The inner block ends the capture of standard output as soon as the totals are read.
        StdoutCapture quiet;
        QCOMPARE(ReadTotals(&totals), 1);
    }
    const TotalsSum sum = SumTotals(totals);
    // A default Period has no limits. Monthly pricing is off so that euros use the table's 1.1, as
    // in the hand figure below; at 1.2 the sum would be 1.00 higher.
    const Result<PeriodTotals> read = ReadPeriodTotals(ProcessDatabase(), Period{}, false);
    QVERIFY(read.ok());
    QCOMPARE(read->total.rows, sum.pieces);
    QVERIFY(read->total.value.has_value());
    QCOMPARE(FormatValue(*read->total.value), FormatValue(sum.value));
    // 1001 gives 16.60 + 4.00 + 5.60 + 100.00 + 100.00 = 226.20, 1002 gives 4.00 and 1003 gives
    // 3.00. The francs add nothing.
    QCOMPARE(FormatValue(*read->total.value), std::string("233.20"));
    // An unlimited period has nothing before it to compare with.
    QVERIFY(!read->total.previous && !read->total.yearBefore);
    QCOMPARE(read->products.size(), totals.rows.size());
}

QTEST_GUILESS_MAIN(TestPeriodTotals)
#include "TestPeriodTotals.moc"
