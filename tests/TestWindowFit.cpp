/*
 * Opens the application's windows, dialogs and alerts one after another on a single controller and
 * measures their widgets against the screen, their parents and their own size hints. check waits
 * until a window is laid out, lets cutsIn measure it and files the findings in m_problems under
 * the window's name; the modal variants arrange that check before the call that blocks. Nothing
 * fails on a bad fit until expectFitted goes through the names at the end, so one run reports the
 * faults of all windows together. The order matters: the import comes before the result windows,
 * and the daily figures are stored before their window is shown.
 */
#include "AboutController.h"
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DailyController.h"
#include "DailySales.h"
#include "Days.h"
#include "DbTestSupport.h"
#include "ImporterController.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

// Every window and alert fits a 1024×768 screen at scale 1, 1.5 and 2 in every language the
// application speaks: each visible widget lies on the screen and within its parent, and no text
// is cut. Run without CORVANE_FIT_SCALE, the program runs itself once per scale (a scale is
// fixed for the life of a process); CORVANE_FIT_SCALE=2 runs that scale alone, and with
// CORVANE_FIT_SHOTS=FOLDER the screen is saved there as a picture with every window checked.
namespace {

// Set by main for each child process. Its value becomes Qt's scale factor and part of the row
// names and picture names.
const char* const kScaleVariable = "CORVANE_FIT_SCALE";

// Builds the name a finding is reported under: the object name, or the class name if there is
// none, then up to 40 characters of the widget's text. An unnamed label reading "Rows" gives
// QLabel "Rows".
QString nameOf(const QWidget* widget)
{
    QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                   : widget->objectName();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        text = box->title();
    // Line breaks in the text become spaces, so a finding stays on one line.
    if (!text.isEmpty())
        name += QStringLiteral(" \"") + text.left(40).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('"');
    return name;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// Within a scroll area's viewport a widget may lie out of view: it is scrolled to.
bool scrolled(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area != nullptr && area->viewport() == up)
            return true;
    }
    return false;
}

// A label shortened on purpose (a path elided in the middle) shows the whole text in its tooltip.
bool elidedOnPurpose(const QLabel* label)
{
    // Both conditions are needed. A text that merely ends in an ellipsis, with no tooltip to show
    // the rest, is measured like any other label.
    return label->text().contains(QChar(0x2026)) && !label->toolTip().isEmpty();
}

