/*
 * Starts the built revenue-import binary as a child process and judges it from outside, by its
 * exit status, its two output streams, the SQL log, the files it writes and the rows left in the
 * database. Qt calls init() before a test or data row, so it begins with an empty home folder and
 * no database. Within one test the home and the tables last from one run to the next, so the
 * settings text passed along decides whether earlier rows are dropped or kept. Tests that need
 * only the outcome use run(); those that must kill a server, send a signal or overlap two imports
 * use start() and wait for the process themselves.
 */
#include "CommaLocale.h"
#include "DailySales.h"
#include "Database.h"
#include "DbTestSupport.h"
#include "KeychainCredentialStore.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace testsupport;

// revenue-import end to end: a child process against the test server and keyring.
class TestRevenueImport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name and runs them in the order declared. A slot ending in
    // _data fills the table for the test of the same name, which then runs once per row with
    // init() before it, so the two names must be changed together.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void importsExamples();
    void examplesLogUnchanged_data();
    void examplesLogUnchanged();
    void missingPathGivesTwo();
    void salesReportMarkLineGivesZero();
    void serverUnreachableGivesOne_data();
    void serverUnreachableGivesOne();
    void databaseRefusedGivesOne();
    void defaultsWithoutSettingsFile();
    void switchesDropUnaskedAndSayWhat();
    void monthlyCsvAfterTheRunAndAlone();
    void monthlyCsvLeavesOutRowsWithoutARate();
    void periodAfterTheRunAndAlone();
    void dailyAndEstimatesCsv();
    void convertsFloatAmounts();
    void monthlyCsvUnwritable();
    void commandLine_data();
    void commandLine();
    void rowsAccounted_data();
    void rowsAccounted();
    void onlyRegularFilesRead();
    void unopenedFileGivesItsReason_data();
    void unopenedFileGivesItsReason();
    void logWriteFailureReported();
    void silentServerGivesUp();
    void serverKilledMidImport_data();
    void serverKilledMidImport();
    void interruptFinishesTheRowInFlight();
    void transactionLostWithTheServer();
    void transactionInterrupted();
    void transactionKeepsTheRowsTheServerTook();
    void transactionLogReplaysToTheSameRows();
    void importedReportsSkipped();
    void importsRunAtOnce_data();
    void importsRunAtOnce();
    void reportClaimedElsewhereIsPassedOver();
    void currentMonthPricedWithRates();
    void pricedByMonth_data();
    void pricedByMonth();
    void malformedRateSourceStoresNothing_data();
    void malformedRateSourceStoresNothing();
    void ecbRatesFetched();
    void ecbRatesPriceWithoutMonths();
    void commaLocaleReadsAndWritesPoints();
    void namedFileAnswered_data();
    void namedFileAnswered();
    void gzippedCopyIsTheSameReport_data();
    void gzippedCopyIsTheSameReport();
    void reportNameStoredTwiceWarns();
    void outputNotARegularFileRefused_data();
    void outputNotARegularFileRefused();
    void stopSignalEndsAWaitForTheServer_data();
    void stopSignalEndsAWaitForTheServer();
    void passwordInSettingsFileWarned_data();
    void passwordInSettingsFileWarned();
    void memoryNotDumpable();

private:
    // What a finished child left behind. A child that crashed, did not start or was killed for
    // taking too long has status -1, which no test expects, so it cannot be taken for a result of
    // the program.
    struct Run
    {
        // The tests expect these exit statuses: 0 done, 1 no usable server or database, 2 a path
        // that was not read, 3 rows rejected or the log not written, 64 wrong command line, 65
        // malformed rates, 66 rates that could not be got, 73 an output file refused, 130 stopped
        // by a signal. Those from 64 to 73 agree with sysexits.h.
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    // Runs the program with a home of its own; conf (when not null) is the settings file.
    Run run(const QStringList& arguments, const QByteArray& conf,
            const QProcessEnvironment& extra = {});
    // Starts the program without waiting for it.
    void start(QProcess& process, const QStringList& arguments, const QByteArray& conf,
               const QProcessEnvironment& extra = {});
    // Writes a report of n generated data lines into the home folder.
    QString generatedReport(int lines, const QString& name = QStringLiteral("80012345_0209_US.txt"));
    // Waits until the SQL log holds at least this many bytes: rows are going in.
    void waitForLog(qint64 bytes) const;
    // The child gets this same path in CORVANE_CONF. The file exists only once a test has passed
    // settings text to start(), so its absence afterwards shows that the program wrote none of its
    // own.
    QString confPath() const { return m_home->filePath(QStringLiteral("Corvane.conf")); }
    // The path lies under the HOME given to the child. A run begins the log afresh, which lets
    // tests with two runs check the second one alone: after a run that only writes a table, the
    // log holds no INSERT of the import before it.
    QString logPath() const { return m_home->filePath(QStringLiteral("Documents/itunes.sql")); }

    // Replaced in init(). Destroying the old QTemporaryDir removes its folder, so settings, logs
    // and reports of one test do not reach the next.
    std::unique_ptr<QTemporaryDir> m_home;
    // Normally empty, and cleared again in init(). The first entry is the program to start and the
    // rest are its own arguments; start() then appends the path of revenue-import and the test's
    // arguments.
    QStringList m_wrapper; // a program that starts revenue-import, with its arguments
    platform::KeychainCredentialStore m_keychain;
};

namespace {

const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
// cleanPath folds the two ".." steps away in the text, without looking at the disk, so paths built
// from this are compared with the program's output in their short form.
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));
// The order matters: importsExamples() pairs these entries by index with its row counts, AU 2, EU
// 4, GB 3, JP 2, US 4 and WW 3, which add up to the 18 rows expected in many tests.
const char* const kRegions[] = {"AU", "EU", "GB", "JP", "US", "WW"};

// Fresh tables and default rates, as the user of the keyring entry below.
const QByteArray kFreshConf = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                              "bOpenSQLAfterImporting=1\nserverName=localhost\nuserName=corvane_cli\n";
// The tables as they are, for runs that only read.
const QByteArray kKeptConf = "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                             "bOpenSQLAfterImporting=0\nserverName=localhost\nuserName=corvane_cli\n";
// The three product totals rounded to cents: 31.279995 gives 31.28, 11.85654 gives 11.86 and
// 25.581925 gives 25.58. Their exact sum, 68.71846, rounds to the same 68.72 as the sum of the
// rounded values.
const QByteArray kExamplesCsv = "month,1001,1002,1003,total\n2009-01,31.28,11.86,25.58,68.72\n";
// The space and the two-byte UTF-8 letter make each login as this user a check that the keyring
// and the server see the same bytes. initTestCase() puts the text between single quotes in a
// statement without escaping it, so it must hold no quote or backslash.
const char* const kPassword = "cli pass\xc3\xa9";

QString example(const char* region)
{
    return kExamples + QStringLiteral("/80012345_0109_%1.txt").arg(QLatin1String(region));
}

// The six reports of January 2009, one per region (the examples folder holds a later month too).
QStringList oldMonth()
{
    QStringList paths;
    for (const char* region : kRegions)
        paths << example(region);
    return paths;
}

} // namespace

// Writes the settings, builds the environment and launches the child, then returns at once. The
// caller owns the QProcess and must keep it alive until the child has ended, because destroying a
// QProcess kills a child that still runs.
void TestRevenueImport::start(QProcess& process, const QStringList& arguments,
                              const QByteArray& conf, const QProcessEnvironment& extra)
{
    // The child inherits the surroundings of the test run first, among them MYSQL_UNIX_PORT,
    // through which the client library finds the socket of the test server. A test that wants
    // another server overrides that variable through extra.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The home and the configuration folder both move into the temporary folder, so a lookup
    // through either variable stays there and does not reach the files of the person running the
    // tests.
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("CORVANE_CONF"), confPath());
    // Inserted last so that the values of the test win. With MYSQL_UNIX_PORT set to
    // /nonexistent/sock here, the inherited socket is replaced and the server cannot be found.
    env.insert(extra);
    // A null conf leaves the disk alone, which is not the same as having no settings: a file
    // written by an earlier call in the same test stays in force. importsRunAtOnce() relies on
    // this, its second process reading the settings written for the first. Text that is empty but
    // not null would replace the file with an empty one.
    if (!conf.isNull()) {
        // The QFile lives only inside this block, so it is flushed and closed before the process
        // starts and the child cannot read half a file.
        QFile file(confPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings file");
        file.write(conf);
    }
    process.setProcessEnvironment(env);
    // With a wrapper the command line becomes wrapper, wrapper arguments, revenue-import, test
    // arguments. The environment has to be set before either start, since a running process does
    // not take it over.
    if (m_wrapper.isEmpty())
        process.start(kProgram, arguments);
    else
        process.start(m_wrapper.first(), m_wrapper.mid(1) + QStringList{kProgram} + arguments);
}

// The blocking form of start(). QProcess collects both streams while it waits, so a child that
// prints a lot does not stall on a full pipe, and the caller gets the whole text at the end.
TestRevenueImport::Run TestRevenueImport::run(const QStringList& arguments, const QByteArray& conf,
                                              const QProcessEnvironment& extra)
{
    QProcess process;
    start(process, arguments, conf, extra);
    Run result;
    // False after 60 seconds, and also when the program could not be started. The child is killed
    // and waited for, so that it is gone before the QProcess is destroyed, and the untouched
    // result is returned with status -1 and empty output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // An exit code means something only after a normal exit; a child ended by a crash is reported
    // as -1 instead of whatever number QProcess holds.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Runs the bench program generate-report with the number of lines and the target path. The default
// name puts the file under month 0209 and region US, and tests that need several reports pass
// names of their own.
QString TestRevenueImport::generatedReport(int lines, const QString& name)
{
    const QString path = m_home->filePath(name);
    QProcess generator;
    generator.start(QStringLiteral(CORVANE_BINARY_DIR "/bench/generate-report"),
                    {QString::number(lines), path});
    // QVERIFY leaves a function with a plain return, which one that returns a QString cannot do. A
    // failed generator therefore ends the whole test program instead of handing back the path of a
    // report that is not there.
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0)
        qFatal("generate-report failed");
    return path;
}

// Used to act in the middle of an import. It also returns, without a word, after 60 seconds, so
// the checks that follow in the caller have to show whether the import really was under way.
void TestRevenueImport::waitForLog(qint64 bytes) const
{
    const QDeadlineTimer deadline(60000);
    // A new QFileInfo per round asks the disk again, and a log not yet created counts as size 0.
    // qWait keeps the event loop turning between looks, so QProcess goes on taking what the child
    // prints.
    while (QFileInfo(logPath()).size() < bytes && !deadline.hasExpired())
        QTest::qWait(20);
}

void TestRevenueImport::initTestCase()
{
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    // A test run that was broken off leaves the user behind, and CREATE USER below would then
    // fail. IF EXISTS makes the usual case, no such user, pass as well.
    adminExec("DROP USER IF EXISTS 'corvane_cli'@'localhost'");
    QVERIFY(adminExec(QByteArray("CREATE USER 'corvane_cli'@'localhost' IDENTIFIED BY '") + kPassword + "'"));
    // The grant names a database that does not exist yet, which the server allows. It also
    // outlasts DROP DATABASE, so granting once here is enough although init() drops the database
    // before each test.
    QVERIFY(adminExec("GRANT ALL ON itunesstorerevenues.* TO 'corvane_cli'@'localhost'"));
    // The program finds the password in the keyring, as the desktop application does.
    QVERIFY(m_keychain.store("localhost", "corvane_cli", kPassword));
}

// Runs before a test function and before each of its data rows. Clearing the wrapper here matters
// because a test that failed half way has no chance to put it back.
void TestRevenueImport::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_wrapper.clear();
    dropDatabase();
}

// The limited user is made in databaseRefusedGivesOne() only; IF EXISTS covers a run in which that
// test was not selected. The keyring entry goes too, since it would outlive the process.
void TestRevenueImport::cleanupTestCase()
{
    m_keychain.remove("localhost", "corvane_cli");
    adminExec("DROP USER IF EXISTS 'corvane_cli'@'localhost'");
    adminExec("DROP USER IF EXISTS 'corvane_cli_limited'@'localhost'");
    dropDatabase();
}

void TestRevenueImport::importsExamples()
{
    const Run result = run(oldMonth(), kFreshConf);
    // kFreshConf asks for the tables to be dropped, but init() has removed the database, so there
    // is nothing to drop and nothing to report. The same settings over existing rows do write a
    // line, as switchesDropUnaskedAndSayWhat() checks.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);

    QByteArray expected = "connected to sql server\n";
    const char* const rows[] = {"2 rows", "4 rows", "3 rows", "2 rows", "4 rows", "3 rows"};
    // The mark at the start of a line tells what became of a file. These three bytes stand before
    // an imported report, \xe2\x88\x84 before a file that could not be used, \xe2\x9c\x97 before
    // an import cut short, and an equals sign before a report passed over.
    for (int i = 0; i < 6; ++i)
        expected += "\xe2\x88\x9a " + example(kRegions[i]).toLocal8Bit() + "\t" + rows[i] + "\n";
    // Products are printed unrounded with 14 decimals, while the last line is rounded to cents.
    // PIECES counts rows, not units: 9 + 5 + 4 gives the 18 rows of the six reports, two of which
    // have a negative quantity.
    expected += "IDENTIFIER\tPIECES\tTOT ($)\n"
                "1001\t9\t31.27999500000000\n"
                "1002\t5\t11.85654000000000\n"
                "1003\t4\t25.58192500000000\n"
                "TOT: \t18\t68.72\n";
    QCOMPARE(result.out, expected);

    // Every region's dates, month first or day first, land on the same month.
    QCOMPARE(adminRows("SELECT START_DATE, END_DATE, COUNT(*), SUM(QUANTITY < 0), "
                       "COUNT(DISTINCT REPORT_NAME) FROM itunesstorerevenues.revenues "
                       "GROUP BY START_DATE, END_DATE"),
             (QList<QStringList>{{"2009-01-01", "2009-01-31", "18", "2", "6"}}));

    // The log holds every accepted statement and is complete at exit.
    const QByteArray log = readFile(logPath());
    // The line break in front ties the match to the start of a statement, and the table name tells
    // the two kinds apart: 18 revenue rows and the 6 default rates of the fresh currency table.
    QCOMPARE(log.count("\r\nINSERT INTO itunesstorerevenues.revenues "), 18);
    QCOMPARE(log.count("\r\nINSERT INTO itunesstorerevenues.currencies "), 6);
    QVERIFY(log.contains("group by VENDOR_IDENTIFIER;\r\n"));
    // Last, the count of rows left unpriced.
    QVERIFY(log.endsWith("WHERE VALUE_IN_USD_WHEN_INSERTED IS NULL GROUP BY PARTNER_SHARE_CURRENCY "
                         "ORDER BY PARTNER_SHARE_CURRENCY\r\n"));
    QCOMPARE(readFile(confPath()), kFreshConf); // nothing written back
}

