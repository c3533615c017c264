/*
 * Calls the program's currency, revenue and totals functions against a MySQL server and compares
 * their results, printed output, logged statements and the rows then found in the tables. QtTest
 * runs init before each test; it reconnects with a new log file and notes where the log stands, so
 * that logged() returns just what the test itself caused. Rows are checked and prepared through
 * adminRows and adminExec, whose statements do not show up in that log. Tests with a _data partner
 * run once for each row that partner adds. The expected statements are compared byte for byte, so
 * a change of spacing in the program's SQL has to be made here too.
 */
#include "DbTestSupport.h"
#include "ImportRun.h"
#include "MiscFunctions.h"
#include "SQLFunctions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace testsupport;

// The revenue and currency statements: their exact texts in the SQL log and what they store.
class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void currencyStatement_data();
    void currencyStatement();
    void fillCurrencyTable();
    void updateCurrenciesOnEmptyTable();
    void ratesReadBack();
    void ratesWithoutConnection();
    void revenueStatement();
    void revenueStatementLimit();
    void statementBuilder();
    void pricingAndTotals();
    void totalsOfEmptyTable();
    void totalsCutAtWholeLines_data();
    void totalsCutAtWholeLines();
    void textsCutToColumnWidth_data();
    void textsCutToColumnWidth();
    void unpricedRowsCounted();

private:
    // The statements logged since init, without their CR LF.
    QList<QByteArray> logged();
    // The same path is used for every test; init truncates the file when it opens it again.
    QString logPath() const { return m_dir.filePath(QStringLiteral("itunes.sql")); }
    QTemporaryDir m_dir;
    // Owned here, though reconnect is handed the same pointer. It stays null until the first init,
    // which is why both places that close it test for null.
    FILE* m_log = nullptr;
    // Byte offset in the log just after connecting. Whatever reconnect itself logs lies before it
    // and is left out by logged().
    qint64 m_logStart = 0;
};

namespace {

// The statement has no WHERE, so rows priced earlier are priced again. A currency with no row in
// the currencies table makes the subquery yield NULL, which overwrites the old value. The subquery
// may return one row at most: two rows for the same code would make the server refuse the update.
constexpr const char* kPricing =
    "UPDATE itunesstorerevenues.revenues r set VALUE_IN_USD_WHEN_INSERTED = ( SELECT VALUE_IN_USD "
    "FROM itunesstorerevenues.currencies c where c.currency = r.PARTNER_SHARE_CURRENCY);";
// count(*) includes unpriced rows while SUM skips them, and a vendor with unpriced rows alone gets
// a NULL sum. There is no ORDER BY, so the order of the lines is whatever the server gives.
constexpr const char* kTotalsQuery =
    "SELECT VENDOR_IDENTIFIER, count(*) , SUM(quantity*partner_share*VALUE_IN_USD_WHEN_INSERTED) "
    "FROM itunesstorerevenues.revenues group by VENDOR_IDENTIFIER;";
// 26 characters with the line feed; the row sizes in totalsCutAtWholeLines_data count on that
// length.
constexpr const char* kHeaderLine = "IDENTIFIER\tPIECES\tTOT ($)\n";

// The runs of spaces belong to the expected text. Both arguments go in unchanged, so the caller
// passes the rate already rounded to six decimals.
QByteArray insertCurrency(const char* code, const char* rate)
{
    return QByteArray("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES (    '")
        + code + "',      " + rate + " )";
}

// The code is not escaped here: for A'B the caller has to pass the form with the backslash. The
// two spaces before WHERE and the one at the end are part of the comparison.
QByteArray updateCurrency(const char* code, const char* rate)
{
    return QByteArray("UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = ") + rate
        + "  WHERE CURRENCY = '" + code + "' ";
}

// The buffer is filled with 'x' first, so getTotalfromDB has to write its own terminating zero; in
// a zeroed buffer a forgotten one would go unnoticed. The returned array is a copy, so the next
// call may reuse the static buffer.
QByteArray totals()
{
    static char buffer[kTotalsBuffer];
    std::memset(buffer, 'x', sizeof buffer);
    getTotalfromDB(buffer);
    return QByteArray(buffer);
}

} // namespace

