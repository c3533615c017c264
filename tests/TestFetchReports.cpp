/*
 * Drives the fetch dialog of a running application, with a local store server process on one side
 * and a test database on the other. A key pair and the served reports are made once; each test
 * then calls start for its own server and application, and fetchReports to work the dialog from a
 * callback while it is modal. The callback copies what the dialog shows into locals, which are
 * compared after it has closed. The temporary folder, and the home folder inside it, are shared by
 * the tests, so saved reports outlast a single one, whereas the database and the collected alerts
 * are reset before each.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "Days.h"
#include "FetchReportsController.h"
#include "ImportListModel.h"
#include "ImporterController.h"
#include "StoreFetch.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// File ▸ Fetch Reports… against tools/store-server and the test database: the months fetched,
// the Calculate run that imports them with the re-import guard, a refused key, Stop in a wait,
// days' sales.
class TestFetchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fetchedMonthImportedOnce();
    void refusedKeyShownNothingImported();
    void stopEndsARateLimitWait();
    void fetchedDaysImportedOnClose();

private:
    // Starts the stand-in and the application, the settings pointing at the one.
    void start(const QStringList& serverOptions);
    // Opens File ▸ Fetch Reports…; inside, action runs on the dialog.
    void fetchReports(const std::function<void(QWidget*)>& action);
    QStringList monthLines(QWidget* dialog) const;

    // Holds the keys, the served reports and the application's home, and is removed with this
    // object.
    QTemporaryDir m_dir;
    QString m_key;
    QString m_publicKey;
    QString m_served;
    std::unique_ptr<QProcess> m_server;
    // Declared after the server, so it is destroyed first, the order cleanup keeps too.
    std::unique_ptr<ImporterController> m_app;
    // Titles of the alerts raised since init, appended by the answerer that initTestCase installs.
    QStringList m_alerts;
};

namespace {

const QString kServer = QStringLiteral(CORVANE_BINARY_DIR "/tools/store-server");
const QString kDemoReport =
    QStringLiteral(CORVANE_TEST_DATA "/../../tools/store-demo/80012345_0224_ZZ.txt");

// True when the program ends within 30 seconds with exit code 0; one that cannot be started gives
// false as well. With an outputFile, standard output goes there, which gzip -c needs.
bool run(const QString& program, const QStringList& arguments, const QString& outputFile = {})
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

// Ends the whole run when the control is missing, so callers use the result without a null check.
// QVERIFY would not do here: it returns without a value, which a function returning a pointer
// cannot.
template <typename T>
T* control(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

} // namespace

void TestFetchReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(kServer), qPrintable(kServer));
    const QString sec1 = m_dir.filePath(QStringLiteral("k.pem"));
    m_key = m_dir.filePath(QStringLiteral("AuthKey_WINKEY1.p8"));
    m_publicKey = m_dir.filePath(QStringLiteral("pub.pem"));
    QVERIFY(run("openssl", {"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", sec1}));
    // The key is generated in the older EC form and rewritten as unencrypted PKCS#8, the form the
    // settings point to. The public half, derived next, goes to the server.
    QVERIFY(run("openssl", {"pkcs8", "-topk8", "-nocrypt", "-in", sec1, "-out", m_key}));
    QVERIFY(run("openssl", {"ec", "-in", m_key, "-pubout", "-out", m_publicKey}));
    // Owner read and write only, set here so that the mode does not depend on the umask.
    QVERIFY(::chmod(QFile::encodeName(m_key).constData(), 0600) == 0);
    m_served = m_dir.filePath(QStringLiteral("served"));
    QVERIFY(QDir().mkpath(m_served));
    // With -n the file name and time stay out of the gzip header, so the served bytes are the same
    // in each run.
    QVERIFY(run("gzip", {"-nc", kDemoReport}, m_served + QStringLiteral("/80012345_0224_ZZ.txt.gz")));
    // A day's sales three days before the store's latest; the day after it is not out.
    const QString day = QString::fromStdString(AddDays(PacificYesterday(QDateTime::currentSecsSinceEpoch()), -3));
    // The name carries the day without dashes: 2024-03-07 gives S_D_80012345_20240307.txt. The
    // dashes are removed from a copy, as the report's text below takes the day with them. This
    // file is served uncompressed, unlike the month's, yet the day test expects the saved copy to
    // end in .txt.gz.
    QFile daily(m_served + QStringLiteral("/S_D_80012345_%1.txt").arg(QString(day).remove(QLatin1Char('-'))));
    QVERIFY(daily.open(QIODevice::WriteOnly));
    // The buffered text reaches the disk when daily goes out of scope at the end of this function,
    // before a server is started.
    daily.write(testsupport::dailySalesReport(day));
    platform::setAlertAnswerer([this](const QString& title, const QString&) {
        m_alerts << title;
        return true;
    });
}

void TestFetchReports::init()
{
    m_alerts.clear();
    // Without this the revenue counts would include rows imported by an earlier test.
    testsupport::dropDatabase();
}

void TestFetchReports::cleanup()
{
    // The application goes first, while its server still runs. QtTest calls cleanup after a failed
    // test too, so the server may not exist yet.
    m_app.reset();
    if (m_server) {
        m_server->terminate();
        m_server->waitForFinished(10000);
        m_server.reset();
    }
}

void TestFetchReports::start(const QStringList& serverOptions)
{
    m_server = std::make_unique<QProcess>();
    // Port 0 lets the system pick a free port, so a fixed one cannot clash with another process.
    // The server's first output line tells which it got.
    m_server->start(kServer, QStringList{"--listen", "127.0.0.1:0", "--public-key", m_publicKey,
                                         "--reports", m_served}
                                 + serverOptions);
    QVERIFY(m_server->waitForReadyRead(10000));
    const QByteArray line = m_server->readLine().trimmed();
    // This prefix is 13 characters long with its closing space, hence the mid(13) below: what
    // remains is the host and port, to which the settings add the scheme.
    QVERIFY(line.startsWith("listening on "));

    const QString home = m_dir.filePath(QStringLiteral("home"));
    apptest::useHome(home);
    QVERIFY(apptest::writeSettings(false));
    QFile conf(qEnvironmentVariable("CORVANE_CONF"));
    // Append keeps what writeSettings has just put into the same file.
    QVERIFY(conf.open(QIODevice::Append));
    // Today's reports carry text SKUs.
    conf.write("bStoreIdentifiersAsWritten=1\nstoreIssuerId=issuer-1\nstoreKeyId=WINKEY1\nstoreVendorNumber=80012345\n"
               "storeApiUrl=http://" + line.mid(13) + "\nreportsFolder=" + QFile::encodeName(home)
               + "/Reports\nstoreKeyFile=" + QFile::encodeName(m_key) + "\n");
    // Closing flushes the buffered settings, which must be in the file before the application is
    // created.
    conf.close();
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

void TestFetchReports::fetchReports(const std::function<void(QWidget*)>& action)
{
    QAction* fetch = m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionFetchReports"));
    QVERIFY(fetch != nullptr);
    QCOMPARE(fetch->text(), QStringLiteral("&Fetch Reports…"));
    // Registered before the trigger, because trigger returns only once the modal dialog has
    // closed. Each action therefore ends by pressing Close, and the locals it fills are ready when
    // fetchReports returns.
    apptest::whenModal(action);
    fetch->trigger();
}

QStringList TestFetchReports::monthLines(QWidget* dialog) const
{
    QStringList lines;
    auto* list = control<QListWidget>(dialog, "monthListWidget");
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

void TestFetchReports::fetchedMonthImportedOnce()
{
    start({});
    // A report listed before the fetch is not the fetch's to import.
    const QString listed = m_dir.filePath(QStringLiteral("listed/80012345_0224_ZZ.txt"));
    QVERIFY(QDir().mkpath(QFileInfo(listed).path()));
    // QFile::copy does not overwrite, so a file already there would make it fail.
    QFile::remove(listed);
    QVERIFY(QFile::copy(kDemoReport, listed));
    m_app->AddRow(listed);
    m_app->reloadMyData();
    const QString saved = m_dir.filePath(QStringLiteral("home/Reports/80012345_0224_ZZ.txt.gz"));
    QStringList lines;
    QString status;
    QList<QStringList> rowsWhileOpen;
    // Used for both fetches, so the second asks for exactly the same months. Both ends of the
    // range count: January to February gives two lines. The click on Fetch returns when the fetch
    // is over, which is why the lines can be read right after it.
    const auto fetchJanuaryToFebruary = [&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Fetch Reports"));
        control<QDateEdit>(dialog, "fromMonthEdit")->setDate(QDate(2024, 1, 1));
        control<QDateEdit>(dialog, "toMonthEdit")->setDate(QDate(2024, 2, 1));
        control<QPushButton>(dialog, "fetchButton")->click();
        lines = monthLines(dialog);
        status = control<QLabel>(dialog, "fetchStatusLabel")->text();
        // All went well, and the log stays for the user to read; the import waits for Close.
        QVERIFY(dialog->isVisible());
        // Counted while the dialog is still open: 0 here and 6 after Close show that closing
        // starts the import.
        rowsWhileOpen = testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues");
        control<QPushButton>(dialog, "closeButton")->click();
    };
    fetchReports(fetchJanuaryToFebruary);
    QCOMPARE(lines, (QStringList{"no report for January 2024 (yet)",
                                 "February 2024: fetched 80012345_0224_ZZ.txt.gz"}));
    QVERIFY2(status.contains(QStringLiteral("imported when this window closes")), qPrintable(status));
    QCOMPARE(rowsWhileOpen, QList<QStringList>{{"0"}});
    // Only the fetched report was imported; the one listed before stays unread.
    QCOMPARE(m_app->importList()->count(), 2);
    QCOMPARE(m_app->importList()->path(0), listed);
    // A blank mark means the file has not been read; the fetched one below carries the root sign
    // as a tick, and a skipped one gets an equals sign in the second round.
    QCOMPARE(m_app->importList()->mark(0), QStringLiteral(" "));
    QCOMPARE(m_app->importList()->path(1), saved);
    QCOMPARE(m_app->importList()->mark(1), QStringLiteral("\u221A"));
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"6"}});

    // Again: the same file, skipped by the guard although the settings leave it off.
    m_app->ClearTableView();
    // The list was emptied first, so the single entry expected afterwards can come only from this
    // second fetch.
    fetchReports(fetchJanuaryToFebruary);
    QCOMPARE(lines.last(), QStringLiteral("February 2024: fetched, the same as 80012345_0224_ZZ.txt.gz"));
    QCOMPARE(m_app->importList()->count(), 1);
    QCOMPARE(m_app->importList()->mark(0), QStringLiteral("="));
    // Still six rows: the equals sign is not just a label, the file's contents were not added
    // again.
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"6"}});
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
}

void TestFetchReports::refusedKeyShownNothingImported()
{
    // The server expects another key id than the WINKEY1 that start writes into the settings, so
    // it refuses although the key pair itself matches.
    start({"--key-id", "SOMEOTHER"});
    QStringList lines;
    QString status;
    fetchReports([&](QWidget* dialog) {
        control<QDateEdit>(dialog, "fromMonthEdit")->setDate(QDate(2024, 1, 1));
        control<QDateEdit>(dialog, "toMonthEdit")->setDate(QDate(2024, 3, 1));
        control<QPushButton>(dialog, "fetchButton")->click();
        lines = monthLines(dialog);
        status = control<QLabel>(dialog, "fetchStatusLabel")->text();
        QVERIFY(dialog->isVisible());
        control<QPushButton>(dialog, "closeButton")->click();
    });
    // The first month tells; the later ones were never asked for.
    QCOMPARE(lines, (QStringList{QStringLiteral("January 2024: ") + kKeyRefusedText,
                                 "February 2024: waiting", "March 2024: waiting"}));
    // The status line has the bare text, while the list puts the month in front of it.
    QCOMPARE(status, QString::fromLatin1(kKeyRefusedText));
    QCOMPARE(m_app->importList()->count(), 0);
}

void TestFetchReports::stopEndsARateLimitWait()
{
    // The 600 seconds return in the status text. Without Stop the test would sit through that wait
    // of ten minutes.
    start({"--rate-limit", "5", "--retry-after", "600"});
    QStringList lines;
    QString waitShown;
    fetchReports([&](QWidget* dialog) {
        control<QDateEdit>(dialog, "fromMonthEdit")->setDate(QDate(2024, 2, 1));
        control<QDateEdit>(dialog, "toMonthEdit")->setDate(QDate(2024, 3, 1));
        // Once the wait shows, the user presses Stop.
        QTimer stopper;
        // The click on Fetch does not return during the wait, so Stop has to come from a timer,
        // which fires in the event loop that runs meanwhile.
        connect(&stopper, &QTimer::timeout, dialog, [&] {
            const QString text = control<QLabel>(dialog, "fetchStatusLabel")->text();
            if (text.contains(QStringLiteral("trying again"))) {
                // Copied before Stop is pressed, since stopping may replace the status text.
                waitShown = text;
                control<QPushButton>(dialog, "stopButton")->click();
                // Ends the polling, so Stop is pressed once.
                stopper.stop();
            }
        });
        // Started before Fetch is clicked; after that call it would be too late. It looks at the
        // status every 20 ms.
        stopper.start(20);
        control<QPushButton>(dialog, "fetchButton")->click();
        lines = monthLines(dialog);
        QVERIFY(dialog->isVisible());
        control<QPushButton>(dialog, "closeButton")->click();
    });
    QCOMPARE(waitShown, QStringLiteral("February 2024: the store asks to wait (rate limit); trying again in 600 s"));
    // The month being waited for is told as stopped, and the next one keeps its first text because
    // it was not begun.
    QCOMPARE(lines, (QStringList{"February 2024: stopped", "March 2024: waiting"}));
    QCOMPARE(m_app->importList()->count(), 0);
}

void TestFetchReports::fetchedDaysImportedOnClose()
{
    start({});
    // Worked out as in initTestCase, from the Pacific day and not the machine's own date, so both
    // agree on which day is served. If the latest is 2024-03-10, the report is for 2024-03-07 and
    // there is none for 2024-03-08.
    const std::string latest = PacificYesterday(QDateTime::currentSecsSinceEpoch());
    const QDate yesterday = QDate::fromString(QString::fromStdString(latest), Qt::ISODate);
    const QDate day = yesterday.addDays(-3);
    const QString saved = m_dir.filePath(
        QStringLiteral("home/Reports/S_D_80012345_%1.txt.gz").arg(day.toString(QStringLiteral("yyyyMMdd"))));
    // With a copy already saved, the line would say "the same as" instead of "fetched", as the
    // second round of the month test shows.
    QFile::remove(saved);
    QStringList lines;
    QString status;
    QDate shownFrom;
    QDate oldestOffered;
    QString wrongWay;
    fetchReports([&](QWidget* dialog) {
        control<QRadioButton>(dialog, "dailyRadioButton")->click();
        auto* from = control<QDateEdit>(dialog, "fromDayEdit");
        auto* to = control<QDateEdit>(dialog, "toDayEdit");
        // Choosing days swaps the month fields for the day fields. isVisible also needs the dialog
        // itself to be on screen, which holds inside the callback.
        QVERIFY(from->isVisible() && !control<QDateEdit>(dialog, "fromMonthEdit")->isVisible());
        // Yesterday in Pacific time at first; the quick choice takes every day the store keeps.
        shownFrom = from->date();
        control<QCheckBox>(dialog, "missingDaysCheckBox")->click();
        oldestOffered = from->date();
        // Unticked again before the test sets its own days.
        control<QCheckBox>(dialog, "missingDaysCheckBox")->click();
        // First the wrong way round, from the day after to the day itself. The message is read at
        // once, as the valid fetch below overwrites the status.
        from->setDate(day.addDays(1));
        to->setDate(day);
        control<QPushButton>(dialog, "fetchButton")->click();
        wrongWay = control<QLabel>(dialog, "fetchStatusLabel")->text();
        from->setDate(day);
        to->setDate(day.addDays(1));
        control<QPushButton>(dialog, "fetchButton")->click();
        lines = monthLines(dialog);
        status = control<QLabel>(dialog, "fetchStatusLabel")->text();
        control<QPushButton>(dialog, "closeButton")->click();
    });
    QCOMPARE(shownFrom, yesterday);
    // 364 days back, with both ends counted, makes a range of 365 days.
    QCOMPARE(oldestOffered, yesterday.addDays(-364));
    QCOMPARE(wrongWay, QStringLiteral("The first day comes after the last."));
    // One line per day in the order asked: the served day with the name of its saved file, then
    // the following day, for which the server has nothing. That missing day does not keep the
    // fetched one from being imported.
    QCOMPARE(lines, (QStringList{QStringLiteral("%1: fetched %2").arg(FetchReportsController::dayText(
                                                                           day.toString(Qt::ISODate).toStdString()),
                                                                       QFileInfo(saved).fileName()),
                                 QStringLiteral("no daily report for %1 (yet)")
                                     .arg(day.addDays(1).toString(QStringLiteral("d MMM yyyy")))}));
    QVERIFY2(status.contains(QStringLiteral("imported when this window closes")), qPrintable(status));
    // The fetched day, and only it, was handed to the import.
    QCOMPARE(m_app->importList()->count(), 1);
    QCOMPARE(m_app->importList()->path(0), saved);
    // Daily sales add nothing to the revenues table, so the count stays 0 although the report was
    // handed over.
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"),
             QList<QStringList>{{"0"}});
}

QTEST_MAIN(TestFetchReports)
#include "TestFetchReports.moc"
