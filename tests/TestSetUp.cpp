/*
 * Drives the set-up assistant through its widgets and checks the settings file, the keyring and
 * the program it leads to. Since the dialogs are modal, a test first hands apptest::whenModal() a
 * function that fills in and closes the dialog, then makes the call that opens it. Some tests use
 * SetUpController or PrefsController alone, others start the whole ImporterController in m_app.
 * initTestCase() points the home, data and runtime folders into a temporary folder and makes a
 * database user with a known password; init() removes the settings file, and cleanup() ends the
 * program and forgets that user's password.
 */
#include "AppTestSupport.h"
#include "DbTestSupport.h"

#include "Alerts.h"
#include "ExchangeController.h"
#include "ImporterController.h"
#include "KeychainCredentialStore.h"
#include "PrefsController.h"
#include "PrivateServer.h"
#include "ResultsController.h"
#include "SQLFunctions.h"
#include "ServerAddress.h"
#include "SetUpController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

// The set-up assistant: what it writes, what Test Connection says, and the first start it
// leads to, against the test server (or the private database) and the private keyring.
class TestSetUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void recommendedSettingsWritten_data();
    void recommendedSettingsWritten();
    void serverPasswordGoesToTheKeyring();
    void testConnectionSays_data();
    void testConnectionSays();
    void firstCalculateGivesTheRightTotal();
    void helpMenuReconnects();
    void settingsOfferThePrivateDatabase();

private:
    // Holds the home, data and runtime folders of the run and is removed with this object.
    QTemporaryDir m_dir;
    platform::KeychainCredentialStore m_store;
    // Set only by the tests that run the whole program; cleanup() ends it even after a failed
    // check.
    std::unique_ptr<ImporterController> m_app;
    QStringList m_alerts;
};

namespace {

template <typename T>
T* control(QWidget* dialog, const char* name)
{
    // Finds a widget at any depth by its object name, so renaming a control in a dialog breaks the
    // tests that ask for it.
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    // Ends the whole run with the missing name, so callers need not check for null.
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

void pressStart(QWidget* dialog)
{
    control<QPushButton>(dialog, "startButton")->click();
}

// Chooses where the revenue is kept: the private database when this machine has MariaDB's
// server programs, else the test server as root (whose password the settings file holds).
void choosePrivateOrTestServer(QWidget* dialog)
{
    auto* privateChoice = control<QRadioButton>(dialog, "privateDatabaseRadioButton");
    // The private choice is offered exactly when the server programs are found, so which branch
    // runs below depends on the machine.
    QCOMPARE(privateChoice->isEnabled(), PrivateServerAvailable().ok());
    if (privateChoice->isEnabled()) {
        privateChoice->click();
        return;
    }
    control<QRadioButton>(dialog, "serverDatabaseRadioButton")->click();
    control<QLineEdit>(dialog, "serverLineEdit")->setText(QStringLiteral("localhost"));
    control<QLineEdit>(dialog, "userLineEdit")->setText(QStringLiteral("root"));
    control<QLineEdit>(dialog, "passwordLineEdit")->clear();
}

// The ECB's history as the ECB writes it: the units of each currency per euro, newest first.
const QByteArray kEcbRates = "Date,USD,JPY,GBP,CHF,NOK,SEK,\n"
                             "2024-01-31,1.25,160,0.5,0.5,10,10,\n"
                             "2024-01-30,1.25,160,0.5,0.5,10,10,\n";

// Answers every request on a loopback port with 200 and the same body.
class OneBodyServer : public QTcpServer
{
public:
    // The handlers run in the thread of the test, so requests are answered only while an event
    // loop turns.
    explicit OneBodyServer(QByteArray body)
        : m_body(std::move(body))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The request is read away unparsed: whatever path is asked for gets the same
                    // answer.
                    socket->readAll();
                    // Content-Length counts the bytes of the body, which tells the client where it
                    // ends.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/csv\r\nConnection: close\r\n"
                                  "Content-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // Closes only after the written bytes have gone out, so the answer is not cut
                    // short.
                    socket->disconnectFromHost();
                });
                // The sockets belong to the server and would otherwise pile up until it is
                // destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one; url() makes sense only after this.
        listen(QHostAddress::LocalHost);
    }
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()) + "/eurofxref-hist.csv"; }

private:
    QByteArray m_body;
};

} // namespace

