/*
 * Runs the SQL connection layer against a live server and checks its return values, the text it
 * prints to standard output and the statement log it writes to disk. Each test starts with no
 * connection and no database, because init clears both, and then connects through reconnect with a
 * _TPrefs that decides what is dropped and created. Stored rows are read back with adminRows
 * rather than through DoQuery. The tests share one log file and its handle, which openLog empties
 * whenever a test asks for a log.
 */
#include "DbTestSupport.h"
#include "SQLFunctions.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

// The connection, the schema statements, DoQuery and its log, the connection description.
class TestSQLFunctions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slots in declaration order, so this one has to stay first in the list.
    void queryWithoutConnectFailsCleanly(); // must run before any Connect
    void init();
    void cleanupTestCase();
    void freshStartLogsFiveStatements();
    void switchesOffKeepRows();
    void refundQuantityIsSigned();
    void rejectedStatementIsReportedNotLogged();
    void connectFailureText();
    void describesConnection();
    void databaseCreationRefused();

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("itunes.sql")); }
    FILE* openLog();
    QTemporaryDir m_dir;
    FILE* m_log = nullptr;
};

// Empties the log and hands out a new handle, still owned by this class. Binary mode keeps each CR
// LF as it was written, which the byte comparisons below count on.
FILE* TestSQLFunctions::openLog()
{
    if (m_log != nullptr)
        std::fclose(m_log);
    m_log = std::fopen(logPath().toLocal8Bit().constData(), "wb");
    return m_log;
}

// Runs before each test, the first included, so both calls have to cope with nothing being there
// yet. The connection goes first, so that no session is left on the database being dropped.
void TestSQLFunctions::init()
{
    CloseConnection();
    dropDatabase();
}

void TestSQLFunctions::cleanupTestCase()
{
    CloseConnection();
    // Accounts live in the server, not in the database, so dropping the database would leave this
    // one behind.
    adminExec("DROP USER IF EXISTS 'corvane_limited'@'localhost'");
    if (m_log != nullptr)
        std::fclose(m_log);
}

void TestSQLFunctions::queryWithoutConnectFailsCleanly()
{
    // Starts at neither 0 nor 1, so the 0 checked below must have been written by DoQuery.
    signed char flag = 7;
    StdoutCapture out;
    QCOMPARE(DoQuery("SELECT 1", &flag), nullptr);
    QCOMPARE(flag, 0);
    // The text after "Error: " is empty because there is no connection to ask for a message.
    QCOMPARE(out.take(), QByteArray("\nError: \n\nCan't execute\nSELECT 1\n"));

    char description[kDescriptionBuffer];
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));
}

void TestSQLFunctions::freshStartLogsFiveStatements()
{
    StdoutCapture out;
    // Filled beforehand so that the empty text checked below shows that a successful connect
    // clears the buffer.
    char err[kErrorTextBuffer] = "junk";
    QCOMPARE(reconnect(freshPrefs(), openLog(), err), 1);
    QCOMPARE(QByteArray(err), QByteArray());
    QCOMPARE(out.take(), QByteArray("connected to sql server\n"));
    // The log is a buffered stream; without the flush the file read next could lack its last
    // statements.
    FlushSQLLog();

    const QByteArray log = readFile(logPath());
    // Splitting at LF leaves the CR on the end of each statement, and an empty piece after the
    // last one: ten statements give eleven pieces.
    const QList<QByteArray> statements = log.split('\n');
    // The five statements, then the import bookkeeping's table and the products, dropped with
    // the revenues.
    QCOMPARE(statements.size(), 11); // each statement closed by CR LF
    QCOMPARE(statements[0], QByteArray("CREATE DATABASE IF NOT EXISTS itunesstorerevenues;\r"));
    QCOMPARE(statements[1], QByteArray("DROP TABLE IF EXISTS itunesstorerevenues.revenues;\r"));
    QCOMPARE(statements[2], QByteArray("DROP TABLE IF EXISTS itunesstorerevenues.currencies;\r"));
    QVERIFY(statements[3].startsWith("CREATE TABLE IF NOT EXISTS itunesstorerevenues.revenues(ID "));
    QVERIFY(statements[3].endsWith(" ) ; \r"));
    QVERIFY(statements[3].contains(", QUANTITY int(10) DEFAULT NULL, "));
    QCOMPARE(statements[4], QByteArray("CREATE TABLE IF NOT EXISTS itunesstorerevenues.currencies(ID "
                                       "int(10) unsigned NOT NULL AUTO_INCREMENT, CURRENCY CHAR(3), "
                                       "VALUE_IN_USD decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; \r"));
    // The 1 added here and in the next size check is the CR. In that check " unsigned" takes 9
    // characters away, "decimal(18,4)" is 8 longer than "FLOAT" and "decimal(20,10)" is 9 longer,
    // so 561 becomes 570.
    QCOMPARE(statements[4].size(), 181 + 1);
    // Signed QUANTITY drops " unsigned"; amounts are decimals, not FLOAT.
    QCOMPARE(statements[3].size(), 561 - 9 + 8 + 9 + 1);
    QVERIFY(statements[3].contains(", PARTNER_SHARE decimal(18,4) unsigned DEFAULT NULL, "));
    QVERIFY(statements[3].contains(", VALUE_IN_USD_WHEN_INSERTED decimal(20,10) DEFAULT 0, "));
    QCOMPARE(statements[5], QByteArray("DROP TABLE IF EXISTS itunesstorerevenues.imported_reports;\r"));
    QVERIFY(statements[6].startsWith("CREATE TABLE IF NOT EXISTS itunesstorerevenues.imported_reports("));
    QVERIFY(statements[7].startsWith("ALTER TABLE itunesstorerevenues.imported_reports ADD COLUMN IF NOT EXISTS "));
    QCOMPARE(statements[8], QByteArray("DROP TABLE IF EXISTS itunesstorerevenues.products;\r"));
    QVERIFY(statements[9].startsWith("CREATE TABLE IF NOT EXISTS itunesstorerevenues.products("));
    QCOMPARE(statements[10], QByteArray());
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"0"}});
}

