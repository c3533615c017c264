/*
 * Checks the daily sales reports end to end against a small fixture whose totals can be worked by
 * hand. Set-up builds a fresh database, stores rates, adds rows to sales_trends and has
 * RefreshDailySums turn them into sums. The test slots then read figures back through the report
 * functions and compare them as short texts, so one failed comparison shows a whole line of
 * figures. The slots share that one database and run in declared order, so a slot that changes
 * rows or drops the sums has to put them back.
 */
#include "Connection.h"
#include "DailySales.h"
#include "DbTestSupport.h"
#include "MonthlyRates.h"
#include "ProductKinds.h"
#include "Rates.h"
#include "RevenueRows.h"
#include "SQLFunctions.h"

#include <QtTest>

using namespace testsupport;

// The daily reports' figures against figures worked by hand: units by kind, proceeds priced
// both ways, apps with what is sold in them, countries, days beside the week before, the line
// at the top, and the estimates beside what the financial rows say was paid.
class TestDailySales : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one of the same name ending in _data, and runs it once per
    // row added there. The kinds need no database.
    void productKinds_data();
    void productKinds();

    // Qt Test calls this before the first test slot and cleanupTestCase after the last, wherever
    // they are declared.
    void initTestCase();
    void cleanupTestCase();
    void days_data();
    void days();
    void appsAndCountries();
    void monthsReadWholeAsTheirDays_data();
    void monthsReadWholeAsTheirDays();
    void headline_data();
    void headline();
    // Edits a row of 4 March and then restores it, because the slots after it still count on the
    // original figures.
    void refreshReplacesADay();
    void dailyCsv();
    void estimatesBesidePaid_data();
    void estimatesBesidePaid();
    void readsLeaveTheLogAlone();
    // Stays last because it drops the table of sums that the other slots read; it rebuilds the
    // table before ending.
    void noSumsReadAsNoSales();

private:
    void addRow(const char* day, const char* sku, const char* type, int units, const char* proceeds,
                const char* currency, const char* country, const char* parent = "");
    // Holds the SQL log. The directory goes when the test object is destroyed, which is after
    // cleanupTestCase has closed the file inside it.
    QTemporaryDir m_dir;
    // Opened in initTestCase, lent to the connection there, and closed here in the test class once
    // the connection is shut.
    FILE* m_log = nullptr;
};

namespace {

// The test makes the source table itself, through the admin connection. Proceeds have four
// decimals and a separate currency column, so a row keeps its own currency and conversion is left
// to the reports.
constexpr const char* kCreateSalesTrends =
    "CREATE TABLE itunesstorerevenues.sales_trends (ID bigint unsigned AUTO_INCREMENT PRIMARY "
    "KEY, REPORT_NAME varchar(255) NOT NULL, FREQUENCY char(1) NOT NULL, REPORT_DATE date NOT "
    "NULL, BEGIN_DATE date, END_DATE date, SKU varchar(100), TITLE varchar(255), PRODUCT_TYPE "
    "varchar(20), UNITS int, DEVELOPER_PROCEEDS decimal(18,4), PROCEEDS_CURRENCY char(3), "
    "CUSTOMER_PRICE decimal(18,4), CUSTOMER_CURRENCY char(3), COUNTRY_CODE char(2), "
    "APPLE_IDENTIFIER bigint unsigned, PARENT_IDENTIFIER varchar(100), PROMO_CODE varchar(30), "
    "DEVICE varchar(30), ORDER_TYPE varchar(30), KEY (REPORT_NAME), KEY (FREQUENCY, REPORT_DATE))";

// Keeps "no amount" apart from an amount of zero: the free app reads 0.00, while francs without a
// rate read none.
QString money(const std::optional<ExactDecimal>& value)
{
    return value ? QString::fromStdString(value->text(2)) : QStringLiteral("none");
}

// units, updates, downloads, re-downloads, in-app, subscriptions, proceeds.
QString figuresText(const SalesFigures& figures)
{
    // Turns the kind into an index, so unitsByKind must have a slot for each enumerator used
    // below.
    const auto kind = [&figures](ProductKind k) { return figures.unitsByKind[static_cast<int>(k)]; };
    // The first number counts sales only. On 4 March it is 10 + 4 downloads and 2 in-app
    // purchases, 16; the 20 updates and 3 re-downloads show in their own columns without adding to
    // it.
    return QStringLiteral("%1 %2 | %3 %4 %5 %6 | %7")
        .arg(figures.units)
        .arg(figures.updates)
        .arg(kind(ProductKind::download))
        .arg(kind(ProductKind::redownload))
        .arg(kind(ProductKind::inAppPurchase))
        .arg(kind(ProductKind::subscription))
        .arg(money(figures.proceeds));
}

// Indents a product sold inside an app and names its parent, so a compared list also proves that
// such lines stand beneath their app.
QString lineText(const SalesLine& line)
{
    QString text = QString::fromStdString(line.key);
    if (!line.parent.empty())
        text = "  " + text + " in " + QString::fromStdString(line.parent);
    return text + ": " + figuresText(line.figures);
}

Database& db()
{
    return ProcessDatabase();
}

} // namespace