void TestRevenueImport::examplesLogUnchanged_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("row by row") << QStringList() << QStringLiteral("examples.sql");
    // A period's totals are read without a line in the log.
    QTest::newRow("with a period") << QStringList{QStringLiteral("--period"), QStringLiteral("2009-01")}
                                   << QStringLiteral("examples.sql");
    QTest::newRow("a transaction per report")
        << QStringList{QStringLiteral("--transaction-per-report")}
        << QStringLiteral("examples-transactions.sql");
}

// The statements a run over the examples sends, byte for byte: users replay and compare their
// logs, so any change to them is a change users see.
void TestRevenueImport::examplesLogUnchanged()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    // The folder itself is named here, so the later month is imported as well, and the expected
    // file covers both. The dates of insertion are written as NOW() in the statements, which is
    // why a log made on another day can still match byte for byte.
    run(options << kExamples, kFreshConf);
    const QByteArray log = readFile(logPath());
    const QByteArray golden = readFile(QStringLiteral(CORVANE_TEST_DATA "/logs/") + expected);
    // An empty expected text would equal an empty log, and the comparison below would then pass
    // without having compared a single statement.
    QVERIFY(!golden.isEmpty());
    if (log != golden) {
        // The first line that differs, rather than two long texts.
        const QList<QByteArray> got = log.split('\n');
        const QList<QByteArray> want = golden.split('\n');
        // Running to the longer of the two lists catches lines missing at the end as well as extra
        // ones: value(i) gives an empty array past the end instead of failing. QCOMPARE leaves the
        // test at the first pair that differs.
        for (qsizetype i = 0; i < qMax(got.size(), want.size()); ++i)
            QCOMPARE(got.value(i), want.value(i));
    }
}

void TestRevenueImport::missingPathGivesTwo()
{
    const Run result = run({example("US"), QStringLiteral("/nonexistent/reports")}, kFreshConf);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.err, QByteArray("no such file or folder: /nonexistent/reports\n"));
    // The other paths are imported all the same.
    QVERIFY(result.out.contains("\n\xe2\x88\x9a " + example("US").toLocal8Bit() + "\t4 rows\n"));
    // The US report alone gives 7.70 for 1001, 7.00 for 1002 and 10.50 for 1003, together 25.20
    // from 4 rows. Many tests below use this total to show that just this report counts.
    QVERIFY(result.out.endsWith("\nTOT: \t4\t25.20\n"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"4"}});
}

// A Sales and Trends report gets its mark line, says its rows are estimates and leaves the
// revenues and their totals alone; imported again, it replaces itself.
void TestRevenueImport::salesReportMarkLineGivesZero()
{
    const QString sales = QStringLiteral(CORVANE_TEST_DATA "/sales/S_D_80012345_20240115.txt");
    const QByteArray line = "\xe2\x88\x9a " + sales.toLocal8Bit() + "\t6 rows (sales: estimates)\n";
    Run result = run({sales, example("US")}, kFreshConf);
    QCOMPARE(result.status, 0);
    // The US line must follow the sales line directly, so the mark lines appear in the order of
    // the arguments with nothing between them.
    QVERIFY2(result.out.contains("\n" + line + "\xe2\x88\x9a "), result.out.constData());
    QVERIFY2(result.out.endsWith("\nTOT: \t4\t25.20\n"), result.out.constData());
    // kKeptConf leaves the rows of the first run in place. The totals still read 4 rows and 25.20
    // although this run names only the sales report, because they are taken from the table and not
    // from the files just read.
    result = run({sales}, kKeptConf);
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains("\n" + line), result.out.constData());
    QVERIFY2(result.out.endsWith("\nTOT: \t4\t25.20\n"), result.out.constData());
    QCOMPARE(adminRows("SELECT COUNT(*), COUNT(DISTINCT REPORT_NAME) FROM itunesstorerevenues.revenues"),
             (QList<QStringList>{{"4", "1"}}));
    // The file holds 6 rows and was imported twice. Six and not twelve shows that the second
    // import removed what the first had stored.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.sales_trends"), QList<QStringList>{{"6"}});
}

void TestRevenueImport::serverUnreachableGivesOne_data()
{
    QTest::addColumn<bool>("settingsFile");
    QTest::newRow("the settings' server") << true;
    // A first run on a computer without a server: how to use the private database instead.
    QTest::newRow("no settings file: the private database offered") << false;
}

void TestRevenueImport::serverUnreachableGivesOne()
{
    QFETCH(bool, settingsFile);
    QProcessEnvironment env;
    // For localhost the client library connects through a Unix socket and takes its path from this
    // variable, so pointing it at a path that does not exist acts like a computer without a server
    // while the test server keeps running.
    env.insert(QStringLiteral("MYSQL_UNIX_PORT"), QStringLiteral("/nonexistent/sock"));
    // The null array in the second case makes start() write no settings file, and the program
    // falls back to its defaults.
    const Run result = run({kExamples}, settingsFile ? kFreshConf : QByteArray(), env);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith("Failed to connect to database: Error: "), result.err.constData());
    QVERIFY(result.err.contains("/nonexistent/sock"));
    QVERIFY(!result.out.contains("\xe2\x88\x9a"));
    QVERIFY(!result.out.contains("TOT: "));
    const QByteArray hint = "No MySQL or MariaDB server answers at localhost. Use a private database: "
                            "put serverName=private in "
        + QFile::encodeName(confPath())
        + ", with bStoreIdentifiersAsWritten=1 and bSkipImportedReports=1 as recommended for today's "
          "reports (text SKUs kept as written, no report imported twice), or run revenue-import "
          "--private PATH...; or set serverName and userName of a server there.\n";
    // Comparing two booleans checks both directions at once: the hint must be there without a
    // settings file and must be absent with one. Someone who has named a server in the settings
    // gets the error line alone.
    QCOMPARE(result.err.endsWith(hint), !settingsFile);
    QCOMPARE(result.err.count('\n'), settingsFile ? 1 : 2);
    // With settings the file is the one start() wrote. Without them, printing the advice about
    // serverName must not have created it.
    QVERIFY(!QFile::exists(confPath()) || settingsFile);
}

void TestRevenueImport::databaseRefusedGivesOne()
{
    adminExec("DROP USER IF EXISTS 'corvane_cli_limited'@'localhost'");
    // The user may log in but holds no rights, so the connection succeeds and the first statement
    // that needs a right is refused. The output therefore begins with the connected line, unlike a
    // run whose server cannot be reached.
    QVERIFY(adminExec("CREATE USER 'corvane_cli_limited'@'localhost'"));
    const Run result = run({kExamples}, "serverName=localhost\nuserName=corvane_cli_limited\n");
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QByteArray("cannot create the database itunesstorerevenues\n"));
    QVERIFY(result.out.startsWith("connected to sql server\n"));
    QVERIFY(!result.out.contains("TOT: "));
}

void TestRevenueImport::defaultsWithoutSettingsFile()
{
    // Defaults: root on localhost, tables kept; the currency table made now holds no rows, so
    // it gets the default rates, as a fresh one does, and says so.
    const Run result = run({example("US")}, QByteArray());
    QCOMPARE(result.err, QByteArray("the currency table held no rates: the default rates were stored\n"));
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.endsWith("IDENTIFIER\tPIECES\tTOT ($)\n1001\t2\t7.70000000000000\n"
                                 "1002\t1\t7.00000000000000\n1003\t1\t10.50000000000000\n"
                                 "TOT: \t4\t25.20\n"),
             result.out.constData());
    QVERIFY(!QFile::exists(confPath()));
    QVERIFY(QFile::exists(logPath()));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies"), QList<QStringList>{{"6"}});

    // A table with rows, even without USD, is left as it is.
    QVERIFY(adminExec("DELETE FROM itunesstorerevenues.currencies WHERE CURRENCY <> 'CAD'"));
    const Run again = run({example("US")}, QByteArray());
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    // Eight rows and not four: the 4 of the first run are still there and the same report adds 4
    // more. The rows priced in the first run lose their value too, so pricing goes over the rows
    // already stored as well as the new ones.
    QCOMPARE(again.err, "Not in the totals: 8 rows in USD (no exchange rate)\n80012345_0109_US.txt is now stored "
                        "twice (imported before on " + today + ")\n");
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies"), QList<QStringList>{{"1"}});
}

void TestRevenueImport::switchesDropUnaskedAndSayWhat()
{
    QCOMPARE(run(oldMonth(), kFreshConf).status, 0);
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"18"}});

    // The switches act as the settings say, every run; standard error names what went.
    for (int i = 0; i < 2; ++i) {
        // In the first pass the table holds the 18 rows of the six reports, in the second the 4
        // rows of the pass before. The counts in the message must therefore be taken before the
        // tables are dropped.
        const Run result = run({example("US")}, kFreshConf);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray(i == 0 ? "dropped 18 revenue rows and 6 rates "
                                                 "(bCreateRevenuesTable, bCreateCurrencyTable)\n"
                                               : "dropped 4 revenue rows and 6 rates "
                                                 "(bCreateRevenuesTable, bCreateCurrencyTable)\n"));
        QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"4"}});
        // The command line never writes the settings file.
        QCOMPARE(readFile(confPath()), kFreshConf);
    }
    // With the currency switch absent only the revenue table is made afresh, and the message names
    // neither the rates nor the other setting.
    const QByteArray revenuesOnly = "bCreateRevenuesTable=1\nserverName=localhost\nuserName=corvane_cli\n";
    const Run result = run({example("US")}, revenuesOnly);
    QCOMPARE(result.err, QByteArray("dropped 4 revenue rows (bCreateRevenuesTable)\n"));
}

void TestRevenueImport::monthlyCsvAfterTheRunAndAlone()
{
    const QString csv = m_home->filePath(QStringLiteral("monthly.csv"));
    // The table is written after the import and its pricing, so it holds the rows of this very
    // run. The option takes its file as the next argument here and after an equals sign in the
    // second run, and both forms must work.
    const Run result = run(QStringList{QStringLiteral("--monthly-csv"), csv} + oldMonth(), kFreshConf);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.endsWith("1003\t4\t25.58192500000000\nTOT: \t18\t68.72\n"));
    QCOMPARE(readFile(csv), kExamplesCsv);

    // Without PATH: nothing imported, nothing priced, only the table written.
    const QString alone = m_home->filePath(QStringLiteral("alone.csv"));
    const Run tableOnly = run({QStringLiteral("--monthly-csv=") + alone}, kKeptConf);
    QCOMPARE(tableOnly.err, QByteArray());
    QCOMPARE(tableOnly.status, 0);
    QCOMPARE(tableOnly.out, QByteArray("connected to sql server\n"));
    QCOMPARE(readFile(alone), kExamplesCsv);
    // Together with the missing INSERT and UPDATE below this shows that a run without PATH changes
    // no revenue row. The query of the monthly table is the last line of the log because nothing
    // is sent after it.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"18"}});
    const QByteArray log = readFile(logPath());
    QVERIFY(!log.contains("INSERT INTO"));
    QVERIFY(!log.contains("UPDATE itunesstorerevenues.revenues"));
    QVERIFY(log.endsWith("FROM itunesstorerevenues.revenues GROUP BY 1, 2, 3, 4, 5 ORDER BY NULL\r\n"));
}

