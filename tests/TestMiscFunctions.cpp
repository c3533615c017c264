/*
 * Tests the functions that turn a report's file name, dates and columns into values, and then the
 * import of whole reports into the database of a test server. The helper tests are driven by
 * tables and mostly work on buffers that are changed in place. An import test writes a report into
 * a temporary folder, calls AddLines while standard output is captured, and reads the table back
 * with adminRows. init reconnects with fresh preferences before each test, and the import tests
 * count on an empty table after it. Most reports are variations of the one line that sale()
 * returns.
 */
#include "DbTestSupport.h"
#include "MiscFunctions.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace testsupport;

// Report file names and dates, and the report reader against the test server.
class TestMiscFunctions : public QObject
{
    Q_OBJECT

private slots:
    void reportKind_data();
    void reportKind();
    void alignDates_data();
    void alignDates();
    void splitLine();
    void columnToInt_data();
    void columnToInt();

    void init();
    void cleanupTestCase();
    void importsRows_data();
    void importsRows();
    void longLineReadWhole();
    void carriageReturnOnlyFile();
    void textStoredAsRead();
    void pathUnchangedAndImportedTwice();
    void nameWithoutRegionKeepsWholePath();
    void missingFileGivesZero();
    void onlyRegularFilesOpened();
    void vanishedReportStillNamed();

private:
    QString write(const QString& name, const QByteArray& content);
    // One folder for the whole class. Tests reuse names such as r_US.txt, which is why write
    // truncates.
    QTemporaryDir m_dir;
};

namespace {

// Columns are counted from 0 throughout the tests: Start Date is 0, Quantity 5, Partner Share 6,
// Apple Identifier 10 and Country Of Sale 17.
const QByteArray kHeader =
    "Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\tQuantity\tPartner Share\t"
    "Extended Partner Share\tPartner Share Currency\tSales or Return\tApple Identifier\t"
    "Artist/Show/Developer/Author\tTitle\tLabel/Studio/Network/Developer/Publisher\tGrid\t"
    "Product Type Identifier\tISAN/Other Identifier\tCountry Of Sale";

// The 18 columns of one sale as the store writes it, month first.
QList<QByteArray> sale()
{
    return {"01/02/2009", "01/31/2009", "", "", "1001", "3", "0.70", "2.10", "USD", "S",
            "301234567", "Example Dev", "Pocket Ledger", "Example Dev", "", "1", "", "US"};
}

QByteArray joined(const QList<QByteArray>& columns)
{
    return columns.join('\t');
}

// The line is taken by value, so each call starts from a fresh sale. A column past the end is
// reached by adding empty ones.
QByteArray with(int column, const QByteArray& text, QList<QByteArray> columns = sale())
{
    while (columns.size() <= column)
        columns << QByteArray();
    columns[column] = text;
    return joined(columns);
}

// A stored row as the test reads it back; the last cell tells whether the insert date is today.
QStringList row(const QString& start, const QString& end, const QString& vendor,
                const QString& quantity, const QString& share, const QString& currency,
                const QString& apple, const QString& country, const QString& name)
{
    return {start, end, vendor, quantity, share, currency, apple, country, name, "1"};
}

// What sale() looks like once stored from a US report: the dates turned to year first and the
// share 0.70 read back as 0.7.
QStringList usSale(const QString& name = QStringLiteral("r_US.txt"))
{
    return row("2009-01-02", "2009-01-31", "1001", "3", "0.7", "USD", "301234567", "US", name);
}

// The fixed order by ID lets the tests compare whole lists, so a row too many, missing or out of
// place shows up.
QList<QStringList> storedRows()
{
    // The share as a number: the column is decimal(18,4), the fixtures write it plainly.
    return adminRows("SELECT START_DATE, END_DATE, VENDOR_IDENTIFIER, QUANTITY, "
                     "CAST(PARTNER_SHARE AS DOUBLE), "
                     "PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, REPORT_NAME, "
                     "DATE_OF_INSERT = CURDATE() FROM itunesstorerevenues.revenues ORDER BY ID");
}

} // namespace

// Returns the full path. The file is closed, and so fully written, when the function returns and
// before any import opens it. A failure ends the whole run, because no test could go on without
// its report.
QString TestMiscFunctions::write(const QString& name, const QByteArray& content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    return path;
}