// The sale column is the rule that decides what enters the units total: downloads, in-app
// purchases and subscriptions count, while re-downloads, updates and unknown kinds do not.
void TestDailySales::productKinds_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sale");
    QTest::newRow("iOS app") << "1" << "download" << true;
    QTest::newRow("universal app") << "1F" << "download" << true;
    QTest::newRow("iPad app") << "1T" << "download" << true;
    QTest::newRow("Mac app") << "F1" << "download" << true;
    QTest::newRow("custom app") << "1EU" << "download" << true;
    QTest::newRow("app bundle") << "1-B" << "download" << true;
    QTest::newRow("re-download") << "3F" << "redownload" << false;
    QTest::newRow("restored in-app purchase") << "IA3" << "redownload" << false;
    QTest::newRow("update") << "7" << "update" << false;
    QTest::newRow("iPad update") << "7T" << "update" << false;
    QTest::newRow("Mac update") << "F7" << "update" << false;
    QTest::newRow("in-app purchase") << "IA1" << "in-app" << true;
    QTest::newRow("Mac in-app purchase") << "FI1" << "in-app" << true;
    QTest::newRow("non-renewing subscription") << "IA9" << "in-app" << true;
    QTest::newRow("auto-renewable subscription") << "IAY" << "subscription" << true;
    QTest::newRow("Mac auto-renewable subscription") << "IAY-M" << "subscription" << true;
    // Case and surrounding white space, tabs included, must not change the kind.
    QTest::newRow("lower case, blanks around") << " iay-m\t" << "subscription" << true;
    QTest::newRow("unknown") << "ZZ9" << "other" << false;
    QTest::newRow("empty") << "" << "other" << false;
    // The identifier has to match as a whole. A match on the prefix 1F would wrongly make this a
    // download.
    QTest::newRow("a known one inside a longer text") << "1FX" << "other" << false;
}

void TestDailySales::productKinds()
{
    QFETCH(QString, identifier);
    QFETCH(QString, kind);
    QFETCH(bool, sale);
    const ProductKind found = KindOfProductType(identifier.toStdString());
    QCOMPARE(QString(ProductKindName(found)), kind);
    QCOMPARE(CountsAsSale(found), sale);
}

