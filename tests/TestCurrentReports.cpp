/*
 * Imports report files into a test server and compares what the tables then hold with what the run
 * said about it. A test connects with the tables made afresh, so rows of earlier tests do not
 * count, runs one or more reports through ImportRun, and reads the result back with queries of its
 * own. Some reports are fixtures, others are written to a temporary folder to get a damaged
 * archive, an odd name or a broken title. The run has to be finished before its problems text is
 * read, and exchange rates have to be applied to the stored rows before totals are taken.
 */
#include "DbTestSupport.h"
#include "ImportRun.h"
#include "MiscFunctions.h"
#include "NumberText.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "Totals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

using namespace testsupport;

// Reports as the store writes them today: text SKUs and ten-digit Apple identifiers, gzipped
// files, currencies beyond the six; against the test server.
class TestCurrentReports : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void identifiers_data();
    void identifiers();
    void tableFormComesFromTheServer_data();
    void tableFormComesFromTheServer();
    void gzippedReadsAsUnpacked();
    void damagedArchive_data();
    void damagedArchive();
    void reportNames_data();
    void reportNames();
    void otherCurrencies();
    void rateAssignment_data();
    void rateAssignment();
    void detailReportByName();
    void salesAndTrendsKeptApart();
    void detailWithoutHeaderRefused();
    void productsByName_data();
    void productsByName();
    void invalidTitles_data();
    void invalidTitles();
    void productsRefusedNamed();
    void sameMonthTwice_data();
    void sameMonthTwice();

private:
    // Shared by several tests. Files of the same name are simply written over, because writeFile
    // truncates.
    QTemporaryDir m_dir;
};

namespace {

// Seven currencies, text SKUs, 6443456789 beyond 32 bits, one old numeric SKU, one refund.
const QString kReport = QStringLiteral(CORVANE_TEST_DATA "/current/80012345_0124_EU.txt");
// Fiscal April 2024 in the finance detail layout, its columns reordered and one added.
const QString kDetailReport = QStringLiteral(CORVANE_TEST_DATA "/current/80012345_0424_Z1.txt");
const QString kSalesReport = QStringLiteral(CORVANE_TEST_DATA "/current/S_D_80012345_20240115.txt");
// The expected text for kReport in a table of numbers: 10 of its 11 rows have a text SKU, and the
// eleventh has the numeric one.
const std::string kMessage =
    "10 rows have text product identifiers (such as com.example.tides.pro) and are counted "
    "under 0. Turn on \"Store product identifiers as text\" and create the revenues table "
    "afresh to keep them.";

// With createAfresh false the tables stay as they are, as on a later start of the program. It
// returns what reconnect returns, 1 for success.
int connectWith(bool createAfresh, bool asWritten)
{
    _TPrefs prefs = freshPrefs();
    prefs.bCreateRevenuesTable = createAfresh ? 1 : 0;
    prefs.bCreateCurrencyTable = createAfresh ? 1 : 0;
    prefs.bStoreIdentifiersAsWritten = asWritten ? 1 : 0;
    // Swallows what connecting prints until the function returns.
    StdoutCapture quiet;
    const int connected = reconnect(prefs, nullptr);
    // A new currency table has no rates yet. A table that was kept is not filled again, which
    // leaves its rates as they were.
    if (connected && createAfresh)
        FillCurrencyTable();
    return connected;
}

// Imports one report in a run of its own; problems gets the run's text for the user.
ImportOutcome importOne(const QString& path, std::string* problems = nullptr)
{
    StdoutCapture quiet;
    ImportRun run;
    const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
    // The problems text is read after this, when the run has seen its last report.
    run.finish();
    if (problems != nullptr)
        *problems = run.problemsText({});
    return outcome;
}

// Rows come in the order they were stored. Tests pick fields by position: index 2 is the vendor
// identifier and the last field is the report name.
QList<QStringList> storedRows()
{
    // The share as a number: the column is decimal(18,4), the fixtures write it plainly.
    return adminRows("SELECT START_DATE, END_DATE, VENDOR_IDENTIFIER, QUANTITY, "
                     "CAST(PARTNER_SHARE AS DOUBLE), "
                     "PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, REPORT_NAME "
                     "FROM itunesstorerevenues.revenues ORDER BY ID");
}

QByteArray gzipped(const QByteArray& content)
{
    // The bound from compressBound is for the zlib wrapper of 6 bytes, while gzip's takes 18. The
    // 64 spare bytes cover the difference, so a single deflate call can finish.
    QByteArray out(int(compressBound(uLong(content.size()))) + 64, '\0');
    // Zeroed, so that zlib finds null allocator pointers and uses its own allocation functions.
    z_stream stream{};
    // 15 + 16: a gzip wrapper, as gzip(1) writes it.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2");
    // The input pointer of z_stream is not const, hence the cast. Compressing reads the input and
    // does not change it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // Z_STREAM_END says that all input was compressed and all output fitted. A mere Z_OK would
    // mean a cut archive.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate");
    // Cuts the spare room off. Left in place, the zero bytes would follow the archive as trailing
    // data.
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // Helpers that return a value cannot use QVERIFY, which returns without one, so a failure ends
    // the whole test program.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    // The file object closes on return, so the content is written out before the caller uses the
    // path.
    return path;
}

} // namespace