// The kind is 1 to 6 for the codes US, EU, WW, AU, GB and JP, and 0 for anything else. The name
// column is what the buffer holds after the call.
void TestMiscFunctions::reportKind_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("US") << QByteArray("/Users/me/Reports/sales_US.txt") << 1 << QByteArray("sales_US.txt");
    QTest::newRow("EU") << QByteArray("/r/s_EU.txt") << 2 << QByteArray("s_EU.txt");
    QTest::newRow("WW") << QByteArray("/r/s_WW.txt") << 3 << QByteArray("s_WW.txt");
    QTest::newRow("AU") << QByteArray("/r/s_AU.txt") << 4 << QByteArray("s_AU.txt");
    QTest::newRow("last underscore counts") << QByteArray("/Users/me/Reports/weekly_sales_GB.txt") << 5
                                            << QByteArray("weekly_sales_GB.txt");
    QTest::newRow("JP") << QByteArray("/r/s_JP.txt") << 6 << QByteArray("s_JP.txt");
    QTest::newRow("code is case-sensitive") << QByteArray("/Users/me/Reports/sales_us.txt") << 0
                                            << QByteArray("sales_us.txt");
    // Without a lowercase .txt the buffer keeps the whole path; the next row shows the same for a
    // name without an underscore.
    QTest::newRow(".txt is case-sensitive") << QByteArray("/Users/me/Reports/sales_US.TXT") << 0
                                            << QByteArray("/Users/me/Reports/sales_US.TXT");
    QTest::newRow("no underscore") << QByteArray("/Users/me/Reports/sales.txt") << 0
                                   << QByteArray("/Users/me/Reports/sales.txt");
    // The name begins after the last separator before the underscore. Here the underscore belongs
    // to the folder, so the folder stays part of the name.
    QTest::newRow("underscore in a folder") << QByteArray("/Users/me/my_reports/sales.txt") << 0
                                            << QByteArray("my_reports/sales.txt");
    QTest::newRow("code compared whole") << QByteArray("/Users/me/Reports/sales_USA.txt") << 0
                                         << QByteArray("sales_USA.txt");
    QTest::newRow("four-character code") << QByteArray("/r/sales_USUS.txt") << 0
                                         << QByteArray("sales_USUS.txt");
    QTest::newRow("long code") << QByteArray("/r/sales_USABCDEFGHIJ.txt") << 0
                               << QByteArray("sales_USABCDEFGHIJ.txt");
    // An unknown or empty code gives kind 0, but the folders are still cut off, since the
    // underscore and .txt are both there.
    QTest::newRow("empty code") << QByteArray("/Users/me/Reports/sales_.txt") << 0
                                << QByteArray("sales_.txt");
    QTest::newRow("text after .txt") << QByteArray("/Users/me/Reports/sales_JP.txt.old") << 6
                                     << QByteArray("sales_JP.txt.old");
    // The first .txt ends the search, so the underscore that counts is the last one before it. The
    // code is US, and _EU stays in the name as plain text.
    QTest::newRow("first .txt counts") << QByteArray("/r/a_US.txt_EU.txt") << 1
                                       << QByteArray("a_US.txt_EU.txt");
    QTest::newRow("backslashes") << QByteArray("C:\\Reports\\q1\\sales_EU.txt") << 2
                                 << QByteArray("sales_EU.txt");
    QTest::newRow("bare name") << QByteArray("sales_AU.txt") << 4 << QByteArray("sales_AU.txt");
    QTest::newRow("no .txt") << QByteArray("/r/sales_US.csv") << 0 << QByteArray("/r/sales_US.csv");
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray();
}

void TestMiscFunctions::reportKind()
{
    QFETCH(QByteArray, path);
    // The function shortens the text where it stands, so it needs a buffer that may be written to.
    QByteArray buffer = path; // owns a terminator
    QTEST(getReportKindFromFileName(buffer.data()), "kind");
    // Read up to the terminator, because the array keeps its old size while the text in it gets
    // shorter.
    QTEST(QByteArray(buffer.constData()), "name");
}