// Adds one daily row. Proceeds are per unit, so a return is a row with negative units and the
// usual price: -1 at 0.70 takes 0.70 off the day. Proceeds travel as text, which puts the decimal
// into the SQL exactly as written.
void TestDailySales::addRow(const char* day, const char* sku, const char* type, int units,
                            const char* proceeds, const char* currency, const char* country,
                            const char* parent)
{
    // Each arg call fills the lowest numbered markers still open, so the order of the calls
    // matters: the first takes %1 to %5, units takes %6, and the last takes %7 to %10. A marker
    // used twice, such as %2 or %8, gets the same value in each place.
    const QByteArray sql =
        QStringLiteral("INSERT INTO itunesstorerevenues.sales_trends (REPORT_NAME, FREQUENCY, "
                       "REPORT_DATE, BEGIN_DATE, END_DATE, SKU, TITLE, PRODUCT_TYPE, UNITS, "
                       "DEVELOPER_PROCEEDS, PROCEEDS_CURRENCY, CUSTOMER_PRICE, CUSTOMER_CURRENCY, "
                       "COUNTRY_CODE, APPLE_IDENTIFIER, PARENT_IDENTIFIER, PROMO_CODE, DEVICE, "
                       "ORDER_TYPE) VALUES ('S_D_80012345_%1.txt', 'D', '%2', '%2', '%2', '%3', "
                       "'%4', '%5', %6, %7, '%8', 0, '%8', '%9', 1234567890, '%10', '', 'iPhone', '')")
            .arg(QString(day).remove('-'), day, sku,
                 QString(sku) == "tide" ? "Tide Tables" : QString(sku).toUpper(), type)
            .arg(units)
            .arg(proceeds, currency, country, parent)
            .toUtf8();
    // Shows the failing statement. The macro returns from addRow alone, so the caller carries on
    // with its next row.
    QVERIFY2(adminExec(sql), sql.constData());
}

// Order matters throughout: the old database goes before reconnecting, the rates and the source
// table come before the rows, and the refresh comes after the last row, since the reports read the
// sums.
void TestDailySales::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Binary mode keeps the bytes as written, which suits the later byte-for-byte comparison of
    // the log.
    m_log = std::fopen(m_dir.filePath("itunes.sql").toLocal8Bit().constData(), "wb");
    QVERIFY(m_log != nullptr);
    CloseConnection();
    dropDatabase();
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), m_log), 1);
    QCOMPARE(FillCurrencyTable(), 1);
    // The euro gets 1.1 here and 1.2 for March below, so a result shows which rate priced it: 4 ×
    // 0.65 euros is 2.86 dollars one way and 3.12 the other.
    QCOMPARE(UpdateCurrency("EUR", 1.1), 1);
    QCOMPARE(CreateMonthlyRatesTable(), 1);
    QCOMPARE(StoreMonthlyRates({{"2024-03", "EUR", 1.2}}, "ecb"), 1);
    QVERIFY(adminExec(kCreateSalesTrends));
    // February, whole: a download, and an in-app purchase in euros on the leap day.
    addRow("2024-02-10", "tide", "1F", 3, "0.70", "USD", "US");
    // The last argument is the SKU of the app the purchase was made in; it is what groups tide.pro
    // under tide. The day is exactly a week before 7 March, so it turns up as that day's week
    // before.
    addRow("2024-02-29", "tide.pro", "IA1", 1, "1.80", "EUR", "DE", "tide");
    // Monday 4 March: downloads in two currencies, re-downloads and updates (no sales), an
    // in-app purchase. Nothing on the 5th.
    addRow("2024-03-04", "tide", "1F", 10, "0.70", "USD", "US");
    addRow("2024-03-04", "tide", "1F", 4, "0.65", "EUR", "DE");
    addRow("2024-03-04", "tide", "3F", 3, "0", "USD", "US");
    addRow("2024-03-04", "tide", "7F", 20, "0", "USD", "US");
    addRow("2024-03-04", "tide.pro", "IA1", 2, "2.00", "USD", "US", "tide");
    // Monday 11 March, a week later: a return, a subscription, a free app, francs that no rate
    // prices.
    addRow("2024-03-11", "tide", "1F", 5, "0.70", "USD", "US");
    // Leaves 5 - 1 = 4 downloads and 2.80 dollars for the day, in the same product, kind and
    // country as the row above.
    addRow("2024-03-11", "tide", "1F", -1, "0.70", "USD", "US");
    addRow("2024-03-11", "tide.pro", "IA1", 1, "1.80", "EUR", "DE", "tide");
    addRow("2024-03-11", "tide.sub", "IAY", 1, "5.00", "USD", "US", "tide");
    // Zero proceeds in pounds must read as 0.00 and must not put GBP on the list of unpriced
    // currencies.
    addRow("2024-03-11", "moon", "1F", 7, "0", "GBP", "GB");
    addRow("2024-03-11", "tide", "7F", 9, "0", "EUR", "DE");
    // The unit still counts as a sale although its money cannot be converted, so units and
    // proceeds cover different rows on this day.
    addRow("2024-03-11", "tide.pro", "IA1", 1, "3.00", "CHF", "CH", "tide");
    // Spans both months in full, so sums exist for whole weeks and months as well as for single
    // days.
    QVERIFY(RefreshDailySums(db(), "2024-02-01", "2024-03-31").ok());
    // The financial rows of fiscal March (3 to 30 March), as the importer stores them.
    QCOMPARE(InsertRevenue("2024-03-03", "2024-03-30", 1001, 15, 0.70, "USD", 1, "US", "r_0324_US.txt"), 1);
    QCOMPARE(InsertRevenue("2024-03-03", "2024-03-30", 1003, 2, 5.00, "USD", 1, "US", "r_0324_US.txt"), 1);
    QCOMPARE(InsertRevenue("2024-03-03", "2024-03-30", 1001, 5, 0.65, "EUR", 1, "DE", "r_0324_EU.txt"), 1);
    QCOMPARE(UpdateExchangeRates(), 1);
}

