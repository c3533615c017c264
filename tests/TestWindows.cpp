/*
 * Drives the application's controllers through whole runs and checks where each window appears and
 * what Escape closes. A data function names a window; start() builds a fresh ImporterController
 * over a home folder, show() brings up the named window and returns it, and stop() ends the run.
 * Calling stop() and then start() with the same home inside one test plays a second launch, which
 * must find the geometry the first one left. init() empties the database before a case and
 * cleanup() stops the application after it. m_alerts gathers alert titles, so an unexpected alert
 * fails start().
 */
#include "AboutController.h"
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "ImporterController.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"
#include "WindowPlacement.h"

#include <QMainWindow>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every window keeps its place across runs and within the screen; the secondary ones close by key.
class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fitWithinMovesInAndShrinks_data();
    void fitWithinMovesInAndShrinks();
    void geometryRestoredWhenShownAgain_data();
    void geometryRestoredWhenShownAgain();
    void windowKeptWithinTheScreen_data();
    void windowKeptWithinTheScreen();
    void escapeClosesSecondaryWindows_data();
    void escapeClosesSecondaryWindows();

private:
    void start(const QString& home);
    void stop();
    QWidget* show(const QString& which);

    // One folder for the whole run; each test takes its own home name below it, so a place saved
    // by one test is not read by another.
    QTemporaryDir m_dir;
    // Null before the first start() and again after stop().
    std::unique_ptr<ImporterController> m_app;
    QStringList m_alerts;
};

void TestWindows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // An alert is answered with true and its title kept, for start() to print when it fails.
    platform::setAlertAnswerer([this](const QString& title, const QString&) {
        m_alerts << title;
        return true;
    });
}

void TestWindows::init()
{
    m_alerts.clear();
    testsupport::dropDatabase();
}

// Runs after a failed check too, when the test function has returned early and left the
// application up.
void TestWindows::cleanup()
{
    stop();
}

void TestWindows::start(const QString& home)
{
    apptest::useHome(home);
    // Started again over the same tables: init() gives each case an empty database.
    QVERIFY(apptest::writeSettings(false, false));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    // Titles gather over the whole case, as only init() clears them: an alert raised in a first
    // run fails the second start() too.
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
}

// Copes with a case that never started the application, such as the fitWithin rows. The
// controllers are told to terminate and destroyed before the connection is closed.
void TestWindows::stop()
{
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    CloseConnection();
}

// The main window is shown first whichever one is asked for: escapeClosesSecondaryWindows()
// expects it to be visible at the end. An unknown name gives null.
QWidget* TestWindows::show(const QString& which)
{
    QWidget* window = nullptr;
    if (which == QLatin1String("main")) {
        window = m_app->mainWindow();
        window->show();
        return window;
    }
    m_app->mainWindow()->show();
    if (which == QLatin1String("results")) {
        m_app->resultsController()->showBeside(m_app->mainWindow());
        window = m_app->resultsController()->window();
    } else if (which == QLatin1String("exchange")) {
        m_app->showMyWindows();
        window = m_app->exchangePanelWindow();
    } else if (which == QLatin1String("revenue")) {
        m_app->revenueController()->showWindow();
        window = m_app->revenueController()->window();
    } else if (which == QLatin1String("about")) {
        m_app->onAbout();
        window = m_app->aboutController()->window();
    }
    return window;
}

void TestWindows::fitWithinMovesInAndShrinks_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect xga(0, 0, 1024, 740); // 1024×768 less a panel
    QTest::newRow("fits, stays") << QRect(100, 80, 600, 400) << xga << QRect(100, 80, 600, 400);
    // 800 + 600 runs past 1024, so x becomes 1024 - 600 = 424; y and the size stay.
    QTest::newRow("off the right, moved in") << QRect(800, 80, 600, 400) << xga << QRect(424, 80, 600, 400);
    QTest::newRow("above the top, moved down") << QRect(10, -50, 600, 400) << xga << QRect(10, 0, 600, 400);
    // The height is cut from 900 to 740, the whole of what is available, which leaves 0 as the
    // only y.
    QTest::newRow("too tall, shrunk") << QRect(10, 300, 600, 900) << xga << QRect(10, 0, 600, 740);
    QTest::newRow("scale 2, shrunk both ways") << QRect(0, 0, 728, 480) << QRect(0, 0, 512, 370)
                                                << QRect(0, 0, 512, 370);
    // x = 900 lies left of this screen's edge at 1024 and moves there; y = 100 is already inside.
    QTest::newRow("second screen, moved onto it") << QRect(900, 100, 300, 200) << QRect(1024, 0, 1280, 1024)
                                                   << QRect(1024, 100, 300, 200);
    QTest::newRow("panel on the left") << QRect(0, 0, 400, 300) << QRect(48, 0, 976, 768) << QRect(48, 0, 400, 300);
}