void TestMiscFunctions::alignDates_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("aligned");
    // Kinds 0, 1, 4 and 6 read the month first, kinds 2, 3 and 5 the day. The result is year,
    // month, day in either case.
    QTest::newRow("US month first") << QByteArray("01/31/2009") << 1 << QByteArray("2009-01-31");
    QTest::newRow("EU day first") << QByteArray("31/01/2009") << 2 << QByteArray("2009-01-31");
    QTest::newRow("WW day first") << QByteArray("31/01/2009") << 3 << QByteArray("2009-01-31");
    QTest::newRow("unknown month first") << QByteArray("01/31/2009") << 0 << QByteArray("2009-01-31");
    // Both numbers could be a month, so the kind alone decides: 2 January here, while kind 2 would
    // make it 1 February.
    QTest::newRow("AU month first") << QByteArray("01/02/2009") << 4 << QByteArray("2009-01-02");
    QTest::newRow("GB separators ignored") << QByteArray("12.03.2009") << 5 << QByteArray("2009-03-12");
    QTest::newRow("JP month first") << QByteArray("02/28/2009") << 6 << QByteArray("2009-02-28");
    // A kind outside 0 to 6 gives the zero date, whatever the text says.
    QTest::newRow("kind 7") << QByteArray("01/31/2009") << 7 << QByteArray("0000-00-00");
    QTest::newRow("kind -1") << QByteArray("01/31/2009") << -1 << QByteArray("0000-00-00");
    // The text is cut by position and not at the slashes: characters 0 and 1 are the month, 3 and
    // 4 the day, 6 to 9 the year. For 1/2/2009 these are "1/", "/2" and "09".
    QTest::newRow("no leading zeros") << QByteArray("1/2/2009") << 1 << QByteArray("09-1/-/2");
    QTest::newRow("rest cut off") << QByteArray("01/31/2009 12:00") << 1 << QByteArray("2009-01-31");
    // Nothing stands at the place of the year, so the result begins with the dash.
    QTest::newRow("short text") << QByteArray("01/31") << 1 << QByteArray("-01-31");
}

void TestMiscFunctions::alignDates()
{
    QFETCH(QByteArray, date);
    QFETCH(int, kind);
    // The date is rewritten in place and may grow: 01/31 has five characters and its result six.
    // The buffer therefore has the full width of a column and not just that of the text.
    char buffer[kColumnText] = {};
    qstrncpy(buffer, date.constData(), sizeof buffer);
    AlignDates(buffer, kind);
    QTEST(QByteArray(buffer), "aligned");
}

void TestMiscFunctions::splitLine()
{
    auto columns = std::make_unique<TLineColumns>();
    QByteArray wide;
    // 150 cells, ended in turn by a carriage return and a tab, since both separate columns. The
    // table ends at index 99, so c100 to c149 have no place.
    for (int i = 0; i < 150; ++i)
        wide += "c" + QByteArray::number(i) + (i % 2 ? "\t" : "\r");
    SplitLine(wide.constData(), *columns);
    QCOMPARE(QByteArray(columns->column[0]), QByteArray("c0"));
    QCOMPARE(QByteArray(columns->column[99]), QByteArray("c99")); // the rest is dropped

    // A table reused for a shorter line holds nothing of the earlier one.
    SplitLine("a\tb\r\n", *columns);
    QCOMPARE(QByteArray(columns->column[0]), QByteArray("a"));
    QCOMPARE(QByteArray(columns->column[1]), QByteArray("b"));
    // Starts at 2 to catch the line feed after the carriage return too, which must not end up as
    // text in a third column.
    for (std::size_t i = 2; i < kColumnCount; ++i)
        QVERIFY2(columns->column[i][0] == '\0', QByteArray::number(qulonglong(i)).constData());
}

void TestMiscFunctions::columnToInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("301234567") << 301234567;
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit.
    QTest::newRow("blanks and sign") << QByteArray("  -1x") << -1;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("word") << QByteArray("abc") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("decimal cut") << QByteArray("3.9") << 3;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    // Numbers out of range stop at the nearest limit. Wrapped to 32 bits, this one would turn into
    // -2147483648.
    QTest::newRow("above") << QByteArray("2147483648") << 2147483647;
    QTest::newRow("far above") << QByteArray("99999999999999999999999") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied after the number is read.
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("below") << QByteArray("-2147483649") << int(-2147483647 - 1);
}

void TestMiscFunctions::columnToInt()
{
    QFETCH(QByteArray, text);
    QTEST(ColumnToInt(text.constData()), "value");
}

// Qt Test calls this before each test function and each row of its table, so every report in
// importsRows_data meets a new connection.
void TestMiscFunctions::init()
{
    QVERIFY(m_dir.isValid());
    // Takes whatever the connecting prints, to keep it out of the test's own output.
    StdoutCapture quiet;
    QCOMPARE(reconnect(freshPrefs(), nullptr), 1);
}