// The connection is closed before the log it was given, so nothing can still write to a closed
// FILE. A failed check here makes QtTest skip the test function that would follow.
void TestStatements::init()
{
    QVERIFY(m_dir.isValid());
    CloseConnection();
    if (m_log != nullptr)
        std::fclose(m_log);
    // Binary mode keeps the CR LF pairs as the program wrote them and makes file positions plain
    // byte counts.
    m_log = std::fopen(QFile::encodeName(logPath()).constData(), "wb");
    QVERIFY(m_log != nullptr);
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), m_log), 1);
    // Flushed and measured only after reconnect, so that the offset covers everything written
    // while connecting.
    std::fflush(m_log);
    m_logStart = std::ftell(m_log);
}

// Runs once after the last test. The order is that of init: first the connection, then the file.
void TestStatements::cleanupTestCase()
{
    CloseConnection();
    if (m_log != nullptr)
        std::fclose(m_log);
}

QList<QByteArray> TestStatements::logged()
{
    // The program's log must be flushed first, because the file is read back by name and not
    // through m_log.
    FlushSQLLog();
    const QByteArray log = readFile(logPath()).mid(m_logStart);
    // Splitting an empty array would give a list with one empty entry, which would look like one
    // logged statement.
    if (log.isEmpty())
        return {};
    // A broken line end is returned as an entry of its own, so the caller's comparison fails and
    // shows the log text.
    if (!log.endsWith("\r\n"))
        return {"log does not end in CR LF: " + log};
    // The final CR LF is cut off first, or split would add an empty last entry. The other lines
    // lose their LF to the split and their CR in the loop. A raw line feed inside a statement
    // would split it in two.
    QList<QByteArray> statements = log.chopped(2).split('\n');
    for (QByteArray& statement : statements) {
        if (statement.endsWith('\r'))
            statement.chop(1);
    }
    return statements;
}

// Rates are written with six decimals whatever their size: 1.31334449 becomes 1.313344, and
// 0.00000049 becomes 0.000000 rather than an exponent form.
void TestStatements::currencyStatement_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QByteArray>("statement");
    QTest::newRow("insert JPY") << false << QByteArray("JPY") << 0.01082
                                << insertCurrency("JPY", "0.010820");
    QTest::newRow("insert tiny rate") << false << QByteArray("CAD") << 0.00000049
                                      << insertCurrency("CAD", "0.000000");
    QTest::newRow("insert USD") << false << QByteArray("USD") << 1.0 << insertCurrency("USD", "1.000000");
    QTest::newRow("insert rounds") << false << QByteArray("EUR") << 1.31334449
                                   << insertCurrency("EUR", "1.313344");
    QTest::newRow("update EUR") << true << QByteArray("EUR") << 1.3133 << updateCurrency("EUR", "1.313300");
    QTest::newRow("update tiny rate") << true << QByteArray("GBP") << 0.00000049
                                      << updateCurrency("GBP", "0.000000");
    QTest::newRow("update large") << true << QByteArray("AUD") << 123456.5 << updateCurrency("AUD", "123456.500000");
    // The code goes through the client library's escaping like every text.
    QTest::newRow("escaped code") << true << QByteArray("A'B") << 1.0 << updateCurrency("A\\'B", "1.000000");
}

// The updates also have to return 1, although init leaves the currencies table without rows:
// matching no row counts as success.
void TestStatements::currencyStatement()
{
    QFETCH(bool, update);
    QFETCH(QByteArray, code);
    QFETCH(double, rate);
    StdoutCapture out;
    const int result = update ? UpdateCurrency(code.constData(), rate)
                              : InsertCurrency(code.constData(), rate);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(result, 1);
    // value(0) gives an empty array when nothing was logged, so the test fails with a comparison
    // instead of an out-of-range access.
    QTEST(logged().value(0), "statement");
    QCOMPARE(logged().size(), 1);
}