void TestWindows::fitWithinMovesInAndShrinks()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(fitWithin(frame, available), placed);
}

void TestWindows::geometryRestoredWhenShownAgain_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("results") << QStringLiteral("results");
    QTest::newRow("exchange rates") << QStringLiteral("exchange");
    QTest::newRow("revenue") << QStringLiteral("revenue");
    QTest::newRow("about box") << QStringLiteral("about");
}

void TestWindows::geometryRestoredWhenShownAgain()
{
    QFETCH(QString, which);
    const QString home = m_dir.filePath(QStringLiteral("restored-") + which);
    start(home);
    QWidget* window = show(which);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // At least 560 by 420, but never below the window's minimum: Qt would enlarge a smaller size
    // and the comparison after setGeometry() would fail.
    const QRect arranged(40, 50, qMax(window->minimumWidth(), 560), qMax(window->minimumHeight(), 420));
    window->setGeometry(arranged);
    QCOMPARE(window->geometry(), arranged);
    window->hide();
    stop();

    // A new run: the window is made anew and shows where it was left.
    start(home);
    window = show(which);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->geometry(), arranged);
    // Moved and hidden again, it comes back there within the same run too.
    const QRect moved = arranged.translated(30, 20);
    window->setGeometry(moved);
    window->hide();
    window = show(which);
    QCOMPARE(window->geometry(), moved);
}

void TestWindows::windowKeptWithinTheScreen_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("saved");
    QTest::newRow("main window, first showing") << QStringLiteral("main") << false;
    QTest::newRow("main window, saved off the screen") << QStringLiteral("main") << true;
    QTest::newRow("results, saved off the screen") << QStringLiteral("results") << true;
    QTest::newRow("about box, saved off the screen") << QStringLiteral("about") << true;
}

void TestWindows::windowKeptWithinTheScreen()
{
    QFETCH(QString, which);
    QFETCH(bool, saved);
    const QString home = m_dir.filePath(QStringLiteral("kept-%1-%2").arg(which).arg(saved));
    start(home);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // With 1024x740 available at 0,0 this is 1624x1140 at 923,-40: it starts above the top and
    // runs past the right and bottom edges.
    const QRect tooLarge(available.right() - 100, available.top() - 40, available.width() + 600,
                         available.height() + 400);
    QWidget* window = nullptr;
    if (saved) {
        window = show(which);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->setGeometry(tooLarge);
        window->hide();
        stop();
        start(home);
    } else {
        // Nothing is saved in this home yet, so the size is made too large before the window is
        // first shown.
        m_app->mainWindow()->resize(tooLarge.size());
    }
    window = show(which);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // frameGeometry() counts the title bar and borders, which geometry() leaves out, so the
    // decoration has to fit as well.
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
}

void TestWindows::escapeClosesSecondaryWindows_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("editing");
    QTest::newRow("results") << QStringLiteral("results") << false;
    QTest::newRow("revenue") << QStringLiteral("revenue") << false;
    QTest::newRow("exchange rates") << QStringLiteral("exchange") << false;
    QTest::newRow("exchange rates, editing a rate") << QStringLiteral("exchange") << true;
}

void TestWindows::escapeClosesSecondaryWindows()
{
    QFETCH(QString, which);
    QFETCH(bool, editing);
    start(m_dir.filePath(QStringLiteral("escape")));
    QWidget* window = show(which);
    window->activateWindow();
    // The window system activates a window in its own time, hence the wait.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTableView* rates = nullptr;
    if (editing) {
        rates = window->findChild<QTableView*>(QStringLiteral("exchangeTableView"));
        QVERIFY(rates != nullptr && rates->model()->rowCount() > 0);
        rates->setFocus();
        rates->edit(rates->model()->index(0, 1));
        // While a cell is being edited, indexWidget() returns its editor, so the first Escape goes
        // there and not to the table.
        focus = rates->indexWidget(rates->model()->index(0, 1));
        QVERIFY(focus != nullptr);
        QTRY_VERIFY(focus->hasFocus());
    }

    QTest::keyClick(focus, Qt::Key_Escape);

    // The view lets go of a closed editor through the event loop, so its absence is waited for.
    // The second Escape, sent to the table, is the one that must close the window.
    if (editing) {
        // Escape leaves the editor first; the window stays.
        QTRY_VERIFY(rates->indexWidget(rates->model()->index(0, 1)) == nullptr);
        QVERIFY(window->isVisible());
        QTest::keyClick(rates, Qt::Key_Escape);
    }
    QVERIFY(!window->isVisible());
    QVERIFY(m_app->mainWindow()->isVisible());
}

QTEST_MAIN(TestWindows)
#include "TestWindows.moc"