void TestMiscFunctions::cleanupTestCase()
{
    CloseConnection();
}

void TestMiscFunctions::importsRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QStringList>>("rows");

    const QByteArray line = joined(sale());
    const QString us = QStringLiteral("r_US.txt");
    QTest::newRow("empty file") << us << QByteArray() << QList<QStringList>{};
    QTest::newRow("header only") << us << kHeader + "\n" << QList<QStringList>{};
    // The first line is passed over for its position and not its content: of two equal sales one
    // is stored.
    QTest::newRow("first line never imported")
        << us << line + "\n" + line + "\n" << QList<QStringList>{usSale()};
    // Blank lines and footers need no rule of their own. They have no column 10 and drop out for
    // that reason.
    QTest::newRow("blank lines and footers")
        << us
        << kHeader + "\n" + line + "\n\n" + with(4, "1002") + "\n\nTotal_Rows\t2\n"
               "Total_Amount\t4.20\nTotal_Units\t6\n\n"
        << QList<QStringList>{usSale(), row("2009-01-02", "2009-01-31", "1002", "3", "0.7", "USD",
                                            "301234567", "US", us)};
    QTest::newRow("LF") << us << kHeader + "\n" + line + "\n" << QList<QStringList>{usSale()};
    QTest::newRow("CR LF") << us << kHeader + "\r\n" + line + "\r\n" << QList<QStringList>{usSale()};
    QTest::newRow("last line without LF") << us << kHeader + "\n" + line
                                          << QList<QStringList>{usSale()};
    QTest::newRow("column 10 rule")
        << us
        << kHeader + "\n" + with(10, "0") + "\n" + with(10, "-5") + "\n" + with(10, "word") + "\n"
               + with(10, "") + "\n" + joined(sale().mid(0, 10)) + "\n" + with(10, " 12") + "\n"
        << QList<QStringList>{row("2009-01-02", "2009-01-31", "1001", "3", "0.7", "USD", "12", "US", us)};
    // Columns 0 to 10 make the shortest line that is stored. The country, column 17, is then
    // empty.
    QTest::newRow("eleven columns")
        << us << kHeader + "\n" + joined(sale().mid(0, 11)) + "\n"
        << QList<QStringList>{row("2009-01-02", "2009-01-31", "1001", "3", "0.7", "USD",
                                  "301234567", "", us)};
    // 130 columns in all. SplitLine drops those past 100, which does not touch the stored ones,
    // the last of which is column 17.
    QList<QByteArray> wide = sale();
    for (int i = 18; i < 130; ++i)
        wide << "extra" + QByteArray::number(i);
    QTest::newRow("more than 100 columns") << us << kHeader + "\n" + joined(wide) + "\n"
                                           << QList<QStringList>{usSale()};
    // The quantity keeps its sign. The stored share comes from column 6, still 0.70, and not from
    // the negative column 7.
    QList<QByteArray> refund = sale();
    refund[5] = "-1";
    refund[7] = "-0.70";
    refund[9] = "R";
    QTest::newRow("refund") << us << kHeader + "\n" + joined(refund) + "\n"
                            << QList<QStringList>{row("2009-01-02", "2009-01-31", "1001", "-1",
                                                      "0.7", "USD", "301234567", "US", us)};
    // Each number stops at a 32-bit limit. With wrapping, 4294967296 in column 10 would become 0
    // and the line would be lost. The second line stops at the negative limit and is left out.
    QList<QByteArray> huge = sale();
    huge[4] = "99999999999";
    huge[5] = "-99999999999";
    huge[10] = "4294967296";
    QTest::newRow("beyond 32 bits")
        << us << kHeader + "\n" + joined(huge) + "\n" + with(10, "-4294967296") + "\n"
        << QList<QStringList>{row("2009-01-02", "2009-01-31", "2147483647", "-2147483648", "0.7",
                                  "USD", "2147483647", "US", us)};
    // The file name r_GB.txt makes this kind 5, so 02/01/2009 is stored as 2 January.
    QList<QByteArray> dayFirst = sale();
    dayFirst[0] = "02/01/2009";
    dayFirst[1] = "31/01/2009";
    dayFirst[8] = "GBP";
    dayFirst[17] = "GB";
    QTest::newRow("day first") << QStringLiteral("r_GB.txt") << kHeader + "\n" + joined(dayFirst) + "\n"
                               << QList<QStringList>{row("2009-01-02", "2009-01-31", "1001", "3",
                                                         "0.7", "GBP", "301234567", "GB", "r_GB.txt")};
    // The share is read as far as it is a plain decimal number: 1.5e1 gives 15, 0x10 stops at the
    // x and gives 0, inf gives 0, and 2,5 stops at the comma. None of these keeps the line from
    // being stored.
    QTest::newRow("decimal share forms")
        << us
        << kHeader + "\n" + with(6, " 1.5e1") + "\n" + with(6, "0x10") + "\n" + with(6, "inf") + "\n"
               + with(6, "2,5") + "\n"
        << QList<QStringList>{
               row("2009-01-02", "2009-01-31", "1001", "3", "15", "USD", "301234567", "US", us),
               row("2009-01-02", "2009-01-31", "1001", "3", "0", "USD", "301234567", "US", us),
               row("2009-01-02", "2009-01-31", "1001", "3", "0", "USD", "301234567", "US", us),
               row("2009-01-02", "2009-01-31", "1001", "3", "2", "USD", "301234567", "US", us)};
}