// Ordering by ID shows the rows in the order they were inserted, which has to be that of the
// logged statements. The rates come back with ten decimals although six were sent.
void TestStatements::fillCurrencyTable()
{
    StdoutCapture out;
    QCOMPARE(FillCurrencyTable(), 1);
    QCOMPARE(out.take(), QByteArray());
    const QList<QByteArray> expected{
        insertCurrency("AUD", "0.662200"), insertCurrency("CAD", "0.799300"),
        insertCurrency("EUR", "1.313300"), insertCurrency("JPY", "0.010820"),
        insertCurrency("GBP", "1.022000"), insertCurrency("USD", "1.000000")};
    QCOMPARE(logged(), expected);
    const QList<QStringList> rows{{"AUD", "0.6622000000"}, {"CAD", "0.7993000000"},
                                  {"EUR", "1.3133000000"}, {"JPY", "0.0108200000"},
                                  {"GBP", "1.0220000000"}, {"USD", "1.0000000000"}};
    QCOMPARE(adminRows("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies ORDER BY ID"),
             rows);

    double aud = 0, cad = 0, eur = 0, jpy = 0, gbp = 0;
    getCurrenciesfromDB(&aud, &cad, &eur, &jpy, &gbp);
    // Exactly as written: the column is decimal.
    QCOMPARE(aud, kDefaultAUD);
    QCOMPARE(cad, kDefaultCAD);
    QCOMPARE(eur, kDefaultEUR);
    QCOMPARE(jpy, kDefaultJPY);
    QCOMPARE(gbp, kDefaultGBP);
    QCOMPARE(logged().last(), QByteArray("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies"));

    // A rejected insert fails the whole fill, yet all six are attempted.
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.currencies"));
    // The constraint makes the server refuse one of the six inserts, so there is one error message
    // and the other five codes are stored. It is not dropped here: later tests that insert JPY
    // depend on init giving them a table without it.
    QVERIFY(adminExec("ALTER TABLE itunesstorerevenues.currencies ADD CONSTRAINT no_jpy CHECK (CURRENCY <> 'JPY')"));
    StdoutCapture again;
    QCOMPARE(FillCurrencyTable(), 0);
    QCOMPARE(again.take().count("Can't execute"), 1);
    QCOMPARE(adminRows("SELECT CURRENCY FROM itunesstorerevenues.currencies ORDER BY ID"),
             (QList<QStringList>{{"AUD"}, {"CAD"}, {"EUR"}, {"GBP"}, {"USD"}}));
}

// UpdateCurrencies takes its rates in the order AUD, CAD, EUR, JPY, GBP and sends a sixth
// statement that sets USD to 1. It only updates: on an empty table the statements succeed and no
// row appears.
void TestStatements::updateCurrenciesOnEmptyTable()
{
    StdoutCapture out;
    UpdateCurrencies(0.5, 0.75, 1.25, 0.01, 1.5);
    QCOMPARE(out.take(), QByteArray());
    const QList<QByteArray> expected{
        updateCurrency("AUD", "0.500000"), updateCurrency("CAD", "0.750000"),
        updateCurrency("EUR", "1.250000"), updateCurrency("JPY", "0.010000"),
        updateCurrency("GBP", "1.500000"), updateCurrency("USD", "1.000000")};
    QCOMPARE(logged(), expected);
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies"), QList<QStringList>{{"0"}});

    // Starting from 9 shows that getCurrenciesfromDB sets each output to 0 itself when there is no
    // row for it.
    double rates[5] = {9, 9, 9, 9, 9};
    getCurrenciesfromDB(&rates[0], &rates[1], &rates[2], &rates[3], &rates[4]);
    for (double rate : rates)
        QCOMPARE(rate, 0.0);

    // With rows present every row of a code changes, USD stays at 1.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES "
                      "('EUR', 1), ('EUR', 2), ('USD', 7)"));
    StdoutCapture again;
    UpdateCurrencies(0.5, 0.75, 1.25, 0.01, 1.5);
    QCOMPARE(again.take(), QByteArray());
    QCOMPARE(adminRows("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies ORDER BY ID"),
             (QList<QStringList>{{"EUR", "1.2500000000"}, {"EUR", "1.2500000000"}, {"USD", "1.0000000000"}}));
}

