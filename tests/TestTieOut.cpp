/*
 * Builds small sales reports as text, imports them and checks how the import compares each one
 * with the totals it carries itself. A table row of reportsTieOut() is written to a file in the
 * shared temporary directory and passed through an ImportRun. The outcome, the run's list of
 * problems and the row kept in imported_reports must then all tell the same story. A smaller table
 * checks the fixed-point amounts, from text to integer and back. The database is made once before
 * the tests and dropped after them, so the reports imported by earlier rows are still there for
 * later ones.
 */
#include "DbTestSupport.h"
#include "ImportRun.h"
#include "ReportSums.h"
#include "SQLFunctions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

// Reports compared with their own sums once imported: the classic layout's footer, the per-country
// summary of an all-regions report and of the finance detail report; against the test server.
class TestTieOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row of its table.
    void amounts_data();
    void amounts();
    void reportsTieOut_data();
    void reportsTieOut();

private:
    // Holds the report files of the whole run; Qt removes the directory when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

namespace {

// The order of the columns here and of the fields in classic() must stay in step, since a line is
// matched to its header by position.
const QByteArray kClassicHeader =
    "Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\tQuantity\tPartner Share\tExtended Partner Share\t"
    "Partner Share Currency\tSales or Return\tApple Identifier\tArtist/Show/Developer/Author\tTitle\t"
    "Label/Studio/Network/Developer/Publisher\tGrid\tProduct Type Identifier\tISAN/Other Identifier\t"
    "Country Of Sale\tPre-order Flag\tPromo Code\tCustomer Price\tCustomer Currency\n";

// A line of the classic layout in fiscal September 2014.
QByteArray classic(const QByteArray& sku, int quantity, const QByteArray& share, const QByteArray& extended,
                   const QByteArray& currency, const QByteArray& country, const QByteArray& start = "08/31/2014")
{
    // The extended share is taken as text and not computed, so a caller can pass one that is wrong
    // on purpose. A negative quantity marks the line as a refund, R instead of S. One currency
    // fills both the partner share and the customer price columns.
    return start + "\t09/27/2014\t\t\t" + sku + "\t" + QByteArray::number(quantity) + "\t" + share + "\t" + extended
        + "\t" + currency + "\t" + (quantity < 0 ? "R" : "S") + "\t6443456789\tCorvane Software\tTides Pro\t"
        + "Corvane Software\t\t1F\t\t" + country + "\t\t\t9.99\t" + currency + "\n";
}

// The leading line feed leaves an empty line between the report's lines and the footer, as those
// lines already end in one.
QByteArray footer(int rows, const QByteArray& amount, int units)
{
    return "\nTotal_Rows\t" + QByteArray::number(rows) + "\nTotal_Amount\t" + amount + "\nTotal_Units\t"
        + QByteArray::number(units) + "\n";
}

// Six lines of the euro region: 15 units sold, 1 refunded, 42.15 in all.
const QByteArray kEuroLines = classic("com.example.tides.pro", 3, "6.99", "20.97", "EUR", "DE")
    + classic("com.example.tides.pro", 2, "7.10", "14.20", "EUR", "FR")
    + classic("com.example.tides", 6, "0.66", "3.96", "EUR", "DE")
    + classic("com.example.tides", -1, "0.66", "-0.66", "EUR", "DE")
    + classic("com.example.tides", 1, "0.71", "0.71", "EUR", "IT")
    + classic("com.example.tides.charts", 3, "0.99", "2.97", "EUR", "ES")
    ;

// All regions, for a per-country summary: DE 9 units and 12.27 EUR, US 0 units (4 sold, 4 refunded)
// and 19.64 USD, JP 5 units and 5000 JPY.
const QByteArray kAllLines = classic("com.example.tides.pro", 1, "6.99", "6.99", "EUR", "DE")
    + classic("com.example.tides", 8, "0.66", "5.28", "EUR", "DE")
    + classic("com.example.tides", -4, "0.70", "-2.80", "USD", "US")
    + classic("com.example.tides.pro", 4, "5.61", "22.44", "USD", "US")
    + classic("com.example.tides.pro", 5, "1000", "5000", "JPY", "JP");
// The caller gives the German line, with its own line feed, to make it agree or disagree; the US
// and JP lines always fit kAllLines. Refunds are subtracted here, which is why the US has 0 units.
QByteArray summary(const QByteArray& germany)
{
    return "\nCountry Of Sale\tPartner Share Currency\tQuantity\tExtended Partner Share\n" + germany
        + "US\tUSD\t0\t19.64\nJP\tJPY\t5\t5000\n";
}

// Three lines of name and value come before the column headings, so the headings are not the first
// line as they are in the classic layout.
const QByteArray kDetailHead = "Vendor Name\tCorvane Software\nStart Date\t08/31/2014\nEnd Date\t09/27/2014\n"
                               "Transaction Date\tSettlement Date\tApple Identifier\tSKU\tTitle\tDeveloper Name\t"
                               "Product Type Identifier\tCountry of Sale\tQuantity\tPartner Share\t"
                               "Extended Partner Share\tPartner Share Currency\tCustomer Price\tCustomer Currency\t"
                               "Sale or Return\tPromo Code\tOrder Type\tRegion\n";
// The date is the transaction date and may be an impossible one; the settlement date is fixed. As
// in classic(), the extended share is not computed and the sign of the quantity picks R or S.
QByteArray detail(const QByteArray& date, int quantity, const QByteArray& share, const QByteArray& extended,
                  const QByteArray& currency, const QByteArray& country)
{
    return date + "\t09/27/2014\t6443456789\tcom.example.tides.pro\tTides Pro\tCorvane Software\t1F\t" + country
        + "\t" + QByteArray::number(quantity) + "\t" + share + "\t" + extended + "\t" + currency + "\t9.99\t"
        + currency + "\t" + (quantity < 0 ? "R" : "S") + "\t\t\tEurope\n";
}
// US: 2 sold and 1 refunded leave 1 unit and 13.98 - 6.99 = 6.99 USD. DE: 3 units and 1.98 EUR.
// kDetailSummary states the same figures.
const QByteArray kDetailLines = detail("09/02/2014", 2, "6.99", "13.98", "USD", "US")
    + detail("09/12/2014", 3, "0.66", "1.98", "EUR", "DE")
    + detail("09/20/2014", -1, "6.99", "-6.99", "USD", "US");
const QByteArray kDetailSummary = "\nCountry Of Sale\tPartner Share Currency\tQuantity\tExtended Partner Share\n"
                                  "US\tUSD\t1\t6.99\nDE\tEUR\t3\t1.98\n";

} // namespace