void TestRevenueImport::periodAfterTheRunAndAlone()
{
    const Run result = run(QStringList{QStringLiteral("--period"), QStringLiteral("2009-01")} + oldMonth(),
                           kFreshConf);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    // PIECES counts rows and UNITS adds up the quantities, so 1001 has 9 rows but 46 units. The
    // changes read n/a because neither December 2008 nor January 2008 holds a row to compare with.
    QVERIFY2(result.out.endsWith("TOT: \t18\t68.72\n"
                                 "period 2009-01, previous 2008-12, year before 2008-01\n"
                                 "IDENTIFIER\tPIECES\tUNITS\tTOT ($)\tVS PREVIOUS\tVS YEAR BEFORE\n"
                                 "1001\t9\t46\t31.28\tn/a\tn/a\n"
                                 "1002\t5\t9\t11.86\tn/a\tn/a\n"
                                 "1003\t4\t7\t25.58\tn/a\tn/a\n"
                                 "TOT: \t18\t62\t68.72\tn/a\tn/a\n"),
             result.out.constData());

    // December 2008: 1001 for 25.00; January 2008: 1002 for 10.00 and 1004, francs nobody prices.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
                      "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, VALUE_IN_USD_WHEN_INSERTED) VALUES "
                      "('2008-12-01', '2008-12-31', 1001, 1, 25, 'USD', 1), "
                      "('2008-01-01', '2008-01-31', 1002, 2, 5, 'USD', 1), "
                      "('2008-01-01', '2008-01-31', 1004, 3, 5, 'CHF', NULL), "
                      "('2009-01-01', '2009-01-31', 1004, 1, 5, 'CHF', NULL)"));
    // Without PATH: nothing imported or priced, only the period.
    const QString csv = m_home->filePath(QStringLiteral("period.csv"));
    // These settings must keep the tables, otherwise the rows put in by hand would be dropped. The
    // warning counts the one franc row of January 2009 and leaves out the one of January 2008,
    // which lies outside the period asked for.
    const Run alone = run({QStringLiteral("--period=2009-01"), QStringLiteral("--period-csv"), csv}, kKeptConf);
    QCOMPARE(alone.status, 0);
    QCOMPARE(alone.err, QByteArray("period 2009-01: Not in the totals: 1 row in CHF (no exchange rate)\n"));
    // 1001: 31.28 against 25.00; 1002: 11.86 against 10.00; 1004 has rows, no value.
    QCOMPARE(alone.out, QByteArray("connected to sql server\n"
                                   "period 2009-01, previous 2008-12, year before 2008-01\n"
                                   "IDENTIFIER\tPIECES\tUNITS\tTOT ($)\tVS PREVIOUS\tVS YEAR BEFORE\n"
                                   "1001\t9\t46\t31.28\t+25.1%\tn/a\n"
                                   "1002\t5\t9\t11.86\tn/a\t+18.6%\n"
                                   "1003\t4\t7\t25.58\tn/a\tn/a\n"
                                   "1004\t1\t1\t(null)\tn/a\tn/a\n"
                                   "TOT: \t19\t63\t68.72\t+174.9%\t+587.2%\n"));
    // In the file a missing value is an empty field, where the printed table says n/a or (null),
    // and percentages carry neither sign nor symbol. The last line has no identifier and the word
    // total in place of the title.
    QCOMPARE(readFile(csv),
             QByteArray("identifier,title,rows,units,value,previous,year_before,change_previous,"
                        "change_year_before\n"
                        "1001,Pocket Ledger,9,46,31.28,25.00,,25.1,\n"
                        "1002,Tide Tables,5,9,11.86,,10.00,,18.6\n"
                        "1003,Star Chart Pro,4,7,25.58,,,,\n"
                        "1004,,1,1,,,,,\n"
                        ",total,19,63,68.72,25.00,10.00,174.9,587.2\n"));
    const QByteArray log = readFile(logPath());
    QVERIFY(!log.contains("UPDATE itunesstorerevenues.revenues"));
    QVERIFY(!log.contains("GROUP BY 1, 2, 3, 4 ORDER BY NULL"));
}