void TestSetUp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(testsupport::admin() != nullptr);
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    // The private database of this test alone, never the runner's.
    const QString runtime = m_dir.path() + QStringLiteral("/run");
    QVERIFY(QDir().mkpath(runtime));
    // The runtime folder must be open to its owner alone, as the XDG rules ask.
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ExeOwner));
    // Both variables are set before the first test, so that they are in place before a private
    // server can start.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/data")));
    SetCredentialStore(&m_store);
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts << title + QStringLiteral(": ") + message;
        return true;
    });
    // A run that was broken off may have left the user behind, which would make CREATE USER fail.
    testsupport::adminExec("DROP USER IF EXISTS 'corvane_setup'@'localhost'");
    QVERIFY(testsupport::adminExec("CREATE USER 'corvane_setup'@'localhost' IDENTIFIED BY 'right-pw'"));
    // The grant names a database that need not exist yet, and it outlives DROP DATABASE, so giving
    // it once is enough.
    QVERIFY(testsupport::adminExec("GRANT ALL ON itunesstorerevenues.* TO 'corvane_setup'@'localhost'"));
}

void TestSetUp::init()
{
    // The assistant takes its currency from the default locale, so a locale set by one test must
    // not reach the next.
    QLocale::setDefault(QLocale::c());
    m_alerts.clear();
    // Without a settings file a start is a first run and opens the assistant; tests that want an
    // ordinary start write one.
    QFile::remove(qEnvironmentVariable("CORVANE_CONF"));
}

void TestSetUp::cleanup()
{
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    CloseConnection();
    QLocale::setDefault(QLocale::c());
    // Some tests have the assistant store this user's password; a later one must not find it
    // there.
    m_store.remove("localhost", "corvane_setup");
}

void TestSetUp::cleanupTestCase()
{
    // The private server's folders lie in m_dir, so it is let go while they still exist.
    ReleasePrivateServer();
    SetCredentialStore(nullptr);
    platform::setAlertAnswerer(nullptr);
    testsupport::adminExec("DROP USER IF EXISTS 'corvane_setup'@'localhost'");
    testsupport::dropDatabase();
}

void TestSetUp::recommendedSettingsWritten_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("base");
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("EUR");
    QTest::newRow("ja_JP") << QStringLiteral("ja_JP") << QStringLiteral("JPY");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("USD");
    // The country decides, not the language: German in Switzerland gives francs.
    QTest::newRow("de_CH") << QStringLiteral("de_CH") << QStringLiteral("CHF");
    // The ECB gives no rate for the Saudi riyal.
    QTest::newRow("ar_SA") << QStringLiteral("ar_SA") << QStringLiteral("USD");
}

void TestSetUp::recommendedSettingsWritten()
{
    QFETCH(QString, locale);
    QFETCH(QString, base);
    QLocale::setDefault(QLocale(locale));
    _TPrefs prefs{};
    Defaults(&prefs);
    SetUpController setUp(nullptr);
    bool privateChosen = false;
    apptest::whenModal([&](QWidget* dialog) {
        // Preselected: the recommended switches and the locale's currency.
        for (const char* box : {"storeIdentifiersAsWrittenCheckBox", "skipImportedReportsCheckBox",
                                "priceByMonthCheckBox", "fetchEcbRatesCheckBox"})
            QVERIFY2(control<QCheckBox>(dialog, box)->isChecked(), box);
        QCOMPARE(control<QComboBox>(dialog, "baseCurrencyComboBox")->currentText(), base);
        choosePrivateOrTestServer(dialog);
        // Noted while the dialog is open, as the checks after it depend on which database was
        // chosen.
        privateChosen = control<QRadioButton>(dialog, "privateDatabaseRadioButton")->isChecked();
        pressStart(dialog);
    });
    QCOMPARE(setUp.myShow(&prefs, true), SetUpController::Choice::Start);
    QVERIFY(setUp.fetchEcbRatesChosen());

    // A fresh record is read back from the file, so the checks see what was saved and not what
    // prefs holds in memory.
    _TPrefs read{};
    Defaults(&read);
    ReadPrefs(&read);
    QCOMPARE(read.bFirstRun, 0);
    QCOMPARE(QByteArray(read.serverName), privateChosen ? QByteArray(kPrivateServerName) : QByteArray("localhost"));
    QCOMPARE(read.bStoreIdentifiersAsWritten, 1);
    QCOMPARE(read.bSkipImportedReports, 1);
    QCOMPARE(read.bPriceByMonth, 1);
    QCOMPARE(QString::fromLatin1(read.baseCurrency), base);
    // No data is ever dropped by the assistant.
    QCOMPARE(read.bCreateRevenuesTable, 0);
    QCOMPARE(read.bCreateCurrencyTable, 0);
    const QByteArray file = testsupport::readFile(qEnvironmentVariable("CORVANE_CONF"));
    // Even an empty password line would fail here: the key itself must be absent.
    QVERIFY2(!file.contains("password"), file.constData());
    if (privateChosen) {
        // The private database takes no password: none in the keyring.
        std::string secret;
        QVERIFY(!m_store.lookUp(kPrivateServerName, "root", secret));
    }
}