void TestMiscFunctions::importsRows()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = write(name, content);
    StdoutCapture out;
    // 1 means that the report was read, not that rows were stored: the empty file gives 1 as well.
    QCOMPARE(AddLines(path.toLocal8Bit().constData()), 1);
    QCOMPARE(out.take(), QByteArray()); // no statement was rejected
    QTEST(storedRows(), "rows");
}

void TestMiscFunctions::longLineReadWhole()
{
    // Past 2046 bytes the line goes on: what follows is its last column, not a line of its own.
    QByteArray first = joined(sale()) + "\t";
    // Fills the line to exactly 2046 bytes with one long column after the 18 of the sale.
    first += QByteArray(2046 - first.size(), 'x');
    QCOMPARE(first.size(), 2046);
    // Made to look like a sale, with eleven columns and 55 in column 10. Taken for a line of its
    // own, it would add a third row with vendor 2002.
    const QByteArray rest = "01/15/2009\t01/31/2009\t\t\t2002\t1\t0.50\t0.50\tUSD\tS\t55\n";
    write("r_US.txt", kHeader + "\n" + first + rest + joined(sale()) + "\n");

    StdoutCapture out;
    QCOMPARE(AddLines(m_dir.filePath("r_US.txt").toLocal8Bit().constData()), 1);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(storedRows(), (QList<QStringList>{usSale(), usSale()}));
}

void TestMiscFunctions::carriageReturnOnlyFile()
{
    // Old Mac line ends: every carriage return ends a line, the first of which is the header.
    QByteArray content;
    for (int i = 0; i < 50; ++i) {
        QList<QByteArray> columns = sale();
        // A number of its own for each line, so a line lost, split or joined shows in the
        // comparison.
        columns[10] = QByteArray::number(1000 + i);
        // Makes the file longer than 7500 bytes without a single line feed, well past the 2046
        // bytes of the test above.
        columns[12] += QByteArray(150, '.');
        content += joined(columns) + "\r";
    }
    write("r_US.txt", content);

    StdoutCapture out;
    QCOMPARE(AddLines(m_dir.filePath("r_US.txt").toLocal8Bit().constData()), 1);
    QCOMPARE(out.take(), QByteArray());
    QList<QStringList> expected;
    for (int i = 1; i < 50; ++i)
        expected << row("2009-01-02", "2009-01-31", "1001", "3", "0.7", "USD", QString::number(1000 + i), "US", "r_US.txt");
    QCOMPARE(storedRows(), expected);
}

void TestMiscFunctions::textStoredAsRead()
{
    // Holds what could get damaged on its way into a statement: letters of two and three bytes in
    // UTF-8, a quote and a backslash. The file name adds two more quotes.
    const QByteArray country = "C\xc3\xb4te d'Ivoire \\ \xe6\x97\xa5";
    const QString path = write(QStringLiteral("rock'n'roll_US.txt"),
                               kHeader + "\n" + with(17, country) + "\n");
    StdoutCapture out;
    QCOMPARE(AddLines(path.toLocal8Bit().constData()), 1);
    QCOMPARE(out.take(), QByteArray());
    // Read back as hexadecimal digits, so the bytes are compared and no conversion of the text on
    // the way back can hide a difference.
    const QList<QStringList> stored =
        adminRows("SELECT HEX(COUNTRY_OF_SHARE), HEX(REPORT_NAME) FROM itunesstorerevenues.revenues");
    // Has to come before the cells are read, since stored[0] must not be used on an empty list.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][0].toLatin1(), country.toHex().toUpper());
    QCOMPARE(stored[0][1].toLatin1(), QByteArray("rock'n'roll_US.txt").toHex().toUpper());
}