void TestDailySales::cleanupTestCase()
{
    // The connection was given m_log, so it is closed before the file is.
    CloseConnection();
    dropDatabase();
    if (m_log != nullptr)
        std::fclose(m_log);
}

// Days without rows still get a line, with zero units and no proceeds. The total covers the chosen
// days and leaves the week before out: 13.86 + 9.78 = 23.64.
void TestDailySales::days_data()
{
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QStringList>("expected"); // day: figures; week before: figures
    // In dollars from the currency table (EUR 1.1): 7.00 + 4 × 0.65 × 1.1 + 4.00 = 13.86;
    // 5 × 0.70 - 0.70 + 1.80 × 1.1 + 5.00 = 9.78, the francs left unpriced. The 7th's week
    // before is the leap day.
    QTest::newRow("currency table")
        << false
        << QStringList{"2024-03-04: 16 20 | 14 3 2 0 | 13.86 / 0 0 | 0 0 0 0 | none",
                       "2024-03-05: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-06: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-07: 0 0 | 0 0 0 0 | none / 1 0 | 0 0 1 0 | 1.98",
                       "2024-03-08: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-09: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-10: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-11: 14 9 | 11 0 2 1 | 9.78 / 16 20 | 14 3 2 0 | 13.86",
                       "total: 30 29 | 25 3 4 1 | 23.64"};
    // By month, March's euro at 1.2: 7.00 + 3.12 + 4.00; 2.80 + 2.16 + 5.00. February has no
    // month rate: the currency table's.
    QTest::newRow("by month")
        << true
        << QStringList{"2024-03-04: 16 20 | 14 3 2 0 | 14.12 / 0 0 | 0 0 0 0 | none",
                       "2024-03-05: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-06: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-07: 0 0 | 0 0 0 0 | none / 1 0 | 0 0 1 0 | 1.98",
                       "2024-03-08: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-09: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-10: 0 0 | 0 0 0 0 | none / 0 0 | 0 0 0 0 | none",
                       "2024-03-11: 14 9 | 11 0 2 1 | 9.96 / 16 20 | 14 3 2 0 | 14.12",
                       "total: 30 29 | 25 3 4 1 | 24.08"};
}

// Both ends of the range are included, giving eight days. Each day is compared together with the
// day seven days earlier, even where that one lies outside the range.
void TestDailySales::days()
{
    QFETCH(bool, byMonth);
    QFETCH(QStringList, expected);
    Result<DailySales> sales = ReadDailySales(db(), {"2024-03-04", "2024-03-11"}, byMonth, "USD");
    QVERIFY2(sales.ok(), sales.error().text.c_str());
    QStringList shown;
    for (const SalesLine& day : sales->days)
        shown << QString::fromStdString(day.key) + ": " + figuresText(day.figures) + " / "
                + figuresText(day.weekBefore);
    shown << "total: " + figuresText(sales->total);
    QCOMPARE(shown, expected);
    QCOMPARE(sales->currency, std::string("USD"));
    QCOMPARE(sales->latestDay, std::string("2024-03-11"));
    // One franc row is reported as left out of the proceeds, so a reader can tell that the total
    // is incomplete.
    QCOMPARE(sales->unpriced.size(), std::size_t(1));
    QCOMPARE(sales->unpriced[0].currency, std::string("CHF"));
    QCOMPARE(sales->unpriced[0].rows, 1LL);
}