// The rows are matched by exact code. 'GB' does not count as GBP, and the rows with a NULL code or
// with USD belong to none of the five outputs.
void TestStatements::ratesReadBack()
{
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES "
                      "('aud', 5), ('AUD', 0.5), ('CAD', NULL), (NULL, 3), ('EUR', 1.5), "
                      "('EUR', 1.25), ('USD', 2), ('GB', 4), ('JPY', 0.0125)"));
    double aud = 9, cad = 9, eur = 9, jpy = 9, gbp = 9;
    getCurrenciesfromDB(&aud, &cad, &eur, &jpy, &gbp);
    QCOMPARE(aud, 0.5);   // the small-letter code is not matched
    QCOMPARE(cad, 0.0);   // a NULL rate is passed over
    QCOMPARE(eur, 1.25);  // a later row of the same code wins
    QCOMPARE(jpy, 0.0125);
    QCOMPARE(gbp, 0.0);   // no GBP row
}

// Without a connection both readers still have to set their outputs: the rates become 0 and the
// text becomes empty. That differs from an empty table, where the totals text still has its header
// line. Each call prints one error.
void TestStatements::ratesWithoutConnection()
{
    CloseConnection();
    double rates[5] = {9, 9, 9, 9, 9};
    char buffer[kTotalsBuffer] = "junk";
    StdoutCapture out;
    getCurrenciesfromDB(&rates[0], &rates[1], &rates[2], &rates[3], &rates[4]);
    getTotalfromDB(buffer);
    QCOMPARE(out.take().count("Can't execute"), 2);
    for (double rate : rates)
        QCOMPARE(rate, 0.0);
    QCOMPARE(QByteArray(buffer), QByteArray());
}

// The quotes and the backslash are doubled up by escaping in the log, while the stored texts read
// back as they were passed. The share 0.7 is sent with six decimals.
void TestStatements::revenueStatement()
{
    StdoutCapture out;
    QCOMPARE(InsertRevenue("2009-01-02", "2009-01-31", 1001, -1, 0.7, "USD", 301234567,
                           "O'Neil\\Land", "x'_US.txt"),
             1);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(logged(), QList<QByteArray>{
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
        "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, "
        "REPORT_NAME, DATE_OF_INSERT) VALUES ('2009-01-02', '2009-01-31', 1001, -1, 0.700000, "
        "'USD', 301234567, 'O\\'Neil\\\\Land', 'x\\'_US.txt', NOW())"});
    // The comparison with CURDATE() gives 1 because the column keeps only the date part of NOW().
    QCOMPARE(adminRows("SELECT QUANTITY, COUNTRY_OF_SHARE, REPORT_NAME, DATE_OF_INSERT = CURDATE() "
                       "FROM itunesstorerevenues.revenues"),
             (QList<QStringList>{{"-1", "O'Neil\\Land", "x'_US.txt", "1"}}));
}

void TestStatements::revenueStatementLimit()
{
    // The statement with an empty start date; the date then fills it to the limit. (Texts with a
    // column width are cut to it first, so only a date can make a statement this long.)
    const QByteArray base =
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
        "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, "
        "REPORT_NAME, DATE_OF_INSERT) VALUES ('', '2009-01-31', 1, 1, 1.000000, 'USD', "
        "1, 'US', 'r', NOW())";
    // The base already holds the two quotes around the empty date, so each 'n' adds exactly one
    // character: this date brings the statement to 2047, the next one to 2048.
    const QByteArray fits(2047 - base.size(), 'n');
    const QByteArray tooLong(2048 - base.size(), 'n');

    // 2047 characters are sent (the server refuses such a date).
    StdoutCapture out;
    // Both lengths return 0, so the result alone cannot tell them apart. Printed output with the
    // statement in it shows that this one did reach the server.
    QCOMPARE(InsertRevenue(fits.constData(), "2009-01-31", 1, 1, 1.0, "USD", 1, "US", "r"), 0);
    const QByteArray printed = out.take();
    QVERIFY(printed.contains("Can't execute\nINSERT INTO itunesstorerevenues.revenues"));
    QVERIFY(printed.contains("VALUES ('" + fits + "', '2009-01-31'"));

    // One more is not sent: nothing printed, nothing logged.
    StdoutCapture quiet;
    QCOMPARE(InsertRevenue(tooLong.constData(), "2009-01-31", 1, 1, 1.0, "USD", 1, "US", "r"), 0);
    QCOMPARE(quiet.take(), QByteArray());
    QCOMPARE(QByteArray(LastErrorText()), QByteArray("the row's statement would be longer than 2047 characters"));
    // Escaping counts: 1100 quotes become 2200 characters.
    const QByteArray quotes(1100, '\'');
    StdoutCapture quoted;
    QCOMPARE(InsertRevenue(quotes.constData(), "2009-01-31", 1, 1, 1.0, "USD", 1, "US", "r"), 0);
    QCOMPARE(quoted.take(), QByteArray());
    // The statement the server refused is missing from the log too, not just the two that were
    // never sent.
    QCOMPARE(logged(), QList<QByteArray>{});
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"0"}});
}