void TestMiscFunctions::pathUnchangedAndImportedTwice()
{
    const QByteArray path =
        write(QStringLiteral("80012345_0109_US.txt"), kHeader + "\n" + joined(sale()) + "\n")
            .toLocal8Bit();
    QByteArray buffer = path;
    StdoutCapture out;
    QCOMPARE(AddLines(buffer.constData()), 1);
    // A second import of the same report stores its rows again; AddLines does not look for earlier
    // ones.
    QCOMPARE(AddLines(buffer.constData()), 1);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(buffer, path);
    QCOMPARE(storedRows(), (QList<QStringList>{usSale("80012345_0109_US.txt"),
                                               usSale("80012345_0109_US.txt")}));
}

void TestMiscFunctions::nameWithoutRegionKeepsWholePath()
{
    QList<QByteArray> columns = sale();
    columns[0] = "02/01/2009"; // read month first: February
    // The uppercase ending makes this kind 0 in spite of GB, so dates are read month first and the
    // path is stored as it was given.
    write(QStringLiteral("sales_GB.TXT"), kHeader + "\n" + joined(columns) + "\n");
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path())); // a short relative path fits REPORT_NAME
    StdoutCapture out;
    const int result = AddLines("sales_GB.TXT");
    // Restored before the checks, because a failing QCOMPARE leaves the function and would keep
    // the process in the temporary folder.
    QDir::setCurrent(saved);
    QCOMPARE(result, 1);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(storedRows(), QList<QStringList>{row("2009-02-01", "2009-01-31", "1001", "3", "0.7",
                                                  "USD", "301234567", "US", "sales_GB.TXT")});
}

void TestMiscFunctions::missingFileGivesZero()
{
    StdoutCapture out;
    QCOMPARE(AddLines(m_dir.filePath("missing_US.txt").toLocal8Bit().constData()), 0);
    // A null path is answered like a missing file, with 0 and no output.
    QCOMPARE(AddLines(nullptr), 0);
    QCOMPARE(out.take(), QByteArray());
    QCOMPARE(storedRows(), QList<QStringList>{});
}

void TestMiscFunctions::onlyRegularFilesOpened()
{
    // A FIFO would block the open until a writer came; a folder or a device is no report.
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("x_US.txt")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // The FIFO has a proper report name, so it is not refused for that. /dev/zero can be opened
    // but never ends.
    const QByteArray paths[] = {fifo, "/dev/zero", QFile::encodeName(dir.path())};
    for (const QByteArray& path : paths) {
        // New for each path, so a result can't be left over from the one before.
        ImportOutcome outcome;
        QCOMPARE(ImportReport(path.constData(), outcome), 0);
        QVERIFY(!outcome.opened);
        QCOMPARE(outcome.openError, std::string("not a regular file"));
    }
}

void TestMiscFunctions::vanishedReportStillNamed()
{
    // A report listed in a folder and gone by its turn is named (and so marked as not read).
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a_US.txt"));
    const QString b = dir.filePath(QStringLiteral("b_US.txt"));
    // Creates both files and closes them empty, hence the size 0 expected for a.
    for (const QString& path : {a, b}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList named;
    QList<qint64> sizes;
    QVERIFY(ExpandReportPath(QFile::encodeName(dir.path()).toStdString(),
                             [&](const std::string& path, std::int64_t size) {
                                 named << QFile::decodeName(path.c_str());
                                 sizes << size;
                                 // The call for a removes b before its turn. In the call for b
                                 // there is nothing left to remove, and the result is ignored.
                                 QFile::remove(b);
                             }));
    QCOMPARE(named, (QStringList{a, b}));
    // The names are gathered before the first call, but each size is taken when its file's turn
    // comes: 0 for a, and -1 for b, which is gone by then.
    QCOMPARE(sizes, (QList<qint64>{0, -1}));
}

// Without windows a QCoreApplication is enough, so no display is needed.
QTEST_GUILESS_MAIN(TestMiscFunctions)
#include "TestMiscFunctions.moc"