void TestDailySales::appsAndCountries()
{
    Result<DailySales> sales = ReadDailySales(db(), {"2024-03-04", "2024-03-11"}, false, "USD");
    QVERIFY2(sales.ok(), sales.error().text.c_str());
    QStringList apps;
    // An app's line holds its own rows only. The 5.98 and 5.00 earned inside tide are not part of
    // its 12.66, so adding up all lines gives the total of 23.64 without counting anything twice.
    for (const SalesLine& line : sales->apps)
        apps << lineText(line);
    // Tide's own 7.00 + 2.86 + 2.80, its in-app purchase's 4.00 + 1.98 (the francs unpriced),
    // its subscription's 5.00; the free app last.
    QCOMPARE(apps, (QStringList{"tide: 18 29 | 18 3 0 0 | 12.66",
                                "  tide.pro in tide: 4 0 | 0 0 4 0 | 5.98",
                                "  tide.sub in tide: 1 0 | 0 0 0 1 | 5.00",
                                "moon: 7 0 | 7 0 0 0 | 0.00"}));
    // The title comes from the stored rows, where addRow gives tide a name that differs from its
    // SKU.
    QCOMPARE(sales->apps[0].title, std::string("Tide Tables"));
    QCOMPARE(sales->apps[0].kind, ProductKind::download);
    QCOMPARE(sales->apps[2].kind, ProductKind::subscription);
    QStringList countries;
    for (const SalesLine& line : sales->countries)
        countries << lineText(line);
    // Countries run from the highest proceeds down, with the unpriced one after the zero. The US
    // has 7.00 + 4.00 + 2.80 + 5.00 = 18.80 and Germany 2.86 + 1.98 = 4.84.
    QCOMPARE(countries, (QStringList{"US: 17 20 | 14 3 2 1 | 18.80", "DE: 5 9 | 4 0 1 0 | 4.84",
                                     "GB: 7 0 | 7 0 0 0 | 0.00", "CH: 1 0 | 0 0 1 0 | none"}));
}

// Tide is 2.10 for February plus 12.66 for March, 14.76; with March's own rate the March part is
// 7.00 + 3.12 + 2.80 = 12.92, giving 15.02. Germany is 1.98 + 4.84 = 6.82, or 1.98 + 5.28 = 7.26.
void TestDailySales::monthsReadWholeAsTheirDays_data()
{
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QString>("tide");
    QTest::addColumn<QString>("de");
    // February whole (3 × 0.70; 1.80 at the currency table's 1.1 in both, February having no
    // month rate) and 1 to 11 March.
    QTest::newRow("currency table") << false << "tide: 21 29 | 21 3 0 0 | 14.76" << "DE: 6 9 | 4 0 2 0 | 6.82";
    QTest::newRow("by month") << true << "tide: 21 29 | 21 3 0 0 | 15.02" << "DE: 6 9 | 4 0 2 0 | 7.26";
}

void TestDailySales::monthsReadWholeAsTheirDays()
{
    QFETCH(bool, byMonth);
    QFETCH(QString, tide);
    QFETCH(QString, de);
    // Starting on 31 January puts all of February inside the range with a part of a month on
    // either side, so whole months and single days have to join without a gap or an overlap.
    Result<DailySales> sales = ReadDailySales(db(), {"2024-01-31", "2024-03-11"}, byMonth, "USD");
    QVERIFY2(sales.ok(), sales.error().text.c_str());
    QCOMPARE(lineText(sales->apps.at(0)), tide);
    QString country;
    // Looked up by key, as a country's place depends on its proceeds. If DE were absent the text
    // would stay empty and the comparison would fail.
    for (const SalesLine& line : sales->countries)
        if (line.key == "DE")
            country = lineText(line);
    QCOMPARE(country, de);
    // One day of January, 29 of February and 11 of March.
    QCOMPARE(sales->days.size(), std::size_t(41));
}