void TestCurrentReports::cleanupTestCase()
{
    // The program's connection is closed first, then the database is dropped.
    CloseConnection();
    dropDatabase();
}

void TestCurrentReports::identifiers_data()
{
    QTest::addColumn<bool>("asWritten");
    QTest::addColumn<QList<QStringList>>("identifiers"); // vendor, Apple identifier, in row order
    // Both forms have to add up to the same money. The text SKUs hold 3 and 7 rows worth 6.1089
    // and 143.5857, and as numbers they share identifier 0 with 10 rows worth 149.6946. The
    // numeric SKU keeps its 5.0562 in both.
    QTest::addColumn<QList<QStringList>>("totals");      // identifier, rows, US dollars
    QTest::addColumn<bool>("told");

    QTest::newRow("as written")
        << true
        << QList<QStringList>{{"com.example.tides.pro", "6443456789"},
                              {"com.example.tides", "1498765432"},
                              {"1001", "301234561"}}
        << QList<QStringList>{{"1001", "1", "5.0562"},
                              {"com.example.tides", "3", "6.1089"},
                              {"com.example.tides.pro", "7", "143.5857"}}
        << false;
    // Numbers only: every SKU counted under 0, the Apple identifier clamped to 32 bits.
    QTest::newRow("numbers only")
        << false
        << QList<QStringList>{{"0", "2147483647"}, {"0", "1498765432"}, {"1001", "301234561"}}
        << QList<QStringList>{{"0", "10", "149.6946"}, {"1001", "1", "5.0562"}}
        << true;
}

void TestCurrentReports::identifiers()
{
    QFETCH(bool, asWritten);
    QFETCH(QList<QStringList>, identifiers);
    QFETCH(QList<QStringList>, totals);
    QFETCH(bool, told);
    QCOMPARE(connectWith(true, asWritten), 1);
    // Asks about the table just created, which has to match the setting it was created with.
    QCOMPARE(RevenuesKeepIdentifiersAsWritten(), asWritten);
    {
        StdoutCapture quiet;
        // Rates for three of the report's currencies beyond the six, needed for its rows in them
        // to count in dollars. All three are exact in binary, so keeping them in a FLOAT column
        // adds no rounding.
        QVERIFY(SaveCurrencyRate("CHF", 1.25));
        QVERIFY(SaveCurrencyRate("SEK", 0.125));
        QVERIFY(SaveCurrencyRate("NOK", 0.0625));
    }

    std::string problems;
    const ImportOutcome outcome = importOne(kReport, &problems);
    QCOMPARE(outcome.stored, 11);
    QCOMPARE(outcome.rejected, 0);
    // The count covers rows whose identifier was lost to 0, so it is zero when the table stores
    // text.
    QCOMPARE(outcome.textIdentifiers, told ? 10 : 0);
    QCOMPARE(problems, told ? kMessage : std::string());

    // One pair for each product in the report, in the order of the rows.
    QCOMPARE(adminRows("SELECT DISTINCT VENDOR_IDENTIFIER, APPLE_IDENTIFIER FROM "
                       "itunesstorerevenues.revenues ORDER BY ID"),
             identifiers);

    char text[kTotalsBuffer];
    {
        StdoutCapture quiet;
        // Brings the saved rates into the rows already stored. The totals taken next are in
        // dollars and depend on them.
        QVERIFY(UpdateExchangeRates());
        getTotalfromDB(text);
    }
    ParsedTotals parsed = ParseTotals(text);
    // The header has to go before the sort, which would otherwise place it among the rows.
    parsed.rows.erase(parsed.rows.begin()); // the header line
    // Sorts as text by identifier first, the order in which the expected totals are written: "0"
    // before "1001" before "com.example.tides".
    std::sort(parsed.rows.begin(), parsed.rows.end());
    QCOMPARE(int(parsed.rows.size()), int(totals.size()));
    for (int i = 0; i < totals.size(); ++i) {
        QCOMPARE(QString::fromStdString(parsed.rows[i][0]), totals[i][0]);
        QCOMPARE(QString::fromStdString(parsed.rows[i][1]), totals[i][1]);
        const double value = QString::fromStdString(parsed.rows[i][2]).toDouble();
        // Half a cent of difference is allowed, so a total shown as 143.59 would still match
        // 143.5857.
        QVERIFY2(qAbs(value - totals[i][2].toDouble()) < 0.005, parsed.rows[i][2].c_str());
    }
}

void TestCurrentReports::tableFormComesFromTheServer_data()
{
    QTest::addColumn<bool>("createdAsWritten");
    QTest::newRow("created as written, setting then off") << true;
    QTest::newRow("created as numbers, setting then on") << false;
}

