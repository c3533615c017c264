/*
 * Checks how report files are turned into rows, from bytes to dates. Single lines go through
 * SplitLine and MakeRevenueRow to see which order of day and month is chosen, and pairs of dates
 * go to RevenueMonth. Whole files go through OpenRegularFile, ReportLines and ReadReportRows into
 * a sink that records the rows, which are compared as text. The last test reads lines alone and
 * puts their ends around the border between two blocks.
 */
#include "Limits.h"
#include "ReportDates.h"
#include "ReportKinds.h"
#include "ReportLines.h"
#include "ReportReader.h"
#include "RevenueRow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// The reader's judgement of a report: the order of its dates, the month its revenue belongs
// to, and its layout. No database: rows go to a recording sink.
class TestReportReader : public QObject
{
    Q_OBJECT

private slots:
    void dateOrder_data();
    void dateOrder();
    void revenueMonth_data();
    void revenueMonth();
    void layouts_data();
    void layouts();
    void linesAcrossBlocks_data();
    void linesAcrossBlocks();

private:
    // Lives as long as the test object and takes its files along when it goes. The two tests that
    // write into it use different file names.
    QTemporaryDir m_dir;
};

namespace {

// What a row holds, copied out of the split line it points into.
struct Recorded
{
    // Recorder::take fills this struct by position, so the order of the fields here has to match
    // its list. Two texts swapped would compile without complaint.
    QString startDate, endDate, vendor, currency, apple, country, title, type;
    int quantity = 0;
    double share = 0;
};

class Recorder : public RevenueSink
{
public:
    bool take(const RevenueRow& row) override
    {
        // The copy has to be made during the call: the row's texts point into the split line and
        // do not outlast it.
        rows.append({row.startDate, row.endDate, row.vendorIdentifier, row.currency,
                     row.appleIdentifier, row.country, row.title, row.productType, row.quantity,
                     row.partnerShare});
        return true;
    }
    bool refuse(const char* reason) override
    {
        refusals.append(QByteArray(reason));
        return true;
    }
    QList<Recorded> rows;
    QList<QByteArray> refusals;
};

// A classic data line with the two dates as given.
QByteArray classicLine(const QByteArray& start, const QByteArray& end)
{
    // The empty fields matter: this layout is read by position, and they keep the vendor
    // identifier in the fifth column. No line end is added, so a caller building a file has to
    // append one.
    return start + "\t" + end + "\t\t\tcom.example.tides\t2\t0.70\t1.40\tUSD\tS\t1498765432\t"
                                "Corvane Software\tTides\tCorvane Software\t\t1F\t\tUS\t\t\t0.99\tUSD";
}

} // namespace