// What of the window is off the screen, outside its parent or cut; empty when it all fits.
QStringList cutsIn(QWidget* window)
{
    QStringList problems;
    // The available area leaves out what the desktop reserves for itself, and the frame geometry
    // includes the title bar and borders.
    const QRect available = window->screen()->availableGeometry();
    if (!available.contains(window->frameGeometry())) {
        problems << QStringLiteral("window %1 at %2,%3 beyond the screen's %4")
                        .arg(sizeText(window->frameGeometry().size()))
                        .arg(window->frameGeometry().x())
                        .arg(window->frameGeometry().y())
                        .arg(sizeText(available.size()));
    }
    // A window can be held smaller than its layout needs, for instance by a fixed size, and its
    // widgets then get squeezed or overlap.
    if (window->layout() != nullptr) {
        const QSize least = window->layout()->totalMinimumSize();
        if (window->width() < least.width() || window->height() < least.height())
            problems << QStringLiteral("window %1 smaller than its content's least %2")
                            .arg(sizeText(window->size()), sizeText(least));
    }
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // findChildren also returns child dialogs and what is in them; those are windows of their
        // own and are measured when they are checked themselves. Hidden widgets are skipped, and
        // the pages of unselected tabs count among them, so a tab has to be selected before its
        // content is measured.
        if (!widget->isVisible() || widget->isWindow() || widget->window() != window)
            continue;
        const QString name = nameOf(widget);
        QWidget* parent = widget->parentWidget();
        const bool inScroll = scrolled(widget, window);
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent != nullptr ? parent->parentWidget() : nullptr);
        const bool scrollContent = area != nullptr && area->viewport() == parent;
        // Content larger than its viewport is the purpose of a scroll area, so position is not
        // judged there. The checks on cut texts further down still apply.
        if (!inScroll && !scrollContent) {
            // Two separate tests, because a widget can lie within its parent and still be off the
            // screen, or on the screen but clipped by its parent.
            const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            if (!available.contains(global))
                problems << name + QStringLiteral(" beyond the screen");
            // geometry() is in the parent's coordinates, as is rect(), so the two compare
            // directly.
            if (parent != nullptr && !parent->rect().contains(widget->geometry()))
                problems << name + QStringLiteral(" beyond its parent ") + nameOf(parent);
        }
        // With the horizontal bar switched off, content wider than the viewport can't be scrolled
        // to. This catches the one cut that the exemption for scrolled widgets would hide.
        if (const auto* scrollArea = qobject_cast<const QScrollArea*>(widget);
            scrollArea != nullptr && scrollArea->widget() != nullptr
            && scrollArea->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
            && scrollArea->widget()->width() > scrollArea->viewport()->width())
            problems << name + QStringLiteral(" cuts its content at the right");

        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty() || elidedOnPurpose(label))
                continue;
            // A wrapping label adapts to the width it has, so what counts is the height its text
            // needs at that width: 48 needed and 32 given means that the last line is cut.
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    problems << name + QStringLiteral(" cut at the bottom");
            } else if (label->sizeHint().width() > label->width()) {
                // The message gives what the label has, then what it wants: "80 wide of 95" lacks
                // 15 pixels.
                problems << name + QStringLiteral(" cut: %1 wide of %2").arg(label->width()).arg(label->sizeHint().width());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // A button with only an icon has no text to cut.
            if (button->text().isEmpty())
                continue;
            const QSize wanted = button->sizeHint();
            if (wanted.width() > button->width() || wanted.height() > button->height())
                problems << name + QStringLiteral(" cut: %1 of %2").arg(sizeText(button->size()), sizeText(wanted));
        } else if (qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr
                   || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr
                   || qobject_cast<const QGroupBox*>(widget) != nullptr) {
            // A line edit inside a combo box or a spin box is the box's own.
            if (qobject_cast<const QLineEdit*>(widget) != nullptr
                && (qobject_cast<const QComboBox*>(parent) != nullptr
                    || qobject_cast<const QAbstractSpinBox*>(parent) != nullptr))
                continue;
            // These are held to their minimum size hint, not the preferred one as buttons are,
            // because a field may well be narrower than the text in it.
            const QSize least = widget->minimumSizeHint();
            if (least.width() > widget->width() || least.height() > widget->height())
                problems << name + QStringLiteral(" squeezed: %1 of %2").arg(sizeText(widget->size()), sizeText(least));
        }
    }
    return problems;
}

