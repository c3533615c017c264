/*
 * Imports Sales and Trends files into a live server and compares what is stored, counted and
 * reported with expected rows. The small tests call the period and line readers directly; the
 * others go through ImportRun, mostly by way of importOne, and then query sales_trends, products
 * and revenues. Files come from the fixture folder or are written into a temporary folder that the
 * tests share. Before each test, and before each row of a data-driven one, init reconnects with
 * fresh tables, drops sales_trends and clears the stop request, which is state of the whole
 * process.
 */
#include "DbTestSupport.h"
#include "ImportRun.h"
#include "ImportStop.h"
#include "MiscFunctions.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "SalesReport.h"
#include "SalesTrends.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace testsupport;

// The store's Sales and Trends reports: read by column name into sales_trends, each report
// replacing its own rows, never into the revenues; against the test server.
class TestSalesReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void periods_data();
    void periods();
    void lineRefusals_data();
    void lineRefusals();
    void readByName_data();
    void readByName();
    void reimportReplaces_data();
    void reimportReplaces();
    void badLinesRefusedAndNamed();
    void rowTheServerRefusesSaidAlone();
    void parentsInProducts();
    void otherReportsStillRefused_data();
    void otherReportsStillRefused();
    void stopLeavesTheEarlierRows();
    void importedDays();

private:
    // One folder serves the whole run, so a file written by one test or data row is still there
    // for the next.
    QTemporaryDir m_dir;
};


namespace {

QString fixture(const QString& name)
{
    // CORVANE_TEST_DATA has to be a string literal, since it is joined to the text after it when
    // compiled.
    return QStringLiteral(CORVANE_TEST_DATA "/sales/") + name;
}

// The order here fixes the position of each cell in the lines built below, while salesLine and its
// callers go by name only.
const QStringList kHeader{"Provider", "Provider Country", "SKU", "Developer", "Title", "Version",
                          "Product Type Identifier", "Units", "Developer Proceeds", "Begin Date", "End Date",
                          "Customer Currency", "Country Code", "Currency of Proceeds", "Apple Identifier",
                          "Customer Price", "Promo Code", "Parent Identifier", "Subscription", "Period",
                          "Category", "CMB", "Device", "Supported Platforms", "Proceeds Reason",
                          "Preserved Pricing", "Client", "Order Type"};

// A line of the Sales and Trends layout: one app's download in the US on 01/15/2024, with the
// cells named in changes replaced.
QByteArray salesLine(const QMap<QString, QString>& changes = {})
{
    QMap<QString, QString> cells{{"Provider", "APPLE"},
                                 {"SKU", "com.example.tides"},
                                 {"Title", "Tides"},
                                 {"Product Type Identifier", "1F"},
                                 {"Units", "2"},
                                 {"Developer Proceeds", "0.70"},
                                 {"Begin Date", "01/15/2024"},
                                 {"End Date", "01/15/2024"},
                                 {"Customer Currency", "USD"},
                                 {"Country Code", "US"},
                                 {"Currency of Proceeds", "USD"},
                                 {"Apple Identifier", "1498765432"},
                                 {"Customer Price", "0.99"}};
    // A name missing from kHeader is accepted here but never written out, so a misspelt column in
    // a test leaves the line unchanged.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        cells[it.key()] = it.value();
    QStringList line;
    // Walks the header rather than the map, so each line has as many cells as the header and a
    // column without a value becomes an empty cell, not a missing one.
    for (const QString& name : kHeader)
        line << cells.value(name);
    return line.join(QLatin1Char('\t')).toUtf8() + "\n";
}

QByteArray header()
{
    return kHeader.join(QLatin1Char('\t')).toUtf8() + "\n";
}

// Returns what reconnect returns, 1 on success, and keeps the connect message out of the test
// output.
int connectFresh()
{
    StdoutCapture quiet;
    return reconnect(freshPrefs(), nullptr);
}

// Gives each file a run of its own, so no count or error carries over from an earlier import. The
// outcome is taken before finish, which closes the run. Tests that need the run itself, or the
// printed text, build their own ImportRun instead.
ImportOutcome importOne(const QString& path, bool transactionPerReport = false)
{
    StdoutCapture quiet;
    ImportControl control;
    control.transactionPerReport = transactionPerReport;
    ImportRun run(control);
    const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
    run.finish();
    return outcome;
}

QList<QStringList> salesRows()
{
    // The expected lists below follow this column order, and ORDER BY ID gives the rows in the
    // order they were inserted. adminRows shows NULL as "(null)", so an empty string in those
    // lists means a stored empty text.
    return adminRows("SELECT REPORT_NAME, FREQUENCY, REPORT_DATE, BEGIN_DATE, END_DATE, SKU, TITLE, PRODUCT_TYPE, "
                     "UNITS, DEVELOPER_PROCEEDS, PROCEEDS_CURRENCY, CUSTOMER_PRICE, CUSTOMER_CURRENCY, "
                     "COUNTRY_CODE, APPLE_IDENTIFIER, PARENT_IDENTIFIER, PROMO_CODE, DEVICE, ORDER_TYPE "
                     "FROM itunesstorerevenues.sales_trends ORDER BY ID");
}

QString count(const char* table)
{
    // If the query fails, value(0) falls back to an empty string, which matches no expected count,
    // not even "0".
    return adminRows(QByteArray("SELECT COUNT(*) FROM itunesstorerevenues.") + table).value(0).value(0);
}

// Serves both as the fixture's file name and as the REPORT_NAME its rows are stored under.
const QString kDaily = QStringLiteral("S_D_80012345_20240115.txt");

// The daily fixture as stored: apps, an update (7F), a return, an in-app purchase under its app,
// dollars and euros.
const QList<QStringList> kDailyRows{
    {kDaily, "D", "2024-01-15", "2024-01-15", "2024-01-15", "com.example.tides", "Tides", "1F", "12", "0.7000",
     "USD", "0.9900", "USD", "US", "1498765432", "", "", "iPhone", ""},
    {kDaily, "D", "2024-01-15", "2024-01-15", "2024-01-15", "com.example.tides", "Tides", "1F", "5", "0.5900",
     "EUR", "0.9900", "EUR", "DE", "1498765432", "", "", "iPad", ""},
    {kDaily, "D", "2024-01-15", "2024-01-15", "2024-01-15", "com.example.tides", "Tides", "7F", "30", "0.0000",
     "USD", "0.0000", "USD", "US", "1498765432", "", "", "iPhone", ""},
    {kDaily, "D", "2024-01-15", "2024-01-15", "2024-01-15", "com.example.tides.pro", "Tides Pro", "1F", "4",
     "6.9900", "USD", "9.9900", "USD", "US", "6443456789", "", "", "iPhone", ""},
    {kDaily, "D", "2024-01-15", "2024-01-15", "2024-01-15", "com.example.tides.pro", "Tides Pro", "1F", "-1",
     "6.9900", "USD", "-9.9900", "USD", "US", "6443456789", "", "", "iPhone", ""},
    {kDaily, "D", "2024-01-15", "2024-01-15", "2024-01-15", "com.example.tides.moon", "Moon Phases", "IA1", "3",
     "1.3900", "EUR", "1.9900", "EUR", "FR", "6443456790", "com.example.tides", "SPRING", "iPhone", ""},
};

} // namespace