void TestSetUp::serverPasswordGoesToTheKeyring()
{
    _TPrefs prefs{};
    Defaults(&prefs);
    SetUpController setUp(nullptr);
    apptest::whenModal([](QWidget* dialog) {
        control<QRadioButton>(dialog, "serverDatabaseRadioButton")->click();
        // Choosing a server must open its fields for input.
        QVERIFY(control<QLineEdit>(dialog, "userLineEdit")->isEnabled());
        control<QLineEdit>(dialog, "serverLineEdit")->setText(QStringLiteral("localhost"));
        control<QLineEdit>(dialog, "userLineEdit")->setText(QStringLiteral("corvane_setup"));
        control<QLineEdit>(dialog, "passwordLineEdit")->setText(QStringLiteral("right-pw"));
        // Turned off to see below that a switch that is off is left out of the file, not written
        // as 0.
        control<QCheckBox>(dialog, "priceByMonthCheckBox")->setChecked(false);
        pressStart(dialog);
    });
    QCOMPARE(setUp.myShow(&prefs, true), SetUpController::Choice::Start);
    const QByteArray file = testsupport::readFile(qEnvironmentVariable("CORVANE_CONF"));
    // The newline in front makes sure that serverName starts a line, with userName directly after
    // it.
    QVERIFY2(file.contains("\nserverName=localhost\nuserName=corvane_setup\n"), file.constData());
    QVERIFY2(!file.contains("right-pw"), file.constData());
    QVERIFY2(!file.contains("bPriceByMonth"), file.constData());
    std::string secret;
    // The keyring files the password under server and user name together.
    QVERIFY(m_store.lookUp("localhost", "corvane_setup", secret));
    QCOMPARE(secret, std::string("right-pw"));
}

void TestSetUp::testConnectionSays_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("encrypt");
    // A regular expression. Three rows are anchored at both ends and so demand the whole text; the
    // TLS row has no closing anchor, so more may follow there.
    QTest::addColumn<QString>("said");
    QTest::newRow("connected") << QStringLiteral("localhost") << QStringLiteral("corvane_setup")
                               << QStringLiteral("right-pw") << false
                               << QStringLiteral("^Connected: (MariaDB|MySQL) \\d+\\.\\d+\\.\\d+$");
    // Nothing listens on port 1.
    QTest::newRow("no server") << QStringLiteral("127.0.0.1:1") << QStringLiteral("root") << QString() << false
                               << QStringLiteral("^No MySQL or MariaDB server answers at 127\\.0\\.0\\.1:1\\.$");
    QTest::newRow("wrong password") << QStringLiteral("localhost") << QStringLiteral("corvane_setup")
                                    << QStringLiteral("wrong-pw") << false
                                    << QStringLiteral("^The server refused this user name or password\\.$");
    // The test server offers no TLS.
    QTest::newRow("TLS asked") << QStringLiteral("localhost") << QStringLiteral("corvane_setup")
                               << QStringLiteral("right-pw") << true
                               << QStringLiteral("^The server does not encrypt connections\\.");
}