void TestReportReader::dateOrder_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    // The kind carries the report's region, which decides the order only where the two dates leave
    // it open.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<QString>("endDate");

    // Each rule deciding.
    QTest::newRow("above 12 first: day first in a US report")
        << QByteArray("13/01/2024") << QByteArray("20/01/2024") << int(kindUS) << "2024-01-13" << "2024-01-20";
    QTest::newRow("above 12 second: month first in an EU report")
        << QByteArray("12/31/2023") << QByteArray("02/03/2024") << int(kindEU) << "2023-12-31" << "2024-02-03";
    QTest::newRow("above 12 in the end date only")
        << QByteArray("01/02/2024") << QByteArray("01/29/2024") << int(kindGB) << "2024-01-02" << "2024-01-29";
    // 13 can only be a day in the first date and 14 only a day in the second, so neither order
    // suits both. The EU rule then applies to the pair, and the end comes out with month 14. The
    // row is still made, with a text that is no date.
    QTest::newRow("opposite ways, no order reads: the region")
        << QByteArray("13/01/2024") << QByteArray("01/14/2024") << int(kindEU) << "2024-01-13" << "2024-14-01";
    // Day first this would run from 1 July back to 2 March. Month first it runs from 7 January to
    // 3 February, so that order wins against the region.
    QTest::newRow("only month first ends after its start")
        << QByteArray("01/07/2024") << QByteArray("02/03/2024") << int(kindEU) << "2024-01-07" << "2024-02-03";
    // The mirror case: month first would run from 2 March back to 3 January, day first from 3
    // February to 1 March.
    QTest::newRow("only day first ends after its start")
        << QByteArray("03/02/2024") << QByteArray("01/03/2024") << int(kindUS) << "2024-02-03" << "2024-03-01";
    // Both orders read and both run forward: 2 April to 2 October, or 4 to 10 February. The second
    // is a week from Sunday to Saturday, and that decides before the region is asked.
    QTest::newRow("a fiscal week, month first, in a WW report")
        << QByteArray("02/04/2024") << QByteArray("02/10/2024") << int(kindWW) << "2024-02-04" << "2024-02-10";
    QTest::newRow("a fiscal week, day first, in a US report")
        << QByteArray("04/02/2024") << QByteArray("10/02/2024") << int(kindUS) << "2024-02-04" << "2024-02-10";
    // Day first gives 1 February to 1 March, month first 2 to 3 January. Both are possible and
    // neither is a fiscal period, so the region has the last word here and in the next row.
    QTest::newRow("left open: the EU rule")
        << QByteArray("01/02/2009") << QByteArray("01/03/2009") << int(kindEU) << "2009-02-01" << "2009-03-01";
    QTest::newRow("left open: the US rule")
        << QByteArray("01/02/2009") << QByteArray("01/03/2009") << int(kindUS) << "2009-01-02" << "2009-01-03";
    // The rewriting goes by position and checks nothing: characters 0-1 are taken as the month,
    // 3-4 as the day and those from 6 on as the year. "2024.1.5" therefore gives ".5", "20" and
    // "4.", and "x" has a month part only.
    QTest::newRow("no dates: rewritten as the region says")
        << QByteArray("2024.1.5") << QByteArray("x") << int(kindUS) << ".5-20-4." << "-x-";
    QTest::newRow("no region, no decision: month first")
        << QByteArray("05/06/2024") << QByteArray("07/08/2024") << int(kindUnknown) << "2024-05-06" << "2024-07-08";

    // The 2009 files keep their rows byte for byte.
    for (const int kind : {int(kindEU), int(kindWW), int(kindGB)})
        QTest::addRow("2009, day first, kind %d", kind)
            << QByteArray("01/01/2009") << QByteArray("31/01/2009") << kind << "2009-01-01" << "2009-01-31";
    // In this loop and the one above, 31 can only be a day, so the dates alone settle the order
    // and the kind makes no difference.
    for (const int kind : {int(kindUS), int(kindAU), int(kindJP)})
        QTest::addRow("2009, month first, kind %d", kind)
            << QByteArray("01/01/2009") << QByteArray("01/31/2009") << kind << "2009-01-01" << "2009-01-31";
    // Today's files write month first in every region.
    for (const int kind : {int(kindEU), int(kindWW), int(kindGB)}) {
        QTest::addRow("fiscal January, kind %d", kind)
            << QByteArray("12/31/2023") << QByteArray("02/03/2024") << kind << "2023-12-31" << "2024-02-03";
        // No number here is above 12. Day first the period would run from 2 April back to 3
        // February, so the order of the two dates settles it.
        QTest::addRow("fiscal February, kind %d", kind)
            << QByteArray("02/04/2024") << QByteArray("03/02/2024") << kind << "2024-02-04" << "2024-03-02";
        QTest::addRow("fiscal April, kind %d", kind)
            << QByteArray("03/31/2024") << QByteArray("05/04/2024") << kind << "2024-03-31" << "2024-05-04";
    }
}

// Through the line → row step, as the reader takes every line.
void TestReportReader::dateOrder()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(int, kind);
    // The columns are kept on the heap and have to stay alive until the dates are compared, since
    // the row points into them.
    auto columns = std::make_unique<TLineColumns>();
    // The line is a temporary that is gone after this statement, so whatever is read later has to
    // lie in the columns themselves.
    SplitLine(classicLine(start, end).constData(), *columns);
    RevenueRow row;
    QVERIFY(MakeRevenueRow(2, *columns, kind, row));
    // QTEST compares with the column of that name in the current row.
    QTEST(QString::fromLatin1(row.startDate), "startDate");
    QTEST(QString::fromLatin1(row.endDate), "endDate");
}