// Daily sales up to yesterday, of an app with a long name and its in-app purchase, in countries
// with long names: the Daily window shows its figures, not its empty state.
bool fillDailySales()
{
    // Both statements are needed from the second language on: the table then exists already, and
    // its old rows have to go or the figures would add up from run to run.
    const QByteArray create =
        "CREATE TABLE IF NOT EXISTS itunesstorerevenues.sales_trends (ID bigint unsigned AUTO_INCREMENT "
        "PRIMARY KEY, REPORT_NAME varchar(255) NOT NULL, FREQUENCY char(1) NOT NULL, REPORT_DATE date NOT "
        "NULL, BEGIN_DATE date, END_DATE date, SKU varchar(100), TITLE varchar(255), PRODUCT_TYPE "
        "varchar(20), UNITS int, DEVELOPER_PROCEEDS decimal(18,4), PROCEEDS_CURRENCY char(3), "
        "CUSTOMER_PRICE decimal(18,4), CUSTOMER_CURRENCY char(3), COUNTRY_CODE char(2), "
        "APPLE_IDENTIFIER bigint unsigned, PARENT_IDENTIFIER varchar(100), PROMO_CODE varchar(30), "
        "DEVICE varchar(30), ORDER_TYPE varchar(30), KEY (REPORT_NAME), KEY (FREQUENCY, REPORT_DATE))";
    if (!testsupport::adminExec(create) || !testsupport::adminExec("DELETE FROM itunesstorerevenues.sales_trends"))
        return false;
    // All rows are dated back from this one day, so the figures are recent whenever the test runs.
    const std::string yesterday = PacificYesterday(std::time(nullptr));
    const struct
    {
        // Counted back from yesterday: 0 is yesterday itself, 7 the same weekday a week earlier.
        int daysBack;
        const char* sku;
        const char* type;
        int units;
        const char* country;
        // The SKU of the app a purchase belongs to; empty for the app's own rows.
        const char* parent;
    } rows[] = {{0, "tides.and.currents", "1F", 1234, "CF", ""},    {0, "tides.pro.pack", "IA1", 56, "VC", "tides.and.currents"},
                {0, "tides.and.currents", "7F", 4321, "US", ""},   {1, "tides.and.currents", "1F", 987, "US", ""},
                {7, "tides.and.currents", "1F", 1111, "CF", ""},   {8, "tides.subscription", "IAY", 12, "BA", "tides.and.currents"}};
    for (const auto& row : rows) {
        // With yesterday at 2024-03-10, a row 7 days back gets 2024-03-03 as its date and
        // S_D_80012345_20240303.txt as its report name.
        const QString day = QString::fromStdString(AddDays(yesterday, -row.daysBack));
        // The order of the arg calls matters, since each fills the lowest markers still open: the
        // first call %1 to %4, the number %5 and the last call %6 and %7. The SKU goes in twice,
        // as %3 is also part of the title, which makes the titles long and distinct. The date is
        // copied before its dashes are removed because remove() changes the string it is called on
        // and %2 needs the dashes.
        const QByteArray insert =
            QStringLiteral("INSERT INTO itunesstorerevenues.sales_trends (REPORT_NAME, FREQUENCY, REPORT_DATE, "
                           "SKU, TITLE, PRODUCT_TYPE, UNITS, DEVELOPER_PROCEEDS, PROCEEDS_CURRENCY, COUNTRY_CODE, "
                           "PARENT_IDENTIFIER) VALUES ('S_D_80012345_%1.txt', 'D', '%2', '%3', "
                           "'Gezeitentabellen und Strömungen für Segler %3', '%4', %5, 1234.56, 'USD', '%6', '%7')")
                .arg(QString(day).remove(QLatin1Char('-')), day, QLatin1String(row.sku), QLatin1String(row.type))
                .arg(row.units)
                .arg(QLatin1String(row.country), QLatin1String(row.parent))
                .toUtf8();
        if (!testsupport::adminExec(insert))
            return false;
    }
    // The sums are made after all rows are in. The range starts 30 days before yesterday, well
    // ahead of the oldest row, which is 8 days back.
    return RefreshDailySums(ProcessDatabase(), AddDays(yesterday, -30), yesterday).ok();
}

} // namespace

// The same object serves every language, so what it gathers is cleared at the start of each row.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowFits_data();
    void everyWindowFits();

private:
    void check(const QString& which, QWidget* window);
    void checkModal(const QString& which, const std::function<void()>& open);
    void checkAlert(const QString& which, const std::function<void()>& open);
    void expectFitted(const QStringList& windows);
    void answerAlerts();

    QTemporaryDir m_dir;
    // Used, like the language below, to name the pictures.
    QString m_scale;
    QString m_language;
    // Findings by window name. An empty list means checked and fitting, while a missing name means
    // never checked, which expectFitted counts as a failure.
    QMap<QString, QStringList> m_problems;
    // Titles of the alerts answered automatically. They explain the failure when the controller
    // turns out not to take files.
    QStringList m_alerts;
};

void TestWindowFit::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_scale = qEnvironmentVariable(kScaleVariable);
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    answerAlerts();
    // Done once and not per language: the first language starts without a database, the later ones
    // find the tables it left.
    testsupport::dropDatabase();
    apptest::useHome(m_dir.filePath(QStringLiteral("home")));
    const QString reports = m_dir.filePath(QStringLiteral("home/Reports"));
    QVERIFY(QDir().mkpath(reports));
    const QDir examples(QStringLiteral(CORVANE_SOURCE_DIR "/examples"));
    // QFile::copy refuses to overwrite, which is no obstacle in a fresh temporary folder.
    for (const QString& name : examples.entryList(QDir::Files))
        QVERIFY(QFile::copy(examples.filePath(name), reports + QLatin1Char('/') + name));
    // A list this large shows its progress at once.
    QVERIFY(apptest::writeFile(m_dir.filePath(QStringLiteral("home/Large/80012345_0209_US.txt")),
                               QByteArray(1100 * 1024, '\n')));
}

