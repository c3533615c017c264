/*
 * Brings the application up under chosen settings, server, account and log conditions and checks
 * what it shows, logs and saves. Most tests write a settings file, queue answers to alerts and
 * dialogs, and call start(); callbacks set in initTestCase() record the log lines and alerts in
 * member lists, which are then compared. Other tests run the built program as a child process,
 * steer it through environment variables and judge it by its output and exit status. init() takes
 * away settings and database, so a test that writes no settings meets a first run; cleanup() shuts
 * the controller down and restores shared state.
 */
#include "AppTestSupport.h"
#include "DbTestSupport.h"

#include "Alerts.h"
#include "ExchangeController.h"
#include "ImportListModel.h"
#include "DropHint.h"
#include "ImporterController.h"
#include "KeychainCredentialStore.h"
#include "PrefsController.h"
#include "SQLFunctions.h"
#include "SystemLog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <csignal>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Loopback, but the server listens on 127.0.0.1 only: the connect is refused at once.
const QByteArray kNoServer = "serverName=127.0.0.2\nuserName=root\npassword=\n";

// Worked out anew at each call, because QDir::homePath() follows HOME and
// logNotOpenableStopsStartUp() changes HOME for one of its rows.
QString logPath()
{
    return QDir::homePath() + QStringLiteral("/Documents/itunes.sql");
}

} // namespace

// Start-up and shutdown of the main window controller, against the private server and keyring.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstRunAsksThenConnectsWithConfirmedValues();
    void readableSettingsShowNeither();
    void mainWindowIsSetUp();
    void serverDownAndOkRunsWithoutDatabase();
    void failedConnectShowsTheWayOn_data();
    void failedConnectShowsTheWayOn();
    void childProcessAtServerDown_data();
    void childProcessAtServerDown();
    void signalWhileWaitingForTheServerEndsStartUp();
    void logNotOpenableStopsStartUp_data();
    void logNotOpenableStopsStartUp();
    void currencyFillFailing_data();
    void currencyFillFailing();
    void quitClosesLogAndForgetsConnection();
    void helpAndVersionNeedNoDisplay();
    void memoryNotDumpable();
    void closingTheMainWindowQuits_data();
    void closingTheMainWindowQuits();

private:
    void writeSettings(const QByteArray& contents);
    void start();
    QProcessEnvironment childEnvironment() const;

    QTemporaryDir m_dir;
    QString m_home;
    // Registered by address in initTestCase() and taken out again in cleanupTestCase(), so it has
    // to live as long as the tests run.
    platform::KeychainCredentialStore m_store;
    std::unique_ptr<ImporterController> m_controller;
    QStringList m_log;
    // Alerts and dialogs in one list, in the order they came up; m_alerts alone could not show
    // that an alert preceded a dialog.
    QStringList m_events;
    QList<QPair<QString, QString>> m_alerts;
    QList<bool> m_answers; // answers to the coming alerts; "Ok" when none is left
};

// Runs once, before any controller exists. The environment has to be set here first, since the
// settings path and the home folder come from it, and child processes inherit it later.
void TestStartup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(testsupport::admin() != nullptr);
    // A home of our own: the SQL log lands in its Documents folder.
    m_home = m_dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", QFile::encodeName(m_home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + QStringLiteral("/.config")));
    qputenv("CORVANE_CONF", QFile::encodeName(m_dir.filePath(QStringLiteral("Corvane.conf"))));
    SetCredentialStore(&m_store);

    // The three callbacks below and the store hold for the whole run, not for one test; what they
    // record is emptied by init().
    platform::setSystemLogSink([this](const QString& line) { m_log << line; });
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts.append({title, message});
        m_events << QStringLiteral("alert ") + title;
        // True stands for "Ok". Answers are taken from the front, so a test lists them in the
        // order in which it expects the alerts.
        return m_answers.isEmpty() ? true : m_answers.takeFirst();
    });

    // Accounts may be left from a run that ended before cleanupTestCase(); CREATE USER would fail
    // on them.
    for (const char* user : {"corvane_first", "corvane_noinsert"})
        testsupport::adminExec(QByteArray("DROP USER IF EXISTS '") + user + "'@'localhost'");
    QVERIFY(testsupport::adminExec("CREATE USER 'corvane_first'@'localhost' IDENTIFIED BY 'first-pw'"));
    QVERIFY(testsupport::adminExec("GRANT ALL ON itunesstorerevenues.* TO 'corvane_first'@'localhost'"));
    // May create, change and drop the tables but not insert: filling the currency table fails.
    QVERIFY(testsupport::adminExec("CREATE USER 'corvane_noinsert'@'localhost'"));
    QVERIFY(testsupport::adminExec("GRANT SELECT, UPDATE, CREATE, DROP, ALTER ON itunesstorerevenues.* "
                                   "TO 'corvane_noinsert'@'localhost'"));
}