void TestSalesReports::init()
{
    QVERIFY(m_dir.isValid());
    // A test that fails between asking for a stop and clearing it would otherwise stop the imports
    // of the tests after it.
    ClearStopRequest();
    QCOMPARE(connectFresh(), 1);
    // The fresh connect recreates the revenues, the import records and the products but not this
    // table, so it has to be dropped by hand.
    adminExec("DROP TABLE IF EXISTS itunesstorerevenues.sales_trends");
}

void TestSalesReports::cleanupTestCase()
{
    CloseConnection();
    dropDatabase();
}

void TestSalesReports::periods_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("period"); // frequency and report date; empty for none
    QTest::newRow("daily by name") << "S_D_80012345_20240115.txt" << "" << "" << "D 2024-01-15";
    // The folder has underscores of its own and the name is in lower case, so only the last part
    // of the path may count, and case must not matter.
    QTest::newRow("weekly by name, gzipped, in a folder") << "/tmp/x_y/s_w_80012345_20240121.txt.gz" << ""
                                                          << "" << "W 2024-01-21";
    // A month or a year has no day in its name and is filed under its first day: 202401 gives
    // 2024-01-01.
    QTest::newRow("monthly by name") << "S_M_80012345_202401.txt" << "" << "" << "M 2024-01-01";
    QTest::newRow("yearly by name") << "S_Y_80012345_2024.txt" << "" << "" << "Y 2024-01-01";
    // The name has the right shape, but February 30 does not exist, so no period comes back rather
    // than a shifted date.
    QTest::newRow("no day by name") << "S_D_80012345_20240230.txt" << "" << "" << "";
    // Read by its name alone, such a copy has no period. Importing one still replaces the right
    // day, as reimportReplaces checks.
    QTest::newRow("a browser's copy") << "S_D_80012345_20240115 (1).txt" << "" << "" << "";
    QTest::newRow("one day") << "" << "2024-01-15" << "2024-01-15" << "D 2024-01-15";
    // Both ends count: the 15th to the 21st is seven days. A week is filed under its last day,
    // while a month and a year go under their first.
    QTest::newRow("seven days") << "" << "2024-01-15" << "2024-01-21" << "W 2024-01-21";
    // February ends on the 29th in 2024, so the month has to be recognised by the calendar and not
    // by a fixed number of days.
    QTest::newRow("a leap February") << "" << "2024-02-01" << "2024-02-29" << "M 2024-02-01";
    QTest::newRow("a year") << "" << "2024-01-01" << "2024-12-31" << "Y 2024-01-01";
    // A span that is no day, week, month or year gets no period instead of the nearest one.
    QTest::newRow("three days") << "" << "2024-01-15" << "2024-01-17" << "";
}