void TestCurrentReports::tableFormComesFromTheServer()
{
    QFETCH(bool, createdAsWritten);
    QCOMPARE(connectWith(true, createdAsWritten), 1);
    // The pattern matches the vendor's and Apple's identifier columns, and sorting by name puts
    // Apple's first.
    const QByteArray typeQuery =
        "SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
        "'itunesstorerevenues' AND TABLE_NAME = 'revenues' AND COLUMN_NAME LIKE '%IDENTIFIER' "
        "ORDER BY COLUMN_NAME";
    // Kept for a second comparison after the next connect.
    const QList<QStringList> types = adminRows(typeQuery);
    QCOMPARE(types, createdAsWritten
                        ? (QList<QStringList>{{"APPLE_IDENTIFIER", "bigint(20) unsigned"},
                                              {"VENDOR_IDENTIFIER", "varchar(100)"}})
                        : (QList<QStringList>{{"APPLE_IDENTIFIER", "int(10) unsigned"},
                                              {"VENDOR_IDENTIFIER", "int(10) unsigned"}}));

    // The next start has the setting flipped: the table keeps its form, and the rows follow it.
    QCOMPARE(connectWith(false, !createdAsWritten), 1);
    QCOMPARE(adminRows(typeQuery), types);
    // The answer follows the table's columns and not the setting, which by now says the opposite.
    QCOMPARE(RevenuesKeepIdentifiersAsWritten(), createdAsWritten);
    std::string problems;
    const ImportOutcome outcome = importOne(kReport, &problems);
    QCOMPARE(outcome.stored, 11);
    // Rows are converted to suit the table. Had the setting decided, a text SKU would be sent to a
    // number column, or be turned into 0 without need.
    QCOMPARE(outcome.textIdentifiers, createdAsWritten ? 0 : 10);
    QCOMPARE(problems, createdAsWritten ? std::string() : kMessage);
    // Takes the vendor identifier alone out of the first row.
    QCOMPARE(storedRows().first().mid(2, 1),
             QStringList{createdAsWritten ? "com.example.tides.pro" : "0"});
}

void TestCurrentReports::gzippedReadsAsUnpacked()
{
    QVERIFY(m_dir.isValid());
    QFile plain(kReport);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    const QByteArray archive = gzipped(plain.readAll());
    // Same name as the fixture with .gz added, so that region and report name can be derived from
    // it in the same way.
    const QString gz = writeFile(m_dir, QStringLiteral("80012345_0124_EU.txt.gz"), archive);

    QCOMPARE(connectWith(true, true), 1);
    QCOMPARE(importOne(kReport).stored, 11);
    const QList<QStringList> fromText = storedRows();
    QCOMPARE(fromText.first().last(), QStringLiteral("80012345_0124_EU.txt"));

    // Creating the tables again removes the first import, both its rows and its entry among the
    // imported reports.
    QCOMPARE(connectWith(true, true), 1);
    const ImportOutcome outcome = importOne(gz);
    QCOMPARE(MarkFor(outcome), std::string("\u221A"));
    QCOMPARE(RowsText(outcome), std::string("11 rows"));
    // The row number is not among the compared columns, so any difference would come from reading
    // the archive.
    QCOMPARE(storedRows(), fromText); // region (day first), report name and all
    // The guard knows the report by its text, the bytes the archive unpacks to.
    plain.seek(0);
    // The stored name lacks the .gz, and the expected hash is taken over the whole unpacked
    // fixture. The text file and its archive therefore count as one report.
    QCOMPARE(adminRows("SELECT REPORT_NAME, SHA256 FROM itunesstorerevenues.imported_reports"),
             (QList<QStringList>{{"80012345_0124_EU.txt",
                                  QCryptographicHash::hash(plain.readAll(), QCryptographicHash::Sha256).toHex()}}));
}

void TestCurrentReports::damagedArchive_data()
{
    QFile plain(kReport);
    if (!plain.open(QIODevice::ReadOnly))
        qFatal("no fixture");
    const QByteArray archive = gzipped(plain.readAll());
    // The gzip header written by gzipped takes the first 10 bytes. Changing bytes 30 to 39 leaves
    // it intact and damages the compressed data, so the archive opens and fails later.
    QByteArray flipped = archive;
    for (int i = 30; i < 40; ++i)
        flipped[i] = char(flipped[i] ^ 0x55);

    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("rowsStart");
    // The expected text starts after the row count, because how many rows come out of half an
    // archive depends on the compression.
    QTest::newRow("cut in the middle") << archive.left(archive.size() / 2) << true
                                       << QByteArray("\u2717") << QByteArray(" stored before the file broke off: ");
    // A gzip file ends in a checksum and a length of four bytes each. Without the last four bytes
    // all 11 rows can still be unpacked, yet the end is missing and the file counts as broken off.
    QTest::newRow("cut before the checksum") << archive.left(archive.size() - 4) << true
                                             << QByteArray("\u2717")
                                             << QByteArray("11 rows stored before the file broke off: unexpected end of file");
    QTest::newRow("damaged data") << flipped << true << QByteArray("\u2717")
                                  << QByteArray(" stored before the file broke off: ");
    // Plain text under a .gz name is turned away on opening, with another mark than a file that
    // broke off halfway.
    QTest::newRow("no archive at all") << QByteArray("Start Date\tEnd Date\n") << false
                                       << QByteArray("\u2204") << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray("\u2204") << QByteArray();
}