// Gives each test and each data row the same start: empty records, no settings file and no
// database. Whatever a test needs beyond that it has to write itself before start().
void TestStartup::init()
{
    m_log.clear();
    m_events.clear();
    m_alerts.clear();
    m_answers.clear();
    QFile::remove(qEnvironmentVariable("CORVANE_CONF"));
    testsupport::dropDatabase();
}

// Runs after each test, also after one that failed half-way, so it cannot rely on how far the test
// got. The controller is told to terminate before it is destroyed, and the connection is closed
// even if there was no controller.
void TestStartup::cleanup()
{
    if (m_controller) {
        m_controller->applicationWillTerminate();
        m_controller.reset();
    }
    CloseConnection();
    // Both may hold lambdas that refer to local variables of failedConnectShowsTheWayOn(), which
    // no longer exist once that function has returned.
    platform::setChoiceAnswerer(nullptr);
    platform::setAdviceObserver(nullptr);
    // The long-path row of logNotOpenableStopsStartUp() points HOME elsewhere; without this line
    // the later tests would look for their log there.
    qputenv("HOME", QFile::encodeName(m_home));
    // The first-run test saves this password in the store. It is removed here rather than at the
    // end of that test, so that a failed check does not leave it behind.
    m_store.remove("localhost", "corvane_first");
}

// The sink and the answerer capture this object and the store is one of its members, so they are
// unhooked before the object goes away.
void TestStartup::cleanupTestCase()
{
    SetCredentialStore(nullptr);
    platform::setSystemLogSink(nullptr);
    platform::setAlertAnswerer(nullptr);
    platform::setChoiceAnswerer(nullptr);
    platform::setAdviceObserver(nullptr);
    testsupport::adminExec("DROP USER IF EXISTS 'corvane_first'@'localhost'");
    testsupport::adminExec("DROP USER IF EXISTS 'corvane_noinsert'@'localhost'");
    testsupport::dropDatabase();
}