void TestSalesReports::periods()
{
    QFETCH(QString, name);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, period);
    // An empty name selects the rows' dates as the source; otherwise only the name is read.
    const std::optional<SalesPeriod> found = name.isEmpty()
        ? SalesPeriodOfDays(begin.toStdString(), end.toStdString())
        : SalesPeriodOfName(name.toStdString());
    // Frequency and date are joined with a blank, as in "W 2024-01-21", and no period gives an
    // empty string.
    QCOMPARE(found ? QString(QChar(char(found->frequency))) + " " + QString::fromStdString(found->reportDate)
                   : QString(),
             period);
}

void TestSalesReports::lineRefusals_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason"); // empty: read
    // Each refused line below differs from this one in a single cell, so the reason can come only
    // from that cell.
    QTest::newRow("read") << salesLine() << "";
    QTest::newRow("blanks around the cells") << salesLine({{"Units", " 2 "}, {"SKU", " com.example.tides "}}) << "";
    QTest::newRow("no SKU") << salesLine({{"SKU", ""}}) << "no SKU";
    QTest::newRow("units with a fraction") << salesLine({{"Units", "1.5"}}) << "units not a whole number: 1.5";
    // The offending cell is quoted after the colon, so for an empty cell the reason ends in a
    // blank.
    QTest::newRow("no units") << salesLine({{"Units", ""}}) << "units not a whole number: ";
    QTest::newRow("no such day") << salesLine({{"Begin Date", "02/30/2024"}})
                                 << "begin date not a day (MM/DD/YYYY): 02/30/2024";
    // 15 can't be a month, so a date with the day first is refused and not turned round.
    QTest::newRow("day first") << salesLine({{"End Date", "15/01/2024"}})
                               << "end date not a day (MM/DD/YYYY): 15/01/2024";
    QTest::newRow("proceeds a word") << salesLine({{"Developer Proceeds", "n/a"}})
                                     << "developer proceeds not a number: n/a";
    QTest::newRow("proceeds with a comma") << salesLine({{"Developer Proceeds", "0,70"}})
                                           << "developer proceeds not a number: 0,70";
    // Fifteen digits before the point are refused with the same words as text that is no number,
    // so the line is turned down before any statement is sent.
    QTest::newRow("proceeds beyond the column") << salesLine({{"Developer Proceeds", "123456789012345"}})
                                                << "developer proceeds not a number: 123456789012345";
}

void TestSalesReports::lineRefusals()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    auto columns = std::make_unique<TLineColumns>();
    // The header is split first and its positions are kept in where, because splitting the line
    // refills the same columns. MakeSalesRow needs both: where for the positions and the columns
    // for the line's cells.
    SplitLine(header().constData(), *columns);
    const SalesColumns where = FindSalesColumns(*columns);
    QVERIFY(HasSalesColumnsNeeded(where));
    SplitLine(line.constData(), *columns);
    SalesRow row;
    std::string why;
    const SalesLineKind kind = MakeSalesRow(*columns, where, row, why);
    // Ties the kind to the reason in both directions: a line that is read has none, and a refused
    // one must say why.
    QCOMPARE(kind == SalesLineKind::row, reason.isEmpty());
    if (reason.isEmpty()) {
        // Blanks around a cell are gone by now, 0.70 has become 0.7000 and 01/15/2024 has become
        // 2024-01-15, the forms the stored rows show.
        QCOMPARE(QString(row.sku), QStringLiteral("com.example.tides"));
        QCOMPARE(row.units, 2);
        QCOMPARE(QString::fromStdString(row.developerProceeds), QStringLiteral("0.7000"));
        QCOMPARE(QString::fromStdString(row.beginDate), QStringLiteral("2024-01-15"));
    } else {
        QCOMPARE(QString::fromStdString(why), reason);
    }
}

