/*
 * Builds revenue and currency tables through administrator statements, runs the program's own
 * connect, conversion and pricing calls on them, and compares the results with integer arithmetic
 * done here. makeDatabase starts each data row from a dropped database, so none depends on what an
 * earlier one left. The expected amounts come from unitsOf, shareCentsOf and rateMillionthsOf
 * alone, so these must keep giving the same figures as the SQL that inserts the rows. One database
 * name is used throughout, so another test using it cannot run at the same time.
 */
#include "Connection.h"
#include "DbTestSupport.h"
#include "Rates.h"
#include "Schema.h"
#include "Totals.h"

#include <QtTest>

using namespace testsupport;

// Amounts exact to the cent: the tables made now keep decimals, older FLOAT tables are
// converted without loss (and priced from rounded values until then), and the total row is the
// exact sum; a schema statement the server refuses ends the connect with its reason.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cleanupTestCase();
    void valuesAndTotalToTheCent_data();
    void valuesAndTotalToTheCent();
    void conversionKeepsWrittenDecimals_data();
    void conversionKeepsWrittenDecimals();
    void schemaRefusalEndsConnect_data();
    void schemaRefusalEndsConnect();
};

namespace {

// The revenues and currency tables as they were made before amounts were kept exact.
const QByteArray kOldRevenues =
    "CREATE TABLE itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL AUTO_INCREMENT, "
    "START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER int(10) unsigned "
    "DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE float unsigned DEFAULT NULL, "
    "PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER int(10) unsigned DEFAULT NULL, "
    "COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME char(30) DEFAULT NULL, DATE_OF_INSERT "
    "date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED FLOAT DEFAULT 0, PRIMARY KEY (ID) )";
const QByteArray kOldCurrencies =
    "CREATE TABLE itunesstorerevenues.currencies(ID int(10) unsigned NOT NULL AUTO_INCREMENT, "
    "CURRENCY CHAR(3), VALUE_IN_USD FLOAT DEFAULT 0, PRIMARY KEY (ID) )";

// The sequence table seq_0_to_39 in the insert and the 40 expected from the conversion repeat this
// number; the three change together.
constexpr int kProducts = 40;

// Counts this large make the error of a FLOAT share visible. 0.70 is held as about 0.699999988,
// and times 700,038 that falls some 0.008 dollars short, which rounds to 490026.59 instead of
// 490026.60.
long long unitsOf(int product)
{
    return 700038 + product * 997LL;
}
// The cycle of seven shares runs against the alternation of two currencies, so within the 40
// products every share meets both rates.
long long shareCentsOf(int product)
{
    return 69 + (product + 1) % 7; // 0.69 to 0.75; product 0: 700,038 × 0.70
}
// Even products are sold in dollars, odd ones in euros at the default 1.3133.
long long rateMillionthsOf(int product)
{
    return product % 2 == 0 ? 1000000 : 1313300;
}

// An exact value in units of 1e-8 as text with two decimals, half away from zero.
QByteArray cents(long long hundredMillionths)
{
    // Adding half a cent before the truncating division rounds correctly for values that are not
    // negative, and these are all positive. Product 1: 701,035 × 71 × 1,313,300 =
    // 65,367,517,850,500, which gives 65,367,518 cents and the text 653675.18.
    const long long rounded = (hundredMillionths + 500000) / 1000000;
    return QByteArray::number(rounded / 100) + "." + QByteArray::number(rounded % 100).rightJustified(2, '0');
}

// The old tables, or none (the connect makes them as they are made now).
void makeDatabase(bool oldTables)
{
    // The program's connection is closed before its database is dropped; reconnect opens a new one
    // below.
    CloseConnection();
    dropDatabase();
    if (oldTables) {
        QVERIFY(adminExec("CREATE DATABASE itunesstorerevenues"));
        QVERIFY(adminExec(kOldRevenues));
        QVERIFY(adminExec(kOldCurrencies));
    }
    _TPrefs prefs = freshPrefs();
    // With these flags on, the connect would make both tables afresh and the FLOAT tables would be
    // gone before a test saw them.
    prefs.bCreateRevenuesTable = prefs.bCreateCurrencyTable = 0;
    StdoutCapture quiet;
    QCOMPARE(reconnect(prefs, nullptr), 1);
    // Pins the starting point, so that the conversion tests really begin with FLOAT columns and
    // the others with exact ones.
    QCOMPARE(MoneyColumnsInexact(), oldTables);
    QCOMPARE(FillCurrencyTable(), 1);
}

QStringList columnTypes()
{
    QStringList types;
    for (const QStringList& row : adminRows(
             "SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
             "'itunesstorerevenues' AND COLUMN_NAME IN ('PARTNER_SHARE', "
             "'VALUE_IN_USD_WHEN_INSERTED', 'VALUE_IN_USD') ORDER BY TABLE_NAME, COLUMN_NAME"))
        types << row.value(0);
    return types;
}

// In the order of columnTypes, by table and then column: the rate in currencies, then the share
// and the stored rate in revenues.
const QStringList kDecimalTypes{"decimal(20,10)", "decimal(18,4) unsigned", "decimal(20,10)"};

} // namespace