// Root's settings carry its (empty) password: no keyring entry for root, such as another
// test's, is then looked up.
void TestStartup::writeSettings(const QByteArray& contents)
{
    QFile file(qEnvironmentVariable("CORVANE_CONF"));
    // Truncating replaces the earlier contents whole, so the file holds just the lines a test
    // passes in.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Takes the controller through start-up. Alerts and modal dialogs come up within these two calls,
// so answers and whenModal() handlers have to be in place beforehand; when start() returns, the
// outcome can be checked.
void TestStartup::start()
{
    m_controller = std::make_unique<ImporterController>();
    m_controller->awakeFromNib();
}

// Built from the current environment, so the child gets the HOME, XDG_CONFIG_HOME and CORVANE_CONF
// set in initTestCase() and works on the same settings file and log path as the test. The
// offscreen platform lets it open windows without a display.
QProcessEnvironment TestStartup::childEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// No settings are written here, and init() has removed the file, so start-up takes the first-run
// way. The two handlers are nested: the one for the settings dialog is queued while the assistant
// is open, just before the click that leads to that dialog.
void TestStartup::firstRunAsksThenConnectsWithConfirmedValues()
{
    // The set-up assistant comes first; its way by hand leads to the settings dialog.
    apptest::whenModal([this](QWidget* assistant) {
        m_events << QStringLiteral("dialog ") + assistant->windowTitle();
        apptest::whenModal([this](QWidget* dialog) {
            m_events << QStringLiteral("dialog ") + dialog->windowTitle();
            dialog->findChild<QLineEdit*>(QStringLiteral("serverLineEdit"))->setText(QStringLiteral("localhost"));
            dialog->findChild<QLineEdit*>(QStringLiteral("userLineEdit"))->setText(QStringLiteral("corvane_first"));
            dialog->findChild<QLineEdit*>(QStringLiteral("passwordLineEdit"))->setText(QStringLiteral("first-pw"));
            dialog->findChild<QCheckBox*>(QStringLiteral("createCurrencyTableCheckBox"))->setChecked(true);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        assistant->findChild<QPushButton*>(QStringLiteral("byHandButton"))->click();
    });
    start();

    // The order matters here: first the alert, then the assistant, then the settings dialog opened
    // from it.
    QCOMPARE(m_events, QStringList({QStringLiteral("alert First Run"), QStringLiteral("dialog Set Up Revenue Importer"),
                                    QStringLiteral("dialog Settings")}));
    QCOMPARE(m_alerts.first().second, QStringLiteral("Please verify setting"));
    QCOMPARE(m_controller->prefsController()->timesSetUp(), 1);
    // The connection uses what the dialog confirmed, and the dialog saved it; the currency
    // switch, having acted at this start, is off again.
    char description[kDescriptionBuffer];
    mysqldebug(description);
    QVERIFY2(QByteArray(description).contains("user:corvane_first\n"), description);
    // The whole file is compared, which also proves that no password line is in it; the password
    // is looked up in the store below instead.
    QCOMPARE(testsupport::readFile(qEnvironmentVariable("CORVANE_CONF")),
             QByteArray("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nbOpenSQLAfterImporting=1\n"
                        "serverName=localhost\nuserName=corvane_first\n"));
    std::string secret;
    QVERIFY(m_store.lookUp("localhost", "corvane_first", secret));
    QCOMPARE(secret, std::string("first-pw"));
    QCOMPARE(m_log, QStringList({QStringLiteral("init ok"), QStringLiteral("awakeFromNib OK")}));
    // Row 2 is EUR, and 1.313300 is its default rate. Seeing it in the panel proves that the
    // currency table was created, filled and read back through the new connection.
    QCOMPARE(m_controller->exchangeController()->cell(2, 1), QStringLiteral("1.313300"));
}

// The plain case: complete settings and a server that answers. Both create switches are on, so the
// tables are made afresh in the database that init() dropped, and the rates checked at the end are
// the defaults.
void TestStartup::readableSettingsShowNeither()
{
    writeSettings("bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nserverName=localhost\nuserName=root\npassword=\n");
    start();

    QVERIFY(m_alerts.isEmpty());
    // A null window means more than a hidden one: the settings dialog was never even built.
    QVERIFY(m_controller->prefsController()->window() == nullptr);
    QCOMPARE(m_log, QStringList({QStringLiteral("init ok"), QStringLiteral("awakeFromNib OK")}));
    QVERIFY(m_controller->takesFiles());
    // Taking files and calculating are separate: the list is open for drops, but with nothing in
    // it there is nothing to calculate.
    QVERIFY(!m_controller->calculateButton()->isEnabled());
    char description[kDescriptionBuffer];
    mysqldebug(description);
    QVERIFY2(QByteArray(description).startsWith("host:localhost\nuser:root\n"), description);
    // The status bar names the server, the user and the server's product and version.
    static const QRegularExpression connected(QStringLiteral(
        "^Connected to localhost as root \u00B7 (MariaDB|MySQL) \\d+\\.\\d+\\.\\d+$"));
    QVERIFY2(connected.match(m_controller->connectionStatusText()).hasMatch(),
             qPrintable(m_controller->connectionStatusText()));
    QCOMPARE(m_controller->statusLabel()->text(), m_controller->connectionStatusText());
    QVERIFY(m_controller->hasConnection());

    // Filled with the default rates stored at this start, in the fixed order.
    ExchangeController* rates = m_controller->exchangeController();
    // The panel has a fixed set of five rows in a fixed order, and a rate is shown with six
    // decimals, as in 0.010820 for JPY.
    QCOMPARE(rates->rowCount(), 5);
    const QStringList codes{"AUD", "CAD", "EUR", "JPY", "GBP"};
    const QStringList texts{"0.662200", "0.799300", "1.313300", "0.010820", "1.022000"};
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(rates->cell(row, 0), codes[row]);
        QCOMPARE(rates->cell(row, 1), texts[row]);
    }
}

// Checks the parts of the window that the code and the form have to agree on by name. The actions
// are looked up by object name, so renaming one in the form makes the search return null and the
// test fail.
void TestStartup::mainWindowIsSetUp()
{
    writeSettings("serverName=localhost\nuserName=root\npassword=\n");
    start();

    QMainWindow* window = m_controller->mainWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Revenue Importer"));
    QCOMPARE(m_controller->exchangePanelWindow()->windowTitle(), QStringLiteral("Exchange Rates"));
    QCOMPARE(m_controller->listView()->model(), m_controller->importList());
    QCOMPARE(m_controller->listView()->dragDropMode(), QAbstractItemView::DropOnly);
    QVERIFY(m_controller->listView()->viewport()->acceptDrops());
    QCOMPARE(m_controller->listView()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // An empty string stands for an action that has no shortcut; the comparison then proves that
    // none was given to it by accident.
    const QList<QPair<const char*, QString>> shortcuts{
        {"actionAddReports", QStringLiteral("Ctrl+O")},   {"actionAddFolder", QStringLiteral("Ctrl+Shift+O")},
        {"actionClearList", QString()},
        {"actionCalculate", QStringLiteral("Ctrl+Return")}, {"actionSettings", QStringLiteral("Ctrl+,")},
        {"actionQuit", QStringLiteral("Ctrl+Q")},          {"actionExchangeRates", QString()},
        {"actionAbout", QString()},
    };
    for (const auto& [name, keys] : shortcuts) {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action != nullptr, name);
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), keys);
    }
    // With this role Qt moves the action into the application menu on macOS, whatever its text is.
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("actionSettings"))->menuRole(),
             QAction::PreferencesRole);

    // The empty list: Calculate and Clear List off, the drop hint shown, its icon drawn.
    QVERIFY(!m_controller->calculateButton()->isEnabled());
    QVERIFY(!m_controller->clearListAction()->isEnabled());
    QVERIFY(m_controller->startupStopReason().isEmpty());
    QVERIFY(!m_controller->dropHint()->isHidden());
    QVERIFY(m_controller->dropHint()->iconShown());
    QCOMPARE(m_controller->dropHint()->text(), QStringLiteral("Drop report files here"));
    QVERIFY2(!m_controller->dropHint()->tintedIcon().isNull(), "the drop icon is not in the resources");
    // The hint lets mouse events through to the widget beneath it instead of taking them itself.
    QVERIFY(m_controller->dropHint()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The menu reaches the settings dialog and the exchange-rate panel.
    apptest::whenModal([](QWidget* dialog) { dialog->close(); });
    // The handler that closes the dialog is queued before the trigger because the dialog is modal.
    // Start-up with readable settings opens no dialog, so the count of 1 below comes from this
    // trigger.
    window->findChild<QAction*>(QStringLiteral("actionSettings"))->trigger();
    QCOMPARE(m_controller->prefsController()->timesSetUp(), 1);
    window->findChild<QAction*>(QStringLiteral("actionExchangeRates"))->trigger();
    QVERIFY(m_controller->exchangePanelWindow()->isVisible());
}