void TestSalesReports::readByName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("rowsText");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("daily") << fixture(kDaily) << "6 rows (sales: estimates)" << kDailyRows;
    // The same expected rows as for the plain file, so the stored REPORT_NAME must leave out the
    // .gz.
    QTest::newRow("daily, gzipped") << fixture("gz/" + kDaily + ".gz") << "6 rows (sales: estimates)" << kDailyRows;
    const QString weekly = QStringLiteral("S_W_80012345_20240121.txt");
    // The report date is the 21st, the last day of the week, although the rows begin on the 15th.
    QTest::newRow("weekly") << fixture(weekly) << "3 rows (sales: estimates)"
                            << QList<QStringList>{
                                   {weekly, "W", "2024-01-21", "2024-01-15", "2024-01-21", "com.example.tides",
                                    "Tides", "1F", "84", "0.7000", "USD", "0.9900", "USD", "US", "1498765432", "",
                                    "", "iPhone", ""},
                                   {weekly, "W", "2024-01-21", "2024-01-15", "2024-01-21", "com.example.tides.pro",
                                    "Tides Pro", "1F", "28", "6.9900", "USD", "9.9900", "USD", "US", "6443456789",
                                    "", "", "iPhone", ""},
                                   {weekly, "W", "2024-01-21", "2024-01-15", "2024-01-21",
                                    "com.example.tides.moon", "Moon Phases", "IA1", "21", "1.3900", "EUR",
                                    "1.9900", "EUR", "FR", "6443456790", "com.example.tides", "SPRING", "iPhone",
                                    ""}};
    // Its columns in another order and case, one more at the end; named otherwise, it is filed
    // by its rows' day.
    const QString other = QStringLiteral("sales-other-order.txt");
    // The name holds no period, so D and 2024-01-16 can come only from the begin and end dates in
    // the rows.
    QTest::newRow("columns in another order") << fixture(other) << "2 rows (sales: estimates)"
        << QList<QStringList>{{other, "D", "2024-01-16", "2024-01-16", "2024-01-16", "com.example.tides", "Tides",
                               "1F", "12", "0.7000", "USD", "0.9900", "USD", "US", "1498765432", "", "", "iPhone",
                               ""},
                              {other, "D", "2024-01-16", "2024-01-16", "2024-01-16", "com.example.tides.moon",
                               "Moon Phases", "IA1", "3", "1.3900", "EUR", "1.9900", "EUR", "FR", "6443456790",
                               "com.example.tides", "SPRING", "iPhone", "Pre-Order"}};
}

void TestSalesReports::readByName()
{
    QFETCH(QString, path);
    QFETCH(QString, rowsText);
    QFETCH(QList<QStringList>, rows);
    // The file must be recognised as a report by its name before its content is looked at; the
    // name in another style has to pass too.
    QVERIFY(IsReportFileName(QFile::encodeName(path).toStdString()));
    QCOMPARE(KindOfNamedFile(QFile::encodeName(path).constData()), NamedFileKind::report);
    const ImportOutcome outcome = importOne(path);
    QVERIFY(outcome.salesEstimates);
    // The mark for a stored report. An estimate gets it like any other, and only the words in
    // RowsText tell the two apart.
    QCOMPARE(MarkFor(outcome), std::string("\u221A"));
    QCOMPARE(QString::fromStdString(RowsText(outcome)), rowsText);
    QCOMPARE(salesRows(), rows);
    // Estimates only: no revenue, no import record (nor its month, its tie-out).
    QCOMPARE(count("revenues"), QStringLiteral("0"));
    QCOMPARE(count("imported_reports"), QStringLiteral("0"));
    // 0 stands for no month, since estimates belong to no month of revenue.
    QCOMPARE(outcome.revenueMonth, 0);
    QVERIFY(outcome.tieOut.problems.empty());
}