void TestRevenueImport::dailyAndEstimatesCsv()
{
    // January 2009's financial reports, and a row in francs that nothing prices.
    QCOMPARE(run(oldMonth(), kFreshConf).status, 0);
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
                      "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, VALUE_IN_USD_WHEN_INSERTED) VALUES "
                      "('2009-01-01', '2009-01-31', 1004, 1, 5, 'CHF', NULL)"));
    // Two days of fiscal January 2009 (28 December to 31 January) from daily reports, their sums
    // kept as an import keeps them.
    QVERIFY(adminExec("CREATE TABLE IF NOT EXISTS itunesstorerevenues.sales_trends (ID bigint "
                      "unsigned AUTO_INCREMENT PRIMARY KEY, REPORT_NAME varchar(255) NOT NULL, "
                      "FREQUENCY char(1) NOT NULL, REPORT_DATE date NOT NULL, BEGIN_DATE date, "
                      "END_DATE date, SKU varchar(100), TITLE varchar(255), PRODUCT_TYPE "
                      "varchar(20), UNITS int, DEVELOPER_PROCEEDS decimal(18,4), PROCEEDS_CURRENCY "
                      "char(3), CUSTOMER_PRICE decimal(18,4), CUSTOMER_CURRENCY char(3), "
                      "COUNTRY_CODE char(2), APPLE_IDENTIFIER bigint unsigned, PARENT_IDENTIFIER "
                      "varchar(100), PROMO_CODE varchar(30), DEVICE varchar(30), ORDER_TYPE "
                      "varchar(30), KEY (REPORT_NAME), KEY (FREQUENCY, REPORT_DATE))"));
    // By day: 10 downloads at 0.70 dollars on the 5th, which is 7.00; on the 6th, 2 in-app
    // purchases at 1.50 euros and 4 updates worth nothing. The in-app row names tide as its
    // parent, which puts it under that app in the daily table.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.sales_trends (REPORT_NAME, FREQUENCY, "
                      "REPORT_DATE, SKU, TITLE, PRODUCT_TYPE, UNITS, DEVELOPER_PROCEEDS, "
                      "PROCEEDS_CURRENCY, COUNTRY_CODE, PARENT_IDENTIFIER) VALUES "
                      "('S_D_80012345_20090105.txt', 'D', '2009-01-05', 'tide', 'Tide', '1F', 10, "
                      "0.70, 'USD', 'US', ''), ('S_D_80012345_20090106.txt', 'D', '2009-01-06', "
                      "'tide.pro', 'Pro', 'IA1', 2, 1.50, 'EUR', 'DE', 'tide'), "
                      "('S_D_80012345_20090106.txt', 'D', '2009-01-06', 'tide', 'Tide', '7F', 4, 0, "
                      "'USD', 'US', '')"));
    // Rows inserted by plain SQL bypass the import, which would have updated the daily sums. They
    // are worked out here in the test process for the two days concerned, and the connection is
    // closed before the child opens its own.
    Database database;
    QVERIFY(database.open(freshPrefs(), nullptr).ok());
    QVERIFY(RefreshDailySums(database, "2009-01-05", "2009-01-06").ok());
    database.close();

    const QString daily = m_home->filePath(QStringLiteral("daily.csv"));
    const QString estimates = m_home->filePath(QStringLiteral("estimates.csv"));
    // Two tables in one run, with --days limiting the daily one. The estimates are not limited by
    // it: their total still includes the 7.00 of the 5th.
    const Run alone = run({QStringLiteral("--daily-csv"), daily, QStringLiteral("--days=2009-01-06"),
                           QStringLiteral("--estimates-csv"), estimates},
                          kKeptConf);
    QCOMPARE(alone.err, QByteArray());
    QCOMPARE(alone.status, 0);
    // The euro at the currency table's 1.3133: 2 × 1.50 × 1.3133.
    QCOMPARE(readFile(daily), QByteArray("date,app,product,kind,country,units,proceeds\n"
                                         "2009-01-06,tide,tide,update,US,4,0.00\n"
                                         "2009-01-06,tide,tide.pro,in-app,DE,2,3.94\n"));
    // Paid as the period's totals say (68.72 dollars; the francs priced by nothing), estimated
    // 7.00 + 3.9399.
    const QByteArray table = readFile(estimates);
    QVERIFY2(table.startsWith("month,currency,estimated,paid,estimated_base,paid_base,difference\n"),
             table.constData());
    QVERIFY2(table.contains("\n2009-01,CHF,0.00,5.00,,,\n"), table.constData());
    // The line without a currency is the total in the base currency: 68.72 paid less 10.94
    // estimated leaves 57.78. The franc line above shows the 5.00 paid but has empty base fields,
    // since without a rate it cannot be converted.
    QVERIFY2(table.endsWith("\n2009-01,,10.94,68.72,10.94,68.72,57.78\n"), table.constData());
    QVERIFY(!readFile(logPath()).contains("sales_trends"));

    // Without --days the daily table covers the stored days, so it now begins on the 5th, with 10
    // × 0.70 = 7.00.
    const Run everyDay = run({QStringLiteral("--daily-csv"), daily}, kKeptConf);
    QCOMPARE(everyDay.status, 0);
    QVERIFY(readFile(daily).startsWith("date,app,product,kind,country,units,proceeds\n"
                                       "2009-01-05,tide,tide,download,US,10,7.00\n"));
}
void TestRevenueImport::monthlyCsvLeavesOutRowsWithoutARate()
{
    // A currency table without USD: no row has a price and the table has no product.
    QVERIFY(adminExec("CREATE DATABASE itunesstorerevenues"));
    QVERIFY(adminExec("CREATE TABLE itunesstorerevenues.currencies(ID int(10) unsigned NOT NULL "
                      "AUTO_INCREMENT, CURRENCY CHAR(3), VALUE_IN_USD FLOAT DEFAULT 0, PRIMARY KEY (ID))"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES ('CAD', 0.8)"));
    const QString csv = m_home->filePath(QStringLiteral("monthly.csv"));
    const Run result = run({example("US"), QStringLiteral("--monthly-csv"), csv}, QByteArray());
    QCOMPARE(result.status, 0);
    // Two warnings for the same 4 rows: one from the totals of the run and one from the monthly
    // table, which leaves out rows without a price on its own account. The file is still written,
    // with its heading and no product column.
    QCOMPARE(result.err, QByteArray("Not in the totals: 4 rows in USD (no exchange rate)\n"
                                    "monthly table: 4 rows without an exchange rate are not included: USD 4.\n"));
    QCOMPARE(readFile(csv), QByteArray("month,total\n"));
}

void TestRevenueImport::convertsFloatAmounts()
{
    // Tables as earlier versions made them: 40 products at 700,038 units and 0.70.
    QVERIFY(adminExec("CREATE DATABASE itunesstorerevenues"));
    QVERIFY(adminExec(
        "CREATE TABLE itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL AUTO_INCREMENT, "
        "START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER int(10) "
        "unsigned DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE float unsigned "
        "DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER int(10) "
        "unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME char(30) "
        "DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED FLOAT DEFAULT "
        "0, PRIMARY KEY (ID) )"));
    QVERIFY(adminExec("CREATE TABLE itunesstorerevenues.currencies(ID int(10) unsigned NOT NULL "
                      "AUTO_INCREMENT, CURRENCY CHAR(3), VALUE_IN_USD FLOAT DEFAULT 0, PRIMARY KEY (ID))"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES ('USD', 1)"));
    // The seq_1_to_40 table is a virtual one of MariaDB that yields the numbers 1 to 40, so one
    // statement makes the products 1001 to 1040. They have no dates and belong to no report.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (VENDOR_IDENTIFIER, QUANTITY, "
                      "PARTNER_SHARE, PARTNER_SHARE_CURRENCY) SELECT 1000 + seq, 700038, 0.70, 'USD' "
                      "FROM itunesstorerevenues.seq_1_to_40"));
    const QString csv = m_home->filePath(QStringLiteral("monthly.csv"));
    // A run that only writes the table still warns, and leaves the columns as they are. The
    // conversion happens when it is asked for by its own option.
    Run result = run({QStringLiteral("--monthly-csv"), csv}, kKeptConf);
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.contains("kept in FLOAT columns: shares are rounded to two decimals and rates "
                                 "to six before pricing; --convert-money-columns keeps them exact\n"),
             result.err.constData());

    result = run({QStringLiteral("--convert-money-columns")}, kKeptConf);
    QCOMPARE(result.err, QByteArray("amounts and rates converted to decimals (40 revenue rows)\n"));
    QCOMPARE(result.status, 0);
    // The order of the answer follows the table name and then the column name: the rate in
    // currencies first, then the share and the rate of revenues. Rates get ten decimals, shares
    // four.
    QCOMPARE(adminRows("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "'itunesstorerevenues' AND COLUMN_NAME IN ('PARTNER_SHARE', "
                       "'VALUE_IN_USD_WHEN_INSERTED', 'VALUE_IN_USD') ORDER BY TABLE_NAME, COLUMN_NAME"),
             (QList<QStringList>{{"decimal(20,10)"}, {"decimal(18,4) unsigned"}, {"decimal(20,10)"}}));
    // A FLOAT cannot hold 0.70 exactly; the nearest value is about 0.69999999. With four decimals
    // the share comes out as 0.7000, and the multiplication below is exact.
    QCOMPARE(adminRows("SELECT DISTINCT PARTNER_SHARE FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"0.7000"}});

    // Priced and totalled exactly: 40 × 490026.60, and the US report's 7.70, 7.00 and 10.50.
    result = run({example("US")}, kKeptConf);
    QCOMPARE(result.status, 0);
    // 700,038 × 0.70 is 490,026.60, and the two rows of 1001 in the US report add 7.70, giving
    // 490,034.30 from 3 rows. The grand total is 40 × 490,026.60 = 19,601,064.00 plus 25.20, from
    // 40 + 4 rows.
    QVERIFY2(result.out.contains("\n1001\t3\t490034.30000000000000\n"), result.out.constData());
    QVERIFY2(result.out.endsWith("\nTOT: \t44\t19601089.20\n"), result.out.constData());
    // Nothing left to convert: said by nothing.
    result = run({QStringLiteral("--convert-money-columns")}, kKeptConf);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
}

void TestRevenueImport::monthlyCsvUnwritable()
{
    // The run is done all the same; the table's failure decides the exit status.
    const Run result = run({QStringLiteral("--monthly-csv"), QStringLiteral("/nonexistent/monthly.csv"),
                            example("US")},
                           kFreshConf);
    QCOMPARE(result.status, 73);
    QCOMPARE(result.err, QByteArray("cannot write /nonexistent/monthly.csv: No such file or directory\n"));
    QVERIFY(result.out.endsWith("\nTOT: \t4\t25.20\n"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"4"}});
}

void TestRevenueImport::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    // Written out in full and compared exactly, so adding or rewording an option means changing
    // this text with it. A wrong command line prints one line with the reason and then this text,
    // on standard error.
    const QByteArray usage =
        "usage: revenue-import [--help] [--version] [--transaction-per-report] [--bulk]\n"
        "                      [--skip-imported] [--rate CODE=VALUE]... [--monthly-csv FILE]\n"
        "                      [--price-by-month] [--base-currency CODE] [--ecb-rates FILE|URL]\n"
        "                      [--payment-rates FILE] [--currency-csv FILE] [--convert-money-columns]\n"
        "                      [--private] [--period PERIOD [--period-csv FILE]]\n"
        "                      [--daily-csv FILE [--days DAY[..DAY]]] [--estimates-csv FILE] PATH...\n"
        "       revenue-import --monthly-csv FILE | --period PERIOD [--period-csv FILE]\n"
        "       revenue-import --daily-csv FILE [--days DAY[..DAY]] | --estimates-csv FILE\n"
        "       revenue-import --convert-money-columns\n"
        "       revenue-import [OPTION]... --export-sql FILE [PATH]...\n"
        "       revenue-import [OPTION]... --fetch YYYY-MM[..YYYY-MM] | --fetch-missing [PATH]...\n"
        "       revenue-import [OPTION]... --fetch-daily [YYYY-MM-DD[..YYYY-MM-DD]]\n"
        "                      | --fetch-daily-missing [PATH]...\n";
    QTest::newRow("no path") << QStringList() << 64 << QByteArray()
                             << "revenue-import: no PATH given\n" + usage;
    QTest::newRow("unknown option") << QStringList{"--bogus", kExamples} << 64 << QByteArray()
                                    << "revenue-import: unknown option: --bogus\n" + usage;
    // The two dashes end the options and are no path themselves, so nothing is left to import.
    QTest::newRow("only the end of options") << QStringList{"--"} << 64 << QByteArray()
                                             << "revenue-import: no PATH given\n" + usage;
    QTest::newRow("monthly table without FILE") << QStringList{"--monthly-csv"} << 64 << QByteArray()
                                                << "revenue-import: --monthly-csv needs a FILE\n" + usage;
    QTest::newRow("monthly table with an empty FILE") << QStringList{"--monthly-csv=", kExamples} << 64 << QByteArray()
                                                      << "revenue-import: --monthly-csv needs a FILE\n" + usage;
    QTest::newRow("period with month 13") << QStringList{"--period", "2024-13"} << 64 << QByteArray()
        << "revenue-import: --period: \"2024-13\" is not a month: write YYYY-MM with a month from "
           "01 to 12, as 2024-01\n" + usage;
    QTest::newRow("period the wrong way round") << QStringList{"--period=2024-03..2024-01"} << 64
        << QByteArray()
        << "revenue-import: --period: the period 2024-03..2024-01 ends before it starts: write "
           "2024-01..2024-03\n" + usage;
    QTest::newRow("period table without a period") << QStringList{"--period-csv", "p.csv", kExamples}
        << 64 << QByteArray() << "revenue-import: --period-csv needs --period\n" + usage;
    QTest::newRow("days without the daily table") << QStringList{"--days", "2024-03-01", kExamples}
        << 64 << QByteArray() << "revenue-import: --days needs --daily-csv\n" + usage;
    QTest::newRow("days the wrong way round")
        << QStringList{"--daily-csv", "d.csv", "--days=2024-03-02..2024-03-01"} << 64 << QByteArray()
        << "revenue-import: --days wants YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD, the first day not "
           "after the last: 2024-03-02..2024-03-01\n" + usage;
    // The version is answered as soon as the option is met: the unknown option behind it is not
    // reported and the status is 0.
    QTest::newRow("version") << QStringList{"--version", "--bogus"} << 0
                             << QByteArray("revenue-import 1.0.0\n") << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage << QByteArray();
    const QByteArray badRate = "revenue-import: --rate wants CODE=VALUE, CODE three capital letters "
                               "and VALUE a positive number: ";
    QTest::newRow("rate without value") << QStringList{kExamples, "--rate"} << 64 << QByteArray()
                                        << "revenue-import: --rate wants CODE=VALUE\n" + usage;
    QTest::newRow("rate of a bad code") << QStringList{"--rate", "chf=1.1", kExamples} << 64
                                        << QByteArray() << badRate + "chf=1.1\n" + usage;
    QTest::newRow("rate not positive") << QStringList{"--rate=CHF=0", kExamples} << 64
                                       << QByteArray() << badRate + "CHF=0\n" + usage;
    // The first rate is good and the second is not. The whole command line is refused, so the good
    // one is not stored either.
    QTest::newRow("rate not a number") << QStringList{"--rate", "CHF=1.1", "--rate", "SEK=abc", kExamples}
                                       << 64 << QByteArray() << badRate + "SEK=abc\n" + usage;
    // The currency table would keep 0, or refuse the value.
    QTest::newRow("rate too small to store") << QStringList{"--rate", "EUR=1e-300", kExamples} << 64 << QByteArray()
        << "revenue-import: --rate EUR=1e-300: the currency table cannot hold a rate below 0.000001\n" + usage;
    QTest::newRow("rate too large to store") << QStringList{"--rate=EUR=1e300", kExamples} << 64 << QByteArray()
        << "revenue-import: --rate EUR=1e300: the currency table cannot hold a rate above 1e30\n" + usage;
    // Six decimals would keep another rate: 0.000001 is 11 % more than 0.0000009.
    QTest::newRow("rate too fine to store") << QStringList{"--rate", "EUR=0.0000009", kExamples} << 64 << QByteArray()
        << "revenue-import: --rate EUR=0.0000009: the currency table keeps six decimals and would "
           "store 0.000001, 11 % off\n" + usage;
    // Both a month that does not exist and a range that runs backwards get the same message,
    // followed by the argument as it was written.
    const QByteArray badFetch = "revenue-import: --fetch wants YYYY-MM or YYYY-MM..YYYY-MM, the "
                                "first month not after the last: ";
    QTest::newRow("fetch of month 13") << QStringList{"--fetch", "2024-13"} << 64 << QByteArray()
                                       << badFetch + "2024-13\n" + usage;
    QTest::newRow("fetch backwards") << QStringList{"--fetch=2024-03..2024-01"} << 64 << QByteArray()
                                     << badFetch + "2024-03..2024-01\n" + usage;
    QTest::newRow("fetch without months") << QStringList{"--fetch"} << 64 << QByteArray()
                                          << "revenue-import: --fetch wants YYYY-MM or YYYY-MM..YYYY-MM\n" + usage;
}

void TestRevenueImport::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    const Run result = run(arguments, kFreshConf);
    // QTEST compares with the column of that name in the current data row, which is why status and
    // err are not fetched above.
    QTEST(result.status, "status");
    QTEST(result.err, "err");
    QVERIFY(result.out.startsWith(out));
    // The help text goes on after the usage lines, so for that row only the beginning is compared.
    // For the others the output must match to the last byte.
    if (QByteArray(QTest::currentDataTag()) != "help")
        QCOMPARE(result.out, out);
    QVERIFY(!QFile::exists(logPath())); // no start-up at all
}

namespace {

// Eighteen columns, with the country in the last. The rows below build on that count, so a column
// added here has to be added in line() and in the hand-written rows too.
const QByteArray kHeader =
    "Start Date\tEnd Date\tUPC\tISRC\tVendor Identifier\tQuantity\tPartner Share\tExtended\t"
    "Currency\tSales or Return\tApple Identifier\tArtist\tTitle\tLabel\tGrid\tType\tISAN\t"
    "Country Of Sale\n";

// One data line: dates, vendor, quantity, share, currency, country.
QByteArray line(const QByteArray& date, const QByteArray& share, const QByteArray& currency,
                const QByteArray& country)
{
    // The same date stands for start and end, and the vendor 1001 and quantity 2 are fixed. Empty
    // columns keep their tabs, because the reader finds a value by its column: drop one tab and
    // the country is no longer the eighteenth.
    return date + "\t" + date + "\t\t\t1001\t2\t" + share + "\t\t" + currency
        + "\tS\t301234561\t\t\t\t\t1\t\t" + country + "\n";
}

} // namespace

void TestRevenueImport::rowsAccounted_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("rowsText");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("errorText");
    QTest::addColumn<QStringList>("stored"); // currency, country, report name of the first row

    // The date 01/31/2009 can only be read month first, as there is no month 31. The EU row
    // further down uses 31/01/2009, which can only be day first.
    const QByteArray good = line("01/31/2009", "0.70", "USD", "US");
    // The bad line is the third of six, and 30 February is what the server refuses. Five stored
    // rows show that the import goes on after a rejected one.
    QTest::newRow("a date the server rejects")
        << QStringLiteral("dates_US.txt") << kHeader + good + good + line("02/30/2009", "0.70", "USD", "US") + good + good + good
        << QByteArray("5 of 6 rows; 1 rejected by the server") << 3
        << QByteArray("1 row in 1 file was rejected by the server. The first error: Incorrect date value")
        << QStringList{"USD", "US", "dates_US.txt"};
    QTest::newRow("a share beyond a double")
        << QStringLiteral("shares_US.txt") << kHeader + good + line("01/31/2009", "1e999999", "USD", "US")
        << QByteArray("1 of 2 rows; 1 rejected by the server") << 3
        << QByteArray("The first error: the partner share is not a finite number")
        << QStringList{"USD", "US", "shares_US.txt"};
    // The report's own footer is compared with what was stored, and the difference said.
    QTest::newRow("fewer rows stored than the footer says")
        << QStringLiteral("footer_US.txt")
        << kHeader + good + line("02/30/2009", "0.70", "USD", "US") + good + "Total_Rows\t3\n"
        << QByteArray("2 of 3 rows; 1 rejected by the server") << 3
        << QByteArray("footer_US.txt: 2 rows stored, the report says 3\n")
        << QStringList{"USD", "US", "footer_US.txt"};
    // Texts wider than their columns are cut to them, as a lenient server would.
    QTest::newRow("texts wider than their columns")
        << QStringLiteral("sales_report_of_every_territory_EU.txt")
        << kHeader + line("31/01/2009", "0.70", "EURO", "Vereinigtes K\xc3\xb6nigreich von Gro\xc3\x9f" "britannien")
        << QByteArray("1 row") << 0 << QByteArray()
        << QStringList{"EUR", QString::fromUtf8("Vereinigtes K\xc3\xb6nigreich von Gro"),
                       "sales_report_of_every_territor"};

    // Old Mac reports end their lines with a carriage return alone.
    QByteArray crOnly = kHeader + good + line("01/31/2009", "0.70", "EUR", "FR");
    // The replacement runs over the heading as well, so the file holds no line feed at all. A
    // reader that looked only for line feeds would see one long heading and no rows.
    crOnly.replace('\n', '\r');
    QTest::newRow("lines ended by carriage returns")
        << QStringLiteral("mac_US.txt") << crOnly << QByteArray("2 rows") << 0 << QByteArray()
        << QStringList{"USD", "US", "mac_US.txt"};

    // Long lines are read whole: the columns after a long one keep their places.
    const QByteArray longTitle = "01/31/2009\t01/31/2009\t\t\t1001\t2\t0.70\t\tUSD\tS\t301234561\t\t"
        + QByteArray(3000, 'T') + "\t\t\t1\t\tCA\n";
    QTest::newRow("a 3000-character title")
        << QStringLiteral("title_US.txt") << kHeader + longTitle + good << QByteArray("2 rows") << 0
        << QByteArray() << QStringList{"USD", "CA", "title_US.txt"};
    const QByteArray longVendor = "01/31/2009\t01/31/2009\t\t\t" + QByteArray(3000, '7')
        + "\t2\t0.70\t\tGBP\tS\t301234561\t\t\t\t\t1\t\tGB\n";
    QTest::newRow("a 3000-character vendor identifier")
        << QStringLiteral("vendor_US.txt") << kHeader + longVendor + good << QByteArray("2 rows") << 0
        << QByteArray() << QStringList{"GBP", "GB", "vendor_US.txt"};
    QByteArray wide = line("01/31/2009", "0.70", "JPY", "JP");
    // chop removes the line feed so that more columns can follow on the same line. The loop adds
    // columns from index 18 to 9,999 to the 18 there are, which makes 10,000, and the line feed
    // comes back when the body is put together.
    wide.chop(1);
    for (int column = 18; column < 10000; ++column)
        wide += "\t9";
    QTest::newRow("a line of 10,000 columns")
        << QStringLiteral("wide_US.txt") << kHeader + wide + "\n" + good << QByteArray("2 rows") << 0
        << QByteArray() << QStringList{"JPY", "JP", "wide_US.txt"};

    // A NUL byte or a line beyond 1 MB: the row is counted as rejected, with the reason.
    QByteArray nul = line("01/31/2009", "0.70", "AUD", "AU");
    // The third character of the vendor identifier is overwritten. QByteArray keeps its own
    // length, so the bytes behind the NUL are still written to the file.
    nul[nul.indexOf("1001") + 2] = '\0';
    QTest::newRow("a NUL byte")
        << QStringLiteral("nul_US.txt") << kHeader + good + nul + good
        << QByteArray("2 of 3 rows; 1 rejected by the server") << 3
        << QByteArray("The first error: the line holds a NUL byte")
        << QStringList{"USD", "US", "nul_US.txt"};
    // 1,100,000 characters take the line past 1 MB, which is 1,048,576 bytes. The good line after
    // it is stored, so the reader must skip to the end of the long one and carry on from there.
    const QByteArray huge = "01/31/2009\t01/31/2009\t\t\t1001\t2\t0.70\t\tUSD\tS\t301234561\t\t"
        + QByteArray(1100000, 'T') + "\t\t\t1\t\tCA\n";
    QTest::newRow("a line over 1 MB")
        << QStringLiteral("huge_US.txt") << kHeader + huge + good
        << QByteArray("1 of 2 rows; 1 rejected by the server") << 3
        << QByteArray("The first error: the line is longer than 1 MB")
        << QStringList{"USD", "US", "huge_US.txt"};
}

void TestRevenueImport::rowsAccounted()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, rowsText);
    QFETCH(QByteArray, errorText);
    const QString path = m_home->filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
    // Closing flushes the buffer; the child would otherwise find a shorter file, or an empty one.
    file.close();

    const Run result = run({path}, kFreshConf);
    QTEST(result.status, "status");
    QVERIFY2(result.out.contains("\n\xe2\x88\x9a " + path.toLocal8Bit() + "\t" + rowsText + "\n"),
             result.out.constData());
    QVERIFY2(result.err.contains(errorText), result.err.constData());
    if (!errorText.isEmpty())
        QVERIFY(result.err.contains("The SQL log is " + logPath().toLocal8Bit()));
    // value(0) gives an empty list when the table has no rows, so a failed import shows as a
    // difference from the expected texts instead of an index out of range.
    QTEST(adminRows("SELECT PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, REPORT_NAME FROM "
                    "itunesstorerevenues.revenues ORDER BY ID LIMIT 1").value(0),
          "stored");
    // The log holds exactly the rows that were stored, each statement whole.
    const QByteArray log = readFile(logPath());
    // A rejected row must leave no statement in the log, or replaying the log would run into the
    // same error again.
    QCOMPARE(QByteArray::number(log.count("INSERT INTO itunesstorerevenues.revenues ")),
             adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toLatin1());
}

