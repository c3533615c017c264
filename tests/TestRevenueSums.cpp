#include "Database.h"
#include "DbTestSupport.h"
#include "MonthlyRates.h"
#include "RevenueSums.h"
#include "SQLFunctions.h"

#include <QtTest>

using namespace testsupport;

// The sums kept beside the revenue rows: right after imports, after rows deleted or changed
// by hand, and after a trigger went missing; priced at each month's rate.
class TestRevenueSums : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void sumsFollowTheRows();
    void builtFromRowsAlreadyThere();
    void rebuiltWhenATriggerWasMissing();
    void earlierInsertTriggerBroughtUpToDate();
    void pricedByMonth();

private:
    // The sums as the server holds them, in key order, without empty ones.
    QList<QStringList> sums();
    // The same sums computed from the rows themselves.
    QList<QStringList> sumsOfRows();
};

namespace {

void insert(const char* start, const char* end, int vendor, int quantity, double share,
            const char* currency, const char* country)
{
    QCOMPARE(InsertRevenue(start, end, vendor, quantity, share, currency, 1, country, "r_US.txt"), 1);
}

} // namespace

void TestRevenueSums::init()
{
    CloseConnection();
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), nullptr), 1);
    adminExec("DROP TABLE IF EXISTS itunesstorerevenues.revenue_sums");
    adminExec("DROP TABLE IF EXISTS itunesstorerevenues.monthly_rates");
}

void TestRevenueSums::cleanupTestCase()
{
    CloseConnection();
    dropDatabase();
}

QList<QStringList> TestRevenueSums::sums()
{
    return adminRows("SELECT MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY, UNITS, ROUND(AMOUNT, 4), "
                     "ROWS_COUNT FROM itunesstorerevenues.revenue_sums WHERE ROWS_COUNT <> 0 "
                     "ORDER BY 1, 2, 3, 4");
}

