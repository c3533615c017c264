#include "DbTestSupport.h"

#include "SQLFunctions.h"

#include <QtTest>

using namespace testsupport;

namespace {

// A user of the test's own, for the privileges a fault needs.
const QByteArray kUser = "'dropped_failures'@'localhost'";

void dropUser()
{
    adminExec("DROP USER IF EXISTS " + kUser);
}

} // namespace

// Failures that a start once passed over: each now ends the preparation with the server's
// text, as any connect failure does, and leaves the tables as they were.
class TestDroppedFailures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preparationFailsWithServersText_data();
    void preparationFailsWithServersText();
    void queryResultRows();

private:
    FILE* m_log = nullptr;
};

void TestDroppedFailures::init()
{
    CloseConnection();
    dropDatabase();
    dropUser();
    m_log = std::tmpfile();
    QVERIFY(m_log != nullptr);
}

void TestDroppedFailures::cleanup()
{
    CloseConnection();
    dropUser();
    dropDatabase();
    if (m_log != nullptr)
        std::fclose(m_log);
    m_log = nullptr;
}

void TestDroppedFailures::preparationFailsWithServersText_data()
{
    QTest::addColumn<QByteArray>("setup");   // as root, ';'-separated
    QTest::addColumn<QByteArray>("reason");  // in the text the user is shown
    QTest::addColumn<QByteArray>("kept");    // a question whose answer must still be "1"

    // Rows that cannot be counted were taken for none: the table was dropped unasked.
    QTest::newRow("rows not counted before a drop")
        << QByteArray("CREATE DATABASE itunesstorerevenues;"
                      "CREATE TABLE itunesstorerevenues.revenues(ID int);"
                      "INSERT INTO itunesstorerevenues.revenues VALUES (1);"
                      "GRANT CREATE, DROP, ALTER, INSERT, UPDATE, DELETE, INDEX ON "
                      "itunesstorerevenues.* TO " + kUser)
        << QByteArray("SELECT command denied")
        << QByteArray("SELECT COUNT(*) FROM itunesstorerevenues.revenues");
    // A table statement the server refuses (a view where a table belongs).
    QTest::newRow("a table statement refused")
        << QByteArray("CREATE DATABASE itunesstorerevenues;"
                      "CREATE VIEW itunesstorerevenues.imported_reports AS SELECT 1 AS ID;"
                      "GRANT ALL ON itunesstorerevenues.* TO " + kUser)
        << QByteArray("imported_reports")
        << QByteArray("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = "
                      "'itunesstorerevenues' AND TABLE_NAME = 'imported_reports'");
}

void TestDroppedFailures::preparationFailsWithServersText()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, kept);
    QVERIFY(adminExec("CREATE USER " + kUser + " IDENTIFIED BY 'secret'"));
    for (const QByteArray& statement : setup.split(';'))
        QVERIFY2(adminExec(statement), statement.constData());

    _TPrefs prefs = freshPrefs();
    std::snprintf(prefs.userName, sizeof prefs.userName, "dropped_failures");
    std::snprintf(prefs.password, sizeof prefs.password, "secret");
    bool asked = false;
    const DropQuestion ask = [&asked](const DropOutcome&) { return asked = true; };
    char errText[kErrorTextBuffer] = "";
    StdoutCapture out;
    QCOMPARE(Connect(&prefs, m_log, errText, ask), 0);
    out.take();
    const QByteArray shown(errText);
    QVERIFY2(shown.startsWith("Failed to prepare the database: Error: "), errText);
    QVERIFY2(shown.contains(reason), errText);
    QCOMPARE(SchemaFailure(), shown.mid(39).trimmed().toStdString());
    QVERIFY(!asked);
    QCOMPARE(adminRows(kept), QList<QStringList>{{"1"}});
}

void TestDroppedFailures::queryResultRows()
{
    // A database of the test's own beside the process's: rows read both ways, results freed
    // where they go (the sanitizer build checks that none leaks).
    Database database;
    const _TPrefs prefs = freshPrefs();
    QVERIFY(database.open(prefs, nullptr));
    Result<QueryResult> numbers = database.query("SELECT 1, NULL UNION SELECT 2, 'b'");
    QVERIFY(numbers);
    QStringList seen;
    for (const QueryRow& row : *numbers)
        seen << QString::fromUtf8(row.text(0)) + QString::fromUtf8(row.text(1, "null"));
    QCOMPARE(seen, (QStringList{"1null", "2b"}));
    QVERIFY(!numbers->next());

    Result<QueryResult> again = database.query("SELECT 3");
    QVERIFY(again);
    QueryRow row = again->next();
    QVERIFY(row);
    QCOMPARE(row.integer(0), 3LL);
    QCOMPARE(row[1], nullptr); // a column the result does not have
    QVERIFY(!again->next());

    StdoutCapture out;
    const Result<QueryResult> refused = database.query("SELECT FROM nowhere");
    QVERIFY(out.take().contains("Can't execute"));
    QVERIFY(!refused);
    QCOMPARE(refused.error().code, 1064u);
    QCOMPARE(database.lastError().text, refused.error().text);
    QVERIFY(!database.lost());
    QCOMPARE(std::string(kDatabaseName), std::string("itunesstorerevenues"));
}

QTEST_GUILESS_MAIN(TestDroppedFailures)
#include "TestDroppedFailures.moc"