// The user accepts going on without a database. The test follows that choice through the alert,
// the log, the rates panel, the status bar, the file list and the shutdown, since each has its own
// way of showing that there is no connection.
void TestStartup::serverDownAndOkRunsWithoutDatabase()
{
    writeSettings(kNoServer);
    // A log left by an earlier launch.
    QVERIFY(QDir().mkpath(QFileInfo(logPath()).absolutePath()));
    // The leftover statement is there to be wiped: the log is compared with an empty one at the
    // end, so start-up must have emptied the file rather than appended to it.
    QFile old(logPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("SELECT 1\r\n");
    old.close();

    m_answers = {true};
    // The failure is also printed to standard output, so the capture has to begin before start()
    // and is read right after it.
    testsupport::StdoutCapture out;
    start();
    const QByteArray printed = out.take();

    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].first, QStringLiteral("Warning:DB not open: Proceed anyway?"));
    const QString message = m_alerts[0].second;
    QVERIFY2(message.startsWith(QStringLiteral("err:\nFailed to connect to database: Error: Can't connect")),
             qPrintable(message));
    QVERIFY(printed.contains("Failed to connect to database: Error: "));
    // The text of the alert is logged first, and start-up then runs to its normal end with the
    // same two lines as a successful one.
    QCOMPARE(m_log, QStringList({message, QStringLiteral("init ok"), QStringLiteral("awakeFromNib OK")}));

    // Running: the list takes files, no currency has a rate, statements fail.
    QVERIFY(m_controller->takesFiles());
    ExchangeController* rates = m_controller->exchangeController();
    // The five rows are there without a connection too; only their rates are missing. Compare
    // logNotOpenableStopsStartUp(), where start-up stops and the panel has no rows.
    QCOMPARE(rates->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(rates->cell(row, 1), QString());
        QCOMPARE(rates->index(row, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("no rate"));
    }
    {
        testsupport::StdoutCapture quiet;
        // Without a connection the update reports 0 instead of failing in some louder way; the
        // capture keeps what it prints out of the test's output.
        QCOMPARE(UpdateExchangeRates(), 0);
    }
    char description[kDescriptionBuffer];
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));
    // The status bar says what failed, its tooltip what to do and the server's reason; Calculate
    // has nothing to work with.
    const QString status = m_controller->statusLabel()->text();
    QCOMPARE(status, QStringLiteral("No MySQL or MariaDB server answers at 127.0.0.2."));
    const QString tip = m_controller->statusLabel()->toolTip();
    QVERIFY2(tip.startsWith(status + QStringLiteral(" Use a private database, or set a server in "
                                                    "Settings.\n\nCan't connect")),
             qPrintable(tip));
    QVERIFY(!m_controller->hasConnection());
    const QString report = m_dir.filePath(QStringLiteral("S_D_123_US.txt"));
    QVERIFY(apptest::writeFile(report, "header\n"));
    // With a file in the list the lack of a connection is the one thing left that keeps Calculate
    // off. Clear List needs no server and is on.
    m_controller->AddRow(report);
    m_controller->reloadMyData();
    QCOMPARE(m_controller->importList()->rowCount(), 1);
    QVERIFY(!m_controller->calculateButton()->isEnabled());
    QVERIFY(m_controller->clearListAction()->isEnabled());

    // Terminating closes the log, so its contents are final when read. It is empty because no
    // statement was sent, and cleanup() then calls this a second time.
    m_controller->applicationWillTerminate();
    QCOMPARE(testsupport::readFile(logPath()), QByteArray());
}