void TestSQLFunctions::switchesOffKeepRows()
{
    QCOMPARE(reconnect(freshPrefs(), nullptr), 1);
    // One row in each table that a drop would empty; the counts at the end must still find them
    // after the second connect.
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY) VALUES ('AUD')"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.revenues (QUANTITY) VALUES (3)"));
    QVERIFY(adminExec("INSERT INTO itunesstorerevenues.imported_reports (SHA256) VALUES ('x')"));

    _TPrefs prefs = freshPrefs();
    prefs.bCreateCurrencyTable = 0;
    prefs.bCreateRevenuesTable = 0;
    StdoutCapture out;
    QCOMPARE(reconnect(prefs, openLog()), 1);
    out.take();
    FlushSQLLog();
    const QByteArray log = readFile(logPath());
    // The ten statements of a fresh start less its four DROPs.
    QCOMPARE(log.count("\r\n"), 6);
    // One for the database, four for the tables and three inside the ALTER.
    QCOMPARE(log.count("IF NOT EXISTS"), 8); // the ALTER adds each column only when missing
    QVERIFY(!log.contains("DROP"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.imported_reports"),
             QList<QStringList>{{"1"}});
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"1"}});
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies"),
             QList<QStringList>{{"1"}});
}

void TestSQLFunctions::refundQuantityIsSigned()
{
    StdoutCapture out;
    QCOMPARE(reconnect(freshPrefs(), nullptr), 1);
    signed char flag = 0;
    // A null result has two meanings, and only the flag tells them apart: 1 for a statement that
    // ran and returns no rows, 0 for one that failed.
    QCOMPARE(DoQuery("INSERT INTO itunesstorerevenues.revenues (QUANTITY) VALUES (-1)", &flag),
             nullptr);
    QCOMPARE(flag, 1);
    QCOMPARE(adminRows("SELECT QUANTITY FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"-1"}});
}

void TestSQLFunctions::rejectedStatementIsReportedNotLogged()
{
    {
        // The block ends this capture before the next begins, so the connect message stays out of
        // the text checked below.
        StdoutCapture quiet;
        QCOMPARE(reconnect(freshPrefs(), openLog()), 1);
    }
    // The %s and %n must be printed as they stand, which holds only while the statement is never
    // used as a format string.
    const QByteArray bad = "SELECT * FROM itunesstorerevenues.nosuchtable %s %n";
    signed char flag = 7;
    StdoutCapture out;
    QCOMPARE(DoQuery(bad.constData(), &flag), nullptr);
    QCOMPARE(flag, 0);
    const QByteArray printed = out.take();
    QVERIFY2(printed.startsWith("\nError: "), printed.constData());
    QVERIFY(printed.endsWith("\n\nCan't execute\n" + bad + "\n"));

    // A rejected statement leaves the connection usable. The result belongs to the caller, who
    // frees it.
    MYSQL_RES* result = DoQuery("SELECT COUNT(*) FROM itunesstorerevenues.currencies", &flag);
    QVERIFY(result != nullptr);
    QCOMPARE(flag, 1);
    QCOMPARE(mysql_num_rows(result), 1u);
    mysql_free_result(result);

    FlushSQLLog();
    const QByteArray log = readFile(logPath());
    QVERIFY(!log.contains("nosuchtable"));
    // The log adds only the CR LF: this statement was passed without a semicolon and is logged
    // without one.
    QVERIFY(log.endsWith("\r\nSELECT COUNT(*) FROM itunesstorerevenues.currencies\r\n"));
}

void TestSQLFunctions::connectFailureText()
{
    _TPrefs prefs = freshPrefs();
    // qstrncpy cuts the text to the field and always ends it with a null.
    qstrncpy(prefs.userName, "corvane_nobody", sizeof prefs.userName);
    qstrncpy(prefs.password, "wrong", sizeof prefs.password);
    char err[kErrorTextBuffer];
    StdoutCapture out;
    QCOMPARE(reconnect(prefs, openLog(), err), 0);
    const QByteArray printed = out.take();
    QVERIFY2(printed.startsWith("Failed to connect to database: Error: Access denied for user "
                                "'corvane_nobody'@'localhost'"),
             printed.constData());
    QVERIFY(printed.endsWith("\n"));
    // A failed connect gives the same text twice, on standard output and in the caller's buffer.
    QCOMPARE(QByteArray(err), printed);
    QVERIFY(!printed.contains("wrong") || printed.contains("using password: YES"));

    char description[kDescriptionBuffer];
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));

    // Without a connection every statement fails and nothing is logged.
    signed char flag = 7;
    StdoutCapture again;
    QCOMPARE(DoQuery("SELECT 1", &flag), nullptr);
    QCOMPARE(flag, 0);
    QVERIFY(again.take().endsWith("\n\nCan't execute\nSELECT 1\n"));
    std::fflush(m_log);
    QCOMPARE(readFile(logPath()), QByteArray());
}

