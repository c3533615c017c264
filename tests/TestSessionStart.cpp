/*
 * Starts the importer against the test server and checks what each start and calculation leaves in
 * the tables, the settings file and the log. A test writes the settings, may prepare tables
 * through the administrator's connection, calls start() and then drives the controller as a user
 * would. Alerts and choices are answered by handlers set in initTestCase(), which note the titles
 * in m_asked; answers to choices are queued in m_choices beforehand. init() drops the database and
 * empties these lists before each test, and cleanup() ends the controller and the connection after
 * it.
 */
#include "AppTestSupport.h"
#include "DbTestSupport.h"

#include "Alerts.h"
#include "ImportListModel.h"
#include "ImporterController.h"
#include "KeychainCredentialStore.h"
#include "PrefsController.h"
#include "SQLFunctions.h"
#include "SystemLog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {

const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));
// No create switch is set, so a start with these settings leaves existing rows alone.
const QByteArray kKeep = "serverName=localhost\nuserName=root\npassword=\n";
const QByteArray kAfresh = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nserverName=localhost\n"
                           "userName=root\npassword=\n";

QString example(const char* region)
{
    return kExamples + QStringLiteral("/80012345_0109_%1.txt").arg(QLatin1String(region));
}

QString count(const char* table)
{
    // Asks over the administrator's connection, so the answer does not depend on the connection of
    // the program under test. The table name is pasted into the SQL as it is, so callers pass
    // plain literals.
    const QList<QStringList> rows =
        testsupport::adminRows(QByteArray("SELECT COUNT(*) FROM itunesstorerevenues.") + table);
    // No result gives a null string, which equals neither "0" nor another count, so a failed query
    // makes the comparison fail.
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

} // namespace

// What a start does to the tables (the empty currency table, the "create afresh" switches),
// the question before importing a report again, Recalculate, and connecting after start-up.
class TestSessionStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyCurrencyTableFilledAtStart();
    void dropAsksNamingTheRows_data();
    void dropAsksNamingTheRows();
    void reimportAsksFirst_data();
    void reimportAsksFirst();
    void recalculateWithEmptyList();
    void settingsChangeConnectsAfterFailedStart();
    void floatAmountsOfferedOnce_data();
    void floatAmountsOfferedOnce();

private:
    void writeSettings(const QByteArray& contents);
    void start();
    // Imports the US and EU examples of 2009 in one run.
    void importExamples();
    QByteArray settingsFile() const;

    QTemporaryDir m_dir;
    // Handed to the program by address, so it has to outlive that use; cleanupTestCase() takes it
    // back.
    platform::KeychainCredentialStore m_store;
    std::unique_ptr<ImporterController> m_controller;
    QStringList m_log;
    QStringList m_choices; // answers to the choices, in turn
    QStringList m_asked;   // titles of the alerts and choices shown
};

void TestSessionStart::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(testsupport::admin() != nullptr);
    apptest::useHome(m_dir.filePath(QStringLiteral("home")));
    SetCredentialStore(&m_store);
    platform::setSystemLogSink([this](const QString& line) { m_log << line; });
    platform::setAlertAnswerer([this](const QString& title, const QString&) {
        m_asked << title;
        // True is the answer yes, so start-up goes on even where it warns that there is no
        // database.
        return true;
    });
    platform::setChoiceAnswerer([this](const QString& title, const QString&, const QStringList& buttons) {
        m_asked << title;
        // Takes the next queued answer, which is a button's text such as "Keep"; with none queued,
        // the first button offered is taken.
        return m_choices.isEmpty() ? buttons.value(0) : m_choices.takeFirst();
    });
}

// Qt Test calls this before every test and every data row, so each begins without a database and
// builds its own tables.
void TestSessionStart::init()
{
    m_log.clear();
    m_choices.clear();
    m_asked.clear();
    testsupport::dropDatabase();
}

// Runs after a failed test too, which is why the controller is ended here and not at the end of
// each test.
void TestSessionStart::cleanup()
{
    if (m_controller) {
        m_controller->applicationWillTerminate();
        m_controller.reset();
    }
    CloseConnection();
}

void TestSessionStart::cleanupTestCase()
{
    // The store and the handlers refer to this object, so the program lets go of them before it is
    // destroyed.
    SetCredentialStore(nullptr);
    platform::setSystemLogSink(nullptr);
    platform::setAlertAnswerer(nullptr);
    platform::setChoiceAnswerer(nullptr);
    testsupport::dropDatabase();
}