void TestRevenueImport::onlyRegularFilesRead()
{
    // A FIFO would block the open for ever, a link to /dev/zero would never end.
    const QString folder = m_home->filePath(QStringLiteral("reports"));
    QVERIFY(QDir().mkpath(folder));
    // One proper report beside the two others, so the run shows that it read the folder and passed
    // over just those two.
    QVERIFY(QFile::copy(example("US"), folder + QStringLiteral("/a_US.txt")));
    const QString fifo = folder + QStringLiteral("/x_US.txt");
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/y_US.txt")));

    Run result = run({folder}, kFreshConf);
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.contains("\xe2\x88\x9a " + folder.toLocal8Bit() + "/a_US.txt\t4 rows\n"));
    // In a folder such entries are skipped without a mark line and the status stays 0, while the
    // same path given on the command line counts as an error.
    QVERIFY(!result.out.contains("x_US.txt"));
    QVERIFY(!result.out.contains("y_US.txt"));

    // Named directly, such a path is refused; the other paths are imported all the same.
    result = run({fifo, example("US")}, kFreshConf);
    QCOMPARE(result.status, 2);
    // The second run uses the fresh settings again, so the 4 rows and 6 rates of the first are
    // dropped, and that line comes before the complaint about the path.
    QCOMPARE(result.err, "dropped 4 revenue rows and 6 rates (bCreateRevenuesTable, "
                         "bCreateCurrencyTable)\nnot a regular file or folder: "
                             + fifo.toLocal8Bit() + "\n");
    QVERIFY(result.out.contains("\t4 rows\n"));
}

void TestRevenueImport::unopenedFileGivesItsReason_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("no permission to read") << QStringLiteral("a_US.txt") << QByteArray("permission denied");
    // The copy holds plain text under a name that ends in .gz, so the contents contradict the
    // name.
    QTest::newRow("gzip name, no archive") << QStringLiteral("a_US.txt.gz") << QByteArray("not a gzip archive");
}

void TestRevenueImport::unopenedFileGivesItsReason()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, reason);
    const QString path = m_home->filePath(fileName);
    QVERIFY(QFile::copy(example("US"), path));
    if (reason == "permission denied") {
        QVERIFY(QFile::setPermissions(path, {}));
        // Root reads whatever the permissions say: without the two capabilities that allow
        // it, root is refused as anyone else would be.
        if (geteuid() == 0)
            m_wrapper = QStringList{QStringLiteral("setpriv"),
                                    QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                                    QStringLiteral("--inh-caps=-dac_override,-dac_read_search")};
    }

    const Run result = run({path, example("AU")}, kFreshConf);
    // If setpriv itself fails, its message carries its own name. Checked first, this tells a
    // wrapper that did not work from a wrong answer of the program.
    QVERIFY2(!result.err.contains("setpriv"), result.err.constData());
    QCOMPARE(result.status, 2);
    QVERIFY2(result.out.contains("\n\xe2\x88\x84 " + path.toLocal8Bit() + "\t" + reason + "\n"),
             result.out.constData());
    // The other files are imported all the same.
    QVERIFY(result.out.contains("\xe2\x88\x9a " + example("AU").toLocal8Bit() + "\t2 rows\n"));
}

void TestRevenueImport::logWriteFailureReported()
{
    // A full disk: every write to the log fails; the rows go on being stored.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Documents"))));
    // On Linux a write to /dev/full fails with "no space left on device". The link stands where
    // the log belongs, so Documents has to be made first.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), logPath()));
    const Run result = run(oldMonth(), kFreshConf);
    QCOMPARE(result.status, 3);
    QVERIFY2(result.err.contains("The SQL log could not be written (No space left on device)"),
             result.err.constData());
    // A run sends dozens of statements, and each would fail to be logged; the message must still
    // come once. The totals below are those of a run with a working log.
    QCOMPARE(result.err.count("SQL log could not be written"), 1);
    QVERIFY(result.out.endsWith("TOT: \t18\t68.72\n"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"18"}});
}

// The listener takes connections without answering, so only a time-out in the program can end the
// run. It has to come within the 60 seconds of run(), which would otherwise give -1 instead of 1.
void TestRevenueImport::silentServerGivesUp()
{
    SilentListener listener;
    QVERIFY(listener.port() != 0);
    QProcessEnvironment env;
    env.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(listener.port()));
    const Run result = run({kExamples}, "serverName=127.0.0.1\nuserName=root\n", env);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith("Failed to connect to database: Error: "), result.err.constData());
}

void TestRevenueImport::serverKilledMidImport_data()
{
    QTest::addColumn<bool>("restarted");
    QTest::newRow("server back before the reconnect") << true;
    QTest::newRow("server still down") << false;
}

void TestRevenueImport::serverKilledMidImport()
{
    QFETCH(bool, restarted);
    // A server of its own, because this test kills it and the one shared by the other tests must
    // go on running. The settings name no host, so the program uses localhost and finds the server
    // through the socket in the environment.
    PrivateServer server;
    QVERIFY(server.start());
    // Long enough that the import is still busy when the log has grown to 200,000 bytes and the
    // server is killed.
    const QString report = generatedReport(200000);
    QProcessEnvironment env;
    env.insert(QStringLiteral("MYSQL_UNIX_PORT"), server.socket());
    QProcess process;
    start(process, {report, kExamples}, "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nuserName=root\n", env);

    // Some rows in, the server dies; the program tries to connect again for 10 seconds.
    waitForLog(200000);
    server.kill();
    if (restarted)
        QVERIFY(server.start());
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();

    // One failed statement is reported, not one per remaining line; later files never start.
    QVERIFY2(out.size() < 4000, out.right(2000).constData());
    QCOMPARE(out.count("Can't execute"), 1);
    QVERIFY(!out.contains("TOT: "));
    QVERIFY(!out.contains(example("AU").toLocal8Bit()));
    const QByteArray cutLine = "\xe2\x9c\x97 " + report.toLocal8Bit() + "\t";
    const qsizetype at = out.indexOf(cutLine);
    QVERIFY2(at >= 0, out.constData());
    const QByteArray rest = out.mid(at + cutLine.size());
    // The number runs from the tab to the next space. Taken from the mark line it becomes the
    // figure that the table and the log are held against below.
    const QByteArray storedText = rest.left(rest.indexOf(' '));
    QVERIFY2(err.contains("The connection to the server was lost while importing 80012345_0209_US.txt"),
             err.constData());
    // The statement in flight had no answer: found again, or said to be unknown.
    const QByteArray lost = storedText + " rows stored before the connection was lost";
    // With the server back, the program can look for the row it had no answer about, so its count
    // is definite. With the server down it can only say that one more row may be there.
    if (restarted) {
        QVERIFY2(rest.startsWith(lost + "\n"), rest.constData());
        QVERIFY(!err.contains("may have been stored"));
    } else {
        QVERIFY2(rest.startsWith(lost + "; 1 more may be stored\n"), rest.constData());
        QVERIFY2(err.contains("One more row may have been stored"), err.constData());
        // Started again just so that the rows can be counted. By now the program has ended and its
        // output has been read.
        QVERIFY(server.start());
    }

    const long long reported = storedText.toLongLong();
    const long long inTable = server.rows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toLongLong();
    const long long logged = readFile(logPath()).count("INSERT INTO itunesstorerevenues.revenues ");
    QVERIFY(reported > 0);
    if (restarted) {
        // The rows reported are the rows stored, and the log replays to them.
        QCOMPARE(inTable, reported);
        QCOMPARE(logged, inTable);
    } else {
        QCOMPARE(logged, reported);
        // The server may have stored the last row and died before saying so, which gives one row
        // more than reported. Both counts are correct here, and a difference of two or more would
        // mean that rows were lost or sent twice.
        QVERIFY2(inTable == reported || inTable == reported + 1,
                 qPrintable(QStringLiteral("%1 in the table, %2 reported").arg(inTable).arg(reported)));
    }
}

void TestRevenueImport::interruptFinishesTheRowInFlight()
{
    const QString report = generatedReport(100000);
    QProcess process;
    start(process, {report, kExamples}, kFreshConf);
    // Waiting for the log makes sure that the signal arrives between or during inserts and not
    // while the program is still connecting.
    waitForLog(100000);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus 2, the number of SIGINT, as a shell reports it. QProcess still sees a normal
    // exit, so the program ended by itself and not through the default action of the signal.
    QCOMPARE(process.exitCode(), 130);
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY(!out.contains("TOT: "));
    QVERIFY(!out.contains(example("AU").toLocal8Bit()));
    QVERIFY2(out.contains(" rows stored before the import was stopped\n"), out.constData());

    // The log holds whole statements only, exactly the rows in the table.
    const QByteArray log = readFile(logPath());
    // The last statement is the INSERT of a revenue row, complete with its line end. No pricing or
    // totals statement follows, which agrees with the missing total in the output.
    QVERIFY(log.endsWith("NOW())\r\n"));
    const QByteArray inTable =
        adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toLatin1();
    QCOMPARE(QByteArray::number(log.count("INSERT INTO itunesstorerevenues.revenues ")), inTable);
    QVERIFY(out.contains("\t" + inTable + " rows stored before the import was stopped\n"));
}

namespace {

// The revenue rows as stored, less what the server gives each row at insert time.
const QByteArray kRowsQuery =
    "SELECT ID, START_DATE, END_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, "
    "PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, REPORT_NAME, "
    "VALUE_IN_USD_WHEN_INSERTED FROM itunesstorerevenues.revenues ORDER BY ID";
// IMPORTED_AT is left out because a replay gives it a new time; the columns named here must come
// out the same.
const QByteArray kReportsQuery =
    "SELECT REPORT_NAME, SHA256, ROWS_STORED FROM itunesstorerevenues.imported_reports ORDER BY ID";

// The condition is appended straight to the table name, so it must begin with a space, as in "
// WHERE ...". The count is returned as text, and a query without an answer gives an empty text,
// which equals no expected number.
QByteArray countOf(const char* table, const QByteArray& where = {})
{
    return adminRows(QByteArray("SELECT COUNT(*) FROM itunesstorerevenues.") + table + where)
        .value(0).value(0).toLatin1();
}

} // namespace

void TestRevenueImport::transactionLostWithTheServer()
{
    PrivateServer server;
    QVERIFY(server.start());
    // The small US report comes first and is committed before the long one begins. By the time the
    // log holds 300,000 bytes the second transaction is open, and that is when the server is
    // killed.
    const QString report = generatedReport(200000);
    QProcessEnvironment env;
    env.insert(QStringLiteral("MYSQL_UNIX_PORT"), server.socket());
    QProcess process;
    start(process, {QStringLiteral("--transaction-per-report"), example("US"), report},
          "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nuserName=root\n", env);
    waitForLog(300000);
    server.kill();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(out.contains("\xe2\x88\x9a " + example("US").toLocal8Bit() + "\t4 rows\n"), out.constData());
    // Zero, and no word of a further row that may be stored: the rows sent so far belong to a
    // transaction that was not committed, so the server discards them together.
    QVERIFY2(out.contains("\xe2\x9c\x97 " + report.toLocal8Bit()
                          + "\t0 rows stored before the connection was lost\n"),
             out.constData());

    // After a restart (crash recovery) the earlier file is complete and none of the cut one is.
    QVERIFY(server.start());
    QCOMPARE(server.rows("SELECT REPORT_NAME, COUNT(*) FROM itunesstorerevenues.revenues GROUP BY REPORT_NAME"),
             (QList<QStringList>{{"80012345_0109_US.txt", "4"}}));
    // The record of an import is kept or lost with its rows. Were it to survive alone, a later run
    // with --skip-imported would pass over a report whose rows are not there.
    QCOMPARE(server.rows("SELECT REPORT_NAME, ROWS_STORED FROM itunesstorerevenues.imported_reports"),
             (QList<QStringList>{{"80012345_0109_US.txt", "4"}}));
}

void TestRevenueImport::transactionInterrupted()
{
    const QString report = generatedReport(100000);
    QProcess process;
    start(process, {QStringLiteral("--transaction-per-report"), example("US"), report}, kFreshConf);
    waitForLog(200000);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 130);
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(out.contains("\xe2\x9c\x97 " + report.toLocal8Bit() + "\t0 rows stored before the import was stopped\n"),
             out.constData());
    // The 4 rows are those of the US report, committed before the signal came; nothing of the long
    // report is left.
    QCOMPARE(countOf("revenues"), QByteArray("4"));
    // The ROLLBACK is logged like the statements before it, so replaying the log undoes the cut
    // report too and ends with the same rows.
    QVERIFY(readFile(logPath()).endsWith("NOW())\r\nROLLBACK\r\n"));
}

