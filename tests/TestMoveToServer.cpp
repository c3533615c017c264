/*
 * Checks copying the revenue database from one MariaDB server to a second, private one, through
 * the copy function, an SQL file replayed by the client, and the application's dialog. The source
 * is filled once before the tests and shared by them, so a test must leave its contents as they
 * were; the target's database is dropped before each test. Success is judged by running one set of
 * queries on both servers and comparing the answers, while the refusals are judged by the reported
 * problem and by what remained unchanged.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "Database.h"
#include "DatabaseCopy.h"
#include "DbTestSupport.h"
#include "ImporterController.h"
#include "KeychainCredentialStore.h"
#include "SQLFunctions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>

using testsupport::adminExec;
using testsupport::adminRows;

// Moving the database to another server: every table, its rows and its triggers copied, the
// rows counted on both sides, the settings switched only then; the same as a file of SQL that
// the mariadb client replays. The data is the examples imported priced by month (sums kept by
// triggers), a month rate that needs every digit of a double, texts that need escaping, and a
// table of the user's own with bytes and a generated column.
class TestMoveToServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void moveCopiesEveryTable();
    void targetHoldingRowsIsRefused();
    void sameServerIsRefused();
    void stopLeavesAHalfCopy();
    void exportedSqlReplays();
    // Qt Test calls the slot with the _data suffix first and then runs the slot of the same name
    // once for each row it added.
    void exportToUnwritablePlace_data();
    void exportToUnwritablePlace();
    // Qt Test runs the slots in the order declared here. This one leaves the settings file naming
    // the private server, and the export tests run the program with that file, so it has to come
    // after them.
    void moveThroughTheDialog();

private:
    // Runs revenue-import with the settings file of the test; the exit status, standard error
    // in err.
    int runImport(const QStringList& arguments, QByteArray* err = nullptr);
    _TPrefs sourcePrefs() const;
    // Differs from the source settings in the server name alone, so both connections use the same
    // user and options.
    _TPrefs targetPrefs() const;
    // What must be equal on both sides: every table's rows counted, the sums, the month rates
    // to the last digit, the texts and bytes.
    QList<QStringList> sourceFacts() { return facts([](const QByteArray& sql) { return adminRows(sql); }); }
    QList<QStringList> targetFacts()
    {
        return facts([this](const QByteArray& sql) { return m_target.rows(sql); });
    }
    // Takes the query runner as a parameter so that the very same SQL is asked of both servers. A
    // query added here is therefore compared in each test that uses sourceFacts and targetFacts.
    QList<QStringList> facts(const std::function<QList<QStringList>(const QByteArray&)>& rows);

    QTemporaryDir m_dir;
    // Started in initTestCase and stopped in cleanupTestCase. Between tests only its database is
    // dropped, so users created on it outlive a test.
    testsupport::PrivateServer m_target;
    platform::KeychainCredentialStore m_keychain;
    std::unique_ptr<ImporterController> m_app;
    // Filled by the answerer set in initTestCase with one "title: message" entry per alert, and
    // emptied before each test.
    QStringList m_alerts;
};

namespace {

const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));
// Sorted by name because the results from two servers are compared position by position.
const QByteArray kTables = "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                           "'itunesstorerevenues' ORDER BY TABLE_NAME";

QString mariadbClient()
{
    // Tries the older program name when the first is not on the path. With neither installed the
    // result is empty and the replay cannot start.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mysql")) : found;
}

} // namespace

void TestMoveToServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_target.start());
    apptest::useHome(m_dir.filePath(QStringLiteral("home")));
    // Answers every alert with true, so no test waits for a person, and keeps the text for the
    // tests to check. The lambda holds this object, hence its removal in cleanupTestCase.
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts << title + QStringLiteral(": ") + message;
        return true;
    });
    testsupport::dropDatabase();
    // The examples priced by month, as a new user's first run leaves them.
    QFile conf(qEnvironmentVariable("CORVANE_CONF"));
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write("bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nbOpenSQLAfterImporting=0\n"
               "serverName=localhost\nuserName=root\nbStoreIdentifiersAsWritten=1\nbPriceByMonth=1\n");
    conf.close();
    QByteArray err;
    // Masking out the bit of value 2 accepts exit statuses 0 and 2 alike. Others still fail: 1
    // stays 1, 3 becomes 1, and the -1 of a timeout or crash becomes -3.
    QCOMPARE(runImport({QStringLiteral("--price-by-month"), kExamples}, &err) & ~2, 0);
    QVERIFY(QFile::exists(qEnvironmentVariable("CORVANE_CONF")));
    // The import has made the tables, so the file is written again with both create settings off;
    // the remaining settings are repeated because truncating drops them.
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nbOpenSQLAfterImporting=0\n"
               "serverName=localhost\nuserName=root\nbStoreIdentifiersAsWritten=1\nbPriceByMonth=1\n");
    conf.close();
    // A rate whose shortest text has seventeen digits; texts with a quote, a backslash, a
    // character beyond ASCII and a line break; a table of the user's own.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.monthly_rates VALUES ('EUR', '2024-01', "
                      "1.0841500000000002, 'ecb') ON DUPLICATE KEY UPDATE RATE = VALUES(RATE)"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE) VALUES "
                      "('sku-\\'q\\\\', 'Caf\xc3\xa9 \"Kr\xc3\xa4mer\"\\nzwei')"));
    // TWICE is computed by the server, so a copy has to leave it out of the values it inserts and
    // still recreate its definition.
    QVERIFY(adminExec("CREATE TABLE itunesstorerevenues.notes (ID int NOT NULL PRIMARY KEY, DATA blob, "
                      "NOTE varchar(40), SHARE float, TWICE int AS (ID * 2) VIRTUAL)"));
    // The blob of row 1 holds zero bytes, a quote (27) and a backslash (5C), which break a copy
    // that treats it as plain text. Rows 2 and 3 set an empty value against NULL, in DATA and in
    // NOTE.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.notes (ID, DATA, NOTE, SHARE) VALUES (1, X'00FF27005C', "
                      "NULL, 12345.67), (2, '', 'zero is not NULL', NULL), (3, NULL, '', 0.7)"));
    // Guards against an import that brought in next to nothing, where equal row counts on both
    // sides would prove little.
    const QList<QStringList> rows = adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues");
    QVERIFY(!rows.isEmpty() && rows[0][0].toInt() > 20);
    QCOMPARE(adminRows("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                       "'itunesstorerevenues'"),
             (QList<QStringList>{{QStringLiteral("3")}}));
}

// Runs before each test, so each copy meets a server without the database unless the test creates
// one there itself.
void TestMoveToServer::init()
{
    m_alerts.clear();
    QVERIFY(m_target.exec("DROP DATABASE IF EXISTS itunesstorerevenues"));
}

// Also runs after a failed test. The controller is ended and destroyed before the connection is
// closed and the credential store detached, so it never outlives what it was using.
void TestMoveToServer::cleanup()
{
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    CloseConnection();
    SetCredentialStore(nullptr);
}

void TestMoveToServer::cleanupTestCase()
{
    platform::setAlertAnswerer(nullptr);
    m_target.stop();
    testsupport::dropDatabase();
}

// Returns -1 when the program cannot start, runs past 60 seconds or crashes. On a timeout or
// failed start, err is left as the caller passed it. The child inherits the environment of the
// test, CORVANE_CONF included.
int TestMoveToServer::runImport(const QStringList& arguments, QByteArray* err)
{
    QProcess process;
    process.start(kProgram, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (err != nullptr)
        *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

_TPrefs TestMoveToServer::sourcePrefs() const
{
    _TPrefs prefs{};
    Defaults(&prefs);
    return prefs;
}

_TPrefs TestMoveToServer::targetPrefs() const
{
    _TPrefs prefs = sourcePrefs();
    // The port has to be part of the name to reach the private server. A numeric address is used
    // because MariaDB's client library takes localhost to mean the local socket.
    std::snprintf(prefs.serverName, sizeof prefs.serverName, "127.0.0.1:%d", m_target.port());
    return prefs;
}

QList<QStringList> TestMoveToServer::facts(const std::function<QList<QStringList>(const QByteArray&)>& rows)
{
    QList<QStringList> all;
    // Each entry is the table name followed by its row count. Should a count query return nothing,
    // value(0) gives an empty list and the entry is the name alone, with no out-of-range access.
    for (const QStringList& table : rows(kTables))
        all << (QStringList{table[0]} + rows("SELECT COUNT(*) FROM itunesstorerevenues." + table[0].toLatin1()).value(0));
    // This and the queries below that can return several rows are ordered, since SQL promises no
    // row order without it and a mere difference in order would fail the comparison.
    all += rows("SELECT MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY, UNITS, AMOUNT, ROWS_COUNT FROM "
                "itunesstorerevenues.revenue_sums ORDER BY 1, 2, 3, 4");
    all += rows("SELECT CURRENCY, MONTH, RATE, SOURCE FROM itunesstorerevenues.monthly_rates ORDER BY 1, 2");
    // The exponent makes the literal a double, so the row is counted only if the rate survived
    // exactly. A rate shortened to 1.08415 on the way would give 0.
    all += rows("SELECT COUNT(*) FROM itunesstorerevenues.monthly_rates WHERE RATE = 1.0841500000000002e0");
    // HEX shows the stored bytes, so a character set conversion on the connection cannot hide a
    // damaged title.
    all += rows("SELECT VENDOR_IDENTIFIER, HEX(TITLE) FROM itunesstorerevenues.products ORDER BY 1");
    // An empty blob and a NULL one can both arrive as empty text, hence the separate IS NULL
    // column. Adding 0e0 turns the float into a double: 12345.67 then shows as 12345.669921875 and
    // not as the rounded 12345.7, so lost digits become visible.
    all += rows("SELECT ID, HEX(DATA), DATA IS NULL, NOTE, SHARE + 0e0, TWICE FROM itunesstorerevenues.notes "
                "ORDER BY 1");
    // The newest rows are compared by content, ID included, which shows that the copy keeps the
    // numbering and does not assign new IDs.
    all += rows("SELECT ID, VENDOR_IDENTIFIER, PARTNER_SHARE, START_DATE FROM itunesstorerevenues.revenues "
                "ORDER BY ID DESC LIMIT 3");
    all += rows("SELECT TRIGGER_NAME, EVENT_MANIPULATION, ACTION_TIMING FROM information_schema.TRIGGERS "
                "WHERE TRIGGER_SCHEMA = 'itunesstorerevenues' ORDER BY 1");
    return all;
}

void TestMoveToServer::moveCopiesEveryTable()
{
    Database source;
    Database target;
    QVERIFY(source.open(sourcePrefs(), nullptr).ok());
    QVERIFY(target.open(targetPrefs(), nullptr).ok());
    const CopyOutcome moved = CopyDatabase(source, target);
    QVERIFY2(moved.ok(), moved.error.c_str());
    // One count is expected for each source table, so a table left out of the copy cannot go
    // unnoticed in the loop below.
    QCOMPARE(moved.counts.size(), std::size_t(adminRows(kTables).size()));
    for (const TableCount& count : moved.counts)
        QCOMPARE(count.targetRows, count.sourceRows);
    QCOMPARE(targetFacts(), sourceFacts());
    // Made after the rows, the triggers added none of them to the sums again; from now on they
    // keep the sums there.
    const QByteArray summed = "SELECT (SELECT SUM(ROWS_COUNT) FROM itunesstorerevenues.revenue_sums), "
                              "(SELECT COUNT(*) FROM itunesstorerevenues.revenues)";
    QList<QStringList> sums = m_target.rows(summed);
    // Had the triggers been active during the copy, each revenue row would have been counted once
    // in the copied sums and once more on insertion, making the first number larger than the
    // second.
    QCOMPARE(sums.value(0).value(0), sums.value(0).value(1));
    QVERIFY(m_target.exec("INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
                          "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY) VALUES ('2024-01-01', "
                          "'2024-01-31', '1001', 1, 0.7, 'EUR')"));
    // The inserted row raises COUNT(*) by one, so the two stay equal only if the trigger on the
    // target raised ROWS_COUNT as well.
    sums = m_target.rows(summed);
    QCOMPARE(sums.value(0).value(0), sums.value(0).value(1));
}

void TestMoveToServer::targetHoldingRowsIsRefused()
{
    QVERIFY(m_target.exec("CREATE DATABASE itunesstorerevenues"));
    QVERIFY(m_target.exec("CREATE TABLE itunesstorerevenues.currencies (ID int, CURRENCY char(3))"));
    QVERIFY(m_target.exec("INSERT INTO itunesstorerevenues.currencies VALUES (1, 'USD')"));
    // An empty table of ours there is made afresh in the source's form.
    QVERIFY(m_target.exec("CREATE TABLE itunesstorerevenues.products (VENDOR_IDENTIFIER int)"));
    Database source;
    Database target;
    QVERIFY(source.open(sourcePrefs(), nullptr).ok());
    QVERIFY(target.open(targetPrefs(), nullptr).ok());
    CopyOutcome refused = CopyDatabase(source, target);
    QCOMPARE(refused.problem, CopyProblem::targetHoldsRows);
    // Only currencies is named: products exists there too but is empty, and an empty table is no
    // obstacle.
    QCOMPARE(refused.tablesWithRows, std::vector<std::string>{"currencies"});
    QVERIFY(!refused.targetWritten);
    // The refusal comes before any write, so the target still has exactly the two tables made
    // above.
    QCOMPARE(m_target.rows(kTables), (QList<QStringList>{{"currencies"}, {"products"}}));

    QVERIFY(m_target.exec("DELETE FROM itunesstorerevenues.currencies"));
    const CopyOutcome moved = CopyDatabase(source, target);
    QVERIFY2(moved.ok(), moved.error.c_str());
    // Both tables are empty now and both differ in form from the source's, so they are replaced.
    // The facts compared next could not match if products had kept its integer identifier.
    QCOMPARE(moved.emptyTablesReplaced, (std::vector<std::string>{"currencies", "products"}));
    QCOMPARE(targetFacts(), sourceFacts());
}

void TestMoveToServer::sameServerIsRefused()
{
    // Two separate connections to one server must be recognised as the same place. Comparing the
    // facts before and after shows that the source was not touched.
    Database source;
    Database again;
    QVERIFY(source.open(sourcePrefs(), nullptr).ok());
    QVERIFY(again.open(sourcePrefs(), nullptr).ok());
    const QList<QStringList> before = sourceFacts();
    const CopyOutcome refused = CopyDatabase(source, again);
    QCOMPARE(refused.problem, CopyProblem::sameServer);
    QCOMPARE(sourceFacts(), before);
}

void TestMoveToServer::stopLeavesAHalfCopy()
{
    Database source;
    Database target;
    QVERIFY(source.open(sourcePrefs(), nullptr).ok());
    QVERIFY(target.open(targetPrefs(), nullptr).ok());
    // Stopped as the third table begins: two are copied, the rest made but empty.
    const CopyOutcome stopped = CopyDatabase(source, target, [](const CopyProgress& progress) {
        // Returning false stops the copy. With 0 or 1 tables done it goes on, and at 2 it stops,
        // which is why two counts are expected below.
        return progress.tablesDone < 2;
    });
    QCOMPARE(stopped.problem, CopyProblem::stopped);
    QVERIFY(stopped.targetWritten);
    QCOMPARE(stopped.counts.size(), std::size_t(2));
    QCOMPARE(m_target.rows(kTables).size(), adminRows(kTables).size());
    // Triggers are created after the rows, so a copy stopped among the rows has none yet.
    QCOMPARE(m_target.rows("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                           "'itunesstorerevenues'"),
             (QList<QStringList>{{"0"}}));
}

void TestMoveToServer::exportedSqlReplays()
{
    const QString path = m_dir.filePath(QStringLiteral("revenue.sql"));
    QByteArray err;
    QCOMPARE(runImport({QStringLiteral("--export-sql"), path}, &err), 0);
    QVERIFY2(err.contains("database written to " + QFile::encodeName(path)), err.constData());
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The file holds the whole database, so only its owner may read or write it. The mask drops
    // the file type bits, and the u suffix gives both sides of QCOMPARE the same type.
    QCOMPARE(info.st_mode & 0777, 0600u);

    QProcess replay;
    replay.setStandardInputFile(path);
    // The client accepts --no-defaults only as its first option; it keeps the user's own option
    // files from redirecting the replay. No database is named, so the file itself has to create
    // and select it.
    replay.start(mariadbClient(), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_target.socket(),
                                   QStringLiteral("-uroot")});
    QVERIFY(replay.waitForFinished(60000));
    QVERIFY2(replay.exitCode() == 0, replay.readAllStandardError().constData());
    QCOMPARE(targetFacts(), sourceFacts());
}

void TestMoveToServer::exportToUnwritablePlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("said");
    // The folder none is not created by any test, the second path is the temporary folder itself,
    // and /proc takes no new files even from root.
    QTest::newRow("no such folder") << m_dir.filePath(QStringLiteral("none/revenue.sql")) << 73
                                    << QByteArray("No such file or directory");
    QTest::newRow("a folder") << m_dir.path() << 73 << QByteArray("not a regular file");
    QTest::newRow("not a place for files") << QStringLiteral("/proc/revenue.sql") << 73 << QByteArray("cannot write");
}

void TestMoveToServer::exportToUnwritablePlace()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, said);
    QByteArray err;
    QCOMPARE(runImport({QStringLiteral("--export-sql"), path}, &err), status);
    QVERIFY2(err.contains(said) && err.contains(QFile::encodeName(path)), err.constData());
    // A failed export must leave neither a partial file nor a result. The folder row is exempt
    // from the second check because its path exists beforehand.
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    QVERIFY(QFileInfo(path).isDir() || !QFile::exists(path));
}

void TestMoveToServer::moveThroughTheDialog()
{
    // Set before the controller is created, so that it works with this store from its start.
    SetCredentialStore(&m_keychain);
    QVERIFY(m_target.exec("CREATE USER IF NOT EXISTS 'mover'@'%' IDENTIFIED BY 'move pw'"));
    QVERIFY(m_target.exec("GRANT ALL ON *.* TO 'mover'@'%'"));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    QVERIFY(m_app->hasConnection());
    const QString server = QStringLiteral("127.0.0.1:%1").arg(m_target.port());
    bool shown = false;
    // Registered before moveToServer, which does not return while its dialog is open. A failing
    // QVERIFY in here leaves only the lambda, so shown is checked again afterwards.
    apptest::whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        QVERIFY(dialog != nullptr);
        shown = true;
        dialog->findChild<QLineEdit*>(QStringLiteral("serverLineEdit"))->setText(server);
        dialog->findChild<QLineEdit*>(QStringLiteral("userLineEdit"))->setText(QStringLiteral("mover"));
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordLineEdit"))->setText(QStringLiteral("move pw"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    m_app->moveToServer();
    QVERIFY(shown);
    QCOMPARE(m_alerts.size(), 1);
    QVERIFY2(m_alerts[0].startsWith(QStringLiteral("Moved to ") + server), qPrintable(m_alerts[0]));
    // The number in the message is compared with the source's own table count, so adding a table
    // to the examples needs no change here.
    const int tables = adminRows(kTables).size();
    QVERIFY2(m_alerts[0].contains(QStringLiteral("Copied %1 tables, ").arg(tables)), qPrintable(m_alerts[0]));
    QVERIFY2(m_alerts[0].contains(QStringLiteral("the settings now use it")), qPrintable(m_alerts[0]));
    QCOMPARE(targetFacts(), sourceFacts());
    // The settings file names the new server, the keyring holds its password, and the
    // application works on it.
    const QByteArray settings = testsupport::readFile(qEnvironmentVariable("CORVANE_CONF"));
    QVERIFY2(settings.contains("serverName=" + server.toLatin1() + "\n"), settings.constData());
    QVERIFY2(settings.contains("userName=mover\n"), settings.constData());
    // The password belongs in the keyring only and must not reach the settings file as plain text.
    QVERIFY(!settings.contains("move pw"));
    std::string secret;
    // The entry is found under the server name with its port, exactly as typed in the dialog,
    // together with the user.
    QVERIFY(m_keychain.lookUp(server.toStdString(), "mover", secret));
    QCOMPARE(secret, std::string("move pw"));
    QVERIFY2(m_app->connectionStatusText().contains(QStringLiteral("127.0.0.1")),
             qPrintable(m_app->connectionStatusText()));
    // Takes the entry out again so that the test leaves no password behind in the keyring.
    m_keychain.remove(server.toStdString(), "mover");

    // Moving back to the first server, which still holds the data, is refused before anything
    // is written; the settings stay.
    m_alerts.clear();
    apptest::whenModal([&](QWidget* modal) {
        modal->findChild<QLineEdit*>(QStringLiteral("serverLineEdit"))->setText(QStringLiteral("localhost"));
        modal->findChild<QLineEdit*>(QStringLiteral("userLineEdit"))->setText(QStringLiteral("root"));
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // After the refusal the dialog may still be open, which would keep moveToServer from
        // returning. The close is queued for the next turn of the event loop, and since modal is
        // its context it is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, modal, [modal] { modal->close(); });
    });
    const QList<QStringList> before = sourceFacts();
    m_app->moveToServer();
    QCOMPARE(m_alerts.size(), 1);
    QVERIFY2(m_alerts[0].startsWith(QStringLiteral("localhost already holds revenue data")), qPrintable(m_alerts[0]));
    QVERIFY2(m_alerts[0].contains(QStringLiteral("revenues")), qPrintable(m_alerts[0]));
    QVERIFY2(m_alerts[0].contains(QStringLiteral("The settings are unchanged.")), qPrintable(m_alerts[0]));
    // The file is compared byte for byte with its state after the first move, so it still names
    // the private server.
    QCOMPARE(testsupport::readFile(qEnvironmentVariable("CORVANE_CONF")), settings);
    QCOMPARE(sourceFacts(), before);
}

// Supplies main with the application object that the dialogs need. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestMoveToServer)
#include "TestMoveToServer.moc"
