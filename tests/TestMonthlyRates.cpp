#include "DbTestSupport.h"
#include "MonthlyRates.h"
#include "SQLFunctions.h"

#include <QtTest>

using namespace testsupport;

// The monthly_rates table: which source wins, and the rates read back into the book that
// prices a month's rows.
class TestMonthlyRates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void sourcesWin();
    void ratesReadBackExactly();
    void failedStoreLeavesNothing();
};

void TestMonthlyRates::init()
{
    CloseConnection();
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), nullptr), 1);
    adminExec("DROP TABLE IF EXISTS itunesstorerevenues.monthly_rates");
    QCOMPARE(CreateMonthlyRatesTable(), 1);
}

void TestMonthlyRates::cleanupTestCase()
{
    CloseConnection();
    dropDatabase();
}

void TestMonthlyRates::sourcesWin()
{
    QCOMPARE(StoreMonthlyRates({{"2024-01", "EUR", 1.08}, {"2024-02", "EUR", 1.07}}, "ecb"), 1);
    QCOMPARE(StoreMonthlyRates({{"2024-01", "EUR", 1.0905}}, "payment"), 1);
    QCOMPARE(StoreMonthlyRates({{"2024-02", "EUR", 1.06}}, "manual"), 1);
    // A later ECB load replaces only its own rates.
    QCOMPARE(StoreMonthlyRates({{"2024-01", "EUR", 1.2}, {"2024-02", "EUR", 1.2},
                                {"2024-03", "EUR", 1.2}}, "ecb"), 1);
    QCOMPARE(adminRows("SELECT MONTH, RATE, SOURCE FROM itunesstorerevenues.monthly_rates ORDER BY MONTH"),
             (QList<QStringList>{{"2024-01", "1.0905", "payment"},
                                 {"2024-02", "1.06", "manual"},
                                 {"2024-03", "1.2", "ecb"}}));
    // Payment rates win over what a month had, manual ones too.
    QCOMPARE(StoreMonthlyRates({{"2024-02", "EUR", 1.065}}, "payment"), 1);
    QCOMPARE(adminRows("SELECT SOURCE FROM itunesstorerevenues.monthly_rates WHERE MONTH = '2024-02'"),
             QList<QStringList>{{"payment"}});
}

void TestMonthlyRates::ratesReadBackExactly()
{
    // Many rows: more than one statement holds.
    std::vector<MonthlyRate> rates;
    for (int year = 2005; year < 2025; ++year) {
        for (int month = 1; month <= 12; ++month) {
            char text[8];
            std::snprintf(text, sizeof text, "%04d-%02d", year, month);
            rates.push_back({text, "JPY", 1.0 / (100.0 + year + month / 7.0)});
        }
    }
    QCOMPARE(StoreMonthlyRates(rates, "ecb"), 1);
    RateBook book("USD");
    QCOMPARE(ReadRateBook(&book), 1);
    for (const MonthlyRate& rate : rates)
        QCOMPARE(book.find("JPY", rate.month).rate, rate.rate);
    // Past the last month, the last month's rate.
    QCOMPARE(book.find("JPY", "2026-05").month, std::string("2024-12"));
}

void TestMonthlyRates::failedStoreLeavesNothing()
{
    QCOMPARE(StoreMonthlyRates({{"2024-01", "EUR", 1.08}}, "ecb"), 1);
    // The server refuses a source name wider than its column: nothing of the batch stays.
    StdoutCapture quiet;
    QCOMPARE(StoreMonthlyRates({{"2024-02", "EUR", 1.07}, {"2024-03", "EUR", 1.07}},
                               "a source name far too long"), 0);
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.monthly_rates"), QList<QStringList>{{"1"}});
}

QTEST_GUILESS_MAIN(TestMonthlyRates)
#include "TestMonthlyRates.moc"