void TestStatements::statementBuilder()
{
    // Outside text is escaped between quotes, numbers in their fixed forms; the server reads
    // the text back as it was.
    const std::string text = "it's a \\ \"test\"\n";
    Statement select;
    // 18446744073709551615 is the largest unsigned 64-bit value; passed through a signed type it
    // would come out as -1.
    select.sql("SELECT ").quoted(text).sql(", ").number(-5).sql(", ")
        .unsignedNumber(18446744073709551615ull).sql(", ").fixed(1.5, 6);
    QVERIFY(select.fits());
    QCOMPARE(QByteArray(select.text()),
             QByteArray("SELECT 'it\\'s a \\\\ \\\"test\\\"\\n', -5, 18446744073709551615, 1.500000"));
    signed char success = 0;
    MYSQL_RES* result = DoQuery(select.text(), &success);
    QVERIFY(result != nullptr);
    // row points into the result, so its text has to be compared before mysql_free_result. The
    // caller of DoQuery frees the result.
    MYSQL_ROW row = mysql_fetch_row(result);
    QCOMPARE(QByteArray(row[0]), QByteArray::fromStdString(text));
    mysql_free_result(result);

    // 2047 characters fit; one more does not, and such a statement is never sent.
    Statement full;
    // quoted("") still adds its two quotes: 2046 + 2 = 2048 is one too many, while 2045 + 2 = 2047
    // below just fits.
    full.sql(std::string(2046, ' ')).quoted("");
    QVERIFY(!full.fits());
    Statement limit;
    limit.sql(std::string(2045, ' ')).quoted("");
    QVERIFY(limit.fits());
    QCOMPARE(limit.length(), std::size_t(2047));
    Statement over;
    // The 2047 spaces alone would fit, and the semicolon is what goes over. The number appended
    // afterwards must not make the statement count as fitting again.
    over.sql(std::string(2047, ' ')).sql(";").number(1);
    QVERIFY(!over.fits());
    StdoutCapture quiet;
    QCOMPARE(over.run(), 0);
    QCOMPARE(quiet.take(), QByteArray());
}

// Follows rows from insertion through pricing to the totals text, then repeats it with other
// rates. UpdateExchangeRates has to run after the inserts, since a new row has no value in USD
// until then.
void TestStatements::pricingAndTotals()
{
    StdoutCapture out;
    QCOMPARE(FillCurrencyTable(), 1);
    // Vendor 1: a priced row and one in a currency without a rate; vendor 2: unpriced only.
    QCOMPARE(InsertRevenue("2009-01-01", "2009-01-31", 1, 2, 0.5, "EUR", 11, "DE", "a_EU.txt"), 1);
    QCOMPARE(InsertRevenue("2009-01-01", "2009-01-31", 1, 3, 1.0, "XYZ", 11, "ZZ", "a_EU.txt"), 1);
    QCOMPARE(InsertRevenue("2009-01-01", "2009-01-31", 2, 4, 1.0, "XYZ", 12, "ZZ", "a_EU.txt"), 1);
    QCOMPARE(InsertRevenue("2009-01-01", "2009-01-31", 3, -1, 0.25, "USD", 13, "US", "a_US.txt"), 1);
    QCOMPARE(UpdateExchangeRates(), 1);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(logged().last(), QByteArray(kPricing));
    QCOMPARE(qstrlen(kPricing), 176u);
    QCOMPARE(adminRows("SELECT VALUE_IN_USD_WHEN_INSERTED FROM itunesstorerevenues.revenues ORDER BY ID"),
             (QList<QStringList>{{"1.3133000000"}, {"(null)"}, {"(null)"}, {"1.0000000000"}}));

    // Decimal columns: the server's product is exact (a FLOAT rate gave 1.3133000135421753).
    QCOMPARE(totals(), QByteArray(kHeaderLine)
                 + "1\t2\t1.31330000000000\n2\t1\t(null)\n3\t1\t-0.25000000000000\n");
    QCOMPARE(logged().last(), QByteArray(kTotalsQuery));

    // A second run prices every row at the rates then current.
    StdoutCapture again;
    UpdateCurrencies(1.0, 1.0, 2.0, 1.0, 1.0);
    QCOMPARE(InsertRevenue("2009-02-01", "2009-02-28", 2, 1, 1.0, "EUR", 12, "FR", "b_EU.txt"), 1);
    QCOMPARE(UpdateExchangeRates(), 1);
    QCOMPARE(again.take(), QByteArray());
    // With EUR at 2, vendor 1 gives 2 * 0.5 * 2 = 2, so its old row was repriced. Vendor 2 now has
    // one priced row, 1 * 1 * 2 = 2, and its NULL row no longer hides the sum.
    QCOMPARE(totals(), QByteArray(kHeaderLine)
                 + "1\t2\t2.00000000000000\n2\t2\t2.00000000000000\n3\t1\t-0.25000000000000\n");
}