// The first row needs one alert and one dialog. The second closes the assistant without choosing a
// server, which brings the same alert again, and "Ok" then answers that one.
void TestStartup::failedConnectShowsTheWayOn_data()
{
    QTest::addColumn<QStringList>("answers"); // to the start-up's alerts, in turn
    QTest::addColumn<bool>("serverSetThere");  // in the one dialog the answers open
    QTest::addColumn<bool>("connected");
    QTest::newRow("Settings…: the server set there connects")
        << QStringList{QStringLiteral("Settings…")} << true << true;
    QTest::newRow("Set Up… closed: asked again, Ok goes on without")
        << QStringList{QStringLiteral("Set Up…"), QStringLiteral("Ok")} << false << false;
}

// Beside the alert's own text, what to do in plain words, and buttons that do it; the connect
// is tried again with what was chosen, and the status bar offers the same afterwards.
void TestStartup::failedConnectShowsTheWayOn()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, serverSetThere);
    QFETCH(bool, connected);
    writeSettings(kNoServer);

    QList<QStringList> buttons;
    // Takes the place of the yes-or-no answerer for this test, because the choice is now among
    // several buttons. When the row's answers are used up it picks the first button offered, which
    // is "Ok".
    platform::setChoiceAnswerer([&](const QString& title, const QString& message, const QStringList& offered) {
        m_alerts.append({title, message});
        buttons << offered;
        return answers.isEmpty() ? offered.value(0) : answers.takeFirst();
    });
    QStringList advice;
    platform::setAdviceObserver([&](const QString&, const QString& text) { advice << text; });
    int dialogs = 0;
    // Queues a handler for the next modal dialog, which runs after this lambda has returned;
    // setServer is therefore captured by value, while dialogs is a local of the test and counts
    // across calls. Only the server is changed, so user and password stay as written in the
    // settings.
    const auto answerDialog = [&](bool setServer) {
        apptest::whenModal([&dialogs, setServer](QWidget* dialog) {
            ++dialogs;
            if (!setServer) {
                dialog->close();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("serverLineEdit"))->setText(QStringLiteral("localhost"));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    };
    answerDialog(serverSetThere);
    {
        testsupport::StdoutCapture quiet;
        start();
    }

    // One alert if the dialog sets a server that answers, two if it is closed. The advice is given
    // along with each alert, so the same number serves for both lists.
    const int asked = serverSetThere ? 1 : 2;
    QCOMPARE(m_alerts.size(), asked);
    QCOMPARE(dialogs, 1);
    const QString plain = QStringLiteral("No MySQL or MariaDB server answers at 127.0.0.2. Use a "
                                         "private database, or set a server in Settings.");
    QCOMPARE(advice, QStringList(asked, plain));
    for (int i = 0; i < asked; ++i) {
        QCOMPARE(m_alerts[i].first, QStringLiteral("Warning:DB not open: Proceed anyway?"));
        QVERIFY2(m_alerts[i].second.startsWith(QStringLiteral("err:\nFailed to connect to database: Error: ")),
                 qPrintable(m_alerts[i].second));
        QCOMPARE(buttons[i], (QStringList{QStringLiteral("Ok"), QStringLiteral("Set Up…"),
                                          QStringLiteral("Settings…"), QStringLiteral("No")}));
    }
    QCOMPARE(m_controller->hasConnection(), connected);
    QVERIFY(m_controller->takesFiles());
    auto* setUp = m_controller->mainWindow()->findChild<QPushButton*>(QStringLiteral("statusSetUpButton"));
    auto* settings = m_controller->mainWindow()->findChild<QPushButton*>(QStringLiteral("statusSettingsButton"));
    QVERIFY(setUp != nullptr && settings != nullptr);
    // isHidden() tells the button's own state, while isVisible() would also be false just because
    // the main window is not shown.
    QCOMPARE(setUp->isHidden(), connected);
    QCOMPARE(settings->isHidden(), connected);
    if (!connected) {
        QCOMPARE(m_controller->connectFailure(), ConnectFailure::NoServer);
        QCOMPARE(m_controller->statusLabel()->text(),
                 QStringLiteral("No MySQL or MariaDB server answers at 127.0.0.2."));
        // The status bar's Settings… connects with what is set there.
        answerDialog(true);
        settings->click();
        QCOMPARE(dialogs, 2);
        QVERIFY(m_controller->hasConnection());
        QVERIFY(setUp->isHidden() && settings->isHidden());
    }
    // Both rows meet here: whether the server was set during start-up or afterwards, the program
    // ends up connected, without a recorded failure and with the new server saved.
    QVERIFY2(m_controller->statusLabel()->text().startsWith(QStringLiteral("Connected to localhost as root")),
             qPrintable(m_controller->statusLabel()->text()));
    QCOMPARE(m_controller->connectFailure(), ConnectFailure::None);
    QVERIFY(testsupport::readFile(qEnvironmentVariable("CORVANE_CONF")).contains("serverName=localhost\n"));
}

// The advice names the server from the settings, so the local socket row expects "localhost" where
// the others expect the address.
void TestStartup::childProcessAtServerDown_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("advice"); // on standard error, after "advice: TITLE: "
    const QByteArray nothingAt127002 = "No MySQL or MariaDB server answers at 127.0.0.2. Use a "
                                       "private database, or set a server in Settings.";
    QTest::newRow("No ends the process") << QStringLiteral("No") << kNoServer << nothingAt127002;
    QTest::newRow("Ok goes on") << QStringLiteral("Ok") << kNoServer << nothingAt127002;
    // MYSQL_UNIX_PORT names a socket that is not there.
    QTest::newRow("no server at the local socket")
        << QStringLiteral("No") << QByteArray("serverName=localhost\nuserName=root\npassword=\n")
        << QByteArray("No MySQL or MariaDB server answers at localhost. Use a private database, or "
                      "set a server in Settings.");
}

