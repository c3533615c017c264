#include "DbTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

#include <sys/types.h>

using testsupport::PrivateServer;
using testsupport::readFile;

// revenue-import --bulk against a server of the test's own: the same rows, marks, records,
// products, sums and log replay as one transaction per report; a row the server refuses is
// refused alone; batches stay within the server's packet limit; a report cut short by a killed
// server or a stop leaves none of its rows.
class TestBulkImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sameAsOneTransaction_data();
    void sameAsOneTransaction();
    void serverKilledLeavesNoRowOfTheReport();
    void stopLeavesNoRowOfTheReport();
    void progressOnATerminal();
    void tableThatCannotRollBackTakesRowsOneByOne();

private:
    struct Run
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    void start(QProcess& process, const QStringList& arguments, const QByteArray& conf,
               const QString& program = {});
    Run run(const QStringList& arguments, const QByteArray& conf);
    QString generatedReport(int lines);
    // What the database holds of the run, less what the server gives at insert time.
    QList<QStringList> stored();
    // The SQL log fed to the command-line client of the emptied server; true when it took all.
    bool replayLog();
    void waitForLog(qint64 bytes) const;
    QString logPath() const { return m_home->filePath(QStringLiteral("Documents/itunes.sql")); }

    PrivateServer m_server;
    std::unique_ptr<QTemporaryDir> m_home;
};

namespace {

const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));
const QByteArray kConf = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nbOpenSQLAfterImporting=0\n"
                         "serverName=localhost\nuserName=root\n";

QStringList examples(const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << kExamples + QLatin1Char('/') + name;
    return paths;
}

// A report of the old layout whose rows need escaping, with rows refused in between: by the
// server (days that do not exist), and before sending (a share beyond a double). The first
// refusal is the server's, of a row still on its way when the later one is refused.
QByteArray refusalsReport(int lines)
{
    QByteArray text = "Start Date\tEnd Date\tUPC\tISRC\tVendor Identifier\tQuantity\tPartner Share\tExtended\t"
                      "Currency\tSales or Return\tApple Identifier\tArtist\tTitle\tLabel\tGrid\tType\tISAN\t"
                      "Country Of Sale\n";
    const char* const countries[] = {"US", "C\xc3\xb4te d'Ivoire", "Back\\slash", "GB"};
    for (int i = 0; i < lines; ++i) {
        QByteArray date = "01/31/2009";
        QByteArray share = QByteArray::number(0.7 + (i % 9) * 0.35, 'f', 2);
        if (i == 5 || i == 1500)
            date = "02/30/2009";
        if (i == 7)
            share = "1e999999";
        text += date + "\t" + date + "\t\t\t" + QByteArray::number(1001 + i % 3) + "\t" + QByteArray::number(1 + i % 4)
            + "\t" + share + "\t\tUSD\tS\t30123456" + QByteArray::number(1 + i % 3) + "\t\t\t\t\t1\t\t"
            + countries[i % 4] + "\n";
    }
    return text;
}

} // namespace

void TestBulkImport::initTestCase()
{
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    QVERIFY(m_server.start());
}

void TestBulkImport::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    if (!m_server.running())
        QVERIFY(m_server.start());
    QVERIFY(m_server.exec("DROP DATABASE IF EXISTS itunesstorerevenues"));
    QVERIFY(m_server.exec("SET GLOBAL max_allowed_packet = 16777216"));
}

