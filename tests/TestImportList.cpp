/*
 * Drives the application's main window as a user would, by drops, keys, menus and the Calculate
 * button, and checks the file list, the alerts, the results window and the rows in the database
 * server. Qt Test calls init before and cleanup after each test slot; in between, the test calls
 * start, which builds a new controller on a home folder of its choice, then lists reports and runs
 * Calculate. What would leave the process or wait for a user (system log, alerts, editor, file
 * choosers) goes to lambdas that record it in members or locals. The temporary folder and its two
 * shared reports serve all the tests, while the database is dropped before each one, so row counts
 * are absolute. Calculate returns when the run is over, so tests that look into a running import
 * do it from timers started beforehand.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "Editor.h"
#include "ExchangeController.h"
#include "DropHint.h"
#include "ImportListModel.h"
#include "ImporterController.h"
#include "PrefsController.h"
#include "PeriodTotals.h"
#include "ResultsController.h"
#include "SQLFunctions.h"
#include "SystemLog.h"

#include <QClipboard>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The marks are compared as exact characters. Beside these two the tests expect a single space for
// a file not yet run, U+2717 for one cut short and "=" for one skipped as already imported.
const QString kRead = QStringLiteral("\u221A");
const QString kNotRead = QStringLiteral("\u2204");

// One report line: the columns the reader takes, the others empty.
QByteArray reportLine(const char* start, const char* end, int vendor, int quantity, const char* share,
                      const char* currency, int appleId, const char* country)
{
    // Eighteen fields, index 0 to 17, joined by 17 tabs. Fields left unset stay empty but keep
    // their tab, so the country still lands at index 17.
    QList<QByteArray> columns(18);
    columns[0] = start;
    columns[1] = end;
    columns[4] = QByteArray::number(vendor);
    columns[5] = QByteArray::number(quantity);
    columns[6] = share;
    columns[8] = currency;
    columns[10] = QByteArray::number(appleId);
    columns[17] = country;
    return columns.join('\t') + '\n';
}

// Names just the first seven columns, although the data lines carry eighteen fields. The fields at
// index 4, 5 and 6 fall under Vendor Identifier, Quantity and Partner Share.
const QByteArray kHeader = "Start Date\tEnd Date\tUPC\tISRC\tVendor Identifier\tQuantity\tPartner Share\n";

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here; a slot ending in _data supplies the rows for the one of the same name. Helpers therefore
// stay outside the slots section, or they would run as tests.
class TestImportList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dropFilesListsThemAtTheEnd();
    void dropFolderListsItsReportsInNameOrder();
    void dropOtherFilesListsNothing_data();
    void dropOtherFilesListsNothing();
    void dropFolderLinkCycleEnds();
    void dropPlainTextIsAcceptedAndAddsNothing();
    void dropSameFileTwiceListsItTwice();
    void clearListEmptiesAndDisables();
    void addReportsTakesFilesAndFolders();
    void emptyListOffersAddAndFetch();
    void nothingListedWhenStartUpStoppedEarly();
    void removeTakesSelectedFilesOff_data();
    void removeTakesSelectedFilesOff();
    void returnInTheListStartsCalculate_data();
    void returnInTheListStartsCalculate();
    void countsAreNeverCut();
    void largeReportSizeReadWhole();
    void openRecentKeepsTheLastEight();

    void calculateImportsMarksAndShowsTotals();
    void secondRunImportsAgain();
    void salesReportImportedAgainUnasked();
    void resultsKeepTheirOrderAndCountUnits();
    void resultsOfAPeriodWithTheirChanges();
    void emptyListStillPricesAndShowsTotals();
    void progressShowsTheFileAndTheListHoldsStill();
    void progressCountsRowsPaceAndTimeLeftAndFollowsTheList();
    void editorGetsTheFlushedLogAsOnePath();
    void editorNotAskedWithSwitchOff();
    void rejectedRowsCountedAndSummedUp();
    void progressGoneWhileTheAlertShows_data();
    void progressGoneWhileTheAlertShows();
    void unpricedRowsNamedUnderTheTotals();
    void currentReportsSummedUpInOneAlert();
    void lostConnectionCutsTheRunAndNextRunReconnects();
    void importedReportsSkippedWhenAsked();
    void stopButtonCutsTheFileAndPricesTheRest_data();
    void stopButtonCutsTheFileAndPricesTheRest();
    void resultsCommandsFollowTheResults();

private:
    // The home decides which settings, SQL log and recent folders the application meets. Tests
    // pass afresh as false when they restart on the same home and want what the earlier run left
    // there.
    void start(const QString& home, bool openLog = false, bool afresh = true);
    // Holds exactly two files, one row of which is European and two American. Tests that add this
    // folder count on 2 files and 3 rows, so further test reports belong in folders of their own.
    QString reports() const { return m_dir.path() + QStringLiteral("/reports"); }
    QStringList listedPaths() const;
    QStringList marks() const;
    QStringList rowsCells() const;
    // A US report of n data lines of vendor 1001, in a folder of its own.
    QString writeBigReport(const QString& folder, int lines) const;

    // Lives as long as the test object, so files written by one test are still there for the next.
    // That is why tests write to folders named after themselves.
    QTemporaryDir m_dir;
    // Null before start and after cleanup. Pointers taken from it (views, models, menus) end with
    // it and have to be fetched again after a restart.
    std::unique_ptr<ImporterController> m_app;
    // Lines sent to the system log since start returned, because start empties the list as its
    // last step.
    QStringList m_log;
    // Titles in the order the alerts came. start requires this list to be empty, so a test that
    // restarts the application after an alert clears it first.
    QStringList m_alerts;
    // init leaves this text as it was, so it says something about a run only after m_alerts has
    // shown that an alert came.
    QString m_alertText; // of the last alert
    QStringList m_editor;
    // Called inside the editor request itself, which lets a test look at the log file at that very
    // moment.
    std::function<void(const QString&)> m_onEditor;
};

// Runs once. The lambdas installed here capture this and serve every later test, so a test that
// puts in its own alert answerer has to put an equivalent of this one back.
void TestImportList::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    platform::setSystemLogSink([this](const QString& line) { m_log << line; });
    // Answers at once with true instead of waiting for a user, so an alert cannot hold up a run;
    // the title and text are kept for the checks.
    platform::setAlertAnswerer([this](const QString& title, const QString& text) {
        m_alerts << title;
        m_alertText = text;
        return true;
    });
    platform::setEditorLauncher([this](const QString& path) {
        m_editor << path;
        if (m_onEditor)
            m_onEditor(path);
    });

    // Reports shared by the tests: a US report (month first), a European one (day first, EUR).
    QVERIFY(apptest::writeFile(reports() + QStringLiteral("/80012345_0109_US.txt"),
                               kHeader + reportLine("01/01/2009", "01/31/2009", 1001, 2, "0.70", "USD", 301, "US")
                                   + reportLine("01/01/2009", "01/31/2009", 1002, 3, "1.40", "USD", 302, "US")));
    // 31/01/2009 can only be read day first, since there is no month 31. Its vendor 1001 also
    // occurs in the US report, so the two files together give that product 2 + 1 = 3 units in 2
    // rows.
    QVERIFY(apptest::writeFile(reports() + QStringLiteral("/80012345_0109_EU.txt"),
                               kHeader + reportLine("01/01/2009", "31/01/2009", 1001, 1, "0.50", "EUR", 301, "DE")));
}

// Starting without a database is what lets tests compare whole-table counts. A test that wants its
// rows to outlive a restart calls cleanup and start itself, since this slot does not run in
// between.
void TestImportList::init()
{
    m_log.clear();
    m_alerts.clear();
    m_editor.clear();
    m_onEditor = nullptr;
    testsupport::dropDatabase();
}

// Qt Test calls this after a failed test too, so m_app may be null when the test ended before
// start. The controller is told to terminate and destroyed first; the connection it worked on is
// closed after that. Some tests also go through these steps by hand to imitate quitting.
void TestImportList::cleanup()
{
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    CloseConnection();
}

// The home and the settings are in place before the controller exists, so it comes up with them.
// The window is then shown and waited for, as the tests need real geometry, focus and visible
// children.
void TestImportList::start(const QString& home, bool openLog, bool afresh)
{
    apptest::useHome(home);
    QVERIFY(apptest::writeSettings(openLog, afresh));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    // Start-up has to pass without any alert, even when it stops early as in
    // nothingListedWhenStartUpStoppedEarly. The titles are joined into the failure message to show
    // which alert came.
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    // Drops the lines of start-up itself, so that comparisons of m_log hold only what the test
    // caused.
    m_log.clear();
}

QStringList TestImportList::listedPaths() const
{
    QStringList paths;
    for (int row = 0; row < m_app->importList()->count(); ++row)
        paths << m_app->importList()->path(row);
    return paths;
}

QStringList TestImportList::marks() const
{
    QStringList marks;
    for (int row = 0; row < m_app->importList()->count(); ++row)
        marks << m_app->importList()->mark(row);
    return marks;
}

void TestImportList::dropFilesListsThemAtTheEnd()
{
    start(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(m_app->takesFiles());
    QVERIFY(!m_app->calculateButton()->isEnabled());
    const QString us = reports() + QStringLiteral("/80012345_0109_US.txt");
    const QString eu = reports() + QStringLiteral("/80012345_0109_EU.txt");

    // The mime data stays owned by the test through the unique_ptr; dropOn gets a plain pointer to
    // it.
    std::unique_ptr<QMimeData> first(apptest::fileNames({us}));
    QVERIFY(apptest::dropOn(m_app->listView(), first.get()));
    QCOMPARE(listedPaths(), QStringList{us});
    // The mark of a waiting file is one space, not an empty string.
    QCOMPARE(m_app->importList()->mark(0), QStringLiteral(" "));
    // The size cell holds the number of bytes with the locale's digit grouping, so the expectation
    // goes through QLocale as well.
    QCOMPARE(m_app->importList()->sizeText(0), QLocale().toString(QFileInfo(us).size()));
    QVERIFY(m_app->calculateButton()->isEnabled());
    QVERIFY(m_app->dropHint()->isHidden());

    // Aimed at the first row, the drop still lands at the end.
    const QPoint onFirstRow = m_app->listView()->visualRect(m_app->importList()->index(0, 1)).center();
    std::unique_ptr<QMimeData> second(apptest::fileNames({eu, us}));
    QVERIFY(apptest::dropOn(m_app->listView(), second.get(), onFirstRow));
    QCOMPARE(listedPaths(), (QStringList{us, eu, us}));
    // Each drop logs "acceptDrop" and then one line per path in the order dropped: 1 + 1 lines for
    // the first drop and 1 + 2 for the second.
    QCOMPARE(m_log, (QStringList{QStringLiteral("acceptDrop"), us, QStringLiteral("acceptDrop"), eu, us}));
    // The second drop appended two rows, and the current row stays where it was instead of
    // following them.
    QCOMPARE(m_app->listView()->selectionModel()->currentIndex().row(), 0);
}

// Covers which names count as reports (case does not matter, notes.csv is left out), descent into
// sub-folders and the order. Plain byte order would put B.TXT before a.txt; here a, B, c, Sub
// shows that case is ignored in sorting.
void TestImportList::dropFolderListsItsReportsInNameOrder()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString folder = m_dir.path() + QStringLiteral("/folder");
    for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("notes.csv"),
                                QStringLiteral("c_EU.TXT.GZ"), QStringLiteral("Sub/d.Txt")})
        QVERIFY(apptest::writeFile(folder + QLatin1Char('/') + name, "x\n"));

    std::unique_ptr<QMimeData> data(apptest::fileNames({folder}));
    QVERIFY(apptest::dropOn(m_app->listView(), data.get()));
    // Names in the order a file manager shows them; the sub-folder's file stands where the folder does.
    // Gzipped reports are listed as they are.
    QCOMPARE(listedPaths(), (QStringList{folder + QStringLiteral("/a.txt"), folder + QStringLiteral("/B.TXT"),
                                         folder + QStringLiteral("/c_EU.TXT.GZ"),
                                         folder + QStringLiteral("/Sub/d.Txt")}));
    // The file holds "x" and a newline, hence 2 bytes.
    QCOMPARE(m_app->importList()->sizeText(0), QLocale().toString(2));
}

// Each row gives a file name, its content and the exact status bar message. An empty message
// stands for a file that should not be named there at all.
void TestImportList::dropOtherFilesListsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("note"); // in the status bar
    const QString notReport = QStringLiteral(": not a report file (not .txt or .txt.gz)");
    QTest::newRow("no extension") << QStringLiteral("README") << QByteArray("x\n") << QStringLiteral("README") + notReport;
    QTest::newRow("other archive") << QStringLiteral("a.txt.zip") << QByteArray("x\n") << QStringLiteral("a.txt.zip") + notReport;
    QTest::newRow("gzipped other file") << QStringLiteral("a.csv.gz") << QByteArray("x\n") << QStringLiteral("a.csv.gz") + notReport;
    // The name ends in a dot, not in .txt, so the ending does not match.
    QTest::newRow("dot at the end") << QStringLiteral("a.txt.") << QByteArray("x\n") << QStringLiteral("a.txt.") + notReport;
    // The content is a valid header of a sales report, yet the file is refused: the ending of the
    // name decides before the content counts.
    QTest::newRow("Sales and Trends under another name")
        << QStringLiteral("sales.tsv")
        << QByteArray("Provider\tProvider Country\tSKU\tDeveloper\tTitle\tVersion\tProduct Type Identifier\t"
                      "Units\tDeveloper Proceeds\tBegin Date\tEnd Date\n")
        << QStringLiteral("sales.tsv") + notReport;
    // This file is not created, as the test skips writing for names that start with "gone".
    QTest::newRow("missing file") << QStringLiteral("gone_US.txt") << QByteArray() << QString();
}

// Dropped on its own, a file that is not listed is answered in the status bar.
void TestImportList::dropOtherFilesListsNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, note);
    start(m_dir.path() + QStringLiteral("/home"));
    const QString path = m_dir.path() + QStringLiteral("/other/") + name;
    if (!name.startsWith(QLatin1String("gone")))
        QVERIFY(apptest::writeFile(path, content));
    std::unique_ptr<QMimeData> data(apptest::fileNames({path}));
    // The drop is accepted although nothing will be listed, so the return value says nothing about
    // the list; the count is checked separately.
    QVERIFY(apptest::dropOn(m_app->listView(), data.get()));
    QCOMPARE(m_app->importList()->count(), 0);
    QVERIFY(!m_app->calculateButton()->isEnabled());
    // With no file listed the hint stays in view together with its picture.
    QVERIFY(!m_app->dropHint()->isHidden() && m_app->dropHint()->iconShown());
    const QString shown = m_app->mainWindow()->statusBar()->currentMessage();
    // For the missing file the message bar may hold some other text; it only has to be free of the
    // file's name.
    if (note.isEmpty())
        QVERIFY2(!shown.contains(name), qPrintable(shown));
    else
        QCOMPARE(shown, note);
}

// Folder "one" links to "two", "two" links back to "one", and "one" also links to itself. A walk
// that follows links without remembering the folders it has been in would not end, or would list
// files repeatedly.
void TestImportList::dropFolderLinkCycleEnds()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString cycle = m_dir.path() + QStringLiteral("/cycle");
    QVERIFY(apptest::writeFile(cycle + QStringLiteral("/one/x.txt"), "x\n"));
    QVERIFY(apptest::writeFile(cycle + QStringLiteral("/two/y.txt"), "y\n"));
    QVERIFY(QFile::link(cycle + QStringLiteral("/two"), cycle + QStringLiteral("/one/to-two")));
    QVERIFY(QFile::link(cycle + QStringLiteral("/one"), cycle + QStringLiteral("/two/to-one")));
    // The target "." is relative to the folder holding the link, so "self" leads back to "one".
    QVERIFY(QFile::link(QStringLiteral("."), cycle + QStringLiteral("/one/self")));

    std::unique_ptr<QMimeData> data(apptest::fileNames({cycle + QStringLiteral("/one")}));
    QVERIFY(apptest::dropOn(m_app->listView(), data.get()));
    // y.txt is listed under the link's path, not under the real folder "two", and before x.txt
    // because "to-two" sorts ahead of it. Each file appears once although the links reach "one"
    // again.
    QCOMPARE(listedPaths(), (QStringList{cycle + QStringLiteral("/one/to-two/y.txt"),
                                         cycle + QStringLiteral("/one/x.txt")}));
}

// The dropped text spells a path that does exist, but it is carried as text and not as a file
// name, so it must not be listed.
void TestImportList::dropPlainTextIsAcceptedAndAddsNothing()
{
    start(m_dir.path() + QStringLiteral("/home"));
    std::unique_ptr<QMimeData> data(apptest::plainText(reports() + QStringLiteral("/80012345_0109_US.txt")));
    QVERIFY(apptest::dropOn(m_app->listView(), data.get()));
    QCOMPARE(m_app->importList()->count(), 0);
    // Only the line for the drop itself: with no path taken, no path is logged after it.
    QCOMPARE(m_log, QStringList{QStringLiteral("acceptDrop")});
    QVERIFY(!m_app->dropHint()->isHidden() && m_app->dropHint()->iconShown());
}

// The list holds entries, not distinct files. A path dropped twice gives two rows, and other tests
// rely on listing one report many times.
void TestImportList::dropSameFileTwiceListsItTwice()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString us = reports() + QStringLiteral("/80012345_0109_US.txt");
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QMimeData> data(apptest::fileNames({us}));
        QVERIFY(apptest::dropOn(m_app->listView(), data.get()));
    }
    QCOMPARE(listedPaths(), (QStringList{us, us}));
}

void TestImportList::clearListEmptiesAndDisables()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // AddRow takes a folder as well as a file, here for 2 reports. Tests that use it call
    // reloadMyData before a run, while addPaths is used without that step.
    m_app->AddRow(reports());
    m_app->reloadMyData();
    QCOMPARE(m_app->importList()->count(), 2);
    QVERIFY(m_app->calculateButton()->isEnabled());
    m_app->clearFileList();
    QCOMPARE(m_app->importList()->count(), 0);
    QVERIFY(!m_app->calculateButton()->isEnabled());
    QVERIFY(!m_app->dropHint()->isHidden() && m_app->dropHint()->iconShown());
}

void TestImportList::addReportsTakesFilesAndFolders()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString us = reports() + QStringLiteral("/80012345_0109_US.txt");
    QList<bool> asked;
    // Stands in for the file dialog. The flag tells whether a folder or files are asked for, and
    // it is recorded to prove that each command asks for the right kind.
    m_app->setReportChooser([&](QWidget*, bool folder) {
        asked << folder;
        // The second path does not exist, so choosing both adds just the US report.
        return folder ? QStringList{reports()} : QStringList{us, reports() + QStringLiteral("/missing_US.txt")};
    });
    m_app->addReports();
    QCOMPARE(listedPaths(), QStringList{us});
    QVERIFY(m_app->calculateButton()->isEnabled());
    m_app->addReportFolder();
    // The folder is appended after the existing row, with EU before US by name. The US report is
    // now listed twice, making 3 rows.
    QCOMPARE(listedPaths(), (QStringList{us, reports() + QStringLiteral("/80012345_0109_EU.txt"), us}));
    QCOMPARE(asked, (QList<bool>{false, true}));

    // A cancelled dialog changes nothing.
    m_app->setReportChooser([](QWidget*, bool) { return QStringList{}; });
    m_app->addReports();
    QCOMPARE(m_app->importList()->count(), 3);
}

// The empty list's buttons: reached by Tab, named, they do what the File menu does, and they go
// while the list has rows.
void TestImportList::emptyListOffersAddAndFetch()
{
    start(m_dir.path() + QStringLiteral("/home"));
    QMainWindow* window = m_app->mainWindow();
    auto* add = window->findChild<QPushButton*>(QStringLiteral("addReportsButton"));
    auto* fetch = window->findChild<QPushButton*>(QStringLiteral("fetchReportsButton"));
    QVERIFY(add != nullptr && fetch != nullptr);
    // Both buttons must be reachable by Tab and carry a name for assistive tools, since they are
    // the way in for users who cannot drag files.
    for (QPushButton* button : {add, fetch}) {
        QVERIFY(button->isVisible());
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(!button->accessibleName().isEmpty());
    }
    QCOMPARE(add->text(), QStringLiteral("Add Reports…"));
    QCOMPARE(fetch->text(), QStringLiteral("Fetch Reports…"));
    // Below the drop image, in the middle of the list.
    QVERIFY(add->geometry().top() > m_app->dropHint()->geometry().bottom());
    QVERIFY(add->geometry().right() < fetch->geometry().left());
    QWidget* list = m_app->listView();
    QVERIFY(list->geometry().contains(add->geometry()));
    // Key events go by keyboard focus, and a widget gets that only in the active window, so the
    // activation is waited for.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    list->setFocus();
    // The order is list, Add, Fetch. A change to the tab order of the main window breaks the two
    // focus checks.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), add);
    QTest::keyClick(add, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fetch);

    const QString us = reports() + QStringLiteral("/80012345_0109_US.txt");
    // Returns a file only when files are asked for, so the listed path also proves that the button
    // does not open the folder chooser.
    m_app->setReportChooser([&](QWidget*, bool folder) { return folder ? QStringList{} : QStringList{us}; });
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(listedPaths(), QStringList{us});
    QVERIFY(add->isHidden() && fetch->isHidden());
    m_app->clearFileList();
    QVERIFY(add->isVisible() && fetch->isVisible());

    // Fetch Reports… opens the fetch dialog, as the menu's command does.
    QString opened;
    // Registered before the click, because the dialog is modal and something has to close it for
    // the test to go on. The title is copied out while the dialog still exists.
    apptest::whenModal([&](QWidget* dialog) {
        opened = dialog->windowTitle();
        dialog->close();
    });
    fetch->click();
    QCOMPARE(opened, QStringLiteral("Fetch Reports"));
}

// A start that fails half way still shows the window, but takesFiles is false, and neither a drop
// nor AddRow may fill the list. start has already checked that no alert came.
void TestImportList::nothingListedWhenStartUpStoppedEarly()
{
    // The Documents "folder" is a file: the SQL log cannot be created, start-up stops early.
    const QString home = m_dir.path() + QStringLiteral("/home-without-documents");
    QVERIFY(apptest::writeFile(home + QStringLiteral("/Documents"), "not a folder"));
    start(home);
    QVERIFY(!m_app->takesFiles());
    std::unique_ptr<QMimeData> data(apptest::fileNames({reports()}));
    // The drop is accepted as a gesture even in this state; what matters is that the count stays 0
    // afterwards.
    QVERIFY(apptest::dropOn(m_app->listView(), data.get()));
    m_app->AddRow(reports());
    QCOMPARE(m_app->importList()->count(), 0);
    QVERIFY(!m_app->calculateButton()->isEnabled());
    // It says why instead of offering files.
    QVERIFY(m_app->mainWindow()->findChild<QPushButton*>(QStringLiteral("addReportsButton"))->isHidden());
    QVERIFY(m_app->mainWindow()->findChild<QPushButton*>(QStringLiteral("fetchReportsButton"))->isHidden());
}

// Four ways to the same removal; the checks after the branch are shared, so each way must leave
// the same rows and selection.
void TestImportList::removeTakesSelectedFilesOff_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Delete") << QStringLiteral("Delete");
    QTest::newRow("Backspace") << QStringLiteral("Backspace");
    QTest::newRow("context menu") << QStringLiteral("context menu");
    QTest::newRow("Edit menu") << QStringLiteral("Edit menu");
}

void TestImportList::removeTakesSelectedFilesOff()
{
    QFETCH(QString, how);
    start(m_dir.path() + QStringLiteral("/home"));
    const QString us = reports() + QStringLiteral("/80012345_0109_US.txt");
    const QString eu = reports() + QStringLiteral("/80012345_0109_EU.txt");
    // The two reports alternate, so that after removal the remaining pair eu, eu shows that rows 0
    // and 2 went. A removal that took row 0 and then used the old index 2 would take the wrong
    // file and leave eu, us.
    m_app->addPaths({us, eu, us, eu});
    QTableView* view = m_app->listView();
    m_app->mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    // The first and the third file, as a Ctrl+click would pick them.
    QItemSelectionModel* selection = view->selectionModel();
    // The first call clears what was selected and the second one adds to it. With ClearAndSelect
    // in both, only row 2 would be selected.
    selection->select(m_app->importList()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(m_app->importList()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    if (how == QLatin1String("Delete"))
        QTest::keyClick(view, Qt::Key_Delete);
    else if (how == QLatin1String("Backspace"))
        QTest::keyClick(view, Qt::Key_Backspace);
    else if (how == QLatin1String("context menu")) {
        // With this policy Qt builds the context menu from the widget's own actions, so the exact
        // list of actions is the exact menu. The action can then be triggered without opening a
        // popup.
        QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(view->actions(), QList<QAction*>{m_app->removeAction()});
        QCOMPARE(m_app->removeAction()->text(), QStringLiteral("&Remove"));
        view->actions().first()->trigger();
    } else {
        auto* edit = m_app->mainWindow()->findChild<QMenu*>(QStringLiteral("menuEdit"));
        // The Edit menu has to hold the same action object, not a second one, so that its enabled
        // state holds in both places.
        QVERIFY(edit->actions().contains(m_app->removeAction()));
        m_app->removeAction()->trigger();
    }
    QCOMPARE(listedPaths(), (QStringList{eu, eu}));
    // The next file is selected: the key goes on down the list.
    QCOMPARE(selection->selectedRows().value(0).row(), 0);
    QVERIFY(m_app->removeAction()->isEnabled());

    // Nothing is selected by hand between the two calls. The first leaves one file and selects it,
    // the second removes that one, so the count goes 2, 1, 0 only if the selection moves on.
    m_app->removeAction()->trigger();
    m_app->removeAction()->trigger();
    QCOMPARE(m_app->importList()->count(), 0);
    QVERIFY(!m_app->removeAction()->isEnabled());
    QVERIFY(!m_app->calculateButton()->isEnabled());
    QVERIFY(!m_app->dropHint()->isHidden());
    // Once the list is empty again, the hint returns with its plain invitation.
    QCOMPARE(m_app->dropHint()->text(), QStringLiteral("Drop report files here"));
}

// Return and Enter are separate key codes in Qt, so both are tried. The third row presses Return
// with nothing listed.
void TestImportList::returnInTheListStartsCalculate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("listed");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Return, empty list") << int(Qt::Key_Return) << false;
}

// With an empty list the key must do nothing: no results window, no rows. This differs from
// calling Calculate directly, which runs on an empty list too, as
// emptyListStillPricesAndShowsTotals shows.
void TestImportList::returnInTheListStartsCalculate()
{
    QFETCH(int, key);
    QFETCH(bool, listed);
    start(m_dir.path() + QStringLiteral("/home"));
    if (listed)
        m_app->addPaths({reports()});
    m_app->mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));
    m_app->listView()->setFocus();
    QTRY_VERIFY(m_app->listView()->hasFocus());

    // The run takes place inside the key event, so the results can be checked on the next line
    // without waiting.
    QTest::keyClick(m_app->listView(), Qt::Key(key));

    QCOMPARE(m_app->resultsController()->window()->isVisible(), listed);
    QCOMPARE(marks(), listed ? (QStringList{kRead, kRead}) : QStringList{});
    // Three rows for the two shared reports, 2 from the US and 1 from the EU file, or none when
    // the key had nothing to start.
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{listed ? QStringLiteral("3") : QStringLiteral("0")}});
}

void TestImportList::countsAreNeverCut()
{
    start(m_dir.path() + QStringLiteral("/home"));
    m_app->addPaths({reports()});
    QTableView* view = m_app->listView();
    // Lets the view do its first layout with the short texts, so that the longer ones set next
    // have to widen the columns.
    QApplication::processEvents();
    // A run fills the cells one by one, with no layout in between.
    m_app->importList()->setRows(0, QLocale().toString(1234567) + QStringLiteral(" of ")
                                        + QLocale().toString(7654321));
    m_app->importList()->setMark(1, QStringLiteral("\u2717"));
    const QFontMetrics metrics(view->font());
    // The path column is left out on purpose: it is the one that may be shortened, and the check
    // after the loop expects it to be cut in the middle.
    for (int column : {int(ImportListModel::MarkColumn), int(ImportListModel::SizeColumn),
                       int(ImportListModel::RowsColumn)}) {
        int widest = 0;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex cell = m_app->importList()->index(row, column);
            // The column must fit the wider of the two rows, so the width is compared only after
            // both have been measured.
            widest = qMax(widest, metrics.horizontalAdvance(cell.data().toString()));
            // Never "2…1": short of room, a number is clipped, not elided.
            QStyleOptionViewItem option;
            option.initFrom(view);
            // Asks the delegate for the option it would paint with. The view's own elide mode is
            // ElideMiddle, so ElideNone can come only from the delegate.
            static_cast<ImportListDelegate*>(view->itemDelegate())->initStyleOption(&option, cell);
            QCOMPARE(option.textElideMode, Qt::ElideNone);
        }
        // Room to spare beyond the text and the cell's margins, for scales where whole pixels
        // fall short of the drawn text.
        QVERIFY2(view->columnWidth(column) >= widest + metrics.averageCharWidth(),
                 qPrintable(QString::number(column)));
    }
    QCOMPARE(view->textElideMode(), Qt::ElideMiddle); // the path is cut in the middle
    QCOMPARE(view->model()->headerData(ImportListModel::MarkColumn, Qt::Horizontal).toString(),
             QStringLiteral("Status"));
}

// Covers the step from an empty list to one wide value, where no earlier row has widened the
// column.
void TestImportList::largeReportSizeReadWhole()
{
    // A finance detail report of a million rows has a nine-digit size; added to the empty list,
    // its cell is as wide as the number.
    start(m_dir.path() + QStringLiteral("/home"));
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    const QString large = m_dir.path() + QStringLiteral("/large/80012345_0224_Z1.txt");
    QVERIFY(QDir().mkpath(QFileInfo(large).path()));
    QFile sparse(large);
    // Resizing sets the length of 136079525 bytes without writing them, so on file systems with
    // sparse files the test needs hardly any disk space or time.
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(136079525));
    sparse.close();
    m_app->addPaths({large});
    QTableView* view = m_app->listView();
    const QModelIndex cell = m_app->importList()->index(0, ImportListModel::SizeColumn);
    QCOMPARE(cell.data().toString(), QLocale().toString(136079525));
    const QFontMetrics metrics(view->font());
    const int needed = metrics.horizontalAdvance(cell.data().toString()) + metrics.averageCharWidth();
    // Retries while events are processed, since the column may take its width in a later layout
    // pass. The failure message gives the actual and the needed width.
    QTRY_VERIFY2(view->columnWidth(ImportListModel::SizeColumn) >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(view->columnWidth(ImportListModel::SizeColumn)).arg(needed)));
}

void TestImportList::openRecentKeepsTheLastEight()
{
    const QString home = m_dir.path() + QStringLiteral("/home-recent");
    start(home);
    QMenu* menu = m_app->recentMenu();
    // Reads the path from the tool tip because the visible text begins with a mnemonic such as "&1
    // ". Separators and the Clear command are left out, and a disabled entry gets a suffix so that
    // one comparison covers both path and state. menu is captured by reference and so follows the
    // reassignment after the restart.
    const auto entries = [&menu] {
        QStringList paths;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->objectName() != QLatin1String("actionClearRecent"))
                paths << action->toolTip() + (action->isEnabled() ? QString() : QStringLiteral(" (greyed)"));
        }
        return paths;
    };
    const auto clear = [&menu] { return menu->findChild<QAction*>(QStringLiteral("actionClearRecent")); };
    QCOMPARE(entries(), QStringList{});
    QVERIFY(!clear()->isEnabled());

    // Ten folders, one added at a time, then one of the first again: the last eight, newest first.
    QStringList folders;
    for (int i = 0; i < 10; ++i) {
        folders << m_dir.path() + QStringLiteral("/recent/%1").arg(i);
        QVERIFY(apptest::writeFile(folders.last() + QStringLiteral("/r%1_US.txt").arg(i), "x\n"));
        m_app->addPaths({folders.last()});
    }
    m_app->addPaths({folders[3], m_dir.path() + QStringLiteral("/recent/never-there")});
    // The menu is not opened in the test, so the signal that precedes opening is sent by hand
    // before the entries are read.
    emit menu->aboutToShow();
    // Adding 0 to 9 keeps 9, 8, 7, 6, 5, 4, 3, 2. Folder 3 then moves to the front instead of
    // appearing twice, which gives 3, 9, 8, 7, 6, 5, 4, 2. The path that does not exist is not
    // remembered.
    const QStringList expected{folders[3], folders[9], folders[8], folders[7], folders[6], folders[5], folders[4], folders[2]};
    QCOMPARE(entries(), expected);
    QVERIFY(menu->actions().first()->text().startsWith(QStringLiteral("&1 ")));

    // Kept across runs; a folder gone since is greyed.
    QVERIFY(QDir(folders[9]).removeRecursively());
    // Quits by hand in the same order as cleanup, then starts on the same home with afresh off, so
    // the entries can only come from what was saved.
    m_app->applicationWillTerminate();
    m_app.reset();
    CloseConnection();
    start(home, false, false);
    menu = m_app->recentMenu();
    emit menu->aboutToShow();
    QStringList greyed = expected;
    // Index 1 is folder 9, whose directory was just removed. It keeps its place and is only
    // disabled.
    greyed[1] += QStringLiteral(" (greyed)");
    QCOMPARE(entries(), greyed);

    // An entry lists its folder again and comes to the top.
    menu->actions().at(2)->trigger();
    QCOMPARE(listedPaths(), QStringList{folders[8] + QStringLiteral("/r8_US.txt")});
    emit menu->aboutToShow();
    QCOMPARE(entries().first(), folders[8]);

    clear()->trigger();
    emit menu->aboutToShow();
    QCOMPARE(entries(), QStringList{});
    QVERIFY(!clear()->isEnabled());
}

// The central path from list to totals: two US reports, one file that vanishes, one path with
// accents and one European report, compared row by row in the table and then in the results.
void TestImportList::calculateImportsMarksAndShowsTotals()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString missing = m_dir.path() + QStringLiteral("/later-gone_US.txt");
    QVERIFY(apptest::writeFile(missing, kHeader + reportLine("01/01/2009", "01/31/2009", 3001, 1, "1", "USD", 1, "US")));
    const QString nonAscii = m_dir.path() + QStringLiteral("/Rapports-\u00E9t\u00E9/80012345_0109_CA.txt");
    QVERIFY(apptest::writeFile(nonAscii, kHeader + reportLine("01/01/2009", "01/31/2009", 2001, 1, "1", "USD", 1, "US")));
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_US.txt"));
    m_app->AddRow(missing);
    m_app->AddRow(nonAscii);
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_EU.txt"));
    m_app->reloadMyData();
    QCOMPARE(m_app->importList()->count(), 4);
    // Removed only after it was listed, since a file missing from the start would not get into the
    // list. The run has to mark it and go on with the files behind it.
    QVERIFY(QFile::remove(missing));

    QTest::mouseClick(m_app->calculateButton(), Qt::LeftButton);

    // A path outside ASCII is read like any other, in the file system's encoding.
    QCOMPARE(marks(), (QStringList{kRead, kNotRead, kRead, kRead}));
    // Rows stored per file. The file that could not be read has an empty cell rather than 0.
    QCOMPARE(rowsCells(), (QStringList{"2", "", "1", "1"}));
    QCOMPARE(m_app->importList()->count(), 4); // the run keeps the list
    QVERIFY(m_alerts.isEmpty());
    // The last column only tells whether a row was priced; the amount is checked through the
    // total. ORDER BY ID gives the order of insertion, hence the order of the list.
    const QList<QStringList> rows = testsupport::adminRows(
        "SELECT VENDOR_IDENTIFIER, QUANTITY, START_DATE, END_DATE, PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE,"
        " REPORT_NAME, VALUE_IN_USD_WHEN_INSERTED > 0 FROM itunesstorerevenues.revenues ORDER BY ID");
    const QList<QStringList> expected{
        {"1001", "2", "2009-01-01", "2009-01-31", "USD", "US", "80012345_0109_US.txt", "1"},
        {"1002", "3", "2009-01-01", "2009-01-31", "USD", "US", "80012345_0109_US.txt", "1"},
        {"2001", "1", "2009-01-01", "2009-01-31", "USD", "US", "80012345_0109_CA.txt", "1"},
        {"1001", "1", "2009-01-01", "2009-01-31", "EUR", "DE", "80012345_0109_EU.txt", "1"},
    };
    QCOMPARE(rows, expected);

    ResultsController* results = m_app->resultsController();
    QVERIFY(results->window()->isVisible());
    // Row 0 is the heading line, then come the products 1001, 1002 and 2001, and the total is row
    // 4. These cells have no units: column 2 holds PIECES and column 3 the value, unlike the table
    // view, which has UNITS between.
    QCOMPARE(results->rowCount(), 5);
    QCOMPARE(results->cell(0, 0), QStringLiteral("IDENTIFIER"));
    QCOMPARE(results->cell(0, 1), QStringLiteral("TITLE"));
    QStringList vendors{results->cell(1, 0), results->cell(2, 0), results->cell(3, 0)};
    // Sorted first because the order of the products is not the subject of this test.
    vendors.sort();
    QCOMPARE(vendors, (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("2001")}));
    // 2 x 0.70 + 3 x 1.40 + 1 x 1 + 1 x 0.50 x 1.3133 (EUR)
    QCOMPARE(results->cell(4, 0), QStringLiteral("TOT: "));
    // Pieces are report rows, 2 + 1 + 1 = 4, whereas the quantities would add up to 7.
    QCOMPARE(results->cell(4, 2), QStringLiteral("4"));
    // 1.40 + 4.20 + 1.00 + 0.65665 = 7.25665, shown with two decimals.
    QCOMPARE(results->cell(4, 3), QStringLiteral("7.26"));
    QCOMPARE(results->tableView()->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(results->note(), QString()); // every row priced
}

// Without the skip option a second run stores the rows again beside the first ones: 3 + 3 = 6.
void TestImportList::secondRunImportsAgain()
{
    start(m_dir.path() + QStringLiteral("/home"));
    m_app->AddRow(reports());
    m_app->reloadMyData();
    m_app->Calculate();
    m_app->Calculate();
    QCOMPARE(marks(), (QStringList{kRead, kRead}));
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{QStringLiteral("6")}});
    ResultsController* results = m_app->resultsController();
    QCOMPARE(results->cell(results->rowCount() - 1, 2), QStringLiteral("6"));
    // One run is worth 1.40 + 4.20 + 0.65665 = 6.25665, and two make 12.5133, shown as 12.51.
    // Rounding each run first would give 12.52, so this also pins that rounding comes last.
    QCOMPARE(results->cell(results->rowCount() - 1, 3), QStringLiteral("12.51"));
}

// A Sales and Trends report is marked as estimates and, imported again, replaces itself: the
// question before a second import counts only the financial reports.
void TestImportList::salesReportImportedAgainUnasked()
{
    start(m_dir.path() + QStringLiteral("/home"));
    m_app->AddRow(QStringLiteral(CORVANE_TEST_DATA "/sales/S_D_80012345_20240115.txt"));
    m_app->reloadMyData();
    m_app->Calculate();
    QCOMPARE(marks(), QStringList{kRead});
    QCOMPARE(rowsCells(), QStringList{QStringLiteral("6 (sales)")});
    QCOMPARE(m_app->importList()->rowsToolTip(0), QStringLiteral("6 rows (sales: estimates)"));
    const QString again = QStringLiteral("Import the listed reports again?");
    m_alerts.clear();
    m_app->Calculate();
    QVERIFY2(!m_alerts.contains(again), qPrintable(m_alerts.join(QLatin1Char(','))));
    QCOMPARE(marks(), QStringList{kRead});
    // Still 6 and not 12, since the second import took the place of the first.
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.sales_trends"),
             QList<QStringList>{{QStringLiteral("6")}});
    // Sales reports go to a table of their own and leave the revenues empty.
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{QStringLiteral("0")}});

    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_US.txt"));
    m_app->reloadMyData();
    m_app->Calculate();
    // The US report is new in this run, and the sales report does not count, so there is no reason
    // to ask yet.
    QVERIFY(!m_alerts.contains(again));
    QString asked;
    // Records the question and answers Cancel. The sales report and the US report are both listed,
    // yet the message must speak of 1 report.
    platform::setChoiceAnswerer([&asked](const QString& title, const QString& message, const QStringList&) {
        asked = title + QLatin1Char('\n') + message;
        return QStringLiteral("Cancel");
    });
    m_app->Calculate();
    // Taken out before the check, because a failing check leaves the function at once and the
    // lambda refers to the local variable asked.
    platform::setChoiceAnswerer(nullptr);
    QVERIFY2(asked.startsWith(again + QStringLiteral("\n1 of the listed reports")), qPrintable(asked));
}

// The results stay in the order chosen through Recalculate and the next run; Units counts what
// was sold (refunds would subtract), PIECES the report rows.
void TestImportList::resultsKeepTheirOrderAndCountUnits()
{
    start(m_dir.path() + QStringLiteral("/home"));
    m_app->AddRow(reports());
    m_app->reloadMyData();
    m_app->Calculate();
    ResultsController* results = m_app->resultsController();
    QTableView* view = results->tableView();
    const QAbstractItemModel* shown = view->model();
    // Reads through the view's model, so the cells come in the order the user sees after sorting.
    const auto column = [shown](int column) {
        QStringList cells;
        for (int row = 0; row < shown->rowCount(); ++row)
            cells << shown->index(row, column).data().toString();
        return cells;
    };
    QCOMPARE(shown->headerData(2, Qt::Horizontal).toString(), QStringLiteral("UNITS"));
    QCOMPARE(shown->headerData(3, Qt::Horizontal).toString(), QStringLiteral("PIECES"));
    // By value, highest first: 3 x 1.40, then 2 x 0.70 + 1 x 0.50 EUR.
    view->sortByColumn(4, Qt::DescendingOrder);
    const QStringList byValue{QStringLiteral("1002"), QStringLiteral("1001")};
    QCOMPARE(column(0), byValue);
    // Units are equal by design: 1002 sold 3 in one row, and 1001 sold 2 + 1 in two rows. Only the
    // next line's pieces, 1 and 2, tell the two columns apart.
    QCOMPARE(column(2), (QStringList{"3", "3"}));
    QCOMPARE(column(3), (QStringList{"1", "2"}));
    QCOMPARE(results->totalView()->model()->index(0, 2).data().toString(), QStringLiteral("6"));

    // Recalculating fills the table anew; both the order of the rows and the arrow in the header
    // have to survive that.
    m_app->recalculateAction()->trigger();
    QCOMPARE(column(0), byValue);
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 4);
    QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    m_app->Calculate(); // every report a second time
    QCOMPARE(column(0), byValue);
    QCOMPARE(column(2), (QStringList{"6", "6"}));
    QCOMPARE(results->totalView()->model()->index(0, 2).data().toString(), QStringLiteral("12"));

    // And at the next start, on the same tables.
    cleanup();
    m_alerts.clear();
    // With afresh off the stored rows remain, so Recalculate alone brings the results back with no
    // report listed.
    start(m_dir.path() + QStringLiteral("/home"), false, false);
    m_app->recalculateAction()->trigger();
    QCOMPARE(m_app->resultsController()->tableView()->horizontalHeader()->sortIndicatorSection(), 4);
    const QAbstractItemModel* again = m_app->resultsController()->tableView()->model();
    QCOMPARE(again->index(0, 0).data().toString(), QStringLiteral("1002"));
}

// January 2009 beside December 2008 and January 2008, figures worked by hand.
void TestImportList::resultsOfAPeriodWithTheirChanges()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // Two earlier months for product 1001: December 2008 is worth 1 x 1 = 1.00 and January 2008 is
    // worth 4 x 0.5 = 2.00. They go in without a dollar value and are priced by the run that
    // follows.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE,"
        " PARTNER_SHARE_CURRENCY, START_DATE, END_DATE, APPLE_IDENTIFIER) VALUES"
        " (1001, 1, 1, 'USD', '2008-12-01', '2008-12-31', 301),"
        " (1001, 4, 0.5, 'USD', '2008-01-01', '2008-01-31', 301)"));
    m_app->AddRow(reports());
    m_app->reloadMyData();
    m_app->Calculate();
    ResultsController* results = m_app->resultsController();
    // Months are written as year times 100 plus month, and both ends are included, so the same
    // number twice means one month.
    results->setPeriod(Period{PeriodKind::Range, 200901, 200901});
    QTableView* view = results->tableView();
    view->sortByColumn(0, Qt::AscendingOrder);
    const QAbstractItemModel* shown = view->model();
    // The usual five columns and two more, the change against the month before and against the
    // same month a year earlier.
    QCOMPARE(shown->columnCount(), 7);
    const auto row = [shown](int row) {
        QStringList cells;
        for (int column = 0; column < shown->columnCount(); ++column)
            cells << shown->index(row, column).data().toString();
        return cells;
    };
    const QString none = QStringLiteral("\u2014");
    // 1001: 2 x 0.70 + 1 x 0.50 x 1.3133 = 2.05665, against 1.00 and 4 x 0.50; 1002 is new.
    QStringList first = row(0);
    // Puts the amount into the C locale's form, so the comparison holds whatever locale the tests
    // run in.
    first[4] = ResultsController::moneyText(first[4], QLocale::c());
    // 2.05665 against 1.00 is +105.665 %, and against 2.00 it is +2.8325 %. The changes come from
    // the unrounded amount; 2.06 would give +106.0 % and +3.0 %.
    QCOMPARE(first, (QStringList{"1001", "", "3", "2", "2.06", "+105.7 %", "+2.8 %"}));
    QStringList second = row(1);
    second[4] = ResultsController::moneyText(second[4], QLocale::c());
    // A product with no sales in the earlier month has nothing to compare with, so it shows a dash
    // rather than a percentage.
    QCOMPARE(second, (QStringList{"1002", "", "3", "1", "4.20", none, none}));
    // 6.25665 against 1.00 and 2.00.
    QAbstractItemModel* total = results->totalView()->model();
    QCOMPARE(total->index(0, 2).data().toString(), QStringLiteral("6"));
    QCOMPARE(total->index(0, 3).data().toString(), QStringLiteral("3"));
    QCOMPARE(total->index(0, 4).data().toString(), QStringLiteral("6.26"));
    // The total compares whole months: 6.25665 against 1.00 is +525.7 %, and against 2.00 it is
    // +212.8 %. Product 1002 counts here although it has no change of its own.
    QCOMPARE(total->index(0, 5).data().toString(), QStringLiteral("+525.7 %"));
    QCOMPARE(total->index(0, 6).data().toString(), QStringLiteral("+212.8 %"));
    // All is the run's totals again, every month in them.
    results->setPeriod(Period{});
    QCOMPARE(shown->columnCount(), 5);
    // The 3 imported rows and the 2 put in by hand.
    QCOMPARE(results->totalView()->model()->index(0, 3).data().toString(), QStringLiteral("5"));
}

void TestImportList::emptyListStillPricesAndShowsTotals()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // Inserted behind the application's back with no dollar value, so that the run has something
    // to price although no file is listed.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE,"
        " PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER) VALUES (1005, 1, 2, 'GBP', 9)"));
    QVERIFY(!m_app->resultsController()->window()->isVisible());
    m_app->Calculate();
    // The column holds the value of one pound, not of the row: the total below is 1 x 2 x 1.022 =
    // 2.044, shown as 2.04.
    QCOMPARE(testsupport::adminRows("SELECT ROUND(VALUE_IN_USD_WHEN_INSERTED, 3) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{QStringLiteral("1.022")}});
    ResultsController* results = m_app->resultsController();
    QVERIFY(results->window()->isVisible());
    // The heading line, one product and the total.
    QCOMPARE(results->rowCount(), 3);
    QCOMPARE(results->cell(1, 0), QStringLiteral("1005"));
    QCOMPARE(results->cell(2, 2), QStringLiteral("1"));
    QCOMPARE(results->cell(2, 3), QStringLiteral("2.04"));
}

void TestImportList::progressShowsTheFileAndTheListHoldsStill()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // A large report (mostly blank lines) takes long enough to show progress from the start.
    QByteArray big = kHeader + reportLine("01/01/2009", "01/31/2009", 1007, 1, "1", "USD", 7, "US");
    // 1100 x 1024 newlines bring the file over a megabyte while adding no rows, so it still counts
    // as a single row in the table.
    big.append(QByteArray(1100 * 1024, '\n'));
    const QString bigPath = m_dir.path() + QStringLiteral("/big/80012345_0109_US.txt");
    QVERIFY(apptest::writeFile(bigPath, big));
    m_app->AddRow(bigPath);
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_EU.txt"));
    m_app->reloadMyData();

    QString label;
    bool modal = false;
    // Arrives while the run is on, as a queued event would: the list must not change.
    QTimer::singleShot(0, this, [&] {
        auto* progress = m_app->mainWindow()->findChild<QProgressDialog*>();
        if (progress != nullptr && progress->isVisible()) {
            label = progress->labelText();
            modal = progress->windowModality() != Qt::NonModal;
        }
        // Both calls have to be without effect during a run. If they took hold, the marks and the
        // count of 2 rows below would differ.
        m_app->clearFileList();
        m_app->AddRow(reports());
    });
    m_app->Calculate();

    QVERIFY2(label.contains(QStringLiteral("Reading 80012345_0109_US.txt")), qPrintable(label));
    QVERIFY2(label.contains(QStringLiteral("0 of 2")), qPrintable(label));
    QVERIFY(modal);
    QCOMPARE(marks(), (QStringList{kRead, kRead}));
    // The dialog is destroyed at the end of the run and not merely hidden.
    QVERIFY(m_app->mainWindow()->findChild<QProgressDialog*>() == nullptr);
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{QStringLiteral("2")}});
}

void TestImportList::progressCountsRowsPaceAndTimeLeftAndFollowsTheList()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // Many small reports, more than the list shows at once, then a large one at the end.
    constexpr int kSmall = 40;
    // The same one-row report 40 times: each entry is read and stored for itself, so 40 rows
    // precede the large file.
    for (int i = 0; i < kSmall; ++i)
        m_app->AddRow(reports() + QStringLiteral("/80012345_0109_EU.txt"));
    const QString bigPath = writeBigReport(QStringLiteral("pace"), 40000);
    m_app->AddRow(bigPath);
    m_app->reloadMyData();
    QTableView* view = m_app->listView();
    const QModelIndex bigRow = view->model()->index(kSmall, 0);
    // Makes sure the last row starts out of view; otherwise seeing it later would not prove that
    // the list scrolled.
    QVERIFY(!view->viewport()->rect().intersects(view->visualRect(bigRow)));

    // What the dialog says while the large report is read, and whether the list shows it.
    QStringList labels;
    bool bigRowShown = false;
    QTimer watch;
    watch.setInterval(20);
    // Runs while Calculate processes events. Ticks before the 40 small files are done are ignored,
    // so the labels all concern the large report.
    connect(&watch, &QTimer::timeout, this, [&] {
        QProgressDialog* progress = m_app->progressDialog();
        if (progress == nullptr || !progress->isVisible()
            || !progress->labelText().contains(QStringLiteral("(%1 of %2 files done)").arg(kSmall).arg(kSmall + 1)))
            return;
        labels << progress->labelText();
        bigRowShown = bigRowShown || view->viewport()->rect().intersects(view->visualRect(bigRow));
    });
    watch.start();
    m_app->Calculate();
    watch.stop();

    QVERIFY(!labels.isEmpty());
    // The digits may hold commas as group separators, which are removed before conversion. The
    // whole text is anchored, so an extra or missing line in the dialog fails the match.
    const QRegularExpression told(QStringLiteral("^Reading 80012345_0109_US.txt \\(40 of 41 files done\\)\n"
                                                 "Stored: ([0-9,]+) rows \u00b7 ([0-9,]+) rows a second\n"
                                                 "About ([0-9]+) (s|min) left$"));
    int previous = -1;
    bool toldAll = false;
    // Labels without the pace and time left are passed over, since those figures may not be there
    // from the first moment. At least one full label is required after the loop.
    for (const QString& label : labels) {
        const QRegularExpressionMatch match = told.match(label);
        if (!match.hasMatch())
            continue;
        toldAll = true;
        // The rows of every file read so far: a row of each small one, then the large one's.
        const int stored = match.captured(1).remove(QLatin1Char(',')).toInt();
        // The count runs over all files, so it starts from the 40 rows already stored and must not
        // fall from one label to the next.
        QVERIFY2(stored >= kSmall && stored >= previous, qPrintable(label));
        QVERIFY2(match.captured(2).remove(QLatin1Char(',')).toInt() > 0, qPrintable(label));
        previous = stored;
    }
    QVERIFY2(toldAll, qPrintable(labels.join(QStringLiteral(" | "))));
    QVERIFY(bigRowShown);
    // The cell in the list counts the large file alone, unlike the running total in the dialog.
    QCOMPARE(m_app->importList()->rows(kSmall), QLocale().toString(40000));
}

// The home has a space in its name, which would split the path in two if it went through a command
// line unquoted.
void TestImportList::editorGetsTheFlushedLogAsOnePath()
{
    const QString home = m_dir.path() + QStringLiteral("/home with space");
    start(home, true);
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_US.txt"));
    m_app->reloadMyData();
    QByteArray logged;
    // Reads the file during the request. Reading it after Calculate would not show whether the log
    // had been written out in time.
    m_onEditor = [&logged](const QString& path) { logged = testsupport::readFile(path); };
    m_app->Calculate();

    QCOMPARE(m_editor, QStringList{home + QStringLiteral("/Documents/itunes.sql")});
    // Everything the run did is on disk when the editor is asked to open it.
    QCOMPARE(logged.count("INSERT INTO itunesstorerevenues.revenues"), 2);
    QVERIFY(logged.contains("UPDATE itunesstorerevenues.revenues r set VALUE_IN_USD_WHEN_INSERTED"));
}

void TestImportList::editorNotAskedWithSwitchOff()
{
    start(m_dir.path() + QStringLiteral("/home"), false);
    m_app->AddRow(reports());
    m_app->reloadMyData();
    m_app->Calculate();
    QCOMPARE(marks(), (QStringList{kRead, kRead}));
    QVERIFY(m_editor.isEmpty());
}

QStringList TestImportList::rowsCells() const
{
    QStringList cells;
    for (int row = 0; row < m_app->importList()->count(); ++row)
        cells << m_app->importList()->rows(row);
    return cells;
}

// The lines are identical, each one unit at 1 USD, since only the number of rows matters. Every
// such file has the same name, so the folder keeps them apart; the result is an empty string if
// writing failed.
QString TestImportList::writeBigReport(const QString& folder, int lines) const
{
    QByteArray big = kHeader;
    for (int i = 0; i < lines; ++i)
        big += reportLine("01/01/2009", "01/31/2009", 1001, 1, "1", "USD", 1, "US");
    const QString path = m_dir.path() + QLatin1Char('/') + folder + QStringLiteral("/80012345_0109_US.txt");
    return apptest::writeFile(path, big) ? path : QString();
}

void TestImportList::rejectedRowsCountedAndSummedUp()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // The strict server refuses February 30th; the other row is stored.
    const QString path = m_dir.path() + QStringLiteral("/dates/80012345_0209_US.txt");
    QVERIFY(apptest::writeFile(path, kHeader + reportLine("02/01/2009", "02/30/2009", 1001, 1, "1", "USD", 1, "US")
                                         + reportLine("02/01/2009", "02/28/2009", 1001, 1, "1", "USD", 1, "US")));
    m_app->AddRow(path);
    m_app->reloadMyData();
    m_app->Calculate();

    // A refused row does not count as a failure to read: the file keeps the normal mark, and "1 of
    // 2" tells how many rows were stored.
    QCOMPARE(marks(), QStringList{kRead});
    QCOMPARE(rowsCells(), QStringList{QStringLiteral("1 of 2")});
    const QModelIndex cell = m_app->importList()->index(0, ImportListModel::RowsColumn);
    // The server's own message is passed on in the tool tip, so the text depends on the server and
    // only a part of it is compared.
    QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Incorrect date value")));
    QCOMPARE(m_alerts, QStringList{QStringLiteral("Import problems")});
    // The alert also names the SQL log's path, where the user can look further.
    QVERIFY2(m_alertText.contains(QStringLiteral("1 row in 1 file was rejected by the server")), qPrintable(m_alertText));
    QVERIFY(m_alertText.contains(m_dir.path() + QStringLiteral("/home/Documents/itunes.sql")));
}

void TestImportList::progressGoneWhileTheAlertShows_data()
{
    QTest::addColumn<int>("blankBytes");
    // Over a megabyte the dialog shows from the start; a small run ends before its delay.
    QTest::newRow("progress shown during the run") << 1100 * 1024;
    QTest::newRow("run shorter than the progress delay") << 0;
}

void TestImportList::progressGoneWhileTheAlertShows()
{
    QFETCH(int, blankBytes);
    start(m_dir.path() + QStringLiteral("/home"));
    // A refused row makes the run end with an alert.
    const QString path = m_dir.path() + QStringLiteral("/alert/80012345_0209_US.txt");
    QVERIFY(apptest::writeFile(path, kHeader + reportLine("02/01/2009", "02/30/2009", 1001, 1, "1", "USD", 1, "US")
                                         + QByteArray(blankBytes, '\n')));
    m_app->AddRow(path);
    m_app->reloadMyData();

    // Counts visible progress dialogs among all top-level windows, so one left behind without a
    // reference to it is noticed too.
    const auto visibleProgress = [] {
        int visible = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            visible += qobject_cast<QProgressDialog*>(window) != nullptr && window->isVisible();
        return visible;
    };
    // Stays -1 if the alert never came, so the comparisons with 0 below cannot pass by accident.
    int atAlert = -1;
    int whileRead = -1;
    platform::setAlertAnswerer([&](const QString& title, const QString&) {
        m_alerts << title;
        atAlert = visibleProgress();
        // A real alert runs its own event loop while the user reads it, and timers fire: longer
        // than the 4 seconds after which a progress dialog made and never shown shows itself.
        QTest::qWait(4500);
        whileRead = visibleProgress();
        return true;
    });
    m_app->Calculate();
    // Installs the usual answerer again before the checks. The one above refers to local
    // variables, and a failing check would leave the function with it still in place.
    platform::setAlertAnswerer([this](const QString& title, const QString& text) {
        m_alerts << title;
        m_alertText = text;
        return true;
    });

    QCOMPARE(m_alerts, QStringList{QStringLiteral("Import problems")});
    QCOMPARE(atAlert, 0);
    QCOMPARE(whileRead, 0);
    QCOMPARE(visibleProgress(), 0);
}

// No rate exists for these currencies at the start, so the rows are stored but cannot be valued.
// The note groups them by currency: 2 in CHF, although another currency's row stands between them,
// and 1 in SEK.
void TestImportList::unpricedRowsNamedUnderTheTotals()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString path = m_dir.path() + QStringLiteral("/francs/80012345_0109_WW.txt");
    QVERIFY(apptest::writeFile(path, kHeader + reportLine("01/01/2009", "31/01/2009", 1001, 1, "1", "CHF", 1, "CH")
                                         + reportLine("01/01/2009", "31/01/2009", 1001, 1, "1", "SEK", 1, "SE")
                                         + reportLine("01/01/2009", "31/01/2009", 1001, 1, "1", "CHF", 1, "CH")));
    m_app->AddRow(path);
    m_app->reloadMyData();
    m_app->Calculate();
    QCOMPARE(m_app->resultsController()->note(),
             QStringLiteral("Not in the totals: 2 rows in CHF, 1 in SEK (no exchange rate)"));
    auto* label = m_app->resultsController()->window()->findChild<QLabel*>(QStringLiteral("noteLabel"));
    QVERIFY(label != nullptr && label->isVisible());
}

void TestImportList::currentReportsSummedUpInOneAlert()
{
    start(m_dir.path() + QStringLiteral("/home"));
    // A current report (text SKUs, seven currencies) and a gzipped one cut before its trailer.
    QFile example(QStringLiteral(CORVANE_TEST_DATA "/../../examples/80012345_0124_GB.txt.gz"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray archive = example.readAll();
    const QString broken = m_dir.path() + QStringLiteral("/current/80012345_0124_GB.txt.gz");
    // The last 8 bytes of a gzip file are its checksum and length. Without them all the rows can
    // still be unpacked, and the damage shows only at the end, so 3 rows are stored and the file
    // is marked as cut.
    QVERIFY(apptest::writeFile(broken, archive.left(archive.size() - 8)));
    m_app->AddRow(QStringLiteral(CORVANE_TEST_DATA "/current/80012345_0124_EU.txt"));
    m_app->AddRow(broken);
    m_app->reloadMyData();
    ExchangeController* rates = m_app->exchangeController();
    // A fresh start offers five currencies; the rows the run adds are looked for from index 5 on.
    QCOMPARE(rates->rowCount(), 5);
    m_app->Calculate();

    QCOMPARE(marks(), (QStringList{kRead, QStringLiteral("\u2717")}));
    const QModelIndex cell = m_app->importList()->index(1, ImportListModel::RowsColumn);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(),
             QStringLiteral("3 rows stored before the file broke off: unexpected end of file"));
    // Two separate problems, the broken archive and the text identifiers, must come in a single
    // alert whose text holds both.
    QCOMPARE(m_alerts, QStringList{QStringLiteral("Import problems")});
    QVERIFY2(m_alertText.contains(QStringLiteral(
                 "80012345_0124_GB.txt.gz could not be read to its end (unexpected end of file): "
                 "3 rows before that point were stored.")),
             qPrintable(m_alertText));
    QVERIFY2(m_alertText.contains(QStringLiteral(
                 "13 rows have text product identifiers (such as com.example.tides.pro) and are "
                 "counted under 0. Turn on \"Store product identifiers as text\" and create the "
                 "revenues table afresh to keep them.")),
             qPrintable(m_alertText));

    // The currencies the run brought are now in the exchange-rate panel, after the five.
    QStringList codes;
    for (int row = 5; row < rates->rowCount(); ++row)
        codes << rates->cell(row, 0);
    QCOMPARE(codes, (QStringList{"CHF", "NOK", "SEK"}));
}

void TestImportList::lostConnectionCutsTheRunAndNextRunReconnects()
{
    start(m_dir.path() + QStringLiteral("/home"));
    const QString bigPath = writeBigReport(QStringLiteral("lost"), 20000);
    m_app->AddRow(bigPath);
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_EU.txt"));
    m_app->reloadMyData();

    // Some rows in, the server ends the application's connection.
    QTimer killer;
    killer.setInterval(50);
    // The wait for 200 rows makes sure that the connection is lost in the middle of the file and
    // not before it.
    connect(&killer, &QTimer::timeout, this, [&] {
        if (testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toInt() < 200)
            return;
        // Stopped before the connections are ended, so that a later tick does not hit the next
        // run.
        killer.stop();
        // The test's own connection is left out; otherwise the loop would cut itself off.
        const QList<QStringList> others = testsupport::adminRows(
            "SELECT ID FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND USER = 'root'");
        for (const QStringList& id : others)
            testsupport::adminExec("KILL CONNECTION " + id.value(0).toLatin1());
    });
    killer.start();
    m_app->Calculate();

    // The file being read is marked as cut, and the one after it keeps the blank mark because the
    // run ended there.
    QCOMPARE(marks(), (QStringList{QStringLiteral("\u2717"), QStringLiteral(" ")}));
    const int stored = testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toInt();
    QVERIFY(stored >= 200 && stored < 20000);
    const int shown = m_app->importList()->rows(0).remove(QLatin1Char(',')).toInt();
    // The server may have stored the last row before the connection went, without the application
    // hearing of it. The table can thus hold one row more than the list shows, but no other
    // difference is allowed.
    QVERIFY2(stored == shown || stored == shown + 1, qPrintable(m_app->importList()->rows(0)));
    QCOMPARE(m_app->importList()->rows(1), QString());
    QCOMPARE(m_alerts, QStringList{QStringLiteral("Import problems")});
    QVERIFY2(m_alertText.contains(QStringLiteral("The connection to the server was lost while importing 80012345_0109_US.txt")),
             qPrintable(m_alertText));
    // The insert in flight had no answer: until the next connection its fate is not known.
    QVERIFY2(m_alertText.contains(QStringLiteral("One more row may have been stored")), qPrintable(m_alertText));
    QVERIFY(!m_app->resultsController()->window()->isVisible()); // no totals without pricing
    QVERIFY2(m_app->statusLabel()->text().startsWith(QStringLiteral("Connection to localhost lost: ")),
             qPrintable(m_app->statusLabel()->text()));
    QVERIFY(m_app->calculateButton()->isEnabled()); // the next run connects again

    // The next run connects again and imports the whole list.
    m_alerts.clear();
    m_app->Calculate();
    QCOMPARE(marks(), (QStringList{kRead, kRead}));
    // Both files are read from their beginning. The rows left from the first attempt stay in the
    // table, which is why the check below compares the log with the table and not with 20001.
    QCOMPARE(rowsCells(), (QStringList{QLocale().toString(20000), QStringLiteral("1")}));
    QVERIFY(m_alerts.isEmpty());
    // Reconnecting looked the row in flight up: the log holds every row the table holds.
    const QByteArray log = testsupport::readFile(m_dir.path() + QStringLiteral("/home/Documents/itunes.sql"));
    // Holds only if the row in flight was written to the log later, in case the server had kept
    // it. The blank at the end of the pattern sets the table's name apart from longer ones.
    QCOMPARE(QByteArray::number(log.count("INSERT INTO itunesstorerevenues.revenues ")),
             testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toLatin1());
    QVERIFY(m_app->statusLabel()->text().startsWith(QStringLiteral("Connected to localhost as root")));
    QVERIFY(m_app->resultsController()->window()->isVisible());
}

void TestImportList::importedReportsSkippedWhenAsked()
{
    start(m_dir.path() + QStringLiteral("/home"));
    m_app->AddRow(reports());
    m_app->reloadMyData();
    m_app->Calculate();
    // Switched on after the first run, so that the second run finds both reports already stored.
    myPrefs.bSkipImportedReports = 1;
    m_app->Calculate();
    // Switched off ahead of the checks: it is a global setting, and a failing check would
    // otherwise carry it into later tests.
    myPrefs.bSkipImportedReports = 0;
    QCOMPARE(marks(), (QStringList{QStringLiteral("="), QStringLiteral("=")}));
    QCOMPARE(rowsCells(), (QStringList{QStringLiteral("already imported"), QStringLiteral("already imported")}));
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{QStringLiteral("3")}});
    QVERIFY(m_alerts.isEmpty());
}

void TestImportList::stopButtonCutsTheFileAndPricesTheRest_data()
{
    QTest::addColumn<bool>("transaction");
    QTest::addColumn<bool>("bulk");
    QTest::addColumn<int>("lines"); // enough to take seconds
    QTest::newRow("row by row") << false << false << 40000;
    QTest::newRow("one transaction per report") << true << false << 40000;
    // Bulk insertion gets ten times as many lines, as it is faster and the run has to last until
    // the stop is pressed.
    QTest::newRow("in bulk") << false << true << 400000;
}

void TestImportList::stopButtonCutsTheFileAndPricesTheRest()
{
    QFETCH(bool, transaction);
    QFETCH(bool, bulk);
    QFETCH(int, lines);
    start(m_dir.path() + QStringLiteral("/home"));
    myPrefs.bTransactionPerReport = transaction;
    myPrefs.bBulkInsert = bulk;
    // These settings are global, so the guard resets them on every way out, including a failing
    // check.
    const auto restore = qScopeGuard([] { myPrefs.bTransactionPerReport = myPrefs.bBulkInsert = 0; });
    const QString bigPath = writeBigReport(QStringLiteral("stop"), lines);
    m_app->AddRow(bigPath);
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_EU.txt"));
    m_app->reloadMyData();

    // Once the dialog counts some rows of the big file, the user presses Stop.
    QTimer stopper;
    stopper.setInterval(20);
    int rowsAtStop = 0;
    connect(&stopper, &QTimer::timeout, this, [&] {
        QProgressDialog* progress = m_app->progressDialog();
        if (progress == nullptr || !progress->isVisible())
            return;
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral(": ([0-9,]+) rows")).match(progress->labelText());
        // Also stores the number read, so rowsAtStop ends as the count shown when Stop is pressed.
        // Waiting for 500 rows makes sure that there is something to keep or to roll back.
        if (!match.hasMatch() || (rowsAtStop = match.captured(1).remove(QLatin1Char(',')).toInt()) < 500)
            return;
        stopper.stop();
        auto* stop = progress->findChild<QPushButton*>();
        QVERIFY(stop != nullptr);
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    stopper.start();
    m_app->Calculate();

    QVERIFY(rowsAtStop >= 500);
    QCOMPARE(marks(), (QStringList{QStringLiteral("\u2717"), QStringLiteral(" ")}));
    const int stored = testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues").value(0).value(0).toInt();
    // The list and the table must agree after the stop. When the file was rolled back, both say 0,
    // even though the dialog had counted 500 rows or more.
    QCOMPARE(m_app->importList()->rows(0).remove(QLatin1Char(',')).toInt(), stored);
    if (transaction || bulk)
        QCOMPARE(stored, 0); // rolled back
    else
        QVERIFY(stored >= rowsAtStop && stored < lines);
    // What was stored is priced and shown.
    QVERIFY(m_app->resultsController()->window()->isVisible());
    // Stopping is the user's wish and not a problem, so no alert follows.
    QVERIFY(m_alerts.isEmpty());
}

void TestImportList::resultsCommandsFollowTheResults()
{
    start(m_dir.path() + QStringLiteral("/home"));
    QMainWindow* main = m_app->mainWindow();
    // Looks the actions up by object name, so renaming one in the form makes the first check fail
    // with that name as its message.
    const auto action = [main](const char* name) { return main->findChild<QAction*>(QLatin1String(name)); };
    for (const char* name : {"actionResults", "actionExportResults", "actionCopy"}) {
        QVERIFY2(action(name) != nullptr, name);
        QVERIFY2(!action(name)->isEnabled(), name); // nothing to show before a run
    }
    m_app->AddRow(reports() + QStringLiteral("/80012345_0109_US.txt"));
    m_app->reloadMyData();
    m_app->Calculate();

    // The results window belongs to the main window and opens fully on its screen.
    ResultsController* results = m_app->resultsController();
    QWidget* window = results->window();
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), main);
    // It has a parent, so it belongs to the main window, and yet it is a window of its own rather
    // than a part inside it.
    QVERIFY(window->isWindow());
    const auto text = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    // Compares the frame, title bar included, with the part of the screen that panels leave free.
    // The message lists both and the main window's frame.
    QVERIFY2(main->screen()->availableGeometry().contains(window->frameGeometry()),
             qPrintable(text(main->screen()->availableGeometry()) + u' ' + text(window->frameGeometry()) + u' ' + text(main->frameGeometry())));
    for (const char* name : {"actionResults", "actionExportResults", "actionCopy"})
        QVERIFY2(action(name)->isEnabled(), name);

    // Window > Results brings it back once closed.
    window->close();
    QVERIFY(!window->isVisible());
    action("actionResults")->trigger();
    QVERIFY(window->isVisible());

    // File > Export Results… writes the model's texts as CSV; Edit > Copy the selected rows.
    const QString csv = m_dir.path() + QStringLiteral("/results.csv");
    // Takes the place of the save dialog, so the export writes straight to this path.
    results->setExportChooser([&csv](QWidget*) { return csv; });
    action("actionExportResults")->trigger();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export follows the controller's own cells, which have PIECES but no UNITS, and ends its
    // lines with CR and LF.
    QVERIFY(file.readAll().startsWith("IDENTIFIER,TITLE,PIECES,TOT ($)\r\n"));
    // The first product as shown (the header line is the table's header).
    results->tableView()->selectionModel()->select(results->tableView()->model()->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    action("actionCopy")->trigger();
    // Row 0 of the view is row 1 of the cells, whose row 0 is the heading. Fields are parted by
    // tabs and the line ends with a newline; the amount goes through plainMoney, so the copied
    // text is compared with that form and not with the cell itself.
    QCOMPARE(QApplication::clipboard()->text(), results->cell(1, 0) + QLatin1Char('\t') + results->cell(1, 1)
                                                     + QLatin1Char('\t') + results->cell(1, 2) + QLatin1Char('\t')
                                                     + ResultsController::plainMoney(results->cell(1, 3)) + QLatin1Char('\n'));
}

// Supplies main with the application object that widgets need. The include after it is required
// because the class with Q_OBJECT is declared in a source file, so its generated code has to be
// compiled here.
QTEST_MAIN(TestImportList)
#include "TestImportList.moc"