// The real program: "No" ends it at once with status 1; after "Ok" it runs until told to quit.
void TestStartup::childProcessAtServerDown()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, advice);
    writeSettings(settings);
    QProcessEnvironment environment = childEnvironment();
    // A child process cannot use the callbacks of this test, so the answer goes in through the
    // environment and the alert is read back from standard error.
    environment.insert(QStringLiteral("CORVANE_TEST_ALERT_ANSWERS"), answer);
    environment.insert(QStringLiteral("MYSQL_UNIX_PORT"), m_dir.filePath(QStringLiteral("no-server.sock")));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(CORVANE_BINARY_DIR "/app/revenue-importer"), {});
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
    QByteArray errors;
    if (answer == QLatin1String("Ok")) {
        // The condition is evaluated again and again, and each read empties the pipe, so the
        // pieces are appended until "init ok" is complete. The second half ends the wait early if
        // the child has died; the state check that follows then fails at once instead of after 20
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT((errors += child.readAllStandardError()).contains("init ok")
                                     || child.state() == QProcess::NotRunning,
                                 20000);
        QCOMPARE(child.state(), QProcess::Running);
        child.terminate(); // quits like the Quit command
    }
    QVERIFY(child.waitForFinished(20000));
    // Adds what came after the last read, which for "Ok" includes the "QUIT" written at shutdown.
    errors += child.readAllStandardError();
    const QByteArray output = child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains("Failed to connect to database: Error: "), output.constData());
    if (answer == QLatin1String("No")) {
        QCOMPARE(child.exitCode(), 1);
        QVERIFY2(errors.contains("alert: Warning:DB not open: Proceed anyway? -> No"), errors.constData());
        QVERIFY2(errors.contains("err:\nFailed to connect to database: Error: "), errors.constData());
        QVERIFY2(errors.contains("advice: Warning:DB not open: Proceed anyway?: " + advice + "\n"),
                 errors.constData());
        // "No" leaves before start-up is complete: neither the line that ends a good start nor the
        // one written on quitting may appear.
        QVERIFY(!errors.contains("init ok"));
        QVERIFY(!errors.contains("QUIT"));
    } else {
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(errors.contains("QUIT"), errors.constData());
    }
}

// A server that accepts and never answers: the program waits in the client library, and
// SIGTERM still ends it there, before the event loop, the log closed whole.
void TestStartup::signalWhileWaitingForTheServerEndsStartUp()
{
    // The connection attempt gets through to the listener but no server greeting follows, so the
    // client library is left waiting for one.
    testsupport::SilentListener listener;
    QVERIFY(listener.port() != 0);
    // The address, not "localhost", makes the client library use TCP, and MYSQL_TCP_PORT below
    // sends it to the listener's port instead of the usual one.
    writeSettings("serverName=127.0.0.1\nuserName=root\npassword=\nbOpenSQLAfterImporting=0\n");
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(listener.port()));
    // No alert is expected. Should one come up all the same, this answer keeps the child from
    // waiting on it, and the check for "alert:" below reports it.
    environment.insert(QStringLiteral("CORVANE_TEST_ALERT_ANSWERS"), QStringLiteral("Ok"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(CORVANE_BINARY_DIR "/app/revenue-importer"), {});
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));

    // The program's connection arrives; it is taken and never answered.
    QVERIFY(listener.acceptOne(20000));
    child.terminate();
    QVERIFY(child.waitForFinished(30000));

    const QByteArray errors = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // By shell custom a program ended by a signal gives 128 plus its number, here 128 + 15 = 143.
    // The exit is still a normal one: the child handled SIGTERM and left by itself, rather than
    // being killed by it.
    QCOMPARE(child.exitCode(), 128 + SIGTERM);
    QVERIFY2(!errors.contains("alert:"), errors.constData()); // it never got past the connect
    QVERIFY(QFile::exists(logPath()));
    // The log exists and is empty: it was opened before the connect, and no statement got as far
    // as being sent.
    QCOMPARE(testsupport::readFile(logPath()), QByteArray());
}