QList<QStringList> TestRevenueSums::sumsOfRows()
{
    return adminRows("SELECT DATE_FORMAT(START_DATE + INTERVAL (DATEDIFF(END_DATE, START_DATE) DIV 2) "
                     "DAY, '%Y-%m'), VENDOR_IDENTIFIER, COUNTRY_OF_SHARE, PARTNER_SHARE_CURRENCY, "
                     "SUM(QUANTITY), ROUND(SUM(QUANTITY * PARTNER_SHARE), 4), COUNT(*) FROM "
                     "itunesstorerevenues.revenues GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
}

void TestRevenueSums::sumsFollowTheRows()
{
    QCOMPARE(PrepareRevenueSums(), 1);
    // Fiscal January 2024 (12/31/2023–02/03/2024) counts in January; a one-day row in its day's
    // month; a refund subtracts.
    insert("2023-12-31", "2024-02-03", 1001, 3, 0.7, "EUR", "DE");
    insert("2023-12-31", "2024-02-03", 1001, -1, 0.7, "EUR", "DE");
    insert("2024-03-31", "2024-05-04", 1001, 2, 1.5, "USD", "US");
    insert("2024-02-29", "2024-02-29", 1002, 1, 2.0, "GBP", "GB");
    QCOMPARE(sums(), (QList<QStringList>{{"2024-01", "1001", "DE", "EUR", "2", "1.4000", "2"},
                                         {"2024-02", "1002", "GB", "GBP", "1", "2.0000", "1"},
                                         {"2024-04", "1001", "US", "USD", "2", "3.0000", "1"}}));

    // Deleted and changed by hand: the sums follow.
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.revenues WHERE QUANTITY < 0"));
    QVERIFY(adminExec("UPDATE itunesstorerevenues.revenues SET QUANTITY = 5, COUNTRY_OF_SHARE = 'CA' "
                      "WHERE VENDOR_IDENTIFIER = 1002"));
    QCOMPARE(sums(), sumsOfRows());
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.revenues WHERE REPORT_NAME = 'r_US.txt'"));
    QCOMPARE(sums(), QList<QStringList>{});
}

void TestRevenueSums::builtFromRowsAlreadyThere()
{
    insert("2024-01-01", "2024-01-31", 1001, 3, 0.7, "EUR", "DE");
    insert("2024-01-01", "2024-01-31", 1003, 1, 0.7, "CHF", "CH");
    QCOMPARE(PrepareRevenueSums(), 1);
    QCOMPARE(sums(), sumsOfRows());
    // A second preparation finds everything there and changes nothing.
    QCOMPARE(PrepareRevenueSums(), 1);
    QCOMPARE(sums(), sumsOfRows());
}

void TestRevenueSums::rebuiltWhenATriggerWasMissing()
{
    QCOMPARE(PrepareRevenueSums(), 1);
    insert("2024-01-01", "2024-01-31", 1001, 3, 0.7, "EUR", "DE");
    QVERIFY(adminExec("DROP TRIGGER itunesstorerevenues.revenue_sums_delete"));
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.revenues"));
    insert("2024-02-01", "2024-02-28", 1002, 1, 1.0, "USD", "US");
    QVERIFY(sums() != sumsOfRows());
    QCOMPARE(PrepareRevenueSums(), 1);
    QCOMPARE(sums(), sumsOfRows());
}

void TestRevenueSums::earlierInsertTriggerBroughtUpToDate()
{
    // Sums made before batches were summed apart: the insert trigger adds every row, always.
    QCOMPARE(PrepareRevenueSums(), 1);
    QVERIFY(adminExec(
        "CREATE OR REPLACE TRIGGER itunesstorerevenues.revenue_sums_insert AFTER INSERT ON "
        "itunesstorerevenues.revenues FOR EACH ROW INSERT INTO itunesstorerevenues.revenue_sums (MONTH, "
        "VENDOR_IDENTIFIER, COUNTRY, CURRENCY, UNITS, AMOUNT, ROWS_COUNT) VALUES (COALESCE(DATE_FORMAT("
        "NEW.START_DATE + INTERVAL (DATEDIFF(NEW.END_DATE, NEW.START_DATE) DIV 2) DAY, '%Y-%m'), ''), "
        "COALESCE(CAST(NEW.VENDOR_IDENTIFIER AS CHAR), ''), COALESCE(NEW.COUNTRY_OF_SHARE, ''), "
        "COALESCE(NEW.PARTNER_SHARE_CURRENCY, ''), COALESCE(NEW.QUANTITY, 0), COALESCE(NEW.QUANTITY * "
        "NEW.PARTNER_SHARE, 0), 1) ON DUPLICATE KEY UPDATE UNITS = UNITS + VALUES(UNITS), AMOUNT = "
        "AMOUNT + VALUES(AMOUNT), ROWS_COUNT = ROWS_COUNT + 1"));
    insert("2024-01-01", "2024-01-31", 1001, 3, 0.7, "EUR", "DE");
    RevenueSums revenueSums(ProcessDatabase());
    QVERIFY(!revenueSums.leavesBatchesToSession());

    // Prepared again, it is replaced in one step and leaves the rows of a marked session to it.
    QCOMPARE(PrepareRevenueSums(), 1);
    QVERIFY(revenueSums.leavesBatchesToSession());
    QCOMPARE(sums(), sumsOfRows());
    QVERIFY(revenueSums.sumBatchesApart(true).ok());
    insert("2024-02-01", "2024-02-28", 1002, 2, 1.5, "USD", "US");
    QVERIFY(sums() != sumsOfRows());
    QVERIFY(ProcessDatabase().run(RevenueSums::lastInsertedStatement(1).c_str()).ok());
    QCOMPARE(sums(), sumsOfRows());
    // Other sessions' rows are summed as ever, and so are the session's once it is unmarked.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
                      "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE) VALUES "
                      "('2024-03-01', '2024-03-31', 1003, 1, 1, 'USD', 'US')"));
    QCOMPARE(sums(), sumsOfRows());
    QVERIFY(revenueSums.sumBatchesApart(false).ok());
    insert("2024-02-01", "2024-02-28", 1002, 4, 1.5, "USD", "US");
    QCOMPARE(sums(), sumsOfRows());
    QCOMPARE(sums().size(), 3);
}

void TestRevenueSums::pricedByMonth()
{
    QCOMPARE(PrepareRevenueSums(), 1);
    QCOMPARE(CreateMonthlyRatesTable(), 1);
    insert("2024-01-01", "2024-01-31", 1001, 10, 1.0, "EUR", "DE");
    insert("2024-02-01", "2024-02-28", 1001, 10, 1.0, "EUR", "DE");
    insert("2024-02-01", "2024-02-28", 1002, 4, 2.5, "CHF", "CH");
    insert("2024-02-01", "2024-02-28", 1002, 1, 3.0, "USD", "US");
    QCOMPARE(StoreMonthlyRates({{"2024-01", "EUR", 1.1}, {"2024-02", "EUR", 1.2}}, "ecb"), 1);

    RateBook book("USD");
    QCOMPARE(ReadRateBook(&book), 1);
    std::vector<RevenueSum> read;
    QCOMPARE(ReadRevenueSums(&read), 1);
    const PricedTotals priced = PriceSums(read, book);
    QCOMPARE(priced.totals.header.at(2), std::string("TOT ($)"));
    QCOMPARE(priced.totals.rows.size(), std::size_t(2));
    // 10 × 1.1 + 10 × 1.2
    QCOMPARE(priced.totals.rows[0], (std::vector<std::string>{"1001", "2", "23"}));
    // CHF has no rate: only the dollars count, and its row is named.
    QCOMPARE(priced.totals.rows[1], (std::vector<std::string>{"1002", "2", "3"}));
    QCOMPARE(priced.unpriced.size(), std::size_t(1));
    QCOMPARE(priced.unpriced[0].currency, std::string("CHF"));
    QCOMPARE(priced.unpriced[0].rows, 1LL);
}

QTEST_GUILESS_MAIN(TestRevenueSums)
#include "TestRevenueSums.moc"