// No rows still give the header line, and no error.
void TestStatements::totalsOfEmptyTable()
{
    QCOMPARE(totals(), QByteArray(kHeaderLine));
}

void TestStatements::totalsCutAtWholeLines_data()
{
    QTest::addColumn<int>("vendors");
    QTest::addColumn<int>("extraRows");
    // Rows without a share: lines "NNNNNNN\t1\t(null)\n" take 17 characters; a vendor with ten
    // rows takes 18. The first three vendors get the extra rows each.
    // 26 + 3 * 18 + 959 * 17 = 16383: the text is full to its last character.
    QTest::newRow("exactly full") << 962 << 9;
    // Vendors with 100 rows take 19: the last lines in the server's order no longer fit.
    QTest::newRow("one over") << 962 << 99;
    // 2000 lines would need more than twice the room. 26 + 962 * 17 = 16380 leaves 3 characters,
    // too few for another line.
    QTest::newRow("many over") << 2000 << 0;
}

void TestStatements::totalsCutAtWholeLines()
{
    QFETCH(int, vendors);
    QFETCH(int, extraRows);
    QByteArray rows;
    // Numbering from 1000000 keeps every vendor at seven digits, as the line lengths require. The
    // NULL share makes each sum NULL, shown as "(null)".
    for (int i = 0; i < vendors; ++i)
        rows += (i ? ",(" : "(") + QByteArray::number(1000000 + i) + ", 1, NULL)";
    // i % 3 deals the extra rows out in turn to the first three vendors, so 9 extra rows give each
    // of them 10 with its first one.
    for (int i = 0; i < extraRows * 3; ++i)
        rows += ",(" + QByteArray::number(1000000 + i % 3) + ", 1, NULL)";
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (VENDOR_IDENTIFIER, QUANTITY, "
                      "PARTNER_SHARE) VALUES " + rows));

    // The lines the server gives, appended whole while they fit in 16383 characters.
    QByteArray expected = kHeaderLine;
    // The same query supplies the expected lines, so they come in the server's own order. The loop
    // stops at the first line that does not fit; a shorter one after it is not taken.
    for (const QStringList& row : adminRows(kTotalsQuery)) {
        const QByteArray line = row.join('\t').toLatin1() + '\n';
        if (expected.size() + line.size() > 16383)
            break;
        expected += line;
    }
    const QByteArray text = totals();
    QCOMPARE(text, expected);
    QVERIFY(text.size() <= 16383);
    // These checks do not depend on the computed text: the full case has to reach the limit with
    // every vendor present, and the other cases have to lose at least one line.
    if (QByteArray(QTest::currentDataTag()) == "exactly full") {
        QCOMPARE(text.size(), 16383);
        QCOMPARE(text.count('\n'), 1 + vendors);
    } else {
        QVERIFY(text.count('\n') < 1 + vendors);
    }
}