void TestMoney::cleanup()
{
    // Qt Test calls this after every data row, a failed one too, so the next row can create the
    // user again.
    adminExec("DROP USER IF EXISTS 'corvane_narrow'@'localhost'");
}

void TestMoney::cleanupTestCase()
{
    CloseConnection();
    dropDatabase();
}

void TestMoney::valuesAndTotalToTheCent_data()
{
    QTest::addColumn<bool>("oldTables");
    QTest::addColumn<bool>("convert");
    QTest::newRow("new tables") << false << false;
    QTest::newRow("FLOAT tables converted") << true << true;
    QTest::newRow("FLOAT tables not converted") << true << false;
}

void TestMoney::valuesAndTotalToTheCent()
{
    QFETCH(bool, oldTables);
    QFETCH(bool, convert);
    makeDatabase(oldTables);
    // A failed check inside makeDatabase returns from that helper only, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    if (!oldTables)
        QCOMPARE(columnTypes(), kDecimalTypes);
    // The same figures as the helpers above: seq 0 gives 700,038 units at 0.69 + 1/100 = 0.70 in
    // USD, seq 1 gives 701,035 at 0.71 in EUR.
    QVERIFY(adminExec(
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, QUANTITY, "
        "PARTNER_SHARE, PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, REPORT_NAME, "
        "DATE_OF_INSERT) SELECT '2024-01-01', '2024-01-31', 1000 + seq, 700038 + seq * 997, "
        "0.69 + MOD(seq + 1, 7) / 100, IF(MOD(seq, 2) = 0, 'USD', 'EUR'), 1, 'US', "
        "'80012345_0124_US.txt', NOW() FROM itunesstorerevenues.seq_0_to_39"));
    if (convert) {
        const MoneyConversion done = ConvertMoneyColumns();
        QVERIFY2(done.ok, done.error.c_str());
        QVERIFY(done.converted);
        QCOMPARE(done.revenueRows, 40LL);
        QVERIFY(!MoneyColumnsInexact());
        QCOMPARE(columnTypes(), kDecimalTypes);
    }
    // The insert left VALUE_IN_USD_WHEN_INSERTED out, so the rows get their rates here, after any
    // conversion of the currencies table.
    QCOMPARE(UpdateExchangeRates(), 1);
    TotalsTable totals;
    QCOMPARE(ReadTotals(&totals), 1);
    QCOMPARE(int(totals.rows.size()), kProducts);
    long long total = 0;
    for (int product = 0; product < kProducts; ++product) {
        const auto& row = totals.rows.at(std::size_t(product));
        // Rows are matched by position, so this also requires the totals to come in ascending
        // identifier order.
        QCOMPARE(row.at(kTotalsIdentifier), std::to_string(1000 + product));
        const long long value = unitsOf(product) * shareCentsOf(product) * rateMillionthsOf(product);
        // The exact values are added, not the rounded cents, so the total is rounded once. It
        // stays below 3e15, well within a long long.
        total += value;
        QCOMPARE(QByteArray::fromStdString(FormatValue(ExactDecimal::leading(row.at(kTotalsValue)))),
                 cents(value));
    }
    QCOMPARE(totals.rows.front().at(kTotalsValue).substr(0, 9), std::string("490026.60"));
    const TotalsSum sum = SumTotals(totals);
    QCOMPARE(sum.pieces, std::int64_t(kProducts));
    QCOMPARE(QByteArray::fromStdString(FormatValue(sum.value)), cents(total));
}