void TestSessionStart::writeSettings(const QByteArray& contents)
{
    // A failed QVERIFY in a helper returns from the helper alone: the test is marked as failed,
    // but its next lines still run.
    QVERIFY(apptest::writeFile(qEnvironmentVariable("CORVANE_CONF"), contents));
}

QByteArray TestSessionStart::settingsFile() const
{
    return testsupport::readFile(qEnvironmentVariable("CORVANE_CONF"));
}

void TestSessionStart::start()
{
    // A second call within a test is a restart: the old controller quits and the connection closes
    // first, so the new one reads settings and tables from scratch.
    if (m_controller) {
        m_controller->applicationWillTerminate();
        m_controller.reset();
        CloseConnection();
    }
    m_controller = std::make_unique<ImporterController>();
    m_controller->awakeFromNib();
}

void TestSessionStart::importExamples()
{
    m_controller->AddRow(example("US"));
    m_controller->AddRow(example("EU"));
    // One run over both files stores 8 rows; the US file alone gives 4, as
    // settingsChangeConnectsAfterFailedStart() shows.
    m_controller->Calculate();
}

void TestSessionStart::emptyCurrencyTableFilledAtStart()
{
    // Switches off, tables there but the currency table without rows: priced all the same.
    QVERIFY(testsupport::adminExec("CREATE DATABASE itunesstorerevenues"));
    // The table must exist and have no rows: a missing table would be a different case.
    QVERIFY(testsupport::adminExec("CREATE TABLE itunesstorerevenues.currencies(ID int(10) unsigned NOT "
                                   "NULL AUTO_INCREMENT, CURRENCY CHAR(3), VALUE_IN_USD FLOAT DEFAULT 0, "
                                   "PRIMARY KEY (ID))"));
    writeSettings(kKeep);
    start();
    QCOMPARE(count("currencies"), QStringLiteral("6"));
    QVERIFY2(m_log.contains(QStringLiteral("empty currency table filled with the default rates")),
             qPrintable(m_log.join(QLatin1Char('|'))));
    QCOMPARE(m_controller->mainWindow()->statusBar()->currentMessage(),
             QStringLiteral("The currency table held no rates: the default rates were stored."));
    QVERIFY(m_asked.isEmpty());
    // The note came before the window was shown: the connection line stays out of its way when
    // the window appears, and comes back when the note goes.
    m_controller->mainWindow()->show();
    // isVisible() is false for a child of a hidden window, so the label can be judged only after
    // show().
    QVERIFY(!m_controller->statusLabel()->isVisible());
    m_controller->mainWindow()->statusBar()->clearMessage();
    QVERIFY(m_controller->statusLabel()->isVisible());

    // The next start finds rows and stores nothing more.
    m_log.clear();
    start();
    QCOMPARE(count("currencies"), QStringLiteral("6"));
    // m_log was cleared before this start, or the first start's line would still be found.
    QVERIFY(!m_log.contains(QStringLiteral("empty currency table filled with the default rates")));
    QVERIFY(m_controller->mainWindow()->statusBar()->currentMessage().isEmpty());
}

void TestSessionStart::dropAsksNamingTheRows_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("revenuesAfter");
    QTest::addColumn<QString>("ratesAfter");
    // Dropping leaves no revenue rows and the 6 default rates; keeping leaves the 8 imported rows
    // and 7 rates, the added CHF among them.
    QTest::newRow("drop") << QStringLiteral("Drop") << QStringLiteral("0") << QStringLiteral("6");
    QTest::newRow("keep") << QStringLiteral("Keep") << QStringLiteral("8") << QStringLiteral("7");
}

void TestSessionStart::dropAsksNamingTheRows()
{
    QFETCH(QString, answer);
    writeSettings(kKeep);
    start();
    importExamples();
    QCOMPARE(count("revenues"), QStringLiteral("8"));
    // A seventh rate, so that a drop and a fresh fill tell apart from a kept table.
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) "
                                   "VALUES ('CHF', 1.1)"));

    // The comment line in front and the setting at the end frame the create switches, to show that
    // only the values of those two are rewritten.
    writeSettings("# kept as written\n" + kAfresh + "bOpenSQLAfterImporting=0\n");
    m_asked.clear();
    m_choices = {answer};
    start();
    // One question covers both tables and counts what would be lost: 8 rows from the two reports,
    // and 6 default rates plus CHF.
    QCOMPARE(m_asked, QStringList{QStringLiteral("Drop 8 revenue rows and 7 exchange rates and start empty?")});
    QTEST(count("revenues"), "revenuesAfter");
    QTEST(count("currencies"), "ratesAfter");
    // Either way the switches are off now, in the record and in the file, every other byte kept.
    QCOMPARE(settingsFile(), QByteArray("# kept as written\nbCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                                        "serverName=localhost\nuserName=root\npassword=\n"
                                        "bOpenSQLAfterImporting=0\n"));
    QCOMPARE(myPrefs.bCreateRevenuesTable + myPrefs.bCreateCurrencyTable, 0);

    // The next start asks nothing and drops nothing.
    m_asked.clear();
    // The settings are not written again here, so this start reads the file as the program left
    // it.
    start();
    QVERIFY(m_asked.isEmpty());
    QTEST(count("revenues"), "revenuesAfter");
}