void TestSQLFunctions::describesConnection()
{
    {
        StdoutCapture quiet;
        QCOMPARE(reconnect(freshPrefs(), nullptr), 1);
    }
    char description[kDescriptionBuffer];
    // No null is left in the buffer, so the text ends in the right place only if mysqldebug writes
    // its own terminator.
    std::memset(description, 'x', sizeof description);
    mysqldebug(description);
    const QList<QByteArray> lines = QByteArray(description).split('\n');
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[0], QByteArray("host:localhost"));
    QCOMPARE(lines[1], QByteArray("user:root"));
    // The client library takes its default socket from this variable, so the test needs it set to
    // the socket of the running server.
    QCOMPARE(lines[2], "socket:" + qgetenv("MYSQL_UNIX_PORT"));
    QVERIFY(lines[3].startsWith("version:10."));
    QVERIFY(lines[4].startsWith("host info:Localhost via UNIX socket"));
    QCOMPARE(lines[5], QByteArray("DB:(null)")); // connected without a default database
    QCOMPARE(lines[6], QByteArray("status:0"));
    QVERIFY(!QByteArray(description).contains("password"));

    Disconnect();
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));
}

void TestSQLFunctions::databaseCreationRefused()
{
    // A run that was broken off may have left the account, and CREATE USER fails on one that
    // exists.
    adminExec("DROP USER IF EXISTS 'corvane_limited'@'localhost'");
    // Without grants the account can log in but not create a database, which splits the connect
    // step from the first statement.
    QVERIFY(adminExec("CREATE USER 'corvane_limited'@'localhost'"));
    _TPrefs prefs = freshPrefs();
    qstrncpy(prefs.userName, "corvane_limited", sizeof prefs.userName);
    char err[kErrorTextBuffer] = "junk";
    StdoutCapture out;
    QCOMPARE(reconnect(prefs, openLog(), err), 0);
    const QByteArray printed = out.take();
    QVERIFY(printed.startsWith("connected to sql server\n\nError: "));
    QVERIFY(printed.endsWith("Can't execute\nCREATE DATABASE IF NOT EXISTS itunesstorerevenues;\n"));
    QVERIFY(!printed.contains("CREATE TABLE")); // no table statement runs
    // The buffer is for connect failures only; a refused statement is reported on standard output
    // while reconnect still returns 0.
    QCOMPARE(QByteArray(err), QByteArray());

    char description[kDescriptionBuffer];
    mysqldebug(description);
    // The session stays open after the refusal, unlike after a failed login, where the description
    // is "null connection".
    QVERIFY(QByteArray(description).startsWith("host:localhost\nuser:corvane_limited\n"));
    QCOMPARE(QByteArray(description).count('\n'), 7);
}

QTEST_GUILESS_MAIN(TestSQLFunctions)
#include "TestSQLFunctions.moc"