void TestSetUp::testConnectionSays()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, encrypt);
    QFETCH(QString, said);
    _TPrefs prefs{};
    Defaults(&prefs);
    SetUpController setUp(nullptr);
    QString shown;
    apptest::whenModal([&](QWidget* dialog) {
        control<QRadioButton>(dialog, "serverDatabaseRadioButton")->click();
        control<QLineEdit>(dialog, "serverLineEdit")->setText(server);
        control<QLineEdit>(dialog, "userLineEdit")->setText(user);
        control<QLineEdit>(dialog, "passwordLineEdit")->setText(password);
        control<QCheckBox>(dialog, "encryptConnectionCheckBox")->setChecked(encrypt);
        auto* button = control<QPushButton>(dialog, "testConnectionButton");
        auto* result = control<QLabel>(dialog, "testResultLabel");
        // The click must disable the button at once: the wait below ends as soon as the button is
        // enabled, so a later change would end it before there is an answer.
        button->click();
        // The try runs beside the dialog, which stays responsive meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
        shown = result->text();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(setUp.myShow(&prefs, false), SetUpController::Choice::Cancel);
    QVERIFY2(QRegularExpression(said).match(shown).hasMatch(), qPrintable(shown));
    // Cancel writes nothing.
    QVERIFY(!QFile::exists(qEnvironmentVariable("CORVANE_CONF")));
}

void TestSetUp::firstCalculateGivesTheRightTotal()
{
    testsupport::dropDatabase();
    // One divided by the units per euro gives the rates worked with below: USD 1.25 gives 0.8 EUR,
    // JPY 160 gives 0.00625, GBP and CHF 0.5 give 2, NOK and SEK 10 give 0.1.
    OneBodyServer ecb(kEcbRates);
    QVERIFY(ecb.isListening());
    // Makes the assistant offer EUR, the base currency of the totals below.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    apptest::whenModal([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Up Revenue Importer"));
        choosePrivateOrTestServer(dialog);
        // Where this test's ECB lives; everything else as the assistant offers it.
        std::snprintf(myPrefs.ecbRatesUrl, sizeof myPrefs.ecbRatesUrl, "%s", ecb.url().constData());
        // The address is in place before Start is pressed, as the rates are fetched once the start
        // goes on.
        pressStart(dialog);
    });
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    QCOMPARE(m_alerts, QStringList{QStringLiteral("First Run: Please verify setting")});
    QVERIFY(m_app->hasConnection());
    QCOMPARE(IsPrivateServer(myPrefs.serverName), PrivateServerAvailable().ok());
    // A null window means that the Settings dialog was never built: the assistant took its place.
    QVERIFY(m_app->prefsController()->window() == nullptr);
    // Priced by month; the ECB's rates, fetched at the start, price every row below.
    QVERIFY(m_app->exchangeController()->monthlyPricing());

    const QDir examples(QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples")));
    // Takes the reports with 0124 in their names, the month that the rates above cover.
    for (const QString& name : examples.entryList({QStringLiteral("80012345_0124_*")}, QDir::Files))
        m_app->AddRow(examples.filePath(name));
    m_app->reloadMyData();
    m_app->Calculate();

    // Every row priced, no identifier counted under 0.
    QVERIFY2(m_alerts.size() == 1, qPrintable(m_alerts.join(QLatin1Char('\n'))));
    ResultsController* results = m_app->resultsController();
    QCOMPARE(results->note(), QString());
    QCOMPARE(results->cell(0, 1), QStringLiteral("TITLE"));
    QCOMPARE(results->headerData(results->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("TOT (EUR)"));
    // Worked by hand at 0.8 EUR a dollar, 2 a pound, 0.00625 a yen, 2 a franc, 0.1 a krone:
    // 102.43 EUR + 24.85 CHF + 189.80 SEK + 152 NOK + 7450 JPY + 123 USD + 43.02 GBP.
    const QList<QStringList> expected{{"com.example.tides.pro", "Tides Pro", "329.25"},
                                      {"com.example.tides", "Tides", "63.47"},
                                      {"com.example.tides.charts", "Tides Chart Pack", "20.72"},
                                      {"1001", "Pocket Ledger", "3.88"}};
    // Two rows come on top of the products: the titles in row 0 and the total in the last row,
    // both left out by the loop below.
    QCOMPARE(results->rowCount(), expected.size() + 2);
    for (const QStringList& product : expected) {
        bool found = false;
        for (int row = 1; row + 1 < results->rowCount(); ++row) {
            // Products are matched by identifier, so their order in the table does not matter.
            if (results->cell(row, 0) != product[0])
                continue;
            found = true;
            QCOMPARE(results->cell(row, 1), product[1]);
            // plainMoney() brings the amount to the plain form of the expected text, as the locale
            // here is German.
            QCOMPARE(ResultsController::plainMoney(results->cell(row, 3)), product[2]);
        }
        QVERIFY2(found, qPrintable(product[0]));
    }
    // The total is rounded once, from the exact sum: 102.43 + 49.70 + 18.98 + 15.20 + 46.5625 +
    // 98.40 + 86.04 is 417.3125, so 417.31. Adding the four rounded product amounts would give
    // 417.32.
    QCOMPARE(ResultsController::plainMoney(results->cell(results->rowCount() - 1, 3)),
             QStringLiteral("417.31"));
}

void TestSetUp::helpMenuReconnects()
{
    testsupport::dropDatabase();
    // With a settings file in place the start is not a first run, so neither the assistant nor an
    // alert comes up.
    QVERIFY(apptest::writeSettings(false, false));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    QVERIFY(m_alerts.isEmpty());
    QVERIFY(m_app->connectionStatusText().startsWith(QStringLiteral("Connected to localhost as root")));

    // Another user on the same server: connected as that user at once.
    apptest::whenModal([](QWidget* dialog) {
        QVERIFY(control<QRadioButton>(dialog, "serverDatabaseRadioButton")->isChecked());
        // The server field keeps localhost from the settings; only the user and the password
        // change.
        control<QLineEdit>(dialog, "userLineEdit")->setText(QStringLiteral("corvane_setup"));
        control<QLineEdit>(dialog, "passwordLineEdit")->setText(QStringLiteral("right-pw"));
        // Off, as this test has no local server to give out rates.
        control<QCheckBox>(dialog, "fetchEcbRatesCheckBox")->setChecked(false);
        pressStart(dialog);
    });
    QAction* setUp = m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionSetUp"));
    QVERIFY(setUp != nullptr);
    setUp->trigger();
    // No restart lies between: the running program has given up root's connection for the new
    // user's.
    QVERIFY2(m_app->connectionStatusText().startsWith(QStringLiteral("Connected to localhost as corvane_setup")),
             qPrintable(m_app->connectionStatusText()));

    // Set Up by Hand leads to Settings.
    apptest::whenModal([](QWidget* dialog) {
        control<QPushButton>(dialog, "byHandButton")->click();
        // Registered from within the first handler, so that it is ready for the Settings window
        // that follows the assistant.
        apptest::whenModal([](QWidget* settings) {
            QCOMPARE(settings->windowTitle(), QStringLiteral("Settings"));
            settings->close();
        });
    });
    setUp->trigger();
    // One Settings dialog in all: the first use of the assistant opened none.
    QCOMPARE(m_app->prefsController()->timesSetUp(), 1);
}

void TestSetUp::settingsOfferThePrivateDatabase()
{
    QVERIFY(apptest::writeFile(qEnvironmentVariable("CORVANE_CONF"),
                               "serverName=db.example\nuserName=carol\npassword=pw\n"));
    // No importer runs here: the Settings controller alone reads the file written above.
    PrefsController settings;
    settings.initialize();
    const Status available = PrivateServerAvailable();
    apptest::whenModal([&](QWidget* dialog) {
        auto* privateChoice = control<QRadioButton>(dialog, "privateDatabaseRadioButton");
        QVERIFY(control<QRadioButton>(dialog, "serverDatabaseRadioButton")->isChecked());
        QVERIFY(control<QLineEdit>(dialog, "userLineEdit")->isEnabled());
        QCOMPARE(privateChoice->isEnabled(), available.ok());
        if (!available.ok()) {
            // Why not: the package that brings the server programs.
            QCOMPARE(privateChoice->toolTip(), QString::fromStdString(available.error().text));
            dialog->close();
            return;
        }
        privateChoice->click();
        QVERIFY(!control<QLineEdit>(dialog, "serverLineEdit")->isEnabled());
        QVERIFY(!control<QLineEdit>(dialog, "userLineEdit")->isEnabled());
        QVERIFY(!control<QLineEdit>(dialog, "passwordLineEdit")->isEnabled());
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    settings.myShow();
    // Without the server programs the dialog was closed unchanged, so there is no private choice
    // to look at.
    if (!available.ok())
        return;
    QCOMPARE(QByteArray(myPrefs.serverName), QByteArray(kPrivateServerName));
    const QByteArray file = testsupport::readFile(qEnvironmentVariable("CORVANE_CONF"));
    QVERIFY2(file.contains("\nserverName=private\n"), file.constData());
    std::string secret;
    // The password pw of the former server must not be filed under the private database, which
    // takes none.
    QVERIFY(!m_store.lookUp(kPrivateServerName, "carol", secret));

    // Shown again as chosen; the server's fields wait, disabled, for a change back.
    apptest::whenModal([](QWidget* dialog) {
        QVERIFY(control<QRadioButton>(dialog, "privateDatabaseRadioButton")->isChecked());
        QVERIFY(!control<QLineEdit>(dialog, "userLineEdit")->isEnabled());
        dialog->close();
    });
    settings.myShow();
}

QTEST_MAIN(TestSetUp)
#include "TestSetUp.moc"