void TestSessionStart::reimportAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("rowsAfter");
    QTest::addColumn<bool>("totalsShown");
    QTest::addColumn<QStringList>("asked");
    const QString again = QStringLiteral("Import the listed reports again?");
    // Imported again, the reports are stored twice, and the run's problems say so.
    QTest::newRow("import again") << QStringLiteral("Import Again") << QStringLiteral("16") << true
                                  << QStringList{again, QStringLiteral("Import problems")};
    QTest::newRow("only recalculate") << QStringLiteral("Only Recalculate") << QStringLiteral("8") << true
                                      << QStringList{again};
    // Cancel prices nothing, so the rows keep the rate of the first run and totalsShown is false.
    QTest::newRow("cancel") << QStringLiteral("Cancel") << QStringLiteral("8") << false << QStringList{again};
}

void TestSessionStart::reimportAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, totalsShown);
    writeSettings(kKeep);
    start();
    importExamples();
    QCOMPARE(count("revenues"), QStringLiteral("8"));
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(m_controller->importList()->mark(0), QStringLiteral("\u221A"));

    // Rates changed since: whatever prices shows them.
    QVERIFY(testsupport::adminExec("UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = 2 "
                                   "WHERE CURRENCY = 'EUR'"));
    m_choices = {answer};
    m_controller->Calculate();
    QTEST(m_asked, "asked");
    QTEST(count("revenues"), "rowsAfter");
    // Pricing writes the rate into the revenue rows. The whole number 2 is exact in a FLOAT
    // column, so the SQL can test for equality, which would not hold for a value such as 1.1.
    const QList<QStringList> priced = testsupport::adminRows(
        "SELECT COUNT(*) FROM itunesstorerevenues.revenues WHERE PARTNER_SHARE_CURRENCY = 'EUR' "
        "AND VALUE_IN_USD_WHEN_INSERTED = 2");
    QCOMPARE(priced.value(0).value(0) != QStringLiteral("0"), totalsShown);
}

void TestSessionStart::recalculateWithEmptyList()
{
    writeSettings(kKeep);
    start();
    importExamples();
    m_controller->clearFileList();
    QCOMPARE(m_controller->importList()->count(), 0);
    // With the list empty there is nothing to import, but the 8 stored rows can still be priced,
    // so Calculate is off and Recalculate on.
    QVERIFY(!m_controller->calculateButton()->isEnabled());
    QAction* recalculate = m_controller->recalculateAction();
    QVERIFY(recalculate->isEnabled());
    QCOMPARE(recalculate->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));

    QVERIFY(testsupport::adminExec("UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = 3 "
                                   "WHERE CURRENCY = 'EUR'"));
    recalculate->trigger();
    QCOMPARE(count("revenues"), QStringLiteral("8"));
    const QList<QStringList> priced = testsupport::adminRows(
        "SELECT COUNT(*) FROM itunesstorerevenues.revenues WHERE PARTNER_SHARE_CURRENCY = 'EUR' "
        "AND VALUE_IN_USD_WHEN_INSERTED = 3");
    QVERIFY(priced.value(0).value(0) != QStringLiteral("0"));
    // Nothing is imported again, so the question of reimportAsksFirst() must not come up.
    QVERIFY(m_asked.isEmpty());
}