void TestBulkImport::start(QProcess& process, const QStringList& arguments, const QByteArray& conf,
                           const QString& program)
{
    QFile file(m_home->filePath(QStringLiteral("Corvane.conf")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the settings file");
    file.write(conf);
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("CORVANE_CONF"), file.fileName());
    env.insert(QStringLiteral("MYSQL_UNIX_PORT"), m_server.socket());
    process.setProcessEnvironment(env);
    process.start(program.isEmpty() ? kProgram : program, arguments);
}

TestBulkImport::Run TestBulkImport::run(const QStringList& arguments, const QByteArray& conf)
{
    QProcess process;
    start(process, arguments, conf);
    Run result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString TestBulkImport::generatedReport(int lines)
{
    const QString path = m_home->filePath(QStringLiteral("80012345_0209_US.txt"));
    QProcess generator;
    generator.start(QStringLiteral(CORVANE_BINARY_DIR "/bench/generate-report"), {QString::number(lines), path});
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0)
        qFatal("generate-report failed");
    return path;
}

void TestBulkImport::waitForLog(qint64 bytes) const
{
    const QDeadlineTimer deadline(60000);
    while (QFileInfo(logPath()).size() < bytes && !deadline.hasExpired())
        QTest::qWait(10);
}

QList<QStringList> TestBulkImport::stored()
{
    QList<QStringList> all = m_server.rows(
        "SELECT START_DATE, END_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, "
        "APPLE_IDENTIFIER, COUNTRY_OF_SHARE, REPORT_NAME, VALUE_IN_USD_WHEN_INSERTED FROM "
        "itunesstorerevenues.revenues ORDER BY ID");
    all += m_server.rows("SELECT REPORT_NAME, SHA256, ROWS_STORED, REVENUE_MONTH, REGION_CODE, TIED_OUT FROM "
                         "itunesstorerevenues.imported_reports ORDER BY ID");
    all += m_server.rows("SELECT * FROM itunesstorerevenues.products ORDER BY VENDOR_IDENTIFIER");
    if (!m_server.rows("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'itunesstorerevenues' "
                       "AND TABLE_NAME = 'revenue_sums'")
             .isEmpty())
        all += m_server.rows("SELECT * FROM itunesstorerevenues.revenue_sums WHERE ROWS_COUNT <> 0 ORDER BY "
                             "MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY");
    return all;
}

bool TestBulkImport::replayLog()
{
    if (!m_server.exec("DROP DATABASE IF EXISTS itunesstorerevenues"))
        return false;
    // One statement a line; a trigger's body holds semicolons of its own.
    QByteArray script = "DELIMITER //\n";
    for (const QByteArray& line : readFile(logPath()).split('\n')) {
        const QByteArray statement = line.trimmed();
        if (!statement.isEmpty())
            script += statement + "\n//\n";
    }
    QProcess client;
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                            QStringLiteral("--socket=") + m_server.socket(), QStringLiteral("-uroot")});
    if (!client.waitForStarted())
        return false;
    client.write(script);
    client.closeWriteChannel();
    if (!client.waitForFinished(120000) || client.exitCode() != 0) {
        qWarning("%s", client.readAllStandardError().constData());
        return false;
    }
    return true;
}

void TestBulkImport::sameAsOneTransaction_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QByteArray>("settings"); // beside kConf
    QTest::addColumn<int>("packet");          // the server's max_allowed_packet; 0: as it is
    QTest::addColumn<int>("status");

    const QStringList january = examples({"80012345_0109_AU.txt", "80012345_0109_EU.txt", "80012345_0109_GB.txt",
                                          "80012345_0109_JP.txt", "80012345_0109_US.txt", "80012345_0109_WW.txt"});
    const QStringList today = examples({"80012345_0124_EU.txt", "80012345_0124_GB.txt.gz", "80012345_0124_JP.txt",
                                        "80012345_0124_US.txt", "80012345_0224_Z1.txt", "80012345_0424_US.txt"});
    QTest::newRow("the reports of January 2009") << january << QByteArray() << 0 << 0;
    QTest::newRow("today's reports, identifiers as written")
        << today << QByteArray("bStoreIdentifiersAsWritten=1\n") << 0 << 0;
    QTest::newRow("priced by month") << january + today << QByteArray("bPriceByMonth=1\n") << 0 << 0;
    // A few thousand rows in many batches of at most 16 KB, three of them refused.
    QTest::newRow("refused rows among many, a small packet") << QStringList{QStringLiteral("refusals_US.txt")}
                                                              << QByteArray() << 16384 << 3;
    QTest::newRow("the same, priced by month")
        << QStringList{QStringLiteral("refusals_US.txt")} << QByteArray("bPriceByMonth=1\n") << 16384 << 3;
}