void TestCurrentReports::damagedArchive()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, rowsStart);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("80012345_0124_EU.txt.gz"), content);
    QCOMPARE(connectWith(true, true), 1);

    std::string problems;
    const ImportOutcome outcome = importOne(path, &problems);
    QCOMPARE(outcome.opened, opened);
    QCOMPARE(QByteArray::fromStdString(MarkFor(outcome)), mark);
    // Only the files that could not be opened have an opening error. Those that broke off report
    // theirs in readError.
    QCOMPARE(QByteArray::fromStdString(outcome.openError), QByteArray(opened ? "" : "not a gzip archive"));
    // Every archive here that opens is a broken one, so cut and opened agree.
    QCOMPARE(outcome.cut, opened);
    QCOMPARE(outcome.readError.empty(), !opened);
    // A file that ends too soon must not be taken for a lost server, although both stop an import
    // halfway.
    QCOMPARE(outcome.connectionLost, false);
    const QByteArray rows = QByteArray::fromStdString(RowsText(outcome));
    QVERIFY2(rows.contains(rowsStart), rows.constData());
    // Rows read before the break stay in the table, and the outcome has to count exactly those.
    QCOMPARE(storedRows().size(), outcome.stored);
    QVERIFY(outcome.stored <= 11);
    if (opened) {
        QVERIFY2(QByteArray::fromStdString(problems).startsWith(
                     "80012345_0124_EU.txt.gz could not be read to its end ("),
                 problems.c_str());
        // A broken report is not noted as imported: it can be imported again once mended.
        QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.imported_reports"),
                 QList<QStringList>{{"0"}});
    }
}

void TestCurrentReports::reportNames_data()
{
    QTest::addColumn<QString>("name");
    // Whether a search of the folder offers the file at all. For the names that are not listed,
    // the test ends there and the last two columns go unused.
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("reportName");
    QTest::newRow("txt") << QStringLiteral("s_GB.txt") << true << 11 << QStringLiteral("s_GB.txt");
    // The archive's own ending is dropped from the stored name, whatever its case, so all these
    // rows expect s_GB.txt.
    QTest::newRow("txt.gz") << QStringLiteral("s_GB.txt.gz") << true << 11 << QStringLiteral("s_GB.txt");
    QTest::newRow("txt.Gz") << QStringLiteral("s_GB.txt.Gz") << true << 11 << QStringLiteral("s_GB.txt");
    // As for the unpacked file: ".TXT" holds no region code, so the report is named by its
    // whole path (cut to the column), and its dates are read day first by their own evidence
    // (31/01 cannot be month first).
    QTest::newRow("TXT.GZ") << QStringLiteral("s_GB.TXT.GZ") << true << 11 << QStringLiteral("<path>");
    // A .gz ending is not enough: .txt has to stand right before it, and .gz has to be the last
    // part.
    QTest::newRow("gz alone") << QStringLiteral("s_GB.gz") << false << 0 << QString();
    QTest::newRow("tar.gz") << QStringLiteral("s_GB.tar.gz") << false << 0 << QString();
    QTest::newRow("txt.gz.old") << QStringLiteral("s_GB.txt.gz.old") << false << 0 << QString();
}

void TestCurrentReports::reportNames()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QFETCH(int, stored);
    QFETCH(QString, reportName);
    QTemporaryDir dir;
    QFile plain(kReport);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    const QByteArray content = plain.readAll();
    // Names such as s_GB.tar.gz get a real archive too, so it is the name and not the content that
    // keeps them off the list.
    const QString path = writeFile(dir, name, name.endsWith(QLatin1String("gz"), Qt::CaseInsensitive)
                                                  ? gzipped(content)
                                                  : content);
    QStringList found;
    // The folder is searched, not the file named directly. The callback gets each report found,
    // along with a number that is of no interest here.
    QVERIFY(ExpandReportPath(QFile::encodeName(dir.path()).toStdString(),
                             [&](const std::string& file, std::int64_t) { found << QString::fromStdString(file); }));
    QCOMPARE(found, listed ? QStringList{path} : QStringList{});
    if (!listed)
        return;
    QCOMPARE(connectWith(true, true), 1);
    const ImportOutcome outcome = importOne(path);
    QCOMPARE(outcome.stored, stored);
    QCOMPARE(outcome.rejected, 11 - stored);
    // The path differs on each run, so the expected name is worked out here: .GZ is chopped off
    // and the first 30 characters are kept, so /tmp/x/s_GB.TXT.GZ becomes /tmp/x/s_GB.TXT.
    if (reportName == QLatin1String("<path>"))
        reportName = path.chopped(3).left(30);
    if (stored > 0)
        QCOMPARE(storedRows().first().last(), reportName);
}