void TestStartup::logNotOpenableStopsStartUp_data()
{
    QTest::addColumn<bool>("longPath");
    QTest::newRow("log is a folder") << false;
    QTest::newRow("path longer than 255") << true;
}

// Two ways to make the log impossible to open, with one outcome: start-up stops before it tries
// the server, although the settings are good and the server is running.
void TestStartup::logNotOpenableStopsStartUp()
{
    QFETCH(bool, longPath);
    if (longPath) {
        // Two folder names of 120 characters and a slash make 241, and "/Documents/itunes.sql"
        // adds 21, so the path passes 255 even before the temporary folder is counted. Each single
        // name stays short enough for the file system to create it.
        const QString home = m_dir.filePath(QString(120, QLatin1Char('h')) + QLatin1Char('/')
                                            + QString(120, QLatin1Char('h')));
        QVERIFY(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
    } else {
        // An earlier test may have left a log file here, and a folder cannot be made where a file
        // of that name stands.
        QFile::remove(logPath());
        QVERIFY(QDir().mkpath(logPath()));
    }
    writeSettings("serverName=localhost\nuserName=root\npassword=\n");
    start();
    // Removed straight after start(), ahead of the checks, so that a failing check does not leave
    // a folder that would block the log of the tests that follow.
    if (!longPath)
        QVERIFY(QDir().rmdir(logPath()));

    // "init ok" is replaced by the reason, yet awakeFromNib still runs to its end: the window
    // stays up to explain the stop.
    QCOMPARE(m_log, QStringList({QStringLiteral("output not open"), QStringLiteral("awakeFromNib OK")}));
    QVERIFY(m_alerts.isEmpty());
    // No connection was tried, the panel stays empty and the list takes no files.
    char description[kDescriptionBuffer];
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));
    QCOMPARE(m_controller->exchangeController()->rowCount(), 0);
    QVERIFY(!m_controller->exchangePanelWindow()->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
    QVERIFY(!m_controller->takesFiles());
    const QString report = m_dir.filePath(QStringLiteral("S_D_123_US.txt"));
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("header\n");
    file.close();
    // The same file name is accepted in serverDownAndOkRunsWithoutDatabase(); here the row is
    // refused because start-up stopped.
    m_controller->AddRow(report);
    m_controller->reloadMyData();
    QCOMPARE(m_controller->importList()->rowCount(), 0);
    QVERIFY(!m_controller->calculateButton()->isEnabled());
    // Instead of inviting drops, the list and the status bar say why it takes none.
    const QString why = m_controller->startupStopReason();
    QVERIFY2(why.startsWith(QStringLiteral("Start-up stopped: ")), qPrintable(why));
    QVERIFY(!m_controller->dropHint()->iconShown());
    QCOMPARE(m_controller->dropHint()->text(), why);
    QVERIFY(m_controller->statusLabel()->text().startsWith(QStringLiteral("Not connected: ")));
    QVERIFY(m_controller->statusLabel()->text().endsWith(why));
    // A path cut to fit would have created a file under some other name; an empty folder proves
    // that nothing was written.
    if (longPath)
        QVERIFY(QDir(QDir::homePath() + QStringLiteral("/Documents")).isEmpty());
}

void TestStartup::currencyFillFailing_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("No stops start-up") << false;
    QTest::newRow("Ok goes on") << true;
}

// Connecting works but filling the currency table does not, as the account may not insert. The
// answer decides whether start-up goes on, and each check below follows goOn except those that
// hold either way.
void TestStartup::currencyFillFailing()
{
    QFETCH(bool, goOn);
    // The switch makes start-up create and fill the currency table; without it the missing right
    // to insert would not show.
    writeSettings("bCreateCurrencyTable=1\nserverName=localhost\nuserName=corvane_noinsert\npassword=\n");
    m_answers = {goOn};
    {
        testsupport::StdoutCapture quiet;
        start();
    }

    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0], qMakePair(QStringLiteral("Warning:"), QStringLiteral("cannot fill Currency Table: go on?")));
    QCOMPARE(m_log.first(), QStringLiteral("cannot fill Currency Table"));
    QCOMPARE(m_log.contains(QStringLiteral("init ok")), goOn);
    QCOMPARE(m_log.last(), QStringLiteral("awakeFromNib OK"));
    // After "Ok" the panel gets its five rows even though the table could not be filled; after
    // "No" it is never set up.
    QCOMPARE(m_controller->exchangeController()->rowCount(), goOn ? 5 : 0);
    QCOMPARE(m_controller->takesFiles(), goOn);
    QVERIFY(!m_controller->calculateButton()->isEnabled());
    // The connection was made before the filling failed, so the status bar reports it in both
    // rows, even where start-up stopped.
    QVERIFY(m_controller->statusLabel()->text().startsWith(
        QStringLiteral("Connected to localhost as corvane_noinsert \u00B7 ")));
    if (goOn) {
        QVERIFY(m_controller->startupStopReason().isEmpty());
    } else {
        QCOMPARE(m_controller->startupStopReason(),
                 QStringLiteral("Start-up stopped: the currency table could not be filled."));
        QCOMPARE(m_controller->dropHint()->text(), m_controller->startupStopReason());
    }
}