void TestMoney::conversionKeepsWrittenDecimals_data()
{
    QTest::addColumn<QByteArray>("share");
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QStringList>("converted"); // share, rate as stored after the conversion
    QTest::newRow("cents") << QByteArray("0.70") << QByteArray("1.313300")
                           << QStringList{"0.7000", "1.3133000000"};
    // A FLOAT keeps 12345.67 as 12345.669921875: straight to four decimals it would be .6699.
    QTest::newRow("large share") << QByteArray("12345.67") << QByteArray("0.662200")
                                 << QStringList{"12345.6700", "0.6622000000"};
    QTest::newRow("yen") << QByteArray("120") << QByteArray("0.010820")
                         << QStringList{"120.0000", "0.0108200000"};
    QTest::newRow("no share") << QByteArray("NULL") << QByteArray("0.000001")
                              << QStringList{"(null)", "0.0000010000"};
}

void TestMoney::conversionKeepsWrittenDecimals()
{
    QFETCH(QByteArray, share);
    QFETCH(QByteArray, rate);
    QFETCH(QStringList, converted);
    makeDatabase(true);
    if (QTest::currentTestFailed())
        return;
    // Without the default currencies, XYZ is the only row and the unordered SELECT of the rate
    // below can take the first one.
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.currencies"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES "
                      "('XYZ', " + rate + ")"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (QUANTITY, PARTNER_SHARE, "
                      "PARTNER_SHARE_CURRENCY) VALUES (3, " + share + ", 'XYZ')"));
    // Runs while the columns are still FLOAT, so the revenue row holds a rounded rate too, and the
    // conversion must bring both copies back to the written decimals.
    QCOMPARE(UpdateExchangeRates(), 1);
    const MoneyConversion done = ConvertMoneyColumns();
    QVERIFY2(done.ok, done.error.c_str());
    QCOMPARE(adminRows("SELECT PARTNER_SHARE, VALUE_IN_USD_WHEN_INSERTED FROM "
                       "itunesstorerevenues.revenues").value(0),
             converted);
    QCOMPARE(adminRows("SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies").value(0).value(0),
             converted.value(1));
    // Converting again finds nothing to do.
    const MoneyConversion again = ConvertMoneyColumns();
    QVERIFY(again.ok);
    QVERIFY(!again.converted);
}

void TestMoney::schemaRefusalEndsConnect_data()
{
    QTest::addColumn<QByteArray>("privileges");
    QTest::addColumn<bool>("afresh");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no ALTER") << QByteArray("SELECT, INSERT, UPDATE, DELETE, CREATE, DROP") << false
                              << QStringLiteral("ALTER command denied");
    QTest::newRow("no DROP, tables afresh") << QByteArray("SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER")
                                            << true << QStringLiteral("DROP command denied");
}

void TestMoney::schemaRefusalEndsConnect()
{
    QFETCH(QByteArray, privileges);
    QFETCH(bool, afresh);
    QFETCH(QString, reason);
    // The tables are made with full rights first, so the narrow user meets existing ones and is
    // refused for changing or dropping them, not for lacking them.
    makeDatabase(false);
    if (QTest::currentTestFailed())
        return;
    CloseConnection();
    QVERIFY(adminExec("CREATE USER 'corvane_narrow'@'localhost' IDENTIFIED BY 'narrow pass'"));
    QVERIFY(adminExec("GRANT " + privileges + " ON itunesstorerevenues.* TO 'corvane_narrow'@'localhost'"));
    _TPrefs prefs = freshPrefs();
    // Chooses the statement to be refused: kept tables lead to the ALTER, tables made afresh to
    // the DROP.
    prefs.bCreateRevenuesTable = prefs.bCreateCurrencyTable = afresh ? 1 : 0;
    std::snprintf(prefs.userName, sizeof prefs.userName, "corvane_narrow");
    std::snprintf(prefs.password, sizeof prefs.password, "narrow pass");
    char errText[kErrorTextBuffer] = "";
    StdoutCapture out;
    const int connected = reconnect(prefs, nullptr, errText);
    const QString said = QString::fromUtf8(out.take());
    QCOMPARE(connected, 0);
    const QString text = QString::fromUtf8(errText);
    QVERIFY2(text.startsWith(QStringLiteral("Failed to prepare the database: Error: ")), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(said.contains(text), qPrintable(said)); // said on standard output as connect failures are
    CloseConnection();
}

QTEST_GUILESS_MAIN(TestMoney)
#include "TestMoney.moc"