void TestReportReader::revenueMonth_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    // The month is one number, year times 100 plus month, and 0 when none can be told.
    QTest::addColumn<int>("month");
    // 35 days from 29 March: the middle one, the 18th, is 15 April, which gives 202004 although
    // the period starts in March and ends in May.
    QTest::newRow("fiscal April 2020 starts in March") << QByteArray("2020-03-29") << QByteArray("2020-05-02") << 202004;
    QTest::newRow("fiscal January 2024 starts in December") << QByteArray("2023-12-31") << QByteArray("2024-02-03") << 202401;
    // 28 days from 4 February: the 14th is 17 February, so the two days in March do not count.
    QTest::newRow("fiscal February 2024, four weeks") << QByteArray("2024-02-04") << QByteArray("2024-03-02") << 202402;
    QTest::newRow("calendar month") << QByteArray("2009-01-01") << QByteArray("2009-01-31") << 200901;
    QTest::newRow("one day") << QByteArray("2024-02-29") << QByteArray("2024-02-29") << 202402;
    QTest::newRow("no end date: the start's month") << QByteArray("2024-03-31") << QByteArray("0000-00-00") << 202403;
    // The end date is sound and still does not stand in for the start: without a start there is no
    // month.
    QTest::newRow("no start date") << QByteArray("2024-14-01") << QByteArray("2024-02-03") << 0;
    // Five weeks have one middle day, here the last of a month: the month it falls in.
    QTest::newRow("five weeks, the middle day the 31st")
        << QByteArray("2024-01-14") << QByteArray("2024-02-17") << 202401;
    // Four weeks have two: the earlier counts, so that a month whose later middle day is the 1st
    // stays in the month before.
    QTest::newRow("four weeks, the later middle day the 1st")
        << QByteArray("2023-09-17") << QByteArray("2023-10-14") << 202309;
}

void TestReportReader::revenueMonth()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QTEST(RevenueMonth(start.constData(), end.constData()), "month");
}