void TestSalesReports::reimportReplaces_data()
{
    QTest::addColumn<bool>("transactionPerReport");
    // The rows must come out the same whichever way the caller asks for transactions.
    QTest::newRow("autocommit asked") << false;
    QTest::newRow("a transaction per report asked") << true;
}

// Fetching a day twice never doubles it: a report imported again replaces its own rows, whether
// plain or gzipped; a changed file, changed rows.
void TestSalesReports::reimportReplaces()
{
    QFETCH(bool, transactionPerReport);
    // The day is imported three times, the last time gzipped, with another report in between. Each
    // import says 6 stored, yet the table ends with 6 + 2 = 8 rows.
    QCOMPARE(importOne(fixture(kDaily), transactionPerReport).stored, 6);
    QCOMPARE(importOne(fixture("sales-other-order.txt"), transactionPerReport).stored, 2);
    QCOMPARE(importOne(fixture(kDaily), transactionPerReport).stored, 6);
    QCOMPARE(importOne(fixture("gz/" + kDaily + ".gz"), transactionPerReport).stored, 6);
    QCOMPARE(count("sales_trends"), QStringLiteral("8"));
    // The units of the day add up to 12 + 5 + 30 + 4 - 1 + 3 = 53, the return counting against the
    // sales, and those of the other report to 12 + 3 = 15.
    const QList<QStringList> byReport{{"sales-other-order.txt", "2", "15"}, {"S_D_80012345_20240115.txt", "6", "53"}};
    // The expected order rests on a collation that ignores case: after the shared S, the A of
    // "sales" sorts before the underscore.
    const QByteArray sums = "SELECT REPORT_NAME, COUNT(*), SUM(UNITS) FROM itunesstorerevenues.sales_trends "
                            "GROUP BY REPORT_NAME ORDER BY REPORT_NAME";
    QCOMPARE(adminRows(sums), byReport);

    // The corrected day: 13 downloads where there were 12, the in-app purchase gone.
    const ImportOutcome changed = importOne(fixture("changed/" + kDaily), transactionPerReport);
    // Five rows and 53 + 1 - 3 = 51 units. Had new rows only been laid over old ones, the in-app
    // purchase would still be counted.
    QCOMPARE(changed.stored, 5);
    QCOMPARE(adminRows(sums),
             (QList<QStringList>{{"sales-other-order.txt", "2", "15"}, {"S_D_80012345_20240115.txt", "5", "51"}}));

    // Copies of the day, as a fetch saves a changed day beside the first and as a browser saves a
    // file again, replace the day too.
    for (const QString& copy : {QStringLiteral("S_D_80012345_20240115-2.txt"), QStringLiteral("S_D_80012345_20240115 (1).txt")}) {
        const QString path = m_dir.filePath(copy);
        // QFile::copy does not overwrite, and this test runs once per data row with the same
        // folder, so the copy from the first pass has to go.
        QFile::remove(path);
        QVERIFY(QFile::copy(fixture(kDaily), path));
        QCOMPARE(importOne(path, transactionPerReport).stored, 6);
        // The copies are stored under the first file's name; under their own they would add groups
        // here and count the day again.
        QCOMPARE(adminRows(sums),
                 (QList<QStringList>{{"sales-other-order.txt", "2", "15"}, {"S_D_80012345_20240115.txt", "6", "53"}}));
    }
}

void TestSalesReports::badLinesRefusedAndNamed()
{
    // Refused lines do not fail the report: the good one is stored, the mark is that of a stored
    // report, and 1 + 4 accounts for the five data lines.
    const ImportOutcome outcome = importOne(fixture("S_D_80012345_20240117.txt"));
    QCOMPARE(outcome.stored, 1);
    QCOMPARE(outcome.rejected, 4);
    QCOMPARE(outcome.dataLines, 5);
    QCOMPARE(MarkFor(outcome), std::string("\u221A"));
    QCOMPARE(RowsText(outcome), std::string("1 of 5 rows; 4 rejected by the server (sales: estimates)"));
    QCOMPARE(outcome.firstError, std::string("line 3: no SKU"));
    QCOMPARE(count("sales_trends"), QStringLiteral("1"));

    // The run sums the refusals up as it does a revenue report's.
    StdoutCapture quiet;
    // importOne keeps its run to itself, so this one is built here to ask for its totals. The file
    // replaces its own row, and the count covers this run only.
    ImportRun run;
    (void)run.importReport(QFile::encodeName(fixture("S_D_80012345_20240117.txt")).toStdString());
    run.finish();
    QCOMPARE(run.rejected(), 4);
    QVERIFY2(run.problemsText({}).find("The first error: line 3: no SKU") != std::string::npos,
             run.problemsText({}).c_str());
}