void TestRevenueImport::transactionKeepsTheRowsTheServerTook()
{
    // A row the server refuses does not undo the report.
    const QString path = m_home->filePath(QStringLiteral("dates_US.txt"));
    const QByteArray good = line("01/31/2009", "0.70", "USD", "US");
    {
        // The inner block closes the file before the program reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHeader + good + good + line("02/30/2009", "0.70", "USD", "US") + good + good + good);
    }
    const Run result = run({QStringLiteral("--transaction-per-report"), path}, kFreshConf);
    QCOMPARE(result.status, 3);
    QVERIFY2(result.out.contains("\t5 of 6 rows; 1 rejected by the server\n"), result.out.constData());
    QCOMPARE(countOf("revenues"), QByteArray("5"));
    QCOMPARE(adminRows("SELECT ROWS_STORED FROM itunesstorerevenues.imported_reports"),
             QList<QStringList>{{"5"}});
    const QByteArray log = readFile(logPath());
    QCOMPARE(log.count("\r\nSTART TRANSACTION\r\n"), 1);
    QVERIFY(log.contains("INSERT INTO itunesstorerevenues.imported_reports (REPORT_NAME, SHA256, ROWS_STORED, "
                         "IMPORTED_AT, REVENUE_MONTH, REGION_CODE, TIED_OUT) VALUES ('dates_US.txt', '"));
    // The record comes last before COMMIT, inside the transaction, and holds the number of rows
    // really stored, 5 and not 6. Its month is taken from the dates, 2009-01, and its region
    // matches the US in the file name.
    QVERIFY(log.contains(", 5, NOW(), '2009-01', 'US', NULL)\r\nCOMMIT\r\n"));
}

void TestRevenueImport::transactionLogReplaysToTheSameRows()
{
    Run result = run(QStringList{QStringLiteral("--transaction-per-report")} + oldMonth(), kFreshConf);
    QCOMPARE(result.status, 0);
    // Both answers are read before the database is dropped. The rows include their ID, so the
    // replay has to produce the same numbering too.
    const QList<QStringList> rows = adminRows(kRowsQuery);
    const QList<QStringList> reports = adminRows(kReportsQuery);
    QCOMPARE(rows.size(), 18);
    QCOMPARE(reports.size(), 6);

    // The log, one statement a line, fed to the command-line client of an empty server.
    dropDatabase();
    QByteArray script;
    // Some statements in the log end with a semicolon and others do not. The client needs exactly
    // one after each, and the blank pieces between line ends are passed over.
    for (QByteArray statement : readFile(logPath()).split('\n')) {
        statement = statement.trimmed();
        if (statement.isEmpty())
            continue;
        script += statement + (statement.endsWith(';') ? "\n" : ";\n");
    }
    QProcess client;
    // --no-defaults must be the first option to have any effect; it keeps the personal settings of
    // whoever runs the tests out of the client.
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                            QStringLiteral("--socket=") + qEnvironmentVariable("MYSQL_UNIX_PORT"),
                                            QStringLiteral("-uroot")});
    QVERIFY(client.waitForStarted());
    client.write(script);
    // Closing the channel is the end of input for the client, which would otherwise wait for more
    // statements until the time-out. Reading a script, it stops at the first error with a status
    // other than 0.
    client.closeWriteChannel();
    QVERIFY(client.waitForFinished(60000));
    QCOMPARE(client.exitCode(), 0);
    QCOMPARE(adminRows(kRowsQuery), rows);
    QCOMPARE(adminRows(kReportsQuery), reports);
}

void TestRevenueImport::importedReportsSkipped()
{
    const QString folder = m_home->filePath(QStringLiteral("months"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(example("US"), folder + QStringLiteral("/a_US.txt")));
    QVERIFY(QFile::copy(example("GB"), folder + QStringLiteral("/b_GB.txt")));
    Run result = run({QStringLiteral("--skip-imported"), folder}, kFreshConf);
    QCOMPARE(result.status, 0);

    // The same bytes again are skipped; a corrected report (one byte differs) is imported.
    QFile corrected(folder + QStringLiteral("/b_GB.txt"));
    QVERIFY(corrected.open(QIODevice::Append));
    // A blank line at the end changes the digest of the file but adds no row, so the report still
    // counts 3 rows and is imported as a different one.
    corrected.write("\n");
    corrected.close();
    const QByteArray keep = "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nuserName=corvane_cli\n";
    result = run({QStringLiteral("--skip-imported"), folder}, keep);
    QCOMPARE(result.status, 0);
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    QVERIFY2(result.out.contains("= " + folder.toLocal8Bit() + "/a_US.txt\t0 rows; already imported on " + today + "\n"),
             result.out.constData());
    QVERIFY(result.out.contains("\xe2\x88\x9a " + folder.toLocal8Bit() + "/b_GB.txt\t3 rows\n"));
    QCOMPARE(countOf("revenues", " WHERE REPORT_NAME = 'a_US.txt'"), QByteArray("4"));
    // Three rows from the first version and three from the corrected one: importing a changed
    // report adds to the old rows and does not replace them, unlike a sales report.
    QCOMPARE(countOf("revenues", " WHERE REPORT_NAME = 'b_GB.txt'"), QByteArray("6"));

    // Without the guard every file is imported again, and recorded again.
    result = run({folder}, keep);
    QCOMPARE(result.status, 0);
    QCOMPARE(countOf("revenues", " WHERE REPORT_NAME = 'a_US.txt'"), QByteArray("8"));
    // Two records from the first run, one from the corrected report in the second and two from the
    // run without the guard make 5.
    QCOMPARE(countOf("imported_reports"), QByteArray("5"));
}

void TestRevenueImport::importsRunAtOnce_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("imports"); // how many times the rows end up in the table
    QTest::newRow("guarded, row by row") << QStringList{QStringLiteral("--skip-imported")} << 1;
    QTest::newRow("guarded, a transaction per report")
        << QStringList{QStringLiteral("--skip-imported"), QStringLiteral("--transaction-per-report")} << 1;
    QTest::newRow("unguarded") << QStringList() << 2;
}

// Two runs over the same reports at the same time, as a scheduled job and a person might.
void TestRevenueImport::importsRunAtOnce()
{
    QFETCH(QStringList, options);
    QFETCH(int, imports);
    QStringList reports;
    int lines = 0;
    // The reports have 3,000, 3,001, 3,002 and 3,003 lines, 12,006 in all. The different lengths
    // make four different files and let the mark line of one be told from another's.
    for (int i = 0; i < 4; ++i) {
        reports << generatedReport(3000 + i, QStringLiteral("8001234%1_0209_US.txt").arg(i));
        lines += 3000 + i;
    }
    // The tables are made first, so that neither run drops what the other stores.
    QCOMPARE(run({QStringLiteral("--monthly-csv"), m_home->filePath(QStringLiteral("m.csv"))}, kFreshConf).status, 0);

    QProcess first;
    QProcess second;
    start(first, options + reports, kKeptConf);
    // The null array leaves the settings written for the first process in place. Writing them
    // again could empty the file just as that process reads it.
    start(second, options + reports, QByteArray());
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const QByteArray out = first.readAllStandardOutput() + second.readAllStandardOutput();

    // With the guard the 12,006 rows are there once, whichever process imported which report;
    // without it they are there twice. Both outputs are joined above for the same reason: it is
    // not fixed who gets a report first.
    QCOMPARE(countOf("revenues").toInt(), imports * lines);
    QCOMPARE(countOf("imported_reports").toInt(), imports * 4);
    for (int i = 0; i < 4; ++i) {
        const QByteArray path = reports[i].toLocal8Bit();
        const QByteArray imported = "\xe2\x88\x9a " + path + "\t" + QByteArray::number(3000 + i) + " rows\n";
        QVERIFY2(out.count(imported) == imports, out.constData());
        // The other run passed it over: imported before, or being imported at that moment.
        if (imports == 1)
            QVERIFY2(out.contains("= " + path + "\t0 rows; already imported on ")
                         || out.contains("= " + path + "\t0 rows; being imported by another run\n"),
                     out.constData());
    }
}

// A report claimed by another connection (as a run holds it while importing) is passed over.
void TestRevenueImport::reportClaimedElsewhereIsPassedOver()
{
    QVERIFY(run({QStringLiteral("--monthly-csv"), m_home->filePath(QStringLiteral("m.csv"))}, kFreshConf).status == 0);
    const QByteArray digest = QCryptographicHash::hash(readFile(example("US")), QCryptographicHash::Sha256).toHex();
    // The program must build the same name for its lock, or the two would not meet. The prefix has
    // 20 characters and 44 of the digest follow, which makes 64, the longest lock name MySQL
    // accepts.
    const QByteArray lock = "'itunesstorerevenues:" + digest.left(44) + "'";
    // A lock of this kind belongs to the connection that took it, and the time-out of 0 asks for
    // an answer at once. The answer 1 means that the lock was free and is now held here.
    QCOMPARE(adminRows("SELECT GET_LOCK(" + lock + ", 0)"), QList<QStringList>{{"1"}});
    Run result = run({QStringLiteral("--skip-imported"), example("US"), example("GB")}, kKeptConf);
    // Let go before the results are checked: a failing check leaves the test at once, and the lock
    // would then stay held while later tests import the same report.
    QCOMPARE(adminRows("SELECT RELEASE_LOCK(" + lock + ")"), QList<QStringList>{{"1"}});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains("\n= " + example("US").toLocal8Bit() + "\t0 rows; being imported by another run\n"),
             result.out.constData());
    // Three rows from the GB report, and a single record. The report that was passed over must not
    // be noted as imported, or the run after this one would skip it.
    QCOMPARE(countOf("revenues"), QByteArray("3"));
    QCOMPARE(countOf("imported_reports"), QByteArray("1"));

    // Once the claim is let go, the report is imported.
    result = run({QStringLiteral("--skip-imported"), example("US")}, kKeptConf);
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.contains("\xe2\x88\x9a " + example("US").toLocal8Bit() + "\t4 rows\n"));
    QCOMPARE(countOf("revenues"), QByteArray("7"));
}

void TestRevenueImport::currentMonthPricedWithRates()
{
    // The current example month: text SKUs, a gzipped report, seven currencies. Three of them
    // get their rates from the command line, one of them given twice (the last one counts).
    const QStringList current{kExamples + QStringLiteral("/80012345_0124_EU.txt"),
                              kExamples + QStringLiteral("/80012345_0124_GB.txt.gz"),
                              kExamples + QStringLiteral("/80012345_0124_JP.txt"),
                              kExamples + QStringLiteral("/80012345_0124_US.txt")};
    // CHF is given first as 2 and last as 1.25, and both ways of writing the option are mixed. The
    // default table has none of the three currencies.
    const Run result = run(QStringList{"--rate", "CHF=2", "--rate=SEK=0.1", "--rate", "NOK=0.1",
                                       "--rate", "CHF=1.25"}
                               + current,
                           kFreshConf + "bStoreIdentifiersAsWritten=1\n");
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains("\n\xe2\x88\x9a " + current[1].toLocal8Bit() + "\t3 rows\n"),
             result.out.constData());
    QCOMPARE(adminRows("SELECT PARTNER_SHARE_CURRENCY, COUNT(*), MIN(VALUE_IN_USD_WHEN_INSERTED), "
                       "MAX(VALUE_IN_USD_WHEN_INSERTED) FROM itunesstorerevenues.revenues WHERE "
                       "PARTNER_SHARE_CURRENCY IN ('CHF', 'SEK', 'NOK') GROUP BY 1 ORDER BY 1"),
             (QList<QStringList>{{"CHF", "2", "1.2500000000", "1.2500000000"},
                                 {"NOK", "1", "0.1000000000", "0.1000000000"},
                                 {"SEK", "2", "0.1000000000", "0.1000000000"}}));
    // CHF rows of Tides Pro: 3 x 7.10 CHF at 1.25 USD, within the product's total.
    QCOMPARE(adminRows("SELECT ROUND(SUM(QUANTITY * PARTNER_SHARE * VALUE_IN_USD_WHEN_INSERTED), 4) "
                       "FROM itunesstorerevenues.revenues WHERE PARTNER_SHARE_CURRENCY = 'CHF' AND "
                       "VENDOR_IDENTIFIER = 'com.example.tides.pro'"),
             QList<QStringList>{{"26.6250"}});
    // With the setting on, text identifiers stand as products of their own beside plain numbers
    // such as 1001.
    QVERIFY(result.out.contains("\ncom.example.tides.pro\t"));
    QVERIFY(result.out.contains("\n1001\t"));
    // The second CHF rate has to change the row of the first. Two rows for one currency would
    // leave it open which rate is used.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies WHERE CURRENCY = 'CHF'"),
             QList<QStringList>{{"1"}});
    // Inserted by the first --rate CHF, updated by the second, before pricing.
    const QByteArray log = readFile(logPath());
    const qsizetype inserted = log.indexOf("INSERT INTO itunesstorerevenues.currencies (CURRENCY, "
                                           "VALUE_IN_USD) VALUES (    'CHF',      2.000000 )\r\n");
    const qsizetype updated = log.indexOf("UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = "
                                          "1.250000  WHERE CURRENCY = 'CHF' \r\n");
    QVERIFY(inserted > 0);
    QVERIFY(updated > inserted);
    // The rates must be in the table before the statement that prices the rows is sent, or the
    // francs and crowns would stay without a value in this run.
    QVERIFY(log.indexOf("UPDATE itunesstorerevenues.revenues r set VALUE_IN_USD_WHEN_INSERTED") > updated);

    // Without the setting, the same month is counted under 0, and standard error says so.
    dropDatabase();
    // Neither the three rates nor the setting are given this time. That leaves 2 + 1 + 2 = 5 rows
    // without a price, and the 18 rows with text identifiers fall together under the product 0.
    const Run numbers = run(current, kFreshConf);
    QCOMPARE(numbers.status, 0);
    QVERIFY2(numbers.err.contains(
                 "18 rows have text product identifiers (such as com.example.tides.pro) and are "
                 "counted under 0. Turn on \"Store product identifiers as text\" and create the "
                 "revenues table afresh to keep them.\n"),
             numbers.err.constData());
    QVERIFY(numbers.err.startsWith("Not in the totals: 2 rows in CHF, 1 in NOK, 2 in SEK (no exchange rate)\n"));
}