void TestBulkImport::sameAsOneTransaction()
{
    QFETCH(QStringList, paths);
    QFETCH(QByteArray, settings);
    QFETCH(int, packet);
    QFETCH(int, status);
    for (QString& path : paths) {
        if (QFileInfo(path).isRelative()) {
            path = m_home->filePath(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(refusalsReport(3000));
        }
    }
    if (packet > 0)
        QVERIFY(m_server.exec("SET GLOBAL max_allowed_packet = " + QByteArray::number(packet)));
    const QByteArray conf = kConf + settings;

    const Run transaction = run(QStringList{QStringLiteral("--transaction-per-report")} + paths, conf);
    QCOMPARE(transaction.status, status);
    const QList<QStringList> rows = stored();
    QVERIFY(rows.size() > 10);

    QVERIFY(m_server.exec("DROP DATABASE itunesstorerevenues"));
    const Run bulk = run(QStringList{QStringLiteral("--bulk")} + paths, conf);
    // The same rows, the same marks and totals, the same refusals said the same way.
    QCOMPARE(bulk.status, status);
    QCOMPARE(bulk.out, transaction.out);
    QCOMPARE(bulk.err, transaction.err);
    QCOMPARE(stored(), rows);
    if (status == 3) {
        QVERIFY2(bulk.out.contains("/refusals_US.txt\t2997 of 3000 rows; 3 rejected by the server\n"),
                 bulk.out.constData());
        QVERIFY2(bulk.err.contains("The first error: Incorrect date value: '2009-02-30'"), bulk.err.constData());
    }

    // Many rows a statement, each statement within the packet limit.
    const QByteArray log = readFile(logPath());
    const auto rowsStored = std::count_if(rows.begin(), rows.end(), [](const QStringList& row) { return row.size() == 10; });
    const qsizetype inserts = log.count("\r\nINSERT INTO itunesstorerevenues.revenues ");
    QVERIFY2(inserts < rowsStored, qPrintable(QStringLiteral("%1 statements for %2 rows").arg(inserts).arg(rowsStored)));
    if (packet > 0) {
        QVERIFY(inserts > 10);
        for (const QByteArray& statement : log.split('\n'))
            QVERIFY2(statement.size() <= packet, statement.left(200).constData());
    }

    // The log replays to the same rows, sums and records.
    QVERIFY(m_server.exec("SET GLOBAL max_allowed_packet = 16777216"));
    QVERIFY(replayLog());
    QCOMPARE(stored(), rows);
}

void TestBulkImport::serverKilledLeavesNoRowOfTheReport()
{
    const QString report = generatedReport(300000);
    const QString us = kExamples + QStringLiteral("/80012345_0109_US.txt");
    QProcess process;
    start(process, {QStringLiteral("--bulk"), us, report}, kConf);
    // Batches are being stored: the server dies under the report.
    waitForLog(2 * 1024 * 1024);
    m_server.kill();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(out.contains("\xe2\x88\x9a " + us.toLocal8Bit() + "\t4 rows\n"), out.constData());
    QVERIFY2(out.contains("\xe2\x9c\x97 " + report.toLocal8Bit() + "\t0 rows stored before the connection was lost\n"),
             out.right(2000).constData());

    // After the server's recovery the earlier report is whole and none of the cut one is there.
    QVERIFY(m_server.start());
    QCOMPARE(m_server.rows("SELECT REPORT_NAME, COUNT(*) FROM itunesstorerevenues.revenues GROUP BY REPORT_NAME"),
             (QList<QStringList>{{"80012345_0109_US.txt", "4"}}));
    // The next run imports it whole.
    const Run again = run({QStringLiteral("--bulk"), report},
                          "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nbOpenSQLAfterImporting=0\n"
                          "serverName=localhost\nuserName=root\n");
    QCOMPARE(again.status, 0);
    QVERIFY2(again.out.contains("\xe2\x88\x9a " + report.toLocal8Bit() + "\t300000 rows\n"), again.out.constData());
    QCOMPARE(m_server.rows("SELECT REPORT_NAME, COUNT(*) FROM itunesstorerevenues.revenues GROUP BY REPORT_NAME "
                           "ORDER BY 1"),
             (QList<QStringList>{{"80012345_0109_US.txt", "4"}, {"80012345_0209_US.txt", "300000"}}));
}

void TestBulkImport::stopLeavesNoRowOfTheReport()
{
    const QString report = generatedReport(300000);
    QProcess process;
    start(process, {QStringLiteral("--bulk"), report}, kConf + "bPriceByMonth=1\n");
    waitForLog(2 * 1024 * 1024);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 130);
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(out.contains("\xe2\x9c\x97 " + report.toLocal8Bit() + "\t0 rows stored before the import was stopped\n"),
             out.right(2000).constData());
    QCOMPARE(m_server.rows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), (QList<QStringList>{{"0"}}));
    QCOMPARE(m_server.rows("SELECT COUNT(*) FROM itunesstorerevenues.revenue_sums WHERE ROWS_COUNT <> 0"),
             (QList<QStringList>{{"0"}}));
    // Rolled back, and the session no longer leaves its rows' sums to itself.
    QVERIFY(readFile(logPath()).endsWith("\r\nSET @corvane_batch_sums = NULL\r\nROLLBACK\r\n"));
}