// Reads the log after shutdown as a record of the statements sent. The checks pin its beginning,
// its last two entries and the number of currency inserts, not the whole text.
void TestStartup::quitClosesLogAndForgetsConnection()
{
    writeSettings("bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nserverName=localhost\nuserName=root\npassword=\n");
    start();
    m_controller->applicationWillTerminate();

    QCOMPARE(m_log.last(), QStringLiteral("QUIT"));
    QVERIFY(fout == nullptr);
    char description[kDescriptionBuffer];
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));
    // Closed whole: the schema, the default rates and the two rates queries of the panel (the
    // five, then every other currency).
    const QByteArray log = testsupport::readFile(logPath());
    QVERIFY2(log.startsWith("CREATE DATABASE IF NOT EXISTS itunesstorerevenues;\r\n"
                            "DROP TABLE IF EXISTS itunesstorerevenues.revenues;\r\n"),
             log.constData());
    // trimmed() takes off the final line end, and splitting at the newline leaves the carriage
    // return on the entries before the last. That is why the next comparison ends in "\r" while
    // the last statement is only matched by its beginning.
    const QList<QByteArray> statements = log.trimmed().split('\n');
    QCOMPARE(statements.value(statements.size() - 2),
             QByteArray("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies\r"));
    QVERIFY(statements.last().startsWith("SELECT k.CODE, (SELECT c.VALUE_IN_USD FROM "
                                         "itunesstorerevenues.currencies c "));
    // Six currencies are stored, one more than the panel shows in its fixed rows.
    QCOMPARE(log.count("INSERT INTO itunesstorerevenues.currencies"), 6);

    m_controller->applicationWillTerminate(); // a second time does no harm
    // With the pointer empty, cleanup() skips its own call to applicationWillTerminate().
    m_controller.reset();
}

// Starts from the system environment and not from childEnvironment(), which would name the
// offscreen platform. Without a display a widget application cannot start, so both options have to
// be answered before one is needed.
void TestStartup::helpAndVersionNeedNoDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("--help")}) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(CORVANE_BINARY_DIR "/app/revenue-importer"), {option});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QByteArray output = child.readAllStandardOutput();
        if (option == QLatin1String("--version"))
            QCOMPARE(output, QByteArray("Revenue Importer " CORVANE_VERSION "\n"));
        else
            QVERIFY2(output.contains("[paths...]"), output.constData());
    }
}

void TestStartup::memoryNotDumpable()
{
    // The database password and the store's key pass through the application: no core dump
    // (and no debugger of the same user) may read them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVANE_TEST_SAY_DUMPABLE"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // With --version the program ends by itself and needs neither settings nor server, so the line
    // asked for through the environment is all that standard error should hold.
    child.start(QStringLiteral(CORVANE_BINARY_DIR "/app/revenue-importer"), {QStringLiteral("--version")});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardError(), QByteArray("dumpable: 0\n"));
}

void TestStartup::closingTheMainWindowQuits_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("close box") << true;
    QTest::newRow("Quit command") << false;
}

// Closing the window and the Quit command must both end the event loop with status 0 and take the
// other windows along.
void TestStartup::closingTheMainWindowQuits()
{
    QFETCH(bool, closeBox);
    writeSettings("serverName=localhost\nuserName=root\npassword=\n");
    {
        testsupport::StdoutCapture quiet;
        start();
    }
    QMainWindow* window = m_controller->mainWindow();
    window->show();
    m_controller->showMyWindows();
    // By default Qt quits when the last window closes. With this one and the exchange panel still
    // open that would not happen, so the loop ends only if closing the main window quits the
    // application outright.
    QWidget other; // a window of its own, like the results window
    other.show();
    // A delay of 0 puts the action into the event queue, so it runs once exec() has started;
    // quitting before that would have no loop to end.
    QTimer::singleShot(0, window, [window, closeBox] {
        if (closeBox)
            window->close();
        else
            window->findChild<QAction*>(QStringLiteral("actionQuit"))->trigger();
    });
    // A way out if nothing quits: after ten seconds the loop ends with 2, and the comparison with
    // 0 fails instead of the test hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_controller->exchangePanelWindow()->isVisible());
    QVERIFY(!other.isVisible());
}

// Creates a full QApplication, which the widgets and dialogs in these tests need.
QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