// When a check in here fails, Qt Test runs none of the test functions, so amounts() needs the
// server as well, though it imports nothing.
void TestTieOut::initTestCase()
{
    QVERIFY(m_dir.isValid());
    StdoutCapture quiet;
    QVERIFY(reconnect(freshPrefs(), nullptr));
}

// The connection is closed before the database it uses is dropped.
void TestTieOut::cleanupTestCase()
{
    CloseConnection();
    dropDatabase();
}

// Amounts are whole numbers of ten-thousandths: 13.98 is 139800 and 0.0125 is 125. Written out
// they have at least two decimals, and up to four when the value needs them.
void TestTieOut::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("written");

    QTest::newRow("two decimals") << "13.98" << true << qint64(139800) << "13.98";
    QTest::newRow("a refund") << "-0.70" << true << qint64(-7000) << "-0.70";
    QTest::newRow("no decimals") << "5000" << true << qint64(50000000) << "5000.00";
    QTest::newRow("blanks and quotes around") << " \"1.5\" " << true << qint64(15000) << "1.50";
    QTest::newRow("four decimals") << "0.0125" << true << qint64(125) << "0.0125";
    // Digits past the fourth decimal are accepted as long as they are zeros; the next row has a 1
    // in the fifth place and is refused, not rounded.
    QTest::newRow("zeros past four decimals") << "2.500000" << true << qint64(25000) << "2.50";
    QTest::newRow("finer than kept") << "0.00001" << false << qint64(0) << "";
    QTest::newRow("an exponent") << "1e3" << false << qint64(0) << "";
    QTest::newRow("a comma") << "1,50" << false << qint64(0) << "";
    QTest::newRow("empty") << "" << false << qint64(0) << "";
    // In ten-thousandths this would be about 10^21, while a signed 64-bit integer ends near 9.2 ×
    // 10^18.
    QTest::newRow("beyond 64 bits") << "99999999999999999.99" << false << qint64(0) << "";
    QTest::newRow("at large quantities") << "490026.60" << true << qint64(4900266000) << "490026.60";
}