void TestBulkImport::progressOnATerminal()
{
    // On a terminal (script(1) gives it one) a long report shows its rows and their pace on
    // standard error, and the line is wiped before the mark line. Elsewhere nothing is shown:
    // the other tests compare standard error whole.
    const QString report = generatedReport(300000);
    QProcess process;
    start(process, {QStringLiteral("-qec"), kProgram + QStringLiteral(" --bulk ") + report, QStringLiteral("/dev/null")},
          kConf, QStringLiteral("script"));
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray shown = process.readAllStandardOutput();
    QVERIFY2(shown.contains("\r80012345_0209_US.txt: "), shown.left(500).constData());
    QVERIFY(shown.contains(" rows stored, "));
    QVERIFY(shown.contains(" rows/s\x1b[K"));
    QVERIFY(shown.contains("\r\x1b[K\xe2\x88\x9a " + report.toLocal8Bit() + "\t300000 rows\r\n"));
}

void TestBulkImport::tableThatCannotRollBackTakesRowsOneByOne()
{
    // A MyISAM table keeps the rows of a statement refused half-way, and a strict server bends
    // a bad value in a later row to fit instead of refusing it: rows go one by one.
    QVERIFY(m_server.exec("CREATE DATABASE itunesstorerevenues"));
    QVERIFY(m_server.exec(
        "CREATE TABLE itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL AUTO_INCREMENT, START_DATE date "
        "DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER int(10) unsigned DEFAULT NULL, QUANTITY "
        "int(10) DEFAULT NULL, PARTNER_SHARE decimal(18,4) unsigned DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) "
        "DEFAULT NULL, APPLE_IDENTIFIER int(10) unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, "
        "REPORT_NAME char(30) DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED "
        "decimal(20,10) DEFAULT 0, PRIMARY KEY (ID)) ENGINE=MyISAM"));
    const QString path = m_home->filePath(QStringLiteral("refusals_US.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(refusalsReport(300));
    file.close();
    const Run bulk = run({QStringLiteral("--bulk"), path},
                         "bCreateRevenuesTable=0\nbCreateCurrencyTable=1\nbOpenSQLAfterImporting=0\n"
                         "serverName=localhost\nuserName=root\n");
    QCOMPARE(bulk.status, 3);
    QVERIFY2(bulk.out.contains("/refusals_US.txt\t298 of 300 rows; 2 rejected by the server\n"), bulk.out.constData());
    QCOMPARE(m_server.rows("SELECT COUNT(*), SUM(START_DATE = '0000-00-00') FROM itunesstorerevenues.revenues"),
             (QList<QStringList>{{"298", "0"}}));
    QCOMPARE(readFile(logPath()).count("\r\nINSERT INTO itunesstorerevenues.revenues "), 298);
}

QTEST_GUILESS_MAIN(TestBulkImport)
#include "TestBulkImport.moc"