// Three spans, each with its counterpart: the day and the day before, seven days and the seven
// before them, the month so far and the same dates a month earlier. For 11 March the earlier seven
// days reach back over the leap day: 16 + 1 = 17 units and 13.86 + 1.98 = 15.84.
void TestDailySales::headline_data()
{
    QTest::addColumn<QString>("asOf");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a Monday")
        << "2024-03-11"
        << QStringList{"2024-03-11..2024-03-11 14 9 | 11 0 2 1 | 9.78 against 2024-03-10..2024-03-10 0 0 | 0 0 0 0 | none",
                       "2024-03-05..2024-03-11 14 9 | 11 0 2 1 | 9.78 against 2024-02-27..2024-03-04 17 20 | 14 3 3 0 | 15.84",
                       "2024-03-01..2024-03-11 30 29 | 25 3 4 1 | 23.64 against 2024-02-01..2024-02-11 3 0 | 3 0 0 0 | 2.10"};
    // The 31st against the whole of a shorter month.
    QTest::newRow("a month's last day")
        << "2024-03-31"
        << QStringList{"2024-03-31..2024-03-31 0 0 | 0 0 0 0 | none against 2024-03-30..2024-03-30 0 0 | 0 0 0 0 | none",
                       "2024-03-25..2024-03-31 0 0 | 0 0 0 0 | none against 2024-03-18..2024-03-24 0 0 | 0 0 0 0 | none",
                       "2024-03-01..2024-03-31 30 29 | 25 3 4 1 | 23.64 against 2024-02-01..2024-02-29 4 0 | 3 0 1 0 | 4.08"};
}

void TestDailySales::headline()
{
    QFETCH(QString, asOf);
    QFETCH(QStringList, expected);
    Result<DailyHeadline> headline = ReadDailyHeadline(db(), asOf.toStdString(), false, "USD");
    QVERIFY2(headline.ok(), headline.error().text.c_str());
    QStringList shown;
    // The pointers refer to members of the headline result, which outlives the loop. Their order
    // is the order of the expected lines.
    for (const SalesComparison* comparison :
         {&headline->day, &headline->lastSevenDays, &headline->monthSoFar}) {
        shown << QString::fromStdString(comparison->now.first + ".." + comparison->now.last) + " "
                + figuresText(comparison->figures) + " against "
                + QString::fromStdString(comparison->before.first + ".." + comparison->before.last)
                + " " + figuresText(comparison->beforeFigures);
    }
    QCOMPARE(shown, expected);
}