void TestSessionStart::settingsChangeConnectsAfterFailedStart()
{
    // A port where nothing listens: start-up goes on without a database.
    const QByteArray wrongPort = "serverName=127.0.0.1:1\nuserName=root\npassword=\n";
    writeSettings(wrongPort);
    start();
    QCOMPARE(m_asked, QStringList{QStringLiteral("Warning:DB not open: Proceed anyway?")});
    QVERIFY(!m_controller->hasConnection());
    QVERIFY(m_controller->connectAction()->isEnabled());
    QVERIFY(!m_controller->recalculateAction()->isEnabled());
    m_controller->AddRow(example("US"));
    // A listed file is not enough: Calculate stays off without a connection.
    QVERIFY(!m_controller->calculateButton()->isEnabled());

    // File ▸ Connect with the same settings fails again, and says so.
    m_asked.clear();
    m_controller->connectAction()->trigger();
    QCOMPARE(m_asked, QStringList{QStringLiteral("Not connected")});
    QVERIFY(!m_controller->hasConnection());

    // The user puts the right server in Settings: connected at once, Calculate on.
    apptest::whenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("serverLineEdit"))->setText(QStringLiteral("localhost"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    m_asked.clear();
    // The handler above has to be registered first, as a modal dialog holds this call until it is
    // closed.
    m_controller->showPrefs();
    QVERIFY(m_asked.isEmpty());
    QVERIFY(m_controller->hasConnection());
    QVERIFY2(m_controller->statusLabel()->text().startsWith(QStringLiteral("Connected to localhost as root")),
             qPrintable(m_controller->statusLabel()->text()));
    QVERIFY(m_controller->calculateButton()->isEnabled());
    QVERIFY(m_controller->recalculateAction()->isEnabled());
    QVERIFY(!m_controller->connectAction()->isEnabled());
    // The US report was listed before there was a connection and is still in the list, hence its 4
    // rows.
    m_controller->Calculate();
    QCOMPARE(count("revenues"), QStringLiteral("4"));
}


void TestSessionStart::floatAmountsOfferedOnce_data()
{
    QTest::addColumn<bool>("convert");
    QTest::newRow("convert") << true;
    QTest::newRow("not now") << false;
}

void TestSessionStart::floatAmountsOfferedOnce()
{
    QFETCH(bool, convert);
    // A revenues table as earlier versions made it, holding 1,234 rows at 0.70.
    QVERIFY(testsupport::adminExec("CREATE DATABASE itunesstorerevenues"));
    QVERIFY(testsupport::adminExec(
        "CREATE TABLE itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL AUTO_INCREMENT, "
        "START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER int(10) "
        "unsigned DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE float unsigned "
        "DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER int(10) "
        "unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME char(30) "
        "DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED FLOAT DEFAULT "
        "0, PRIMARY KEY (ID) )"));
    // seq_1_to_1234 is a virtual table of MariaDB's Sequence engine with one row per number, so
    // this one statement inserts 1,234 rows.
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.revenues (VENDOR_IDENTIFIER, "
                                   "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY) SELECT 1001, "
                                   "700038, 0.70, 'USD' FROM itunesstorerevenues.seq_1_to_1234"));
    writeSettings(kKeep);
    QStringList questions;
    platform::setAlertAnswerer([&](const QString& title, const QString&) {
        questions << title;
        // Only the conversion question gets the answer of this data row; other alerts are answered
        // yes.
        return title.startsWith(QStringLiteral("Keep amounts exact")) ? convert : true;
    });
    start();
    // The number is written in the user's locale, 1,234 in American English, so the expected text
    // has to use QLocale too.
    const QString question = QStringLiteral("Keep amounts exact to the cent: convert %1 revenue rows "
                                            "(about 1 s)?").arg(QLocale().toString(1234));
    QCOMPARE(questions, QStringList{question});
    const QString shareType = testsupport::adminRows(
        "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'itunesstorerevenues' "
        "AND TABLE_NAME = 'revenues' AND COLUMN_NAME = 'PARTNER_SHARE'").value(0).value(0);
    QCOMPARE(shareType, convert ? QStringLiteral("decimal") : QStringLiteral("float"));
    // A FLOAT holds 0.70 as about 0.69999999, so the conversion has to round it; a single DISTINCT
    // value of 0.7000 shows that all rows came out the same.
    if (convert)
        QCOMPARE(testsupport::adminRows("SELECT DISTINCT PARTNER_SHARE FROM itunesstorerevenues.revenues"),
                 QList<QStringList>{{QStringLiteral("0.7000")}});

    // The next start asks no more: there is nothing left to convert, or the answer was kept.
    questions.clear();
    start();
    QCOMPARE(questions, QStringList());
    // The handler above refers to locals of this test, so one like that of initTestCase() is put
    // back.
    platform::setAlertAnswerer([this](const QString& title, const QString&) {
        m_asked << title;
        return true;
    });
}

QTEST_MAIN(TestSessionStart)
#include "TestSessionStart.moc"