namespace {

// A month of four products, each in its own currency; the dates read the same month first or
// by their own evidence.
const QByteArray kMonthReport =
    "Start Date\tEnd Date\tUPC\tISRC/ISBN\tVendor Identifier\tQuantity\tPartner Share\t"
    "Extended Partner Share\tPartner Share Currency\tSales or Return\tApple Identifier\t"
    "Artist/Show/Developer/Author\tTitle\tLabel/Studio/Network/Developer/Publisher\tGrid\t"
    "Product Type Identifier\tISAN/Other Identifier\tCountry Of Sale\n"
    "01/01/2024\t01/31/2024\t\t\t1001\t10\t1.00\t10.00\tEUR\tS\t301\tDev\tA\t\t\t1F\t\tDE\n"
    "01/01/2024\t01/31/2024\t\t\t1002\t100\t150\t15000\tJPY\tS\t302\tDev\tB\t\t\t1F\t\tJP\n"
    "01/01/2024\t01/31/2024\t\t\t1003\t2\t0.5\t1.00\tUSD\tS\t303\tDev\tC\t\t\t1F\t\tUS\n"
    "01/01/2024\t01/31/2024\t\t\t1004\t1\t3.00\t3.00\tCHF\tS\t304\tDev\tD\t\t\t1F\t\tCH\n";

const QString kEcbZip = QStringLiteral(CORVANE_TEST_DATA "/rates/eurofxref-hist.zip");

// True when the whole content was taken. The file is closed as the function returns, so it is
// complete before a caller starts the program.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

void TestRevenueImport::pricedByMonth_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("totalsHeader");
    QTest::addColumn<QByteArray>("csv");
    // The ECB's January mean for JPY, (1.0837 / 160.20 + 1.0846 / 160.10) / 2, and the payment
    // rate for EUR, which wins over the ECB's; CHF has no rate at all.
    QTest::newRow("US dollars")
        << QStringList() << QByteArray("IDENTIFIER\tPIECES\tTOT ($)\n")
        << QByteArray("month,currency,units,amount,rate,source,amount_base\n"
                      "2024-01,CHF,1,3.00,,,\n"
                      "2024-01,EUR,10,10.00,1.0905,payment,10.91\n"
                      "2024-01,JPY,100,15000.00,0.006769592545545427,ecb,101.54\n"
                      "2024-01,USD,2,1.00,1,base,1.00\n");
    // In euros the ECB's rates cross through the euro: JPY (1 / 160.20 + 1 / 160.10) / 2, the
    // dollar (1 / 1.0837 + 1 / 1.0846) / 2; the payment rate still stands for EUR as given.
    QTest::newRow("euros")
        << QStringList{QStringLiteral("--base-currency"), QStringLiteral("EUR")}
        << QByteArray("IDENTIFIER\tPIECES\tTOT (EUR)\n")
        << QByteArray("month,currency,units,amount,rate,source,amount_base\n"
                      "2024-01,CHF,1,3.00,,,\n"
                      "2024-01,EUR,10,10.00,1,base,10.00\n"
                      "2024-01,JPY,100,15000.00,0.006244146721657267,ecb,93.66\n"
                      "2024-01,USD,2,1.00,0.922381748175583,ecb,0.92\n");
}

void TestRevenueImport::pricedByMonth()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, totalsHeader);
    QFETCH(QByteArray, csv);
    const QString report = m_home->filePath(QStringLiteral("80012345_0124_US.txt"));
    QVERIFY(writeFile(report, kMonthReport));
    const QString payments = m_home->filePath(QStringLiteral("payments.csv"));
    QVERIFY(writeFile(payments, "month,currency,rate\n2024-01,EUR,1.0905\n"));
    const QString table = m_home->filePath(QStringLiteral("currencies.csv"));

    // The file of payment rates has an entry for EUR alone. The other currencies can therefore get
    // a rate only from the archive or by being the base, which the source column of the table
    // shows.
    const Run result = run(QStringList{QStringLiteral("--price-by-month"), QStringLiteral("--ecb-rates"),
                                       kEcbZip, QStringLiteral("--payment-rates"), payments,
                                       QStringLiteral("--currency-csv"), table}
                               + options + QStringList{report},
                           kFreshConf);
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains(totalsHeader), result.out.constData());
    QVERIFY(result.err.contains("Not in the totals: 1 row in CHF (no exchange rate)"));
    QVERIFY2(result.err.contains("payment rates stored: 1 rate for 2024-01, 1 currency\n"), result.err.constData());
    QCOMPARE(readFile(table), csv);
    // Nothing touched every revenue row: no pricing UPDATE was sent.
    QVERIFY(!readFile(logPath()).contains("UPDATE itunesstorerevenues.revenues"));
}

void TestRevenueImport::malformedRateSourceStoresNothing_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    // The line for the 31st is valid and the one for the 30th is not. The good rates before the
    // bad line must not be stored either, so the file has to be read to its end before anything is
    // written. Lines are counted from 1, with the heading as the first.
    QTest::newRow("ECB rate") << "--ecb-rates"
                              << QByteArray("Date,USD,JPY,\n2024-01-31,1.08,160,\n2024-01-30,0,160,\n")
                              << 65 << QByteArray(": line 3: the rate is not a positive number: 0 (USD)\n");
    QTest::newRow("ECB rate above 1e30") << "--ecb-rates"
                                         << QByteArray("Date,USD,JPY,\n2024-01-31,1.08,160,\n2024-01-30,1e308,160,\n")
                                         << 65 << QByteArray(": line 3: the rate is above 1e30: 1e308 (USD)\n");
    QTest::newRow("payment rate above 1e30") << "--payment-rates" << QByteArray("2024-01,EUR,1e308\n") << 65
                                             << QByteArray(": line 1: the rate is above 1e30: 1e308\n");
    QTest::newRow("payment month") << "--payment-rates"
                                   << QByteArray("2024-01,EUR,1.09\n2024-00,EUR,1.09\n") << 65
                                   << QByteArray(": line 2: not a month (YYYY-MM): 2024-00\n");
    // The null content means that no file is written at all. A source that cannot be opened ends
    // with 66, one that can be read but holds something wrong with 65.
    QTest::newRow("missing file") << "--payment-rates" << QByteArray() << 66 << QByteArray();
}

void TestRevenueImport::malformedRateSourceStoresNothing()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    const QString source = m_home->filePath(QStringLiteral("rates.txt"));
    if (!content.isNull())
        QVERIFY(writeFile(source, content));
    const Run result = run({QStringLiteral("--price-by-month"), option, source}, kFreshConf);
    QCOMPARE(result.status, status);
    QVERIFY2(result.err.startsWith("revenue-import: " + source.toLocal8Bit() + ": "), result.err.constData());
    QVERIFY(result.err.endsWith(message));
    // The count also shows that the table exists: the program has connected and prepared its
    // tables, and the source failed after that or without touching it.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.monthly_rates"), QList<QStringList>{{"0"}});
}

// The ECB's history fetched over HTTP from a local server, as from the ECB's own.
void TestRevenueImport::ecbRatesFetched()
{
    QProcess server;
    server.setWorkingDirectory(QStringLiteral(CORVANE_TEST_DATA "/rates"));
    // Spreads test programs that run side by side over the ports 20000 to 39999. Process 45123,
    // for example, gets 20000 + 5123 = 25123.
    const int port = 20000 + int(QCoreApplication::applicationPid() % 20000);
    server.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"),
                                             QString::number(port), QStringLiteral("--bind"),
                                             QStringLiteral("127.0.0.1")});
    QVERIFY(server.waitForStarted());
    // A failing check returns from the middle of the test, and the guard then still stops the
    // Python server. It waits for the end of the process so that the port is free again.
    const auto stop = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished();
    });
    // Up once it answers.
    QDeadlineTimer up(10000);
    // The process has started long before it listens. A new socket is tried in each round, up to
    // 200 ms for the connection and 100 ms of rest, for about 10 seconds; after that the run below
    // fails and shows the reason.
    while (!up.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (probe.waitForConnected(200))
            break;
        QThread::msleep(100);
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/eurofxref-hist.zip").arg(port);
    const Run result = run({QStringLiteral("--price-by-month"), QStringLiteral("--ecb-rates"), url},
                           kFreshConf);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    // The archive covers two months of JPY, and each gets one row marked with its source. No
    // report was named, so storing rates needs no import.
    QCOMPARE(adminRows("SELECT CURRENCY, MONTH, SOURCE FROM itunesstorerevenues.monthly_rates "
                       "WHERE CURRENCY = 'JPY' ORDER BY MONTH"),
             (QList<QStringList>{{"JPY", "2024-01", "ecb"}, {"JPY", "2024-02", "ecb"}}));
    // A file that is not there is a fetch that failed, not a malformed source.
    const Run missing = run({QStringLiteral("--price-by-month"), QStringLiteral("--ecb-rates"),
                             url + QStringLiteral(".gone")},
                            kKeptConf);
    // The same status as a missing file on disk, as in malformedRateSourceStoresNothing().
    QCOMPARE(missing.status, 66);
}

// Without pricing by month the ECB's newest day goes to the currency table in US dollars, so
// that a new user's CHF, NOK and SEK rows are priced by the same run.
void TestRevenueImport::ecbRatesPriceWithoutMonths()
{
    const QString rates = m_home->filePath(QStringLiteral("eurofxref-hist.csv"));
    QVERIFY(writeFile(rates, "Date,USD,JPY,CHF,NOK,SEK,IDR,\n"
                             "2026-12-16,1.1000,170.00,0.9500,11.000,11.500,18000.00,\n"
                             "2026-12-15,1.2000,160.00,0.9000,12.000,12.000,17000.00,\n"));
    // Takes the heading up to and including its line feed, so the report below has the same
    // columns as kMonthReport but rows of its own.
    const QByteArray header = kMonthReport.left(kMonthReport.indexOf('\n') + 1);
    const QString report = m_home->filePath(QStringLiteral("80012345_0124_EU.txt"));
    QVERIFY(writeFile(report, header
                          + "01/01/2024\t01/31/2024\t\t\t2001\t3\t2.00\t6.00\tCHF\tS\t401\tDev\tA\t\t\t1F\t\tCH\n"
                            "01/01/2024\t01/31/2024\t\t\t2002\t10\t5.00\t50.00\tNOK\tS\t402\tDev\tB\t\t\t1F\t\tNO\n"
                            "01/01/2024\t01/31/2024\t\t\t2002\t4\t11.50\t46.00\tSEK\tS\t403\tDev\tC\t\t\t1F\t\tSE\n"
                            "01/01/2024\t01/31/2024\t\t\t2003\t1\t300\t300\tJPY\tS\t404\tDev\tD\t\t\t1F\t\tJP\n"));
    // --price-by-month is left out on purpose of the comparison: the same option then fills the
    // currency table instead of the monthly rates.
    const Run result = run({QStringLiteral("--ecb-rates"), rates, report}, kFreshConf);
    QCOMPARE(result.status, 0);
    // IDR: 1.1 / 18000 = 0.0000611, which six decimals write 0.000061, 0.18 % off: left out.
    QVERIFY2(result.err.endsWith("ECB reference rates of 2026-12-16 stored for 5 currencies in US dollars\n"
                                 "ECB rate of IDR not stored: the currency table keeps six decimals and "
                                 "would store 0.000061, 0.18 % off\n"),
             result.err.constData());
    // The 16th only, US dollars per unit: EUR 1.1; CHF 1.1 / 0.95 = 1.1578947 → 1.157895;
    // JPY 1.1 / 170 = 0.0064706 → 0.006471; NOK 1.1 / 11 = 0.1; SEK 1.1 / 11.5 = 0.0956522
    // → 0.095652. AUD, CAD and GBP keep their default rates; USD stays 1.
    QCOMPARE(adminRows("SELECT CURRENCY, CAST(VALUE_IN_USD AS DOUBLE) FROM itunesstorerevenues.currencies "
                       "ORDER BY CURRENCY"),
             (QList<QStringList>{{"AUD", "0.6622"}, {"CAD", "0.7993"}, {"CHF", "1.157895"}, {"EUR", "1.1"},
                                 {"GBP", "1.022"}, {"JPY", "0.006471"}, {"NOK", "0.1"}, {"SEK", "0.095652"},
                                 {"USD", "1"}}));
    // 2001: 3 × 2.00 CHF × 1.157895 = 6.947370; 2002: 10 × 5.00 NOK × 0.1 = 5 plus
    // 4 × 11.50 SEK × 0.095652 = 4.399992, 9.399992; 2003: 300 JPY × 0.006471 = 1.941300;
    // in all 18.288662.
    QVERIFY2(result.out.endsWith("IDENTIFIER\tPIECES\tTOT ($)\n2001\t1\t6.94737000000000\n"
                                 "2002\t2\t9.39999200000000\n2003\t1\t1.94130000000000\n"
                                 "TOT: \t4\t18.29\n"),
             result.out.constData());
    // Stored through the currency table's own statements, as a Save stores them.
    const QByteArray log = readFile(logPath());
    // EUR is among the default rates and is updated; CHF is not and is inserted. Both are written
    // with six decimals, which is where the rounding worked out above comes from.
    QVERIFY(log.contains("UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = 1.100000  WHERE CURRENCY = 'EUR' \r\n"));
    QVERIFY(log.contains("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES (    'CHF',      "
                         "1.157895 )\r\n"));
}

// Qt sets the user's locale at start: under a comma locale numbers are still read and written
// with a point, in rates, statements and totals.
void TestRevenueImport::commaLocaleReadsAndWritesPoints()
{
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    // The helper answers with a folder, with an empty text when no folder is needed, or with a
    // message that begins with an exclamation mark when it failed. QVERIFY2 prints that message.
    const QString locpath = commaLocalePath(locales.path());
    QVERIFY2(!locpath.startsWith(QLatin1Char('!')), qPrintable(locpath));
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    // LC_ALL outranks LANG and the single categories, so a locale set on the computer running the
    // tests cannot win over it.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    if (!locpath.isEmpty())
        env.insert(QStringLiteral("LOCPATH"), locpath);

    // Read by the rules of this locale, 0.85 would end at the point and give 0. The check of the
    // stored rate catches that, and the check of the log catches a comma in the written statement.
    const Run result = run({QStringLiteral("--rate"), QStringLiteral("EUR=0.85"), example("EU")}, kFreshConf, env);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QCOMPARE(adminRows("SELECT ROUND(VALUE_IN_USD, 6) FROM itunesstorerevenues.currencies WHERE CURRENCY = 'EUR'"),
             QList<QStringList>{{"0.850000"}});
    QVERIFY(readFile(logPath()).contains("VALUE_IN_USD = 0.850000 "));
    // The totals are written with a point too.
    QVERIFY2(QRegularExpression(QStringLiteral("\\nTOT: \\t\\d+\\t\\d+\\.\\d\\d\\n$"))
                 .match(QString::fromUtf8(result.out))
                 .hasMatch(),
             result.out.constData());
}