// Follows a currency from being listed without a rate, through saving one, to the rate standing in
// the stored revenue rows.
void TestCurrentReports::otherCurrencies()
{
    QCOMPARE(connectWith(true, false), 1);
    QCOMPARE(importOne(kReport).stored, 11);
    // DKK has a rate put in from outside the program. The two-letter code is no currency code and
    // must not turn up in the list.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES "
                      "('DKK', 0.145), ('dk', 1)"));
    StdoutCapture quiet;
    std::vector<CurrencyRate> others;
    QVERIFY(getOtherCurrenciesfromDB(&others));
    QStringList listed;
    // Gives one line for each currency with code, rate and whether a rate is stored: "DKK 0.145 1"
    // has one, and "CHF 0 0" occurs in the revenues but still lacks one.
    for (const CurrencyRate& other : others)
        listed << QStringLiteral("%1 %2 %3").arg(QString::fromStdString(other.code)).arg(other.rate).arg(other.stored);
    QCOMPARE(listed, (QStringList{"CHF 0 0", "DKK 0.145 1", "NOK 0 0", "SEK 0 0"}));

    // Saving inserts a missing currency once, then updates it.
    QVERIFY(SaveCurrencyRate("CHF", 1.1));
    // The second save finds the row made by the first and changes it. The query further down
    // expects a single row with 1.25 and not 1.1.
    QVERIFY(SaveCurrencyRate("CHF", 1.25));
    // A code has to be three capital letters. The quote in the next line is refused for the same
    // reason.
    QVERIFY(!SaveCurrencyRate("chf", 1.0));
    QVERIFY(!SaveCurrencyRate("CHF'", 1.0));
    // Rates the FLOAT column would keep as 0, or refuse, leave the stored rate as it was.
    QVERIFY(!SaveCurrencyRate("CHF", 1e-300));
    QVERIFY(!SaveCurrencyRate("CHF", 1e-7));
    QVERIFY(!SaveCurrencyRate("CHF", 1e300));
    // NOK has no row yet, so a refused rate must not create one either. The count of 0 below
    // checks that.
    QVERIFY(!SaveCurrencyRate("NOK", 1e-300));
    QCOMPARE(adminRows("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE "
                       "CURRENCY = 'CHF'"),
             (QList<QStringList>{{"CHF", "1.2500000000"}}));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies WHERE CURRENCY = 'NOK'"),
             QList<QStringList>{{"0"}});
    // Rows imported before the rate was known take it over now.
    QVERIFY(UpdateExchangeRates());
    QCOMPARE(adminRows("SELECT DISTINCT VALUE_IN_USD_WHEN_INSERTED FROM itunesstorerevenues.revenues "
                       "WHERE PARTNER_SHARE_CURRENCY = 'CHF'"),
             QList<QStringList>{{"1.2500000000"}});
}

void TestCurrentReports::rateAssignment_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("good");
    QTest::addColumn<double>("rate");
    // A good text is three capital letters, an equals sign and a finite number above zero, with
    // nothing after it.
    QTest::newRow("plain") << QByteArray("CHF=1.135") << true << 1.135;
    QTest::newRow("whole number") << QByteArray("SEK=1") << true << 1.0;
    QTest::newRow("exponent") << QByteArray("IDR=6.2e-5") << true << 6.2e-5;
    QTest::newRow("small letters") << QByteArray("chf=1.1") << false << 0.0;
    QTest::newRow("four letters") << QByteArray("CHFX=1.1") << false << 0.0;
    QTest::newRow("two letters") << QByteArray("CH=1.1") << false << 0.0;
    QTest::newRow("digit in code") << QByteArray("CH1=1.1") << false << 0.0;
    QTest::newRow("no value") << QByteArray("CHF=") << false << 0.0;
    QTest::newRow("no equals") << QByteArray("CHF") << false << 0.0;
    QTest::newRow("zero") << QByteArray("CHF=0") << false << 0.0;
    QTest::newRow("negative") << QByteArray("CHF=-1.1") << false << 0.0;
    QTest::newRow("infinite") << QByteArray("CHF=inf") << false << 0.0;
    QTest::newRow("not a number") << QByteArray("CHF=nan") << false << 0.0;
    // Too large for a double and refused, instead of being taken as infinity.
    QTest::newRow("beyond a double") << QByteArray("CHF=1e999") << false << 0.0;
    // The number has to use up the rest of the text, so 1.1 is not accepted from the front of
    // 1.1x.
    QTest::newRow("trailing text") << QByteArray("CHF=1.1x") << false << 0.0;
    // The decimal sign is a point. A comma must not end the number early and save a rate of 1.
    QTest::newRow("comma") << QByteArray("CHF=1,1") << false << 0.0;
}

void TestCurrentReports::rateAssignment()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, good);
    std::string code;
    double rate = 0;
    QCOMPARE(ParseRateAssignment(text.toStdString(), &code, &rate), good);
    // For a refused text neither code nor rate is looked at.
    if (good) {
        QCOMPARE(QByteArray::fromStdString(code), text.left(3));
        QTEST(rate, "rate");
    }
}

