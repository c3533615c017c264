#include "DbTestSupport.h"
#include "KeychainCredentialStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

// revenue-import end to end: a child process against the test server and keyring.
class TestRevenueImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void importsExamples();
    void missingPathGivesTwo();
    void serverUnreachableGivesOne();
    void databaseRefusedGivesOne();
    void defaultsWithoutSettingsFile();
    void monthlyCsvAfterTheRunAndAlone();
    void monthlyCsvLeavesOutRowsWithoutARate();
    void monthlyCsvUnwritable();
    void commandLine_data();
    void commandLine();

private:
    struct Run
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    // Runs the program with a home of its own; conf (when not null) is the settings file.
    Run run(const QStringList& arguments, const QByteArray& conf,
            const QProcessEnvironment& extra = {});
    QString confPath() const { return m_home->filePath(QStringLiteral("Corvane.conf")); }
    QString logPath() const { return m_home->filePath(QStringLiteral("Documents/itunes.sql")); }

    std::unique_ptr<QTemporaryDir> m_home;
    platform::KeychainCredentialStore m_keychain;
};

namespace {

const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));
const char* const kRegions[] = {"AU", "EU", "GB", "JP", "US", "WW"};

// Fresh tables and default rates, as the user of the keyring entry below.
const QByteArray kFreshConf = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                              "bOpenSQLAfterImporting=1\nserverName=localhost\nuserName=corvane_cli\n";
// The tables as they are, for runs that only read.
const QByteArray kKeptConf = "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                             "bOpenSQLAfterImporting=0\nserverName=localhost\nuserName=corvane_cli\n";
const QByteArray kExamplesCsv = "month,1001,1002,1003,total\n2009-01,31.28,11.86,25.58,68.72\n";
const char* const kPassword = "cli pass\xc3\xa9";

QString example(const char* region)
{
    return kExamples + QStringLiteral("/80012345_0109_%1.txt").arg(QLatin1String(region));
}

} // namespace

TestRevenueImport::Run TestRevenueImport::run(const QStringList& arguments, const QByteArray& conf,
                                              const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("CORVANE_CONF"), confPath());
    env.insert(extra);
    if (!conf.isNull()) {
        QFile file(confPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings file");
        file.write(conf);
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(kProgram, arguments);
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void TestRevenueImport::initTestCase()
{
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    adminExec("DROP USER IF EXISTS 'corvane_cli'@'localhost'");
    QVERIFY(adminExec(QByteArray("CREATE USER 'corvane_cli'@'localhost' IDENTIFIED BY '") + kPassword + "'"));
    QVERIFY(adminExec("GRANT ALL ON itunesstorerevenues.* TO 'corvane_cli'@'localhost'"));
    // The program finds the password in the keyring, as the desktop application does.
    QVERIFY(m_keychain.store("localhost", "corvane_cli", kPassword));
}

void TestRevenueImport::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    dropDatabase();
}

void TestRevenueImport::cleanupTestCase()
{
    m_keychain.remove("localhost", "corvane_cli");
    adminExec("DROP USER IF EXISTS 'corvane_cli'@'localhost'");
    adminExec("DROP USER IF EXISTS 'corvane_cli_limited'@'localhost'");
    dropDatabase();
}

void TestRevenueImport::importsExamples()
{
    const Run result = run({kExamples}, kFreshConf);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);

    QByteArray expected = "connected to sql server\n";
    for (const char* region : kRegions)
        expected += "\xe2\x88\x9a " + example(region).toLocal8Bit() + "\n";
    expected += "IDENTIFIER\tPIECES\tTOT ($)\n"
                "1001\t9\t31.279995256142616\n"
                "1002\t5\t11.856539920852185\n"
                "1003\t4\t25.58192527294159\n"
                "TOT: \t18\t68.72\n";
    QCOMPARE(result.out, expected);

    // Every region's dates, month first or day first, land on the same month.
    QCOMPARE(adminRows("SELECT START_DATE, END_DATE, COUNT(*), SUM(QUANTITY < 0), "
                       "COUNT(DISTINCT REPORT_NAME) FROM itunesstorerevenues.revenues "
                       "GROUP BY START_DATE, END_DATE"),
             (QList<QStringList>{{"2009-01-01", "2009-01-31", "18", "2", "6"}}));

    // The log holds every accepted statement and is complete at exit.
    const QByteArray log = readFile(logPath());
    QCOMPARE(log.count("\r\nINSERT INTO itunesstorerevenues.revenues "), 18);
    QCOMPARE(log.count("\r\nINSERT INTO itunesstorerevenues.currencies "), 6);
    QVERIFY(log.endsWith("group by VENDOR_IDENTIFIER;\r\n"));
    QCOMPARE(readFile(confPath()), kFreshConf); // nothing written back
}

void TestRevenueImport::missingPathGivesTwo()
{
    const Run result = run({example("US"), QStringLiteral("/nonexistent/reports")}, kFreshConf);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.err, QByteArray("no such file or folder: /nonexistent/reports\n"));
    // The other paths are imported all the same.
    QVERIFY(result.out.contains("\n\xe2\x88\x9a " + example("US").toLocal8Bit() + "\n"));
    QVERIFY(result.out.endsWith("\nTOT: \t4\t25.20\n"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"4"}});
}