void TestSalesReports::rowTheServerRefusesSaidAlone()
{
    // The reader lets through only what the table takes; a rule added to the table by hand
    // refuses one row. The server refuses the statement of many rows, then that row alone:
    // standard output says the row, not the whole statement.
    QByteArray text = header();
    // Units run from 1 to 200, so each line can be told from the others and exactly one will meet
    // the rule on 101.
    for (int i = 0; i < 200; ++i)
        text += salesLine({{"Units", QString::number(i + 1)}});
    const QString path = m_dir.filePath(QStringLiteral("S_D_80012345_20240116.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Creates the table, which init has dropped, so the ALTER has something to change. None of
    // these rows has 101 units; one that did would make the server refuse the rule.
    QCOMPARE(importOne(fixture(kDaily)).stored, 6);
    QVERIFY(adminExec("ALTER TABLE itunesstorerevenues.sales_trends ADD CONSTRAINT no_101 CHECK (UNITS <> 101)"));

    StdoutCapture out;
    ImportRun run;
    const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
    run.finish();
    const QByteArray printed = out.take();
    // One refused row must not cost the rows sent along with it: 199 of the 200 are stored.
    QCOMPARE(outcome.stored, 199);
    QCOMPARE(outcome.rejected, 1);
    QCOMPARE(printed.count("Can't execute"), 1);
    // A reported statement is a line break, the error, an empty line, "Can't execute" and the
    // statement, which makes five line breaks. A second report or a statement spread over lines
    // would give more.
    QCOMPARE(printed.count("\n"), 5); // the error and the one row's statement
    QVERIFY2(printed.contains("'1F', 101, 0.70"), printed.constData());
    // 199 new rows beside the 6 of the 15th, which another day's report leaves alone.
    QCOMPARE(count("sales_trends"), QStringLiteral("205"));
}

// Products seen in the Sales and Trends reports are written with their app; a product the
// financial reports named keeps what they said of it.
void TestSalesReports::parentsInProducts()
{
    // Stands for a product already known from a financial report. Its title, type and date differ
    // from what the daily file would give, so an overwrite would show.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, APPLE_IDENTIFIER, TITLE, "
                      "PRODUCT_TYPE, LAST_SEEN) VALUES ('com.example.tides', 1498765432, 'Tides (2023)', '1', "
                      "'2024-02-03')"));
    QCOMPARE(importOne(fixture(kDaily)).stored, 6);
    const QByteArray products = "SELECT VENDOR_IDENTIFIER, APPLE_IDENTIFIER, TITLE, PRODUCT_TYPE, LAST_SEEN, "
                                "PARENT_IDENTIFIER FROM itunesstorerevenues.products ORDER BY VENDOR_IDENTIFIER";
    // Six rows name three products, and each is written once. The two new ones have no LAST_SEEN,
    // and only the in-app purchase has a parent.
    const QList<QStringList> expected{
        {"com.example.tides", "1498765432", "Tides (2023)", "1", "2024-02-03", ""},
        {"com.example.tides.moon", "6443456790", "Moon Phases", "IA1", "(null)", "com.example.tides"},
        {"com.example.tides.pro", "6443456789", "Tides Pro", "1F", "(null)", ""}};
    QCOMPARE(adminRows(products), expected);
    // A later report without the in-app purchase leaves its parent as it was.
    QCOMPARE(importOne(fixture("changed/" + kDaily)).stored, 5);
    QCOMPARE(adminRows(products), expected);

    // Only products with a parent are returned, so the two apps are left out. The result has to be
    // tested before it is used, as it may hold an error instead of a list.
    Result<std::vector<ProductParent>> parents = Products(ProcessDatabase()).parents();
    QVERIFY(parents);
    QCOMPARE(parents->size(), std::size_t(1));
    QCOMPARE(parents->front().vendorIdentifier, std::string("com.example.tides.moon"));
    QCOMPARE(parents->front().parentIdentifier, std::string("com.example.tides"));
}