void TestTieOut::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(qint64, units);
    QFETCH(QString, written);
    std::int64_t value = -1;
    QCOMPARE(ReadAmount(text.toStdString(), value), read);
    // A refused text has no value to compare, so the units and written columns of such rows are
    // only placeholders.
    if (!read)
        return;
    QCOMPARE(qint64(value), units);
    QCOMPARE(QString::fromStdString(AmountText(value)), written);
}

// Each report has its own file name, because reportsTieOut() finds its record in imported_reports
// by that name. Differences are expected in the order the import lists them, joined by line feeds.
void TestTieOut::reportsTieOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("tiedOut"); // as imported_reports keeps it
    QTest::addColumn<QString>("differences");

    QTest::newRow("a footer that ties out, refunds left out of the units")
        << "80012345_0914_EU.txt" << kClassicHeader + kEuroLines + footer(6, "42.15", 15) << 6 << "1" << "";
    // The same lines with the refund subtracted: 15 - 1 = 14. Either way of counting units ties
    // out, so both footers are accepted.
    QTest::newRow("a footer that counts units less refunds")
        << "80012345_0914_GB.txt" << kClassicHeader + kEuroLines + footer(6, "42.15", 14) << 6 << "1" << "";
    QTest::newRow("no footer: nothing to compare")
        << "80012345_0914_CH.txt" << kClassicHeader + kEuroLines << 6 << "(null)" << "";
    // 16 fits neither 15 nor 14, and the message names the count without refunds. Units are listed
    // before the amount although the footer has them the other way round.
    QTest::newRow("a footer that disagrees with the report's lines")
        << "80012345_0914_SE.txt" << kClassicHeader + kEuroLines + footer(7, "42.16", 16) << 6 << "0"
        << "80012345_0914_SE.txt: the report's footer disagrees with its lines: Total_Rows 7, its lines 6\n"
           "80012345_0914_SE.txt: the report's footer disagrees with its lines: Total_Units 16, its lines 15\n"
           "80012345_0914_SE.txt: the report's footer disagrees with its lines: Total_Amount 42.16, its lines 42.15";
    // 3 × 0.66 is 1.98, but the line says 1.99. The footer repeats 1.99 and so agrees with the
    // line, which leaves this one difference.
    QTest::newRow("lines whose extended share is not quantity times share")
        << "80012345_0914_NO.txt"
        << kClassicHeader + classic("com.example.tides", 3, "0.66", "1.99", "NOK", "NO") + footer(1, "1.99", 3) << 1
        << "0"
        << "80012345_0914_NO.txt: the report's lines disagree: Extended Partner Share sums to 1.99, "
           "Quantity × Partner Share to 1.98";
    // 02/30/2014 is no date: the server refuses the row, and what was stored falls short.
    QTest::newRow("a row the server refuses")
        << "80012345_0914_US.txt"
        << kClassicHeader + kEuroLines.left(kEuroLines.indexOf("\n") + 1)
            + classic("com.example.tides", 6, "0.70", "4.20", "USD", "US", "02/30/2014")
            + kEuroLines.mid(kEuroLines.indexOf("\n") + 1) + footer(7, "46.35", 21)
        << 6 << "0"
        << "80012345_0914_US.txt: 6 rows stored, the report says 7\n"
           "80012345_0914_US.txt: 15 units stored, the report says 21\n"
           "80012345_0914_US.txt: a total amount of 42.15 stored, the report says 46.35";
    QTest::newRow("an all-regions summary that ties out")
        << "80012345_0914_ZZ.txt" << kClassicHeader + kAllLines + summary("DE\tEUR\t9\t12.27\n") << 5 << "1" << "";
    QTest::newRow("an all-regions summary that disagrees with its lines")
        << "80012345_1014_ZZ.txt" << kClassicHeader + kAllLines + summary("DE\tEUR\t10\t12.27\n") << 5 << "0"
        << "80012345_1014_ZZ.txt: the report's summary disagrees with its lines: Quantity for DE in EUR 10, "
           "its lines 9";
    // The refused line adds 2 units and 1.32 EUR to the German figures, 9 + 2 = 11 and 12.27 +
    // 1.32 = 13.59. Only DE in EUR is listed, since the other countries were stored in full.
    QTest::newRow("an all-regions summary, a row refused")
        << "80012345_1114_ZZ.txt"
        << kClassicHeader + kAllLines + classic("com.example.tides", 2, "0.66", "1.32", "EUR", "DE", "02/30/2014")
            + summary("DE\tEUR\t11\t13.59\n")
        << 5 << "0"
        << "80012345_1114_ZZ.txt: 9 units stored for DE in EUR, the report says 11\n"
           "80012345_1114_ZZ.txt: 12.27 EUR stored for DE, the report says 13.59";
    QTest::newRow("a detail report's summary that ties out")
        << "80012345_0914_Z1.txt" << kDetailHead + kDetailLines + kDetailSummary + "Total_Rows\t3\n" << 3 << "1"
        << "";
    // September has 30 days, so the added line is refused. With it DE would have 3 + 1 = 4 units
    // and 1.98 + 0.66 = 2.64 EUR.
    QTest::newRow("a detail report's summary, a row refused")
        << "80012345_1014_Z1.txt"
        << kDetailHead + kDetailLines + detail("09/31/2014", 1, "0.66", "0.66", "EUR", "DE")
            + "\nCountry Of Sale\tPartner Share Currency\tQuantity\tExtended Partner Share\n"
              "US\tUSD\t1\t6.99\nDE\tEUR\t4\t2.64\n"
        << 3 << "0"
        << "80012345_1014_Z1.txt: 3 units stored for DE in EUR, the report says 4\n"
           "80012345_1014_Z1.txt: 1.98 EUR stored for DE, the report says 2.64";
}