void TestReportReader::layouts_data()
{
    // A row gives either a fixture on disk or the content of a file to be written; content is used
    // only when fixture is empty.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("content"); // when no fixture
    QTest::addColumn<bool>("refused");
    // One text for each row expected, its fields joined by single blanks. A field the layout lacks
    // leaves its blank behind, as at the end of the row without a product type.
    QTest::addColumn<QStringList>("rows");   // "start end vendor quantity currency apple country title type"

    // Read by name: columns reordered, in another case, one more at the end; lines above the
    // header name the period; the per-country summary and the footer are passed over.
    QTest::newRow("finance detail") << QStringLiteral("current/80012345_0424_Z1.txt") << QByteArray() << false
        << QStringList{
               "2024-03-31 2024-03-31 com.example.tides.pro 2 USD 6443456789 US Tides Pro 1F",
               "2024-04-12 2024-04-12 com.example.tides 3 EUR 1498765432 DE Tides 1F",
               "2024-05-04 2024-05-04 com.example.tides -1 USD 1498765432 US Tides 1F"};
    // The summary line "US USD 1 6.99" would look like one more sale if reading did not stop at
    // the second header. The blank line above the detail header, on the other hand, must not end
    // anything.
    QTest::newRow("finance detail, blank line before the summary") << QString()
        << QByteArray("Vendor Name\tCorvane\n\nTRANSACTION DATE\tApple Identifier\tSKU\tTitle\tQuantity\t"
                      "Partner Share\tPartner Share Currency\tCountry of Sale\n"
                      "02/05/2024\t6443456789\tpro\tTides Pro\t1\t6.99\tUSD\tUS\n\n"
                      "Country Of Sale\tPartner Share Currency\tQuantity\tExtended Partner Share\n"
                      "US\tUSD\t1\t6.99\n")
        << false << QStringList{"2024-02-05 2024-02-05 pro 1 USD 6443456789 US Tides Pro "};
    // A longer preamble: the header is looked for below the first ten lines.
    const QByteArray preamble = "Vendor Name\tCorvane Software\nVendor Number\t80012345\n"
                                "Start Date\t03/31/2024\nEnd Date\t05/04/2024\nReport Type\tFinance Detail\n"
                                "Region\tAll\nCurrency\tVarious\nGenerated\t05/10/2024\n\nNotes\tnone\n";
    // Holds two dates, and the rows expected carry the transaction date as both start and end:
    // 2024-03-31 for the first, not its settlement date of 2024-05-04.
    const QByteArray detailHeader = "Transaction Date\tSettlement Date\tApple Identifier\tSKU\tTitle\t"
                                    "Developer Name\tProduct Type Identifier\tCountry of Sale\tQuantity\t"
                                    "Partner Share\tExtended Partner Share\tPartner Share Currency\n";
    // The quantity and the partner share differ from the extended share in the next column, so a
    // shift by one column would show. The Total_Rows line at the end gives no row.
    const QByteArray detailRows =
        "03/31/2024\t05/04/2024\t6443456789\tcom.example.tides.pro\tTides Pro\tCorvane\t1F\tUS\t2\t6.99\t13.98\tUSD\n"
        "04/12/2024\t05/04/2024\t1498765432\tcom.example.tides\tTides\tCorvane\t1F\tDE\t3\t0.66\t1.98\tEUR\n"
        "04/20/2024\t05/04/2024\t1498765432\tcom.example.tides\tTides\tCorvane\t1F\tGB\t1\t0.59\t0.59\tGBP\n"
        "05/04/2024\t05/04/2024\t1498765432\tcom.example.tides\tTides\tCorvane\t1F\tUS\t-1\t0.70\t-0.70\tUSD\n"
        "Total_Rows\t4\n";
    const QStringList detailRead{
        "2024-03-31 2024-03-31 com.example.tides.pro 2 USD 6443456789 US Tides Pro 1F",
        "2024-04-12 2024-04-12 com.example.tides 3 EUR 1498765432 DE Tides 1F",
        "2024-04-20 2024-04-20 com.example.tides 1 GBP 1498765432 GB Tides 1F",
        "2024-05-04 2024-05-04 com.example.tides -1 USD 1498765432 US Tides 1F"};
    QTest::newRow("finance detail, header on line 10") << QString()
        << preamble.left(preamble.lastIndexOf("Notes")) + detailHeader + detailRows << false << detailRead;
    QTest::newRow("finance detail, header on line 11") << QString() << preamble + detailHeader + detailRows
                                                       << false << detailRead;
    QTest::newRow("finance detail, header on line 31") << QString()
        << preamble + QByteArray("\n").repeated(20) + detailHeader + detailRows << false << detailRead;
    // Never read by position: the header is not there before the first row, or not at all.
    QTest::newRow("finance detail without its header") << QString() << preamble + detailRows << true
                                                       << QStringList();
    // The header is there but too late: the rows above it cannot be matched to names, and not one
    // of them may be handed out.
    QTest::newRow("finance detail, header after the rows") << QString()
        << QByteArray("Vendor Name\tCorvane Software\n") + detailRows + detailHeader << true << QStringList();
    QTest::newRow("finance detail preamble alone") << QString() << preamble << true << QStringList();
    QTest::newRow("Sales and Trends") << QStringLiteral("current/S_D_80012345_20240115.txt") << QByteArray()
                                      << true << QStringList();
    // Another kind of report with an Apple identifier and a title of its own. It has to be refused
    // rather than read by position, which would turn its columns into nonsense.
    QTest::newRow("subscription") << QString()
        << QByteArray("App Name\tApp Apple ID\tSubscription Name\tSubscription Apple ID\tSubscription Group ID\n"
                      "Tides\t1498765432\tTides Plus\t1500000001\t20000001\n")
        << true << QStringList();
    // Today's classic layout, read by position.
    QTest::newRow("classic") << QString()
        << QByteArray("Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\n") + classicLine("12/31/2023", "02/03/2024")
               + "\nTotal_Rows\t1\n"
        << false << QStringList{"2023-12-31 2024-02-03 com.example.tides 2 USD 1498765432 US Tides 1F"};
    // A header that is not recognised: by position, the first line passed over as always.
    QTest::newRow("header not recognised") << QString()
        << QByteArray("Some Report\n") + classicLine("01/07/2024", "02/03/2024") + "\n"
        << false << QStringList{"2024-01-07 2024-02-03 com.example.tides 2 USD 1498765432 US Tides 1F"};
}

// Opens the file the way the reader does, sends its rows to a Recorder and compares the outcome
// and the rows with those expected.
void TestReportReader::layouts()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, content);
    QFETCH(bool, refused);
    QFETCH(QStringList, rows);
    QString path = QStringLiteral(CORVANE_TEST_DATA "/") + fixture;
    if (fixture.isEmpty()) {
        path = m_dir.filePath(QStringLiteral("80012345_0124_US.txt"));
        // The QFile closes at the end of this block, which puts the content on disk before the
        // file is opened again below. Truncate is needed because each row writes to the same name,
        // and a shorter text would otherwise keep the tail of the one before.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    std::string error;
    std::int64_t size = 0;
    FilePtr file = OpenRegularFile(QFile::encodeName(path).constData(), error, size);
    QVERIFY2(file, error.c_str());
    // The lines work on the FILE that file owns, so file has to be declared first and live longer.
    ReportLines lines(file.get());
    Recorder recorder;
    const ReadEnd end = ReadReportRows(lines, kindUS, recorder);
    // The kind is passed in as kindUS for each case, so fixtures from other regions are judged as
    // US reports too.
    QCOMPARE(end == ReadEnd::refused, refused);
    QStringList got;
    for (const Recorded& row : recorder.rows)
        got << QStringList{row.startDate, row.endDate, row.vendor, QString::number(row.quantity), row.currency,
                           row.apple, row.country, row.title, row.type}
                   .join(QLatin1Char(' '));
    // Compared for refused files as well, where the list expected is empty: a refusal must come
    // before the first row reaches the sink.
    QCOMPARE(got, rows);
}