void TestDailySales::refreshReplacesADay()
{
    // A day refreshed again with its rows as they were leaves every sum as it was, its month's
    // included; changed rows change the day and the month alike.
    const auto read = [] {
        // February and March together, priced by month: 24.08 for March plus 2.10 + 1.98 for
        // February is 28.16.
        Result<DailySales> sales = ReadDailySales(db(), {"2024-02-01", "2024-03-31"}, true, "USD");
        // Two weeks of March read from their weeks' sums.
        Result<DailySales> weeks = ReadDailySales(db(), {"2024-03-01", "2024-03-14"}, true, "USD");
        // A failed read becomes a text that matches none of the expected figures, so it shows up
        // as an ordinary mismatch.
        return sales.ok() && weeks.ok()
            ? lineText(sales->apps.at(0)) + " / " + figuresText(sales->total) + " / "
                + figuresText(weeks->apps.at(0).figures)
            : QString("failed");
    };
    const QString before = read();
    QCOMPARE(before, QStringLiteral("tide: 21 29 | 21 3 0 0 | 15.02 / 34 29 | 28 3 5 1 | 28.16 / 18 29 | 18 3 0 0 | 12.92"));
    // The second range covers the 4th again. If a refresh added to the sums instead of replacing
    // them, that day would be counted more than once.
    QVERIFY(RefreshDailySums(db(), "2024-03-04", "2024-03-04").ok());
    QVERIFY(RefreshDailySums(db(), "2024-03-04", "2024-03-11").ok());
    QCOMPARE(read(), before);
    // A month's sum must not be left behind with no rows, or fewer than none, after days are taken
    // out and put back. The next check asks the same of the weeks.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.sales_trends_sums WHERE SPAN = 'M' "
                       "AND ROW_COUNT <= 0").value(0).value(0), QStringLiteral("0"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.sales_trends_sums WHERE SPAN = 'W' "
                       "AND ROW_COUNT <= 0").value(0).value(0), QStringLiteral("0"));

    // Two more units at 0.70 must raise each of the three amounts by 1.40: 15.02 to 16.42, 28.16
    // to 29.56 and 12.92 to 14.32. The change is made in the source rows, so it reaches the
    // reports through the refresh.
    QVERIFY(adminExec("UPDATE itunesstorerevenues.sales_trends SET UNITS = 12 WHERE REPORT_DATE = "
                      "'2024-03-04' AND SKU = 'tide' AND PRODUCT_TYPE = '1F' AND COUNTRY_CODE = 'US'"));
    QVERIFY(RefreshDailySums(db(), "2024-03-04", "2024-03-04").ok());
    QCOMPARE(read(), QStringLiteral("tide: 23 29 | 23 3 0 0 | 16.42 / 36 29 | 30 3 5 1 | 29.56 / 20 29 | 20 3 0 0 | 14.32"));
    // Puts the fixture back; the estimates and the last slot still expect ten units here.
    QVERIFY(adminExec("UPDATE itunesstorerevenues.sales_trends SET UNITS = 10 WHERE REPORT_DATE = "
                      "'2024-03-04' AND SKU = 'tide' AND PRODUCT_TYPE = '1F' AND COUNTRY_CODE = 'US'"));
    QVERIFY(RefreshDailySums(db(), "2024-03-04", "2024-03-04").ok());
    QCOMPARE(read(), before);
}

// Unlike the days report, the CSV has no line for 10 March, which had no sales. The sale and the
// return merge into 4 units, updates get a line of their own, and the unpriced francs leave the
// proceeds field empty rather than zero.
void TestDailySales::dailyCsv()
{
    Result<std::string> csv = DailyCsv(db(), {"2024-03-10", "2024-03-11"}, false, "USD");
    QVERIFY2(csv.ok(), csv.error().text.c_str());
    QCOMPARE(QString::fromStdString(*csv),
             QStringLiteral("date,app,product,kind,country,units,proceeds\n"
                            "2024-03-11,moon,moon,download,GB,7,0.00\n"
                            "2024-03-11,tide,tide,download,US,4,2.80\n"
                            "2024-03-11,tide,tide,update,DE,9,0.00\n"
                            "2024-03-11,tide,tide.pro,in-app,CH,1,\n"
                            "2024-03-11,tide,tide.pro,in-app,DE,1,1.98\n"
                            "2024-03-11,tide,tide.sub,subscription,US,1,5.00\n"));
}

// The difference is paid minus estimated, rounded at the end. For the euro at 1.1 that is 3.575 -
// 4.84 = -1.265, shown as -1.27, although the rounded columns would give -1.26. The line without a
// currency is the total in the base currency, and the francs add nothing to it.
void TestDailySales::estimatesBesidePaid_data()
{
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QString>("csv");
    // Fiscal March 2024 (3 to 30 March, four weeks) has both; fiscal February only estimates.
    // Paid: 15 × 0.70 + 2 × 5.00 dollars, 5 × 0.65 euros.
    QTest::newRow("currency table")
        << false
        << "month,currency,estimated,paid,estimated_base,paid_base,difference\n"
           "2024-03,CHF,3.00,0.00,,0.00,\n"
           "2024-03,EUR,4.40,3.25,4.84,3.58,-1.27\n"
           "2024-03,USD,18.80,20.50,18.80,20.50,1.70\n"
           "2024-03,,23.64,24.08,23.64,24.08,0.44\n";
    QTest::newRow("by month")
        << true
        << "month,currency,estimated,paid,estimated_base,paid_base,difference\n"
           "2024-03,CHF,3.00,0.00,,0.00,\n"
           "2024-03,EUR,4.40,3.25,5.28,3.90,-1.38\n"
           "2024-03,USD,18.80,20.50,18.80,20.50,1.70\n"
           "2024-03,,24.08,24.40,24.08,24.40,0.32\n";
}