void TestRevenueImport::serverUnreachableGivesOne()
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("MYSQL_UNIX_PORT"), QStringLiteral("/nonexistent/sock"));
    const Run result = run({kExamples}, kFreshConf, env);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith("Failed to connect to database: Error: "), result.err.constData());
    QVERIFY(result.err.contains("/nonexistent/sock"));
    QVERIFY(!result.out.contains("\xe2\x88\x9a"));
    QVERIFY(!result.out.contains("TOT: "));
}

void TestRevenueImport::databaseRefusedGivesOne()
{
    adminExec("DROP USER IF EXISTS 'corvane_cli_limited'@'localhost'");
    QVERIFY(adminExec("CREATE USER 'corvane_cli_limited'@'localhost'"));
    const Run result = run({kExamples}, "serverName=localhost\nuserName=corvane_cli_limited\n");
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QByteArray("cannot create the database itunesstorerevenues\n"));
    QVERIFY(result.out.startsWith("connected to sql server\n"));
    QVERIFY(!result.out.contains("TOT: "));
}

void TestRevenueImport::defaultsWithoutSettingsFile()
{
    // Defaults: root on localhost, tables kept, no rates stored, so nothing is priced.
    const Run result = run({example("US")}, QByteArray());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.endsWith("IDENTIFIER\tPIECES\tTOT ($)\n1001\t2\t(null)\n1002\t1\t(null)\n"
                                "1003\t1\t(null)\nTOT: \t4\t0.00\n"));
    QVERIFY(!QFile::exists(confPath()));
    QVERIFY(QFile::exists(logPath()));
}

void TestRevenueImport::monthlyCsvAfterTheRunAndAlone()
{
    const QString csv = m_home->filePath(QStringLiteral("monthly.csv"));
    const Run result = run({QStringLiteral("--monthly-csv"), csv, kExamples}, kFreshConf);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.endsWith("1003\t4\t25.58192527294159\nTOT: \t18\t68.72\n"));
    QCOMPARE(readFile(csv), kExamplesCsv);

    // Without PATH: nothing imported, nothing priced, only the table written.
    const QString alone = m_home->filePath(QStringLiteral("alone.csv"));
    const Run tableOnly = run({QStringLiteral("--monthly-csv=") + alone}, kKeptConf);
    QCOMPARE(tableOnly.err, QByteArray());
    QCOMPARE(tableOnly.status, 0);
    QCOMPARE(tableOnly.out, QByteArray("connected to sql server\n"));
    QCOMPARE(readFile(alone), kExamplesCsv);
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"18"}});
    const QByteArray log = readFile(logPath());
    QVERIFY(!log.contains("INSERT INTO"));
    QVERIFY(!log.contains("UPDATE itunesstorerevenues.revenues"));
    QVERIFY(log.endsWith("FROM itunesstorerevenues.revenues GROUP BY 1, 2, 3, 4, 5 ORDER BY NULL\r\n"));
}

void TestRevenueImport::monthlyCsvLeavesOutRowsWithoutARate()
{
    // Defaults: no rates stored, so no row has a price and the table has no product.
    const QString csv = m_home->filePath(QStringLiteral("monthly.csv"));
    const Run result = run({example("US"), QStringLiteral("--monthly-csv"), csv}, QByteArray());
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QByteArray("monthly table: 4 rows without an exchange rate are not included: USD 4.\n"));
    QCOMPARE(readFile(csv), QByteArray("month,total\n"));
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
    const QByteArray usage = "usage: revenue-import [--help] [--version] [--monthly-csv FILE] PATH...\n"
                             "       revenue-import --monthly-csv FILE\n";
    QTest::newRow("no path") << QStringList() << 64 << QByteArray()
                             << "revenue-import: no PATH given\n" + usage;
    QTest::newRow("unknown option") << QStringList{"--bogus", kExamples} << 64 << QByteArray()
                                    << "revenue-import: unknown option: --bogus\n" + usage;
    QTest::newRow("only the end of options") << QStringList{"--"} << 64 << QByteArray()
                                             << "revenue-import: no PATH given\n" + usage;
    QTest::newRow("monthly table without FILE") << QStringList{"--monthly-csv"} << 64 << QByteArray()
                                                << "revenue-import: --monthly-csv needs a FILE\n" + usage;
    QTest::newRow("monthly table with an empty FILE") << QStringList{"--monthly-csv=", kExamples} << 64 << QByteArray()
                                                      << "revenue-import: --monthly-csv needs a FILE\n" + usage;
    QTest::newRow("version") << QStringList{"--version", "--bogus"} << 0
                             << QByteArray("revenue-import 1.0.0\n") << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage << QByteArray();
}

void TestRevenueImport::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    const Run result = run(arguments, kFreshConf);
    QTEST(result.status, "status");
    QTEST(result.err, "err");
    QVERIFY(result.out.startsWith(out));
    if (QByteArray(QTest::currentDataTag()) != "help")
        QCOMPARE(result.out, out);
    QVERIFY(!QFile::exists(logPath())); // no start-up at all
}

QTEST_GUILESS_MAIN(TestRevenueImport)
#include "TestRevenueImport.moc"