// Imports one report and checks the result in three places: the outcome, the run's problems and
// the database record.
void TestTieOut::reportsTieOut()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, stored);
    QFETCH(QString, tiedOut);
    QFETCH(QString, differences);

    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    StdoutCapture quiet;
    ImportRun run;
    const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
    run.finish();
    quiet.take();
    QCOMPARE(outcome.stored, stored);
    QVERIFY(!outcome.cut);

    // Every difference once, in the run's problems; a mismatch never refuses the report.
    const QString problems = QString::fromStdString(run.problemsText({}));
    QStringList found;
    for (const TieOutProblem& problem : run.problems().tieOuts)
        found << QString::fromStdString(TieOutText(problem));
    QCOMPARE(found.join(QLatin1Char('\n')), differences);
    // The differences must stand in the problems text as one unbroken block, in the same order. An
    // empty string is contained in every text, so the check would prove nothing there.
    if (!differences.isEmpty())
        QVERIFY2(problems.contains(differences), qPrintable(problems));
    // The state is -1 when there was nothing to compare, 0 for a mismatch and 1 for a tie-out; the
    // database keeps the first as NULL.
    QCOMPARE(outcome.tieOut.state, tiedOut == QLatin1String("(null)") ? -1 : tiedOut.toInt());

    // The highest ID is the newest record under this name.
    const QList<QStringList> record = adminRows(
        "SELECT TIED_OUT, ROWS_STORED FROM itunesstorerevenues.imported_reports WHERE REPORT_NAME = '"
        + name.toUtf8() + "' ORDER BY ID DESC LIMIT 1");
    QCOMPARE(record, (QList<QStringList>{{tiedOut, QString::number(stored)}}));
}

QTEST_GUILESS_MAIN(TestTieOut)
#include "TestTieOut.moc"