void TestReportReader::linesAcrossBlocks_data()
{
    // A plain file is read 64 KB at a time: a line end (and a CR LF's two bytes) may fall on the
    // seam.
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<int>("seam"); // where a line's end begins: the seam, or just before it
    // The line holds 65535 letters, so the CR is the last byte of the first block and the LF the
    // first of the second. Taken apart they would make an empty line.
    QTest::newRow("CR LF split by the seam") << QByteArray("\r\n") << 65535;
    // One letter fewer: both bytes fit and the block ends exactly with the line.
    QTest::newRow("CR LF just before the seam") << QByteArray("\r\n") << 65534;
    // Whether an LF follows is known only after the next block is read. The byte there is a b,
    // which must not be swallowed.
    QTest::newRow("CR alone before the seam") << QByteArray("\r") << 65535;
    // The text fills the first block exactly, and its end alone opens the second.
    QTest::newRow("LF on the seam") << QByteArray("\n") << 65536;
}

void TestReportReader::linesAcrossBlocks()
{
    QFETCH(QByteArray, end);
    QFETCH(int, seam);
    // Lines of every length around the seam, a line holding a NUL byte, one over the limit, and
    // a last line without its end.
    std::vector<QByteArray> expected{QByteArray(seam, 'a') + end, "b" + end};
    // The lengths run 7, 14, ... 994, 1, 8 and so on, without repeats in this range. Together the
    // lines take about 188,000 bytes, so they cross later block borders too. Neighbouring lines
    // use different letters, so text carried over from one to the next would show.
    for (int i = 1; i < 400; ++i)
        expected.push_back(QByteArray(i * 7 % 1000, char('c' + i % 20)) + end);
    // The length is given because the constructor would otherwise stop at the NUL byte and leave
    // just nul.
    expected.push_back(QByteArray("nul\0byte", 8) + end);
    QByteArray text;
    for (const QByteArray& line : expected)
        text += line;
    text += QByteArray(int(kLineLimit) + 10, 'z') + end + "last";

    const QString path = m_dir.filePath(QStringLiteral("seams.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out what Qt still buffers; the file is opened a second time right below.
    file.close();
    // Binary mode matters: text mode on Windows would turn CR LF into LF and shift the bytes away
    // from the seam.
    std::FILE* raw = std::fopen(QFile::encodeName(path).constData(), "rb");
    QVERIFY(raw != nullptr);
    // Closes the file on each way out, including a failed comparison. It is declared before lines
    // and so outlives it.
    const FilePtr owner(raw);
    ReportLines lines(raw);
    std::string line;
    for (const QByteArray& each : expected) {
        QCOMPARE(lines.next(line), ReportLines::Read::line);
        // The line comes back with its own end still attached, be it CR LF, CR or LF, and with a
        // NUL byte kept inside.
        QCOMPARE(QByteArray::fromStdString(line), each);
    }
    // The overlong line is reported once and passed over whole: the next call already returns the
    // line after it, not the rest of the long one.
    QCOMPARE(lines.next(line), ReportLines::Read::tooLong);
    QCOMPARE(lines.next(line), ReportLines::Read::line);
    // The last line has no end in the file, and none is added.
    QCOMPARE(QByteArray::fromStdString(line), QByteArray("last"));
    QCOMPARE(lines.next(line), ReportLines::Read::end);
    // The position counts the bytes of the file, including those of the line that was passed over,
    // so at the end it equals the size of the text.
    QCOMPARE(lines.position(), qint64(text.size()));
    QVERIFY(lines.error().empty());
}

QTEST_GUILESS_MAIN(TestReportReader)
#include "TestReportReader.moc"