void TestCurrentReports::detailReportByName()
{
    QCOMPARE(connectWith(true, true), 1);
    std::string problems;
    // The fixture has its columns in another order, so the right values can only come from finding
    // each column by its header.
    const ImportOutcome outcome = importOne(kDetailReport, &problems);
    QCOMPARE(MarkFor(outcome), std::string("\u221A"));
    // A return with quantity -1 is a row like the others and counts among the three.
    QCOMPARE(RowsText(outcome), std::string("3 rows"));
    QCOMPARE(problems, std::string());
    // The transaction date as both dates; the summary and the footer passed over.
    QCOMPARE(storedRows(),
             (QList<QStringList>{
                 {"2024-03-31", "2024-03-31", "com.example.tides.pro", "2", "6.99", "USD", "6443456789", "US", "80012345_0424_Z1.txt"},
                 {"2024-04-12", "2024-04-12", "com.example.tides", "3", "0.66", "EUR", "1498765432", "DE", "80012345_0424_Z1.txt"},
                 {"2024-05-04", "2024-05-04", "com.example.tides", "-1", "0.7", "USD", "1498765432", "US", "80012345_0424_Z1.txt"}}));
    // The period its header lines name is fiscal April.
    QCOMPARE(adminRows("SELECT REVENUE_MONTH, REGION_CODE FROM itunesstorerevenues.imported_reports"),
             (QList<QStringList>{{"2024-04", "Z1"}}));
}

void TestCurrentReports::salesAndTrendsKeptApart()
{
    QCOMPARE(connectWith(true, true), 1);
    // The second round imports the same file into the same tables, this time inside a transaction.
    // There must be 2 rows afterwards and not 4.
    for (const bool transaction : {false, true}) {
        StdoutCapture quiet;
        ImportControl control;
        control.transactionPerReport = transaction;
        ImportRun run(control);
        // ImportRun is used directly, since importOne offers no way to pass the control in.
        const ImportOutcome outcome = run.importReport(QFile::encodeName(kSalesReport).toStdString());
        run.finish();
        QVERIFY(outcome.opened);
        QCOMPARE(MarkFor(outcome), std::string("\u221A"));
        QCOMPARE(RowsText(outcome), std::string("2 rows (sales: estimates)"));
        // Being kept apart from the revenues is no refusal.
        QCOMPARE(run.filesRefused(), 0);
    }
    // Estimates in a table of their own, imported again in place; no revenue, and nothing noted:
    // a later financial report is no second import of it.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.sales_trends"), QList<QStringList>{{"2"}});
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"0"}});
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.imported_reports"), QList<QStringList>{{"0"}});
}

// A file that starts as a detail report but whose header never comes is not read by position.
void TestCurrentReports::detailWithoutHeaderRefused()
{
    QCOMPARE(connectWith(true, true), 1);
    QFile detail(kDetailReport);
    QVERIFY(detail.open(QIODevice::ReadOnly));
    QByteArray content = detail.readAll();
    // Finds the header by its first expected words. The lines before it, which mark the file as a
    // detail report, stay.
    const qsizetype header = content.indexOf("transaction date");
    // Removes up to and including the line end: with the words at 100 and the line end at 180 that
    // is 81 bytes. Leaving the line end would leave an empty line behind.
    content.remove(header, content.indexOf('\n', header) + 1 - header);
    // Declared outside the inner block because the number of refused files is asked for after the
    // run.
    ImportRun run;
    ImportOutcome outcome;
    {
        StdoutCapture quiet;
        outcome = run.importReport(
            QFile::encodeName(writeFile(m_dir, QStringLiteral("80012345_0424_Z1.txt"), content)).toStdString());
        run.finish();
    }
    QCOMPARE(MarkFor(outcome), std::string("\u2204"));
    // The refusal names the columns that were looked for, so the user can see what the file lacks.
    QCOMPARE(RowsText(outcome), std::string("a finance detail report without its header line (Transaction Date, "
                                            "Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency)"));
    QCOMPARE(run.filesRefused(), 1);
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"0"}});
    // A refused report is not noted as imported, so a good copy of it can still be imported later.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.imported_reports"), QList<QStringList>{{"0"}});
}

void TestCurrentReports::productsByName_data()
{
    QTest::addColumn<bool>("asWritten");
    // Pieces add up in the same way as the rows do: 3 of one app and 7 of the other become 10
    // under identifier 0.
    QTest::addColumn<QList<QStringList>>("titles"); // identifier, title, pieces as the totals show them
    QTest::newRow("as written")
        << true
        << QList<QStringList>{{"1001", "Pocket Ledger", "1"},
                              {"com.example.tides", "Tides", "3"},
                              {"com.example.tides.pro", "Tides Pro", "7"}};
    // The totals join on the identifier as stored: the text SKUs, counted under 0, have none.
    QTest::newRow("numbers only")
        << false << QList<QStringList>{{"0", "", "10"}, {"1001", "Pocket Ledger", "1"}};
}