// The currency is cut to 3 characters, the country and the report name to 30 each.
void TestStatements::textsCutToColumnWidth_data()
{
    QTest::addColumn<QByteArray>("currency");
    QTest::addColumn<QByteArray>("country");
    QTest::addColumn<QByteArray>("reportName");
    QTest::addColumn<QStringList>("stored");

    const QByteArray a29(29, 'a');
    const QByteArray a30(30, 'a');
    QTest::newRow("at the widths") << QByteArray("USD") << a30 << a30
                                   << QStringList{"USD", a30, a30};
    QTest::newRow("one past") << QByteArray("EURO") << a30 + "b" << a30 + "b"
                              << QStringList{"EUR", a30, a30};
    // Widths count characters: a two-byte character at the edge is kept whole or not at all.
    QTest::newRow("multi-byte at the edge")
        << QByteArray("\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac") << a29 + "\xc3\xa9x"
        << a29 + "\xc3\xa9\xc3\xa9"
        << QStringList{QString::fromUtf8("\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"),
                       QString::fromUtf8(a29 + "\xc3\xa9"), QString::fromUtf8(a29 + "\xc3\xa9")};
    QByteArray umlauts;
    for (int i = 0; i < 31; ++i)
        umlauts += "\xc3\xb6";
    // 60 bytes are 30 two-byte characters: the country is one character too long and the report
    // name just fits. The empty currency is stored as an empty text, not as NULL.
    QTest::newRow("all multi-byte") << QByteArray("") << umlauts << umlauts.left(60)
                                    << QStringList{"", QString::fromUtf8(umlauts.left(60)),
                                                   QString::fromUtf8(umlauts.left(60))};
}

// A strict server refuses texts that are too long for their column, so a result of 1 shows that
// they were cut before being sent.
void TestStatements::textsCutToColumnWidth()
{
    QFETCH(QByteArray, currency);
    QFETCH(QByteArray, country);
    QFETCH(QByteArray, reportName);
    StdoutCapture quiet;
    QCOMPARE(InsertRevenue("2009-01-01", "2009-01-31", 1001, 1, 0.7, currency.constData(), 301234561,
                           country.constData(), reportName.constData()),
             1);
    QCOMPARE(quiet.take(), QByteArray()); // accepted by the strict server
    QTEST(adminRows("SELECT PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, REPORT_NAME FROM "
                    "itunesstorerevenues.revenues").value(0),
          "stored");
    // The log holds the statement as sent, with the cut texts.
    QFETCH(QStringList, stored);
    QVERIFY(logged().constLast().contains("'" + stored.at(1).toUtf8() + "', '" + stored.at(2).toUtf8() + "'"));
}

// Of the six rows, the USD and EUR ones find a rate. The three CHF rows and the one SEK row do
// not, and they are grouped by currency in the message.
void TestStatements::unpricedRowsCounted()
{
    StdoutCapture quiet;
    QCOMPARE(FillCurrencyTable(), 1);
    const char* const currencies[] = {"CHF", "USD", "SEK", "CHF", "CHF", "EUR"};
    for (const char* currency : currencies)
        QCOMPARE(InsertRevenue("2009-01-01", "2009-01-31", 1001, 1, 0.7, currency, 301234561, "CH", "r"), 1);
    QCOMPARE(UpdateExchangeRates(), 1);

    std::vector<UnpricedRows> unpriced;
    QCOMPARE(getUnpricedFromDB(&unpriced), 1);
    QCOMPARE(unpriced.size(), std::size_t(2));
    QCOMPARE(UnpricedText(unpriced), std::string("Not in the totals: 3 rows in CHF, 1 in SEK (no exchange rate)"));

    // Every currency priced: nothing to say.
    QCOMPARE(InsertCurrency("CHF", 1.1), 1);
    QCOMPARE(InsertCurrency("SEK", 0.1), 1);
    QCOMPARE(UpdateExchangeRates(), 1);
    // The vector still holds the two entries of the first call. The empty text that follows shows
    // that getUnpricedFromDB replaces the contents instead of adding to them.
    QCOMPARE(getUnpricedFromDB(&unpriced), 1);
    QCOMPARE(UnpricedText(unpriced), std::string());
}

// Needs no GUI: the main function made here uses a QCoreApplication. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStatements)
#include "TestStatements.moc"