void TestSalesReports::otherReportsStillRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("subscription") << QByteArray("App Name\tApp Apple ID\tSubscription Name\tSubscription Apple ID\n"
                                                "Tides\t1498765432\tTides Plus\t1500000001\n")
                                  << "not a financial report (subscription layout)";
    // Everything the message lists is in this header except Units, so one missing column is enough
    // to refuse the file.
    QTest::newRow("Sales and Trends without its Units")
        << QByteArray("Provider\tSKU\tDeveloper Proceeds\tBegin Date\tEnd Date\n"
                      "APPLE\tcom.example.tides\t0.70\t01/15/2024\t01/15/2024\n")
        << "a Sales and Trends report without the columns its rows need (SKU, Units, Developer Proceeds, "
           "Begin Date, End Date)";
}

void TestSalesReports::otherReportsStillRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // The name is that of a proper daily report, so the refusal can come only from the content.
    const QString path = m_dir.filePath(QStringLiteral("S_D_80012345_20240118.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const ImportOutcome outcome = importOne(path);
    // The mark for a file that was not taken, as opposed to one that was stored or stopped.
    QCOMPARE(MarkFor(outcome), std::string("\u2204"));
    QCOMPARE(QString::fromStdString(RowsText(outcome)), reason);
    QVERIFY(!outcome.salesEstimates);
    QCOMPARE(count("revenues"), QStringLiteral("0"));
    // The file must be turned down before the table is created: init dropped it, so finding it
    // here would mean the import had gone too far.
    QVERIFY(adminRows("SHOW TABLES FROM itunesstorerevenues LIKE 'sales_trends'").isEmpty());
}

// Stopped mid-file, a report imported again leaves the rows it was to replace.
void TestSalesReports::stopLeavesTheEarlierRows()
{
    QCOMPARE(importOne(fixture(kDaily)).stored, 6);
    QByteArray content = header();
    // Several hundred lines, so that the stop arrives with rows still to be read.
    for (int line = 0; line < 600; ++line)
        content += salesLine();
    // Same file name as the fixture, so this import sets out to replace the six rows stored above.
    const QString path = m_dir.filePath(kDaily);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    StdoutCapture quiet;
    ImportControl control;
    // Asks for the stop from inside the import, once some of the file has been read; a stop asked
    // for before the run would not test a file broken off midway.
    control.progress = [](const ImportProgress& progress) {
        if (progress.bytesRead > 0)
            RequestStop();
    };
    ImportRun run(control);
    const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
    run.finish();
    // Cleared before the checks, since a failed check leaves the function at once and the request
    // would stay set.
    ClearStopRequest();
    QVERIFY(outcome.stopped);
    // Removing the old rows and adding the new ones have to share one transaction. If the removal
    // were committed first, a stop would leave the day with neither.
    QVERIFY(outcome.rolledBack);
    QCOMPARE(MarkFor(outcome), std::string("\u2717"));
    QCOMPARE(RowsText(outcome), std::string("0 rows stored before the import was stopped (sales: estimates)"));
    // Compares whole rows, not just their number, because the 600 lines carry values of their own.
    QCOMPARE(salesRows(), kDailyRows);
}

void TestSalesReports::importedDays()
{
    // Made while the table does not exist, which must be neither an error here nor in the query:
    // the answer is an empty list.
    SalesTrends table(ProcessDatabase());
    Result<std::vector<std::string>> none = table.importedDays("2024-01-01", "2024-01-31");
    QVERIFY(none);
    QVERIFY(none->empty()); // no table yet
    QCOMPARE(importOne(fixture(kDaily)).stored, 6);
    QCOMPARE(importOne(fixture("sales-other-order.txt")).stored, 2);
    QCOMPARE(importOne(fixture("S_W_80012345_20240121.txt")).stored, 3);
    Result<std::vector<std::string>> days = table.importedDays("2024-01-01", "2024-01-31");
    QVERIFY(days);
    // Six rows of one day give one entry, in date order. The weekly report is dated 2024-01-21,
    // inside the range, but is not listed, so a week on file does not pass for its days.
    QCOMPARE(*days, (std::vector<std::string>{"2024-01-15", "2024-01-16"}));
    // The first day of the range counts. The last is the weekly report's date, which is again left
    // out.
    days = table.importedDays("2024-01-16", "2024-01-21");
    QVERIFY(days);
    QCOMPARE(*days, std::vector<std::string>{"2024-01-16"});
}

// Starts the tests without a GUI. The generated moc code is included after it because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestSalesReports)
#include "TestSalesReports.moc"
