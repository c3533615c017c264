/*
 * Checks the wording a user reads in a chosen language: a test installs the translations for a
 * locale, calls the functions that make the texts and compares what comes back with fixed English
 * and German strings. Most tests are table-driven: a _data slot fills the rows, and the slot it is
 * named after runs once for each row. The installed translation and the default QLocale are shared
 * by the whole process, so a test switches them as it goes and cleanup puts both back. Two tests
 * go further out, one running the built program as a process and one building the main window over
 * a test database, while the last reads the .ts sources themselves.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "ChartMoney.h"
#include "DbTestSupport.h"
#include "FetchReportsController.h"
#include "ImporterController.h"
#include "ImportListText.h"
#include "ProblemsText.h"
#include "ResultsModel.h"
#include "SQLFunctions.h"
#include "StoreFetch.h"
#include "Translations.h"

#include <QAction>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Test tables hold their columns by metatype; the declaration lets addColumn and QFETCH carry
// these plain structs.
Q_DECLARE_METATYPE(RunProblems)
Q_DECLARE_METATYPE(ImportOutcome)

// The windows in the user's language: the translation (and Qt's own) loaded for German, French
// and Japanese and none for English, the application following the locale of its environment,
// and the main window drawn in each language (PNG files in screenshots/ for a person to see).
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsPerLocale_data();
    void loadsPerLocale();
    void applicationFollowsTheEnvironment_data();
    void applicationFollowsTheEnvironment();
    void mainWindowPerLanguage_data();
    void mainWindowPerLanguage();
    void importProblemsInTheUserLanguage_data();
    void importProblemsInTheUserLanguage();
    void listRowReasonsInGerman_data();
    void listRowReasonsInGerman();
    void totalsAndChartWordsInGerman();
    void fetchLogInGerman();
    void noUnfinishedTranslation_data();
    void noUnfinishedTranslation();

private:
    // Holds one home folder per language for mainWindowPerLanguage and is deleted, with its
    // contents, along with the test object.
    QTemporaryDir m_dir;
};

namespace {

// Source texts serve here both as lookup keys and as the sign of a missing translation, because
// QCoreApplication::translate returns the source text when no translator knows it. The ampersand
// belongs to the key.
const char* const kFile = "&File";
const char* const kCancel = "Cancel";
// Must match the program's English help text word for word. The rows that expect English require
// it to appear, so they fail if the wording drifts; without them, the translated rows, which only
// require its absence, would go on passing.
const QString kDescription = QStringLiteral("Imports iTunes Store sales reports");

} // namespace

void TestTranslations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // An alert is answered here instead of waiting for a click that never comes. The warning puts
    // its title in the test output but does not by itself fail the test.
    platform::setAlertAnswerer([](const QString& title, const QString&) {
        qWarning("unexpected alert: %s", qPrintable(title));
        return true;
    });
}

// Qt Test calls this after each row, also when a failed check left the test function early, so a
// German row cannot leak its language into the next one. Several tests rely on starting with the C
// locale as the default.
void TestTranslations::cleanup()
{
    installTranslations(QLocale::c());
    QLocale::setDefault(QLocale::c());
}

void TestTranslations::loadsPerLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");

    QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("de");
    // The result is the language of the translation, not the locale asked for: de_CH has to fall
    // back to "de".
    QTest::newRow("Swiss German") << QStringLiteral("de_CH") << QStringLiteral("de");
    QTest::newRow("French") << QStringLiteral("fr_FR") << QStringLiteral("fr");
    QTest::newRow("Japanese") << QStringLiteral("ja_JP") << QStringLiteral("ja");
    // An empty language means that no translation is installed. The source texts are English
    // already, so English and C need none, and a language without a translation, as in the last
    // row, has to end up the same way.
    QTest::newRow("English") << QStringLiteral("en_US") << QString();
    QTest::newRow("C") << QStringLiteral("C") << QString();
    QTest::newRow("no translation") << QStringLiteral("pt_BR") << QString();
}

void TestTranslations::loadsPerLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);

    QCOMPARE(installTranslations(QLocale(locale)), language);
    const QString file = QCoreApplication::translate("MainWindow", kFile);
    // QPlatformTheme is a translation context of Qt itself, so this lookup changes only if Qt's
    // own catalogue was loaded beside the application's.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", kCancel);
    if (language.isEmpty()) {
        QCOMPARE(file, QString::fromLatin1(kFile));
        QCOMPARE(cancel, QString::fromLatin1(kCancel));
    } else {
        // An empty translation would also differ from the source text, hence the second condition.
        QVERIFY2(file != QLatin1String(kFile) && !file.isEmpty(), qPrintable(file));
        // Qt's own texts come along.
        QVERIFY2(cancel != QLatin1String(kCancel) && !cancel.isEmpty(), qPrintable(cancel));
    }
    // A second call replaces the first.
    installTranslations(QLocale::c());
    // Only the rows with a language prove something here: their menu text was translated a moment
    // ago and has to be back to the source text.
    QCOMPARE(QCoreApplication::translate("MainWindow", kFile), QString::fromLatin1(kFile));
}

void TestTranslations::applicationFollowsTheEnvironment_data()
{
    // The first two columns are the values of the LANG and LANGUAGE variables, an empty LANGUAGE
    // leaving that variable unset. The third says whether the help text has to be in another
    // language than English.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translated");

    QTest::newRow("LANG German") << QStringLiteral("de_DE.UTF-8") << QString() << true;
    QTest::newRow("LANG Japanese") << QStringLiteral("ja_JP.UTF-8") << QString() << true;
    // LANGUAGE has to win over LANG here: an English locale with French as the preferred language
    // for texts gives French.
    QTest::newRow("LANGUAGE French") << QStringLiteral("en_US.UTF-8") << QStringLiteral("fr") << true;
    QTest::newRow("LANG English") << QStringLiteral("en_US.UTF-8") << QString() << false;
    QTest::newRow("LANG C") << QStringLiteral("C") << QString() << false;
}

// Uses a process of its own because the environment has to be in place before the program starts;
// switching locales inside the test would not show that the program follows it.
void TestTranslations::applicationFollowsTheEnvironment()
{
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(bool, translated);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG. If one were inherited from the shell that runs
    // the tests, it would decide the language in place of the row's value.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CORVANE_BINARY_DIR "/app/revenue-importer"), {QStringLiteral("--help")});
    // False not only after 30 seconds but also when the program could not be started at all.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    // The option's name is the same in every language, so it proves that the help was printed.
    // Without this check an empty output would pass the translated rows, since the English
    // description is missing from it too.
    QVERIFY2(help.contains(QStringLiteral("--version")), qPrintable(help));
    // Checks both directions at once: with translated true the English description must be absent,
    // with false it must be present.
    QVERIFY2(help.contains(kDescription) != translated, qPrintable(help));
}

void TestTranslations::mainWindowPerLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << QStringLiteral("de");
    QTest::newRow("fr") << QStringLiteral("fr");
    QTest::newRow("ja") << QStringLiteral("ja");
}

void TestTranslations::mainWindowPerLanguage()
{
    QFETCH(QString, language);

    // The checks below compare strings, not pixels, so they would pass without such a font and
    // only the picture would be useless.
    if (language == QLatin1String("ja"))
        QVERIFY2(!QFontDatabase::families(QFontDatabase::Japanese).isEmpty(),
                 "no font draws Japanese: the window would show boxes");
    // Each language begins without a database and with a home folder of its own, so nothing stored
    // or set by the row before shows up in its window.
    testsupport::dropDatabase();
    apptest::useHome(m_dir.path() + QStringLiteral("/home-") + language);
    QVERIFY(apptest::writeSettings(false));
    const QLocale locale(language);
    // The locale and the translation are in place before the controller builds the window, so
    // texts looked up during the building are already in the right language.
    QLocale::setDefault(locale);
    QCOMPARE(installTranslations(locale), language);

    ImporterController app;
    app.awakeFromNib();
    QMainWindow* window = app.mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QList<QAction*> menus = window->menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    QCOMPARE(menus.first()->text(), QCoreApplication::translate("MainWindow", kFile));
    // The comparison above would also hold for an untranslated window, where both sides are
    // "&File"; this one rules that out.
    QVERIFY2(menus.first()->text() != QLatin1String(kFile), qPrintable(menus.first()->text()));
    QVERIFY2(app.calculateButton()->text() != QLatin1String("Calculate"),
             qPrintable(app.calculateButton()->text()));

    const QString out = QStringLiteral(CORVANE_BINARY_DIR "/screenshots");
    // mkpath also succeeds when the folder is already there, so a later run just overwrites its
    // pictures.
    QVERIFY(QDir().mkpath(out));
    const QString path = out + QStringLiteral("/main-window-") + language + QStringLiteral(".png");
    // grab() renders the widget itself and not the screen, so it needs no real display. The file's
    // suffix selects the PNG format.
    QVERIFY2(window->grab().save(path), qPrintable(path));
    qInfo("%s", qPrintable(path));
    // Ends the application and then its connection before the next row drops the database and
    // builds another controller.
    app.applicationWillTerminate();
    CloseConnection();
}

void TestTranslations::importProblemsInTheUserLanguage_data()
{
    QTest::addColumn<RunProblems>("problems");
    QTest::addColumn<QString>("english");
    // The English text is compared whole, whereas the German one only has to occur somewhere in
    // the message, so it may be just a telling part of it.
    QTest::addColumn<QString>("german");

    // Each row sets the fields of one kind of problem and leaves the rest at their defaults. As
    // the English text is compared whole, it also shows that no other problem is reported along
    // with it.
    RunProblems textIdentifiers;
    textIdentifiers.textIdentifiers = 25;
    textIdentifiers.textIdentifierExample = "com.example.tides.pro";
    QTest::newRow("text identifiers")
        << textIdentifiers
        << QStringLiteral("25 rows have text product identifiers (such as com.example.tides.pro) and are counted "
                          "under 0. Turn on \"Store product identifiers as text\" and create the revenues table "
                          "afresh to keep them.")
        << QStringLiteral("25 Zeilen haben Produktkennungen aus Text (etwa com.example.tides.pro)");

    // Counts of 1 check the singular forms, "1 row in 1 file was" and "1 Zeile in 1 Datei wurde".
    // The log's path is passed for every row, but this is the only one whose expected text names
    // it.
    RunProblems rejected;
    rejected.rejected = 1;
    rejected.filesWithRejections = 1;
    rejected.firstError = "Out of range value for column 'QUANTITY' at row 1";
    QTest::newRow("one row rejected, the log named")
        << rejected
        << QStringLiteral("1 row in 1 file was rejected by the server. The first error: Out of range value for "
                          "column 'QUANTITY' at row 1\n\nThe SQL log is /tmp/log.sql.")
        << QStringLiteral("1 Zeile in 1 Datei wurde vom Server abgelehnt.");

    // The file is given with its folder but named without it. cutMayBeStored accounts for the last
    // sentence, about the one row whose answer from the server never came.
    RunProblems lost;
    lost.connectionLost = true;
    lost.cutFile = "/reports/80012345_0124_US.txt";
    lost.cutStored = 1657;
    lost.cutMayBeStored = true;
    QTest::newRow("connection lost")
        << lost
        << QStringLiteral("The connection to the server was lost while importing 80012345_0124_US.txt: 1657 rows "
                          "of it were stored before the loss. Later files were not imported, and the rows were "
                          "not priced. One more row may have been stored: the server's answer to it never came.")
        << QStringLiteral("beim Import von 80012345_0124_US.txt ab: 1657 Zeilen");

    RunProblems products;
    products.productsRefused = 1;
    products.productsFile = "/reports/80012345_0124_US.txt";
    products.productsError = "Incorrect string value: '\\xFF\\xFE' for column 'TITLE' at row 1";
    QTest::newRow("product titles refused")
        << products
        << QStringLiteral("The server refused the product titles of 80012345_0124_US.txt (Incorrect string value: "
                          "'\\xFF\\xFE' for column 'TITLE' at row 1): its rows were stored, but results name its "
                          "new products by identifier only.")
        << QStringLiteral("Der Server hat die Produkttitel von 80012345_0124_US.txt abgelehnt");
    // In the first problem, ours is the number of rows stored (6) and theirs the number the report
    // states (7). In the second, ours is what the lines add up to (9) and theirs what the report's
    // summary says (10), and the text names theirs first. The first problem leaves kind at its
    // default, which has to read as the row count.
    RunProblems tieOuts;
    TieOutProblem rows;
    rows.report = "80012345_0914_EU.txt";
    rows.ours = "6";
    rows.theirs = "7";
    TieOutProblem summary;
    summary.kind = TieOutProblem::Kind::summary;
    summary.report = "80012345_0914_ZZ.txt";
    summary.field = "Quantity";
    summary.country = "DE";
    summary.currency = "EUR";
    summary.ours = "9";
    summary.theirs = "10";
    // Two problems give two lines, in the order of the list.
    tieOuts.tieOuts = {rows, summary};
    QTest::newRow("reports that do not tie out")
        << tieOuts
        << QStringLiteral("80012345_0914_EU.txt: 6 rows stored, the report says 7\n"
                          "80012345_0914_ZZ.txt: the report's summary disagrees with its lines: Quantity for DE in "
                          "EUR 10, its lines 9")
        << QStringLiteral("80012345_0914_EU.txt: 6 Zeilen gespeichert, der Bericht nennt 7\n"
                          "80012345_0914_ZZ.txt: Die Zusammenfassung des Berichts widerspricht seinen Zeilen");
    RunProblems month;
    // The month is a number made of year and month, so 202401 reads "January 2024" or "Januar
    // 2024". The trailing 4 becomes the count of regional reports.
    month.doubleMonthFacts.push_back({202401, {"80012345_0124_ZZ.txt"}, 4});
    QTest::newRow("a month stored twice")
        << month << QStringLiteral("January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 4 regional reports")
        << QStringLiteral("Januar 2024 ist jetzt doppelt gespeichert: aus 80012345_0124_ZZ.txt und 4 regionalen "
                          "Berichten");
    RunProblems twice;
    // The import date stays in its ISO form in both languages, unlike the month name in the row
    // above.
    twice.reportsTwice.push_back({"80012345_0914_EU.txt", "2026-12-17"});
    QTest::newRow("a report name stored twice")
        << twice << QStringLiteral("80012345_0914_EU.txt is now stored twice (imported before on 2026-12-17)")
        << QStringLiteral("80012345_0914_EU.txt ist jetzt doppelt gespeichert (schon am 2026-12-17 importiert)");
}

// The alert after a run says in the user's language what the command line says in English.
void TestTranslations::importProblemsInTheUserLanguage()
{
    QFETCH(RunProblems, problems);
    QFETCH(QString, english);
    QFETCH(QString, german);

    const QString logPath = QStringLiteral("/tmp/log.sql");
    installTranslations(QLocale::c());
    // The default locale is C at this point, left so by cleanup, which is why the month comes out
    // as "January".
    QCOMPARE(problemsText(problems, logPath), english);
    // The user's locale writes the months.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(installTranslations(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    const QString translated = problemsText(problems, logPath);
    QVERIFY2(translated.contains(german), qPrintable(translated));
}

void TestTranslations::listRowReasonsInGerman_data()
{
    QTest::addColumn<ImportOutcome>("outcome");
    QTest::addColumn<QString>("english");
    // cell is the text of the list's Rows column and reason its tooltip, both in German; english
    // is the same tooltip before the translation is installed.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("reason");

    ImportOutcome read;
    read.opened = true;
    // As many rows stored as there were data lines gives the plain count instead of "5 of 7". The
    // number itself changes with the language: 1234 in English, 1.234 with the German group
    // separator.
    read.stored = read.dataLines = 1234;
    QTest::newRow("read") << read << QStringLiteral("1234 rows") << QStringLiteral("1.234")
                          << QStringLiteral("1.234 Zeilen");

    // The cell holds words instead of a number. The stored ISO date is written by the locale:
    // 2009-02-03 becomes "3 Feb 2009" in English and "03.02.09" in German.
    ImportOutcome skipped;
    skipped.opened = true;
    skipped.skipped = true;
    skipped.importedOn = "2009-02-03";
    QTest::newRow("already imported")
        << skipped << QStringLiteral("0 rows; already imported on 3 Feb 2009") << QStringLiteral("bereits importiert")
        << QStringLiteral("0 Zeilen; bereits am 03.02.09 importiert");

    ImportOutcome claimed;
    claimed.opened = true;
    claimed.beingImported = true;
    QTest::newRow("being imported by another run")
        << claimed << QStringLiteral("0 rows; being imported by another run") << QStringLiteral("0")
        << QStringLiteral("0 Zeilen; wird gerade von einem anderen Lauf importiert");

    // cut says that the import stopped partway, and connectionLost that the server was the cause.
    // mayBeStored adds the "1 more" to both wordings, but the cell counts only the 1657 rows known
    // to be stored.
    ImportOutcome lost;
    lost.opened = true;
    lost.cut = lost.connectionLost = lost.mayBeStored = true;
    lost.stored = 1657;
    QTest::newRow("connection lost")
        << lost << QStringLiteral("1657 rows stored before the connection was lost; 1 more may be stored")
        << QStringLiteral("1.657")
        << QStringLiteral("1.657 Zeilen gespeichert, bevor die Verbindung abbrach; 1 weitere vielleicht auch");

    // cut without connectionLost puts the blame on the file. The reader's error follows
    // untranslated, and the count of 1 checks the singular.
    ImportOutcome broken;
    broken.opened = true;
    broken.cut = true;
    broken.stored = 1;
    broken.readError = "unexpected end of file";
    QTest::newRow("file broke off")
        << broken << QStringLiteral("1 row stored before the file broke off: unexpected end of file")
        << QStringLiteral("1")
        << QStringLiteral("1 Zeile gespeichert, bevor die Datei abbrach: unexpected end of file");

    // 7 data lines with 2 rejected leave 5 stored, so both cell and tooltip give a share. The
    // server's own message follows on a second line, the same in both languages.
    ImportOutcome rejected;
    rejected.opened = true;
    rejected.stored = 5;
    rejected.dataLines = 7;
    rejected.rejected = 2;
    rejected.firstError = "Incorrect date value: '2024-02-30' for column 'BEGIN_DATE' at row 1";
    QTest::newRow("rows rejected")
        << rejected
        << QStringLiteral("5 of 7 rows; 2 rejected by the server\nIncorrect date value: '2024-02-30' for column "
                          "'BEGIN_DATE' at row 1")
        << QStringLiteral("5 von 7")
        << QStringLiteral("5 von 7 Zeilen; 2 vom Server abgelehnt\nIncorrect date value: '2024-02-30' for column "
                          "'BEGIN_DATE' at row 1");

    // refusal holds the English sentence, and refusedLayout the fact behind it. In German the
    // tooltip has to name the layout in German words instead of passing the English sentence on.
    ImportOutcome subscription;
    subscription.opened = true;
    subscription.refusal = "not a financial report (subscription layout)";
    subscription.refusedLayout = ReportLayout::subscription;
    QTest::newRow("not a financial report")
        << subscription << QString::fromStdString(subscription.refusal) << QStringLiteral("nicht importiert")
        << QStringLiteral("kein Finanzbericht (Aufbau eines Abonnementberichts)");

    // opened is left unset: nothing was read, so the cell is expected empty and only the tooltip
    // tells why.
    ImportOutcome notGzip;
    notGzip.openProblem = ImportOutcome::OpenProblem::notGzip;
    notGzip.openError = "not a gzip archive";
    QTest::newRow("not opened") << notGzip << QStringLiteral("not a gzip archive") << QString()
                                << QStringLiteral("kein gzip-Archiv");
}

// The list's Rows cells and their tooltips: the reader's facts, worded in the user's language.
void TestTranslations::listRowReasonsInGerman()
{
    QFETCH(ImportOutcome, outcome);
    QFETCH(QString, english);
    QFETCH(QString, cell);
    QFETCH(QString, reason);

    installTranslations(QLocale::c());
    // Has to come before the switch to German: this text is expected with no translation installed
    // and C as the default locale.
    QCOMPARE(rowsReasonText(outcome), english);
    const QLocale german(QStringLiteral("de_DE"));
    QLocale::setDefault(german);
    QCOMPARE(installTranslations(german), QStringLiteral("de"));
    QCOMPARE(rowsCellText(outcome), cell);
    QCOMPARE(rowsReasonText(outcome), reason);
}

// The totals' header words, the dollar's and a base currency's total alike; a chart's quarters.
void TestTranslations::totalsAndChartWordsInGerman()
{
    // The default locale is left alone here: the headers depend on the translation, and
    // chartPeriodText gets its locale as an argument.
    QCOMPARE(installTranslations(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    QCOMPARE(ResultsModel::shownHeader(QStringLiteral("TOT ($)")), QStringLiteral("SUMME ($)"));
    QCOMPARE(ResultsModel::shownHeader(QStringLiteral("TOT (EUR)")), QStringLiteral("SUMME (EUR)"));
    QCOMPARE(ResultsModel::shownHeader(QStringLiteral("PIECES")), QStringLiteral("ZEILEN"));
    // What is no header word of ours stays as it came.
    QCOMPARE(ResultsModel::shownHeader(QStringLiteral("TOT (euro)")), QStringLiteral("TOT (euro)"));
    // 202405 is May 2024, and the fifth month falls in the second quarter.
    QCOMPARE(chartPeriodText(202405, BarPeriod::Quarter, QLocale(QStringLiteral("de_DE"))), QStringLiteral("Q2 2024"));
}

// The fetch's log: the months and what came of them in the user's language, the store's own
// words as they came.
void TestTranslations::fetchLogInGerman()
{
    FetchOutcome none;
    none.month = CalendarMonth{2024, 1};
    none.status = FetchStatus::NoReport;
    // Both copies start from the January outcome. saved moves on to March, while failed keeps
    // January, as the last comparison expects.
    FetchOutcome saved = none;
    saved.month = CalendarMonth{2024, 3};
    saved.status = FetchStatus::Saved;
    saved.path = "/reports/80012345_0324_ZZ.txt.gz";
    FetchOutcome failed = none;
    failed.status = FetchStatus::Failed;
    failed.text = "HTTP 500";
    // Taken before German is installed: the same outcome is worded again below.
    QCOMPARE(FetchReportsController::monthLine(none), QStringLiteral("no report for January 2024 (yet)"));

    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(installTranslations(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    QCOMPARE(FetchReportsController::monthLine(none), QStringLiteral("noch kein Bericht für Januar 2024"));
    // "März 2024:" is exactly 10 characters long. The wording after the month is left open, and
    // the next check only asks for the file's name in it.
    QCOMPARE(FetchReportsController::monthLine(saved).left(10), QStringLiteral("März 2024:"));
    QVERIFY(FetchReportsController::monthLine(saved).contains(QStringLiteral("80012345_0324_ZZ.txt.gz")));
    QCOMPARE(FetchReportsController::monthLine(failed), QStringLiteral("Januar 2024: HTTP 500"));
}

void TestTranslations::noUnfinishedTranslation_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << QStringLiteral("de");
    QTest::newRow("fr") << QStringLiteral("fr");
    QTest::newRow("ja") << QStringLiteral("ja");
}

// Every text of the windows is translated in the .ts files as committed: none is left
// unfinished (the state `update-translations` gives a new text).
void TestTranslations::noUnfinishedTranslation()
{
    QFETCH(QString, language);

    // Read from the source tree and not from the compiled translations, so a text is found here
    // even if it has not been built in yet.
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/translations/revenue-importer_%1.ts").arg(language));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QStringList unfinished;
    // In a .ts file a context's name stands before its messages, and a message's source before its
    // translation. The two strings therefore belong to the translation element being looked at.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")
                   && xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished")) {
            // Only the element's attribute is examined, never its text: plural translations
            // contain child elements, on which readElementText would raise an error.
            unfinished << context + QStringLiteral(": ") + source;
        }
    }
    // atEnd() is also true after a parse error. Without this check a damaged file would end the
    // loop early and pass for fully translated.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Gives the full count but lists at most the first five texts, which keeps the message
    // readable when many are open.
    QVERIFY2(unfinished.isEmpty(), qPrintable(QString::number(unfinished.size()) + QStringLiteral(" unfinished, such as ")
                                              + unfinished.mid(0, 5).join(QStringLiteral("; "))));
}

// The test class is declared in a .cpp file, so the moc output for it has to be included below.
QTEST_MAIN(TestTranslations)
#include "TestTranslations.moc"