void TestCurrentReports::productsByName()
{
    QFETCH(bool, asWritten);
    QFETCH(QList<QStringList>, titles);
    const QString logPath = m_dir.filePath(QStringLiteral("products.sql"));
    // reconnect takes a C file for the SQL log, and the statements written to it are examined
    // further down.
    FILE* log = std::fopen(QFile::encodeName(logPath).constData(), "wb");
    QVERIFY(log != nullptr);
    // Connects without connectWith, which has no log to hand over. The currency table is not
    // filled here, and the dollar column is not compared.
    _TPrefs prefs = freshPrefs();
    prefs.bStoreIdentifiersAsWritten = asWritten ? 1 : 0;
    {
        StdoutCapture quiet;
        QCOMPARE(reconnect(prefs, log), 1);
    }
    QCOMPARE(importOne(kReport).stored, 11);
    TotalsTable totals;
    {
        StdoutCapture quiet;
        QVERIFY(ReadTotals(&totals));
        // Brings statements still held back into the file before it is closed and read.
        FlushSQLLog();
    }
    std::fclose(log);

    // The product as the file writes it, whatever the revenues table keeps.
    QCOMPARE(adminRows("SELECT VENDOR_IDENTIFIER, APPLE_IDENTIFIER, TITLE, PRODUCT_TYPE, LAST_SEEN "
                       "FROM itunesstorerevenues.products ORDER BY VENDOR_IDENTIFIER"),
             (QList<QStringList>{{"1001", "301234561", "Pocket Ledger", "1", "2024-01-31"},
                                 {"com.example.tides", "1498765432", "Tides", "1F", "2024-01-31"},
                                 {"com.example.tides.pro", "6443456789", "Tides Pro", "1F", "2024-01-31"}}));
    // One statement for the report, after its rows.
    QFile logged(logPath);
    QVERIFY(logged.open(QIODevice::ReadOnly));
    const QByteArray text = logged.readAll();
    // The space after the table name belongs to the search, so a longer name that begins the same
    // would not be counted.
    QCOMPARE(text.count("INSERT INTO itunesstorerevenues.products "), 1);
    QVERIFY(text.indexOf("INSERT INTO itunesstorerevenues.products ") > text.lastIndexOf("INSERT INTO itunesstorerevenues.revenues "));

    QCOMPARE(totals.header, (std::vector<std::string>{"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"}));
    QList<QStringList> got;
    for (const auto& row : totals.rows)
        got.append({QString::fromStdString(row[kTotalsIdentifier]), QString::fromStdString(row[kTotalsTitle]),
                    QString::fromStdString(row[kTotalsPieces])});
    // Sorted to match the order of the expected lists, so the order in which the totals come does
    // not matter.
    std::sort(got.begin(), got.end());
    QCOMPARE(got, titles);

    // A later import of an older report leaves the newer title alone.
    QByteArray older = "Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\n"
                       "01/01/2009\t01/31/2009\t\t\t1001\t1\t0.70\t0.70\tUSD\tS\t301234561\tCorvane\t"
                       "Ledger (old name)\tCorvane\t\t1\t\tUS\n";
    // This report ends in January 2009, fifteen years before the stored LAST_SEEN, and gives
    // product 1001 another title.
    QCOMPARE(importOne(writeFile(m_dir, QStringLiteral("80012345_0109_US.txt"), older)).stored, 1);
    QCOMPARE(adminRows("SELECT TITLE, LAST_SEEN FROM itunesstorerevenues.products WHERE VENDOR_IDENTIFIER = '1001'"),
             (QList<QStringList>{{"Pocket Ledger", "2024-01-31"}}));
}

namespace {

// A classic report of one row, its product's title as given.
QByteArray reportWithTitle(const QByteArray& title)
{
    // The header names the first five columns, while the row goes on with quantity, shares,
    // currency, Apple identifier, title, product type and country at their places.
    return "Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\n"
           "01/01/2024\t01/31/2024\t\t\tcom.example.tides\t1\t0.70\t0.70\tUSD\tS\t1498765432\tCorvane\t"
        + title + "\tCorvane\t\t1F\t\tUS\n";
}

} // namespace

void TestCurrentReports::invalidTitles_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("stored");
    // Neither byte can occur in UTF-8, so each becomes a replacement character of its own.
    QTest::newRow("two stray bytes") << QByteArray("\xff\xfe") << QStringLiteral("\uFFFD\uFFFD");
    // The bytes e2 82 are a proper start of a three-byte character and are replaced together,
    // once. The literal is split after \x82 because d and e would be read as further hex digits.
    QTest::newRow("a cut three-byte character") << QByteArray("Ti\xe2\x82" "des") << QStringLiteral("Ti\uFFFDdes");
    QTest::newRow("cut at the end") << QByteArray("Tides \xe6\xbd") << QStringLiteral("Tides \uFFFD");
    // The byte c0 cannot start a character, and af is then a stray continuation, which makes two
    // replacements.
    QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf" "b") << QStringLiteral("a\uFFFD\uFFFDb");
    // After ed the byte a0 is not allowed, so no part of the surrogate forms a valid start and its
    // three bytes are replaced one by one.
    QTest::newRow("a surrogate") << QByteArray("a\xed\xa0\x80" "b") << QStringLiteral("a\uFFFD\uFFFD\uFFFDb");
    // Characters of two and three bytes that are whole pass through unchanged.
    QTest::newRow("UTF-8 kept") << QByteArray("Mar\xc3\xa9" "es \xe6\xbd\xae") << QStringLiteral("Mar\u00e9es \u6f6e");
}