void TestWindowFit::cleanupTestCase()
{
    installTranslations(QLocale::c());
    QLocale::setDefault(QLocale::c());
    // The answerer holds a pointer to this object, so it is taken out before the object is gone.
    platform::setAlertAnswerer(nullptr);
    CloseConnection();
}

// Says yes to alerts that come up along the way, so that none blocks the run. checkAlert calls
// this again after it has taken the answerer out.
void TestWindowFit::answerAlerts()
{
    platform::setAlertAnswerer([this](const QString& title, const QString&) {
        m_alerts << title;
        return true;
    });
}

void TestWindowFit::everyWindowFits_data()
{
    QTest::addColumn<QString>("language");
    const QString scale = qEnvironmentVariable(kScaleVariable);
    // The scale is part of the row's name because the output of all scales ends up in one stream.
    for (const char* language : {"en", "de", "fr", "ja"})
        QTest::addRow("scale %s, %s", qPrintable(scale), language) << QString::fromLatin1(language);
}

// A failed QVERIFY in here leaves only this function, and the caller carries on. The window's
// entry is then not written, so expectFitted reports it as well.
void TestWindowFit::check(const QString& which, QWidget* window)
{
    QVERIFY2(window != nullptr, qPrintable(which));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Layouts that wait for the event loop (a window's first showing) settle first.
    QCoreApplication::processEvents();
    const QString shots = qEnvironmentVariable("CORVANE_FIT_SHOTS");
    // On a real display (a look, never in CI) the window manager frames and the windows are
    // fitted again within a moment.
    if (!shots.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QTest::qWait(400);
    // Replaces the "never shown" that the callers put in beforehand for windows that may fail to
    // appear.
    m_problems[which] = cutsIn(window);
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // The whole screen, so that the window is seen where it lies, with its frame.
        window->screen()->grabWindow(0).save(QStringLiteral("%1/%2-%3-%4.png").arg(shots, m_scale, m_language, which));
    }
}

// Opens a modal window, checks it and closes it.
void TestWindowFit::checkModal(const QString& which, const std::function<void()>& open)
{
    // Stays as the finding if no modal window appears, so a dialog that fails to open is not taken
    // for one that fits.
    m_problems[which] = {QStringLiteral("never shown")};
    apptest::whenModal([this, which](QWidget* modal) {
        check(which, modal);
        modal->close();
        // A message box without an escape button ignores close(). Rejecting it ends the dialog all
        // the same, without which open() would not return.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    open();
}

// A real alert, not the test's answerer.
void TestWindowFit::checkAlert(const QString& which, const std::function<void()>& open)
{
    // With the answerer in place an alert would be answered without a window, leaving nothing to
    // measure. It is put back afterwards for the alerts that follow.
    platform::setAlertAnswerer(nullptr);
    checkModal(which, open);
    answerAlerts();
}

// Collects the findings of all the named windows into one failure message. A name that was never
// checked counts as a finding too, so a skipped window cannot pass unnoticed.
void TestWindowFit::expectFitted(const QStringList& windows)
{
    QStringList problems;
    for (const QString& which : windows) {
        const QStringList found = m_problems.value(which, {QStringLiteral("not checked")});
        if (!found.isEmpty())
            problems << which + QStringLiteral(": ") + found.join(QStringLiteral("; "));
    }
    const QString text = problems.join(QStringLiteral("\n  "));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n  ") + text));
}

void TestWindowFit::everyWindowFits()
{
    QFETCH(QString, language);
    m_language = language;
    m_problems.clear();
    m_alerts.clear();
    // English has no translation to load, so the language returned for it is empty.
    QCOMPARE(installTranslations(QLocale(language)), language == QLatin1String("en") ? QString() : language);
    QLocale::setDefault(QLocale(language));
    // Started again over the same tables in each language.
    QVERIFY(apptest::writeSettings(false, false));
    {
        // Long names in the results and the charts.
        QFile settings(qEnvironmentVariable("CORVANE_CONF"));
        // Appended to the settings just written, and before the controller is made, so that it
        // starts with them.
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("bStoreIdentifiersAsWritten=1\n");
    }

    // Held by pointer so that the controller can be destroyed before the connection is closed and
    // the findings are judged.
    auto app = std::make_unique<ImporterController>();
    app->awakeFromNib();
    QVERIFY2(app->takesFiles(), qPrintable(m_alerts.join(QLatin1Char(','))));
    QMainWindow* main = app->mainWindow();
    main->show();
    app->AddRow(m_dir.filePath(QStringLiteral("home/Reports")));
    app->AddRow(m_dir.filePath(QStringLiteral("home/Large")));
    app->reloadMyData();
    m_problems[QStringLiteral("progress")] = {QStringLiteral("never shown")};
    // Queued before Calculate because the progress dialog is to be caught while Calculate is still
    // at work. The timer fires when Calculate next lets events run; without a dialog at that
    // moment the entry stays "never shown".
    QTimer::singleShot(0, this, [&] {
        if (QProgressDialog* progress = app->progressDialog())
            check(QStringLiteral("progress"), progress);
    });
    app->Calculate();

    check(QStringLiteral("main"), main);
    app->resultsController()->showBeside(main);
    check(QStringLiteral("results"), app->resultsController()->window());
    // Each window is hidden once checked, so it does not cover the next one in pictures of the
    // whole screen.
    app->resultsController()->window()->hide();
    app->revenueController()->showWindow();
    check(QStringLiteral("revenue"), app->revenueController()->window());
    // Estimates beside what was paid, six-figure sums in two currencies.
    app->revenueController()->setEstimatesReader([]() -> Result<EstimatesBesidePaid> {
        const auto money = [](const char* text) { return std::optional<ExactDecimal>(ExactDecimal::leading(text)); };
        MonthEstimates month;
        month.month = 202412;
        month.days = {"2024-12-01", "2024-12-28"};
        // The last amount in each entry is the fifth less the fourth: 135160.11 − 134567.89 =
        // 592.22 for EUR, and 653887.62 − 654321.09 = −433.47 for JPY, which also brings a
        // negative number into the table.
        month.currencies = {{"EUR", money("123456.78"), money("124000.10"), money("134567.89"), money("135160.11"),
                             money("592.22")},
                            {"JPY", money("98765432"), money("98700000"), money("654321.09"), money("653887.62"),
                             money("-433.47")}};
        // The totals are the sums over both currencies: 134567.89 + 654321.09 = 788888.98 and
        // 135160.11 + 653887.62 = 789047.73, with 158.75 between them. There is no single currency
        // to name, so the code is empty.
        month.total = {"", money("788888.98"), money("789047.73"), money("788888.98"), money("789047.73"),
                       money("158.75")};
        return EstimatesBesidePaid{"USD", {month}};
    });
    app->revenueController()->showWindow();
    auto* tabs = app->revenueController()->window()->findChild<QTabWidget*>(QStringLiteral("chartTabWidget"));
    // cutsIn passes over widgets on hidden pages, so the estimates tab has to be the selected one
    // before the window is checked a second time.
    tabs->setCurrentWidget(tabs->findChild<QWidget*>(QStringLiteral("estimatesTab")));
    check(QStringLiteral("estimates"), app->revenueController()->window());
    app->revenueController()->window()->hide();
    // Comes after the import: initTestCase dropped the database, and CREATE TABLE needs it to
    // exist again.
    QVERIFY(fillDailySales());
    app->dailyController()->showWindow();
    check(QStringLiteral("daily"), app->dailyController()->window());
    app->dailyController()->window()->hide();
    app->showMyWindows();
    check(QStringLiteral("exchange"), app->exchangePanelWindow());
    app->exchangePanelWindow()->hide();
    app->onAbout();
    check(QStringLiteral("about"), app->aboutController()->window());
    app->aboutController()->window()->hide();

    // These four block until closed, and checkModal closes each one before the next is opened.
    checkModal(QStringLiteral("settings"), [&] { app->showPrefs(); });
    checkModal(QStringLiteral("set-up"), [&] { app->showSetUp(); });
    checkModal(QStringLiteral("fetch"), [&] { app->fetchReports(); });
    checkModal(QStringLiteral("move"), [&] { app->moveToServer(); });

    // Alerts with long texts: a server's error with a long name, paths without a space.
    const QString path = QDir::homePath()
        + QStringLiteral("/Documents/Verkaufsberichte/2024/Nordamerika-und-Lateinamerika/"
                         "80012345_0124_US_Vereinigte-Staaten-von-Amerika-Zusammenfassung.txt");
    // The application's own sentence is translated first and the paths are filled in after, so the
    // alert has the length a user of that language would see.
    const QString longText = QCoreApplication::translate(
        "ImporterController", "The reports were saved but not imported: there is no database to import them into.\n\n%1")
                                 .arg(path + QLatin1Char('\n') + path);
    checkAlert(QStringLiteral("alert"), [&] {
        platform::runAlert(QCoreApplication::translate("ImporterController", "Fetch Reports"), longText,
                           QCoreApplication::translate("ImporterController", "Ok"));
    });
    checkAlert(QStringLiteral("choice"), [&] {
        // Three buttons side by side under a long text, the buttons labelled from Qt's own
        // translations.
        platform::runAdvisedChoice(
            QStringLiteral("Unknown database 'revenue_importer_verkaufsberichte_nordamerika_und_lateinamerika_2024'"),
            longText, QCoreApplication::translate("ImporterController", "Not connected"),
            {QCoreApplication::translate("QPlatformTheme", "Retry"),
             QCoreApplication::translate("QPlatformTheme", "Discard"),
             QCoreApplication::translate("QPlatformTheme", "Cancel")});
    });
    // The controller ends and is destroyed before its connection closes, leaving the next language
    // free to start over the same tables.
    app->applicationWillTerminate();
    app.reset();
    CloseConnection();

    // Comes last because a failure leaves the function: by now everything is shut down, so the
    // next language starts clean even after a bad fit. The names have to match those given to the
    // checks above.
    expectFitted({QStringLiteral("main"), QStringLiteral("exchange"), QStringLiteral("about"),
                  QStringLiteral("settings"), QStringLiteral("set-up"), QStringLiteral("fetch"),
                  QStringLiteral("move"), QStringLiteral("progress"), QStringLiteral("alert"),
                  QStringLiteral("choice"), QStringLiteral("results"), QStringLiteral("revenue"),
                  QStringLiteral("estimates"), QStringLiteral("daily")});
}

// The scale of a process is fixed when the application starts: each runs in a process of its own,
// on an offscreen screen of 1024×768.
int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet(kScaleVariable)) {
        // The parent shows nothing, so a core application is enough. It has to exist for the path
        // and the arguments to be read from it.
        QCoreApplication application(argc, argv);
        int failed = 0;
        for (const char* scale : {"1", "1.5", "2"}) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kScaleVariable), QString::fromLatin1(scale));
            child.setProcessEnvironment(environment);
            // The children write straight to this process's output, so their test reports appear
            // as if run here.
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            // Arguments are passed on without the program's name, so choosing a single test works
            // for all scales.
            child.start(QCoreApplication::applicationFilePath(), application.arguments().mid(1));
            // A child that cannot start, crashes or has failing tests counts once, so the exit
            // code is the number of failed scales, from 0 to 3. There is no time limit on the
            // wait.
            if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                ++failed;
        }
        return failed;
    }
    // Applies when no platform is set or the offscreen one is. Any other choice, such as a real
    // display, is left as it is, and the windows are then measured on that screen.
    if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVANE_TEST_DATA "/screen-1024x768.json");
    // Qt reads the platform and the scale factor while the application object is being made, so
    // both have to be set before the next line.
    qputenv("QT_SCALE_FACTOR", qgetenv(kScaleVariable));
    QApplication application(argc, argv);
    TestWindowFit test;
    // QTEST_MAIN would supply this and the qExec call, but it leaves no room to set the
    // environment first.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowFit.moc"