void TestRevenueImport::namedFileAnswered_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("reason");
    const QString sales = QStringLiteral(CORVANE_TEST_DATA "/current/S_D_80012345_20240115.txt");
    const QByteArray notReport = "not a report file (not .txt or .txt.gz)";
    QTest::newRow("a financial report under another name") << example("US") << QStringLiteral("financial.tsv") << notReport;
    QTest::newRow("no extension") << example("US") << QStringLiteral("80012345_0109_US") << notReport;
    QTest::newRow("Sales and Trends under another name") << sales << QStringLiteral("sales.tsv") << notReport;
    // The name is that of a report and the contents are not. This is the one row where the file is
    // opened and its heading decides; the three before it fail by their names.
    QTest::newRow("subscription under a report's name")
        << QStringLiteral(CORVANE_TEST_DATA "/sales/subscription.tsv") << QStringLiteral("80012345_0124_US.txt")
        << QByteArray("not a financial report (subscription layout)");
}

// A file named on the command line gets its line whatever its name; in a folder only reports
// are picked.
void TestRevenueImport::namedFileAnswered()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QByteArray, reason);
    const QString folder = m_home->filePath(QStringLiteral("named"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + name;
    QVERIFY(QFile::copy(source, path));

    Run result = run({path, example("AU")}, kFreshConf);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.out.contains("\n\xe2\x88\x84 " + path.toLocal8Bit() + "\t" + reason + "\n"),
             result.out.constData());
    // The other file is imported all the same, and nothing of the named one.
    QVERIFY(result.out.contains("\xe2\x88\x9a " + example("AU").toLocal8Bit() + "\t2 rows\n"));
    // The two rows are those of the AU report. The count must stay the same after the folder has
    // been read as well.
    QCOMPARE(countOf("revenues"), QByteArray("2"));

    // The folder holding it: a report's name is imported or refused, any other passed over.
    result = run({folder}, kKeptConf);
    // Of the four rows only the subscription file ends in .txt. It is refused in a folder too,
    // with status 2, while the others are passed over without a line and the run ends with 0
    // although it imported nothing.
    if (name.endsWith(QLatin1String(".txt"))) {
        QCOMPARE(result.status, 2);
        QVERIFY(result.out.contains(path.toLocal8Bit() + "\t" + reason + "\n"));
    } else {
        QCOMPARE(result.status, 0);
        QVERIFY2(!result.out.contains(path.toLocal8Bit()), result.out.constData());
    }
    QCOMPARE(countOf("revenues"), QByteArray("2"));
}

namespace {

// A gzipped copy of a file, as the store sends reports.
bool gzipTo(const QString& from, const QString& to)
{
    // -n leaves the file name and time out of the archive, so equal text gives equal bytes. -c
    // writes to standard output, which is sent to the target, and leaves the source in place.
    QProcess gzip;
    gzip.setStandardInputFile(from);
    gzip.setStandardOutputFile(to);
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-n"), QStringLiteral("-c")});
    return gzip.waitForFinished(30000) && gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0;
}

} // namespace

void TestRevenueImport::gzippedCopyIsTheSameReport_data()
{
    QTest::addColumn<bool>("gzippedFirst");
    QTest::addColumn<bool>("recordedByFileBytes"); // the first import as earlier versions noted it
    QTest::newRow(".txt, then .txt.gz") << false << false;
    QTest::newRow(".txt.gz, then .txt") << true << false;
    QTest::newRow(".txt.gz noted by its bytes, then .txt.gz") << true << true;
}

// The guard tells a report by its text: the store's .txt.gz of a report imported as .txt is the
// same report, and records that hold a gzipped file's own bytes still match that file.
void TestRevenueImport::gzippedCopyIsTheSameReport()
{
    QFETCH(bool, gzippedFirst);
    QFETCH(bool, recordedByFileBytes);
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("portal"))));
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("api"))));
    // Two folders, so that both copies can carry the same report name and differ only in the
    // ending.
    const QString plain = m_home->filePath(QStringLiteral("portal/80012345_0109_EU.txt"));
    const QString gzipped = m_home->filePath(QStringLiteral("api/80012345_0109_EU.txt.gz"));
    QVERIFY(QFile::copy(example("EU"), plain));
    QVERIFY(gzipTo(plain, gzipped));
    const QString first = gzippedFirst ? gzipped : plain;
    // The three rows give: plain then gzipped, gzipped then plain, and gzipped twice. In the last
    // the first import is only recorded and not run, so the second must be the very file whose
    // bytes were noted.
    const QString second = recordedByFileBytes || !gzippedFirst ? gzipped : plain;

    if (recordedByFileBytes) {
        // A run without PATH makes the tables, so that the record can be put in by hand. The name
        // is stored without .gz, as the program stores it.
        QCOMPARE(run({QStringLiteral("--monthly-csv"), m_home->filePath(QStringLiteral("m.csv"))}, kFreshConf).status, 0);
        const QByteArray fileDigest = QCryptographicHash::hash(readFile(gzipped), QCryptographicHash::Sha256).toHex();
        QVERIFY(adminExec("INSERT INTO itunesstorerevenues.imported_reports (REPORT_NAME, SHA256, ROWS_STORED, "
                          "IMPORTED_AT) VALUES ('80012345_0109_EU.txt', '" + fileDigest + "', 4, NOW())"));
    } else {
        const Run result = run({QStringLiteral("--skip-imported"), first}, kFreshConf);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains("\xe2\x88\x9a " + first.toLocal8Bit() + "\t4 rows\n"), result.out.constData());
        // Noted by the digest of its text, whichever way it came.
        const QByteArray textDigest = QCryptographicHash::hash(readFile(plain), QCryptographicHash::Sha256).toHex();
        QCOMPARE(adminRows("SELECT SHA256 FROM itunesstorerevenues.imported_reports"),
                 QList<QStringList>{{QString::fromLatin1(textDigest)}});
    }
    // 4 after a real import, but 0 where the record was put in by hand. The report is skipped
    // there too, so the decision rests on the record and not on the rows.
    const QByteArray before = countOf("revenues");

    const Run result = run({QStringLiteral("--skip-imported"), second}, kKeptConf);
    QCOMPARE(result.status, 0);
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    QVERIFY2(result.out.contains("= " + second.toLocal8Bit() + "\t0 rows; already imported on " + today + "\n"),
             result.out.constData());
    QCOMPARE(countOf("revenues"), before);
    QCOMPARE(countOf("imported_reports"), QByteArray("1"));
}

// Without the guard a report name imported again for its month is stored twice: the run says
// so, once per name, with the day of the first import.
void TestRevenueImport::reportNameStoredTwiceWarns()
{
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("store"))));
    const QString plain = m_home->filePath(QStringLiteral("80012345_0109_EU.txt"));
    const QString gzipped = m_home->filePath(QStringLiteral("store/80012345_0109_EU.txt.gz"));
    QVERIFY(QFile::copy(example("EU"), plain));
    QVERIFY(gzipTo(plain, gzipped));
    Run result = run({plain, example("US")}, kFreshConf);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QByteArray());

    // Its gzipped copy, then the file itself once more in the same run: one warning for it.
    result = run({gzipped, plain, example("US")}, kKeptConf);
    QCOMPARE(result.status, 0);
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    QVERIFY2(result.err.contains("80012345_0109_EU.txt is now stored twice (imported before on " + today + ")\n"),
             result.err.constData());
    QVERIFY(result.err.contains("80012345_0109_US.txt is now stored twice (imported before on " + today + ")\n"));
    QCOMPARE(result.err.count("is now stored twice"), 2);
    // The report has 4 rows and has now been imported three times. The warning does not hold the
    // import back.
    QCOMPARE(countOf("revenues", " WHERE REPORT_NAME = '80012345_0109_EU.txt'"), QByteArray("12"));
}
void TestRevenueImport::outputNotARegularFileRefused_data()
{
    QTest::addColumn<QString>("option");  // empty: the SQL log
    QTest::addColumn<QString>("kind");    // "fifo", or a path that exists
    QTest::newRow("--monthly-csv FIFO") << QStringLiteral("--monthly-csv") << QStringLiteral("fifo");
    QTest::newRow("--currency-csv FIFO") << QStringLiteral("--currency-csv") << QStringLiteral("fifo");
    QTest::newRow("--monthly-csv device") << QStringLiteral("--monthly-csv") << QStringLiteral("/dev/null");
    QTest::newRow("--monthly-csv folder") << QStringLiteral("--monthly-csv") << QStringLiteral("/tmp");
    QTest::newRow("SQL log FIFO") << QString() << QStringLiteral("fifo");
}

void TestRevenueImport::outputNotARegularFileRefused()
{
    // A FIFO nobody reads would hang the run in open(): refused before anything is done.
    QFETCH(QString, option);
    QFETCH(QString, kind);
    // Existing targets such as /dev/null or a folder are used as they stand; the word fifo means
    // that one has to be made first.
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Documents"))));
        // Without an option the log itself is the target, and its place is fixed by the home
        // folder. This is why Documents is created above.
        path = option.isEmpty() ? logPath() : m_home->filePath(QStringLiteral("table.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QStringList arguments{QStringLiteral("--price-by-month"), example("US")};
    if (!option.isEmpty())
        arguments << option << path;
    const Run result = run(arguments, kFreshConf);
    QCOMPARE(result.status, 73);
    QCOMPARE(result.err, "revenue-import: " + QFile::encodeName(path) + ": not a regular file\n");
    // Not even the connected line is printed, and the database has not been created. The refusal
    // therefore comes before the program turns to the server, and the import named on the same
    // command line does not begin.
    QCOMPARE(result.out, QByteArray());
    QVERIFY(adminRows("SHOW DATABASES LIKE 'itunesstorerevenues'").isEmpty());
}

void TestRevenueImport::stopSignalEndsAWaitForTheServer_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestRevenueImport::stopSignalEndsAWaitForTheServer()
{
    // A server that takes the connection and never answers: one signal ends the wait, with the
    // status of an interrupted run, instead of the connect's time-out (status 1).
    QFETCH(int, signal);
    SilentListener listener;
    QVERIFY(listener.port() != 0);
    QProcessEnvironment env;
    env.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(listener.port()));
    QProcess process;
    start(process, {kExamples}, "serverName=127.0.0.1\nuserName=root\n", env);
    // Once the connection has been taken the child is waiting for the first bytes of the server. A
    // signal sent earlier could arrive before the program is ready to handle it.
    QVERIFY(listener.acceptOne(20000));
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // 130 for both signals, although 128 plus the number of SIGTERM would be 143: the status says
    // that the run was stopped and not by which signal.
    QCOMPARE(process.exitCode(), 130);
    QVERIFY(process.readAllStandardError().isEmpty());
    QVERIFY(!process.readAllStandardOutput().contains("\xe2\x88\x9a"));
    // The SQL log was made, and holds nothing: no statement was accepted.
    QCOMPARE(readFile(logPath()), QByteArray());
}

void TestRevenueImport::passwordInSettingsFileWarned_data()
{
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<bool>("warned");
    QTest::newRow("password line") << QByteArray(kKeptConf + "password=" + kPassword + "\n") << true;
    // An empty password counts as a line too. It is used in place of the one in the keyring, which
    // is why this run cannot log in.
    QTest::newRow("empty password line") << QByteArray(kKeptConf + "password=\n") << true;
    QTest::newRow("keyring only") << kKeptConf << false;
}

void TestRevenueImport::passwordInSettingsFileWarned()
{
    // The file's password is used as it always was, and said once.
    QFETCH(QByteArray, conf);
    QFETCH(bool, warned);
    // A normal import first, with the password from the keyring, so that the later run has tables
    // to read.
    QVERIFY(run({example("US")}, kFreshConf).status == 0);
    const QString csv = m_home->filePath(QStringLiteral("monthly.csv"));
    const Run result = run({QStringLiteral("--monthly-csv"), csv}, conf);
    const QByteArray warning = "revenue-import: warning: " + QFile::encodeName(confPath())
        + " holds the database password in plain text (a password= line): open Revenue Importer's "
          "Settings and press OK to move it to the keyring, or store it there and delete the line\n";
    if (!warned) {
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        return;
    }
    QCOMPARE(result.err.count("warning:"), 1);
    // The warning is the first thing on standard error, ahead of the connection error in the case
    // of the empty password, so it is given before the program connects.
    QVERIFY2(result.err.startsWith(warning), result.err.constData());
    // The right password connects; an empty one is refused by the server, as before.
    QCOMPARE(result.status, conf.contains(kPassword) ? 0 : 1);
    QCOMPARE(readFile(confPath()), conf); // the file is left as it is
}

void TestRevenueImport::memoryNotDumpable()
{
    // The password, the store's key and its token pass through the program: no core dump
    // (and no debugger of the same user) may read them.
    QProcessEnvironment env;
    // Asks the program to report its own state, which cannot be seen from the test. --version
    // keeps the run short and needs no server; 0 is the value Linux uses for a process that may
    // not be dumped.
    env.insert(QStringLiteral("CORVANE_TEST_SAY_DUMPABLE"), QStringLiteral("1"));
    const Run result = run({QStringLiteral("--version")}, {}, env);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QByteArray("dumpable: 0\n"));
}

// Sets up a QCoreApplication, so the tests run without a display. The event loop it brings is
// enough for the processes and sockets used here.
QTEST_GUILESS_MAIN(TestRevenueImport)
#include "TestRevenueImport.moc"