void TestDailySales::estimatesBesidePaid()
{
    QFETCH(bool, byMonth);
    QFETCH(QString, csv);
    Result<EstimatesBesidePaid> estimates = ReadEstimatesBesidePaid(db(), byMonth, "USD");
    QVERIFY2(estimates.ok(), estimates.error().text.c_str());
    // February has estimates but no financial rows, so there is nothing to set beside them and the
    // month is left out.
    QCOMPARE(estimates->months.size(), std::size_t(1));
    const MonthEstimates& march = estimates->months[0];
    QCOMPARE(march.month, 202403);
    QCOMPARE(march.days.first, std::string("2024-03-03"));
    QCOMPARE(march.days.last, std::string("2024-03-30"));
    // Counts the days that have sales rows, the 4th and the 11th, not the 28 days of the fiscal
    // month.
    QCOMPARE(march.reportedDays, 2);
    QCOMPARE(QString::fromStdString(EstimatesCsv(*estimates)), csv);
}

// Reading reports must write nothing to the SQL log. Flushing before each look at the file brings
// in statements still held back, so a stray write could not hide in a buffer.
void TestDailySales::readsLeaveTheLogAlone()
{
    QCOMPARE(FlushSQLLog(), 1);
    const QByteArray before = readFile(m_dir.filePath("itunes.sql"));
    // Shows that the refresh's writes do reach this log; otherwise an unchanged file would prove
    // nothing.
    QVERIFY(before.contains("INSERT INTO itunesstorerevenues.sales_trends_sums"));
    for (const bool byMonth : {false, true}) {
        // Asks for euros and starts before the first row, so neither another base currency nor
        // months without sales may cause a write.
        QVERIFY(ReadDailySales(db(), {"2023-12-01", "2024-03-31"}, byMonth, "EUR").ok());
        QVERIFY(ReadDailyHeadline(db(), "2024-03-11", byMonth, "EUR").ok());
        QVERIFY(DailyCsv(db(), {"2024-03-01", "2024-03-31"}, byMonth, "EUR").ok());
        QVERIFY(ReadEstimatesBesidePaid(db(), byMonth, "EUR").ok());
    }
    QCOMPARE(FlushSQLLog(), 1);
    QCOMPARE(readFile(m_dir.filePath("itunes.sql")), before);
}

void TestDailySales::noSumsReadAsNoSales()
{
    // With the table gone, reads must succeed and report no sales: the days are still listed, but
    // there are no apps and the proceeds are absent rather than zero.
    QVERIFY(adminExec("DROP TABLE itunesstorerevenues.sales_trends_sums"));
    Result<DailySales> sales = ReadDailySales(db(), {"2024-03-10", "2024-03-11"}, false, "USD");
    QVERIFY(sales.ok());
    QCOMPARE(sales->days.size(), std::size_t(2));
    QVERIFY(sales->apps.empty());
    QVERIFY(!sales->total.proceeds);
    QVERIFY(ReadDailyHeadline(db(), "2024-03-11", true, "EUR").ok());
    QVERIFY(ReadEstimatesBesidePaid(db(), false, "USD")->months.empty());
    // A range that ends before it starts is an error, in contrast to an empty result.
    QVERIFY(!ReadDailySales(db(), {"2024-03-11", "2024-03-10"}, false, "USD").ok());
    // Made again by the next refresh, the rows as they are.
    QVERIFY(RefreshDailySums(db(), "2024-02-01", "2024-03-31").ok());
    QCOMPARE(figuresText(ReadDailySales(db(), {"2024-03-04", "2024-03-11"}, false, "USD")->total),
             QStringLiteral("30 29 | 25 3 4 1 | 23.64"));
}

// Runs with a core application, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestDailySales)
#include "TestDailySales.moc"