// A title that is not UTF-8 is stored with the bad bytes replaced, and the report's other
// products keep their titles.
void TestCurrentReports::invalidTitles()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, stored);
    QCOMPARE(connectWith(true, true), 1);
    // The second product has a valid title. It shares the report's products statement with the
    // first, so a refusal of that statement would lose it too.
    const QByteArray report = reportWithTitle(title)
        + "01/01/2024\t01/31/2024\t\t\tcom.example.tides.pro\t1\t6.99\t6.99\tUSD\tS\t6443456789\tCorvane\t"
          "Tides Pro\tCorvane\t\t1F\t\tUS\n";
    std::string problems;
    const ImportOutcome outcome = importOne(writeFile(m_dir, QStringLiteral("80012345_0124_US.txt"), report), &problems);
    QCOMPARE(outcome.stored, 2);
    // Replacing bytes is no failure: the server accepted the titles, and the user is told nothing.
    QCOMPARE(outcome.productsError, std::string());
    QCOMPARE(problems, std::string());
    QCOMPARE(adminRows("SELECT VENDOR_IDENTIFIER, TITLE FROM itunesstorerevenues.products ORDER BY VENDOR_IDENTIFIER"),
             (QList<QStringList>{{"com.example.tides", stored}, {"com.example.tides.pro", "Tides Pro"}}));
}

// A products statement the server refuses all the same is named in the run's problems; the
// report's rows stay stored.
void TestCurrentReports::productsRefusedNamed()
{
    QCOMPARE(connectWith(true, true), 1);
    // An ascii column cannot hold the accented letter in the title below, so the server refuses
    // valid UTF-8.
    QVERIFY(adminExec("ALTER TABLE itunesstorerevenues.products MODIFY TITLE varchar(255) CHARACTER SET ascii"));
    std::string problems;
    const ImportOutcome outcome = importOne(
        writeFile(m_dir, QStringLiteral("80012345_0124_US.txt"), reportWithTitle("Mar\xc3\xa9" "es")), &problems);
    // The mark stays that of a good import, because the revenue rows went in. The trouble with the
    // titles is told in the problems text alone.
    QCOMPARE(MarkFor(outcome), std::string("\u221A"));
    QCOMPARE(outcome.stored, 1);
    QVERIFY(!outcome.productsError.empty());
    // The server's own message is quoted in the text, so it is built in from the outcome and not
    // spelled out here.
    QVERIFY2(problems.starts_with("The server refused the product titles of 80012345_0124_US.txt ("
                                  + outcome.productsError + "): its rows were stored"),
             problems.c_str());
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"1"}});
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.products"), QList<QStringList>{{"0"}});
    QCOMPARE(connectWith(true, true), 1); // the products table made afresh
}

void TestCurrentReports::sameMonthTwice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("warning");
    // Four reports for single regions, which divide the month among them and do not overlap.
    const QStringList regions{"80012345_0124_EU.txt", "80012345_0124_US.txt", "80012345_0124_JP.txt",
                              "80012345_0124_WW.txt"};
    // Here the report on all regions comes last and in the next row it comes first. The warning
    // has to name it first either way.
    QTest::newRow("regions, then all regions")
        << regions + QStringList{"80012345_0124_ZZ.txt"}
        << "January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 4 regional reports";
    QTest::newRow("all regions, then one region")
        << QStringList{"80012345_0124_ZZ.txt", "80012345_0124_US.txt"}
        << "January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 1 regional report";
    // The detail report is named by its file and not counted among the regional ones.
    QTest::newRow("all regions and the detail report")
        << QStringList{"80012345_0124_ZZ.txt", "80012345_0124_Z1.txt"}
        << "January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 80012345_0124_Z1.txt";
    // Regional reports of one month belong side by side, so nothing is said.
    QTest::newRow("regions only") << regions << QString();
    // Fiscal January and fiscal February: two months, no overlap.
    QTest::newRow("another month") << QStringList{"80012345_0124_US.txt", "80012345_0224_ZZ.txt"} << QString();
}

void TestCurrentReports::sameMonthTwice()
{
    QFETCH(QStringList, names);
    QFETCH(QString, warning);
    QCOMPARE(connectWith(true, true), 1);
    QTemporaryDir dir;
    StdoutCapture quiet;
    // One run for all the files, since its problems text has to tell of them together. importOne
    // would give each file a run of its own.
    ImportRun run;
    for (const QString& name : names) {
        const bool february = name.contains(QLatin1String("_0224_"));
        // The dates agree with the fiscal month in the name: January 2024 runs from December 31 to
        // February 3, and February follows from February 4 to March 2.
        const QByteArray dates = february ? "02/04/2024\t03/02/2024" : "12/31/2023\t02/03/2024";
        const QByteArray content = "Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\n" + dates
            + "\t\t\tcom.example.tides\t1\t0.70\t0.70\tUSD\tS\t1498765432\tCorvane\tTides\tCorvane\t\t1F\t\tUS\n";
        const ImportOutcome outcome = run.importReport(QFile::encodeName(writeFile(dir, name, content)).toStdString());
        // The overlap does not stop an import. Each file's row is stored, and the warning comes on
        // top.
        QCOMPARE(outcome.stored, 1);
    }
    run.finish();
    const QString problems = QString::fromStdString(run.problemsText({}));
    // The whole text is compared, so any further complaint would fail the test too.
    QCOMPARE(problems, warning);
}

// Runs without a graphical session. The .moc file is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCurrentReports)
#include "TestCurrentReports.moc"
