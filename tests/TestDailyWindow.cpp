/*
 * Tests the Daily window at two levels. The lighter tests fill the table models by hand with
 * figures() and line(), then compare the text that cell() reads back, so they need neither a
 * database nor a running application. The others call start(), which builds the whole application
 * on a dropped database with a fixed clock, and then work the real widgets found by object name.
 * The application, the recorded alerts and the temporary home are shared members, while the
 * translations and default locale are global to the process, so cleanup() has to undo what a test
 * set up before the next one runs.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DailyController.h"
#include "DailyModels.h"
#include "DbTestSupport.h"
#include "Days.h"
#include "ImporterController.h"
#include "SQLFunctions.h"
#include "Translations.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The Daily window: its tables worded from the core's figures, and the window in the
// application, opened from the Window menu, following the range chosen and the import runs.
class TestDailyWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test gives these three names a special role: initTestCase() runs once before the tests,
    // while init() and cleanup() run around each test, and around each row of a test that has a
    // _data() slot.
    void initTestCase();
    void init();
    void cleanup();

    void kindsKeepUpdatesApart();
    void appsHoldTheirInAppPurchasesBeneath();
    void countriesAndDaysInTheUsersLanguage_data();
    void countriesAndDaysInTheUsersLanguage();
    void changesAreWordedAsTheResults_data();
    void changesAreWordedAsTheResults();
    void menuOpensTheWindowThatSaysHowToGetDailyReports();
    void rangeChoiceSetsTheDaysRead_data();
    void rangeChoiceSetsTheDaysRead();
    void importRunsRefreshTheOpenWindow();
    void filledWindowShowsTheDailyFigures();

private:
    // Declared outside the slots section so that Qt Test does not run the helpers as tests. A test
    // that needs the application calls start() itself.
    void start();
    void addSale(const char* day, const char* sku, const char* type, int units, const char* proceeds,
                 const char* country, const char* parent = "");
    QAction* dailyAction() const;
    DailyController* daily() const { return m_app->dailyController(); }
    // Searches all descendants of the Daily window, so widgets on a stacked page that is not
    // showing are found too. The result is null when no child has both this type and this object
    // name.
    template <class T>
    T* part(const char* name) const
    {
        return daily()->window()->findChild<T*>(QLatin1String(name));
    }

    // Declared before m_app, so on destruction the application goes first and the directory
    // holding its home is removed after it.
    QTemporaryDir m_dir;
    // Filled by the answerer installed in initTestCase() and emptied before each test, so start()
    // sees only the alerts of its own application.
    QStringList m_alerts;
    // Null in tests that work on the models alone; cleanup() uses that to tell whether there is an
    // application to shut down.
    std::unique_ptr<ImporterController> m_app;
};

namespace {

// Noon of 16 January 2024 in California: the store's yesterday is the 15th.
constexpr std::int64_t kJanuary16Noon = 1705435200;
// Noon of 14 March 2024 in California (daylight time).
constexpr std::int64_t kMarch14Noon = 1710442800;

// The column names must match those in addSale()'s INSERT. ID numbers itself and no other column
// is unique, so several sales of one product on one day are stored as separate rows.
constexpr const char* kCreateSalesTrends =
    "CREATE TABLE itunesstorerevenues.sales_trends (ID bigint unsigned AUTO_INCREMENT PRIMARY "
    "KEY, REPORT_NAME varchar(255) NOT NULL, FREQUENCY char(1) NOT NULL, REPORT_DATE date NOT "
    "NULL, BEGIN_DATE date, END_DATE date, SKU varchar(100), TITLE varchar(255), PRODUCT_TYPE "
    "varchar(20), UNITS int, DEVELOPER_PROCEEDS decimal(18,4), PROCEEDS_CURRENCY char(3), "
    "CUSTOMER_PRICE decimal(18,4), CUSTOMER_CURRENCY char(3), COUNTRY_CODE char(2), "
    "APPLE_IDENTIFIER bigint unsigned, PARENT_IDENTIFIER varchar(100), PROMO_CODE varchar(30), "
    "DEVICE varchar(30), ORDER_TYPE varchar(30), KEY (REPORT_NAME), KEY (FREQUENCY, REPORT_DATE))";

// Counts every unit as a download, whatever kind the caller has in mind; a test that cares about
// the kind sets it on the line instead. A null proceeds leaves the amount unset, which the models
// word as "not priced" and which is different from "0".
SalesFigures figures(long long units, const char* proceeds)
{
    SalesFigures made;
    made.units = units;
    made.unitsByKind[std::size_t(ProductKind::download)] = units;
    if (proceeds != nullptr)
        made.proceeds = ExactDecimal::leading(proceeds);
    return made;
}

// Sets only the key and the figures. Title, parent, kind and the week before keep their defaults
// unless the test fills them in.
SalesLine line(const char* key, long long units, const char* proceeds)
{
    SalesLine made;
    made.key = key;
    made.figures = figures(units, proceeds);
    return made;
}

// Goes through the model's public data() as a view would, so the tests compare exactly the text
// shown. Other roles reach the tooltip and the accessible text of the same cell.
QString cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole)
{
    return model->data(model->index(row, column), role).toString();
}

} // namespace

void TestDailyWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale::c());
    // Records each alert and answers it with true. The lambda holds this, and the texts end up in
    // failure messages through start().
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts << title + QStringLiteral(": ") + message;
        return true;
    });
}

void TestDailyWindow::init()
{
    m_alerts.clear();
}

void TestDailyWindow::cleanup()
{
    if (m_app) {
        // The order matters: the application is told to finish while it still exists, is then
        // destroyed, and only after that is the database connection closed.
        m_app->applicationWillTerminate();
        m_app.reset();
        CloseConnection();
    }
    // Some tests switch to German and may stop early at a failed check, so language and number
    // format are put back here and not at the end of those tests.
    installTranslations(QLocale::c());
    QLocale::setDefault(QLocale::c());
}

void TestDailyWindow::start()
{
    // Dropped before the application is built, so rows left by an earlier test cannot reach the
    // figures of this one.
    testsupport::dropDatabase();
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(apptest::writeSettings(false));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    // An alert during start-up fails the test here, with its text, before a later check fails for
    // a less obvious reason.
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    // Fixes "yesterday" at 15 January 2024, so the expected ranges do not depend on the day the
    // tests run. It is set before the Daily window is opened, because opening reads the figures.
    daily()->setClock([] { return kJanuary16Noon; });
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

// Stores one daily report row. proceeds is the amount for one unit and goes into the SQL unquoted,
// so it must be a number: 5 units at "0.70" count as 3.50. The title follows the SKU: "tide" is
// Tide Tables, anything else Tide Pro. A parent ties an in-app purchase to the SKU of its app.
void TestDailyWindow::addSale(const char* day, const char* sku, const char* type, int units,
                              const char* proceeds, const char* country, const char* parent)
{
    // The calls to arg() must stay in this order, since each fills the lowest-numbered markers
    // still left: the first takes %1 to %5, the units take %6, and the last takes %7 to %9. The
    // day appears without dashes in the report name, as in S_D_80012345_20240304.txt, and with
    // them in the three date columns.
    const QByteArray sql =
        QStringLiteral("INSERT INTO itunesstorerevenues.sales_trends (REPORT_NAME, FREQUENCY, REPORT_DATE, "
                       "BEGIN_DATE, END_DATE, SKU, TITLE, PRODUCT_TYPE, UNITS, DEVELOPER_PROCEEDS, "
                       "PROCEEDS_CURRENCY, CUSTOMER_PRICE, CUSTOMER_CURRENCY, COUNTRY_CODE, APPLE_IDENTIFIER, "
                       "PARENT_IDENTIFIER, PROMO_CODE, DEVICE, ORDER_TYPE) VALUES ('S_D_80012345_%1.txt', 'D', "
                       "'%2', '%2', '%2', '%3', '%4', '%5', %6, %7, 'USD', 0, 'USD', '%8', 1234567890, '%9', "
                       "'', 'iPhone', '')")
            .arg(QString::fromLatin1(day).remove(QLatin1Char('-')), QLatin1String(day), QLatin1String(sku),
                 QLatin1String(qstrcmp(sku, "tide") == 0 ? "Tide Tables" : "Tide Pro"), QLatin1String(type))
            .arg(units)
            .arg(QLatin1String(proceeds), QLatin1String(country), QLatin1String(parent))
            .toUtf8();
    QVERIFY2(testsupport::adminExec(sql), sql.constData());
}

QAction* TestDailyWindow::dailyAction() const
{
    return m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionDaily"));
}

void TestDailyWindow::kindsKeepUpdatesApart()
{
    DailyKindsModel model;
    // Attached before the model is filled, so the tester also checks the signals the model sends
    // while its rows change.
    QAbstractItemModelTester tester(&model);
    SalesFigures sold;
    sold.unitsByKind[std::size_t(ProductKind::download)] = 10;
    sold.unitsByKind[std::size_t(ProductKind::redownload)] = 3;
    sold.unitsByKind[std::size_t(ProductKind::update)] = 70;
    sold.unitsByKind[std::size_t(ProductKind::inAppPurchase)] = 4;
    sold.unitsByKind[std::size_t(ProductKind::subscription)] = 2;
    // The total is given, not worked out: 10 downloads + 4 in-app purchases + 2 subscriptions =
    // 16. The 3 re-downloads and 70 updates stay out of it.
    sold.units = 16;
    sold.updates = 70;
    model.setFigures(sold);

    const int sales = model.salesRow();
    QCOMPARE(cell(&model, sales, 0), QStringLiteral("Sales"));
    QCOMPARE(cell(&model, sales, 1), QStringLiteral("16"));
    for (const auto& [kind, units] : {std::pair{ProductKind::download, "10"}, std::pair{ProductKind::inAppPurchase, "4"},
                                      std::pair{ProductKind::subscription, "2"}}) {
        const int row = model.rowOf(kind);
        QVERIFY2(row >= 0 && row < sales, ProductKindName(kind));
        QCOMPARE(cell(&model, row, 1), QLatin1String(units));
        QCOMPARE(cell(&model, row, 2), QString());
    }
    // Updates and re-downloads stand after the sum of the sales, said to be none.
    for (const auto& [kind, units] : {std::pair{ProductKind::redownload, "3"}, std::pair{ProductKind::update, "70"}}) {
        const int row = model.rowOf(kind);
        QVERIFY2(row > sales, ProductKindName(kind));
        QCOMPARE(cell(&model, row, 1), QLatin1String(units));
        QCOMPARE(cell(&model, row, 2), QStringLiteral("not sales"));
    }
    QCOMPARE(cell(&model, model.rowOf(ProductKind::update), 0), QStringLiteral("Updates"));
    // A kind the store seldom sends shows only when it has units.
    QCOMPARE(model.rowOf(ProductKind::other), -1);
    // Three kinds that are sales, the sum, then re-downloads and updates: 3 + 1 + 2 = 6 rows.
    QCOMPARE(model.rowCount(), 6);
}

void TestDailyWindow::appsHoldTheirInAppPurchasesBeneath()
{
    DailyLinesModel model(DailyLinesModel::Lines::apps);
    QAbstractItemModelTester tester(&model);
    SalesLine app = line("WEATHER", 40, "80.00");
    app.title = "Weather Pro";
    app.kind = ProductKind::download;
    SalesLine pack = line("RAIN.PACK", 5, "12.5");
    pack.title = "Rain Pack";
    pack.parent = "WEATHER";
    pack.kind = ProductKind::inAppPurchase;
    SalesLine alone = line("TIDES", 3, nullptr);
    // The lines are passed in the order they should appear, app first and its purchase next, so
    // this test covers the wording and the indent but not any sorting.
    model.setLines({app, pack, alone}, QStringLiteral("EUR"));

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Proceeds (EUR)"));
    QCOMPARE(cell(&model, 0, 0), QStringLiteral("Weather Pro"));
    QCOMPARE(model.data(model.index(0, 0), DailyLinesModel::InAppRole).toBool(), false);
    // The in-app purchase right beneath its app, set in.
    QVERIFY(model.data(model.index(1, 0), DailyLinesModel::InAppRole).toBool());
    QVERIFY(cell(&model, 1, 0).endsWith(QStringLiteral("Rain Pack")));
    // The indent is an em space inside the displayed text. The accessible text leaves it out, so
    // assistive technology gets the bare title.
    QVERIFY(cell(&model, 1, 0).startsWith(QChar(0x2003)));
    QCOMPARE(cell(&model, 1, 0, Qt::AccessibleTextRole), QStringLiteral("Rain Pack"));
    QCOMPARE(cell(&model, 1, 0, Qt::ToolTipRole), QStringLiteral("RAIN.PACK, sold in WEATHER"));
    QCOMPARE(cell(&model, 1, 1), QStringLiteral("In-app purchases"));
    QCOMPARE(cell(&model, 1, 2), QStringLiteral("5"));
    QCOMPARE(cell(&model, 1, 3), QStringLiteral("12.50"));
    // A product without a title goes by its SKU; one without a rate is said to be unpriced.
    QCOMPARE(cell(&model, 2, 0), QStringLiteral("TIDES"));
    QCOMPARE(cell(&model, 2, 3), QStringLiteral("not priced"));
}

void TestDailyWindow::countriesAndDaysInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("proceeds");
    QTest::addColumn<QString>("weekday");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Germany") << QStringLiteral("1,234.50")
                        << QStringLiteral("Mon");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Deutschland") << QStringLiteral("1.234,50")
                        << QStringLiteral("Mo.");
}

void TestDailyWindow::countriesAndDaysInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, proceeds);
    QFETCH(QString, weekday);
    installTranslations(QLocale(language));
    // Words and number formats are set separately: the translations supply the texts, while the
    // default locale decides between 1,234.50 and 1.234,50.
    QLocale::setDefault(QLocale(language == QLatin1String("en") ? QStringLiteral("en_US") : language));

    DailyLinesModel countries(DailyLinesModel::Lines::countries);
    countries.setLines({line("DE", 7, "1234.5")}, QStringLiteral("EUR"));
    QCOMPARE(cell(&countries, 0, 0), country);
    QCOMPARE(cell(&countries, 0, 0, Qt::ToolTipRole), QStringLiteral("DE"));
    QCOMPARE(cell(&countries, 0, 2), proceeds);

    // Monday the 15th beside Monday the 8th.
    DailyLinesModel days(DailyLinesModel::Lines::days);
    QAbstractItemModelTester tester(&days);
    SalesLine monday = line("2024-01-15", 12, "1234.5");
    // The comparison day travels inside the line itself, so the model needs no second row for the
    // 8th.
    monday.weekBefore = figures(10, "20");
    days.setLines({monday}, QStringLiteral("EUR"));
    QCOMPARE(days.columnCount(), 6);
    QVERIFY2(cell(&days, 0, 0).startsWith(weekday + QLatin1Char(' ')), qPrintable(cell(&days, 0, 0)));
    QCOMPARE(cell(&days, 0, 1), QStringLiteral("12"));
    QCOMPARE(cell(&days, 0, 2), QStringLiteral("10"));
    // 12 units against 10 is +20.0 %. The sign and the decimal mark come from the current locale,
    // so one expression serves both rows, giving 20.0 in English and 20,0 in German.
    QCOMPARE(cell(&days, 0, 3), QLocale().positiveSign() + QLocale().toString(20.0, 'f', 1) + QStringLiteral(" %"));
    QCOMPARE(cell(&days, 0, 4), proceeds);
    QCOMPARE(days.data(days.index(0, 0), DailyLinesModel::KeyRole).toString(), QStringLiteral("2024-01-15"));
}

void TestDailyWindow::changesAreWordedAsTheResults_data()
{
    QTest::addColumn<long long>("now");
    QTest::addColumn<long long>("before");
    QTest::addColumn<QString>("change");
    // (1124 - 1000) / 1000 = 0.124, shown with one decimal and an explicit plus sign.
    QTest::newRow("up") << 1124LL << 1000LL << QStringLiteral("+12.4 %");
    QTest::newRow("down") << 9LL << 10LL << QStringLiteral("-10.0 %");
    QTest::newRow("same") << 10LL << 10LL << QStringLiteral("0.0 %");
    // With zero before there is nothing to divide by, so a dash stands in place of a percentage.
    QTest::newRow("nothing before") << 5LL << 0LL << QStringLiteral("\u2014");
}

void TestDailyWindow::changesAreWordedAsTheResults()
{
    QFETCH(long long, now);
    QFETCH(long long, before);
    QFETCH(QString, change);
    QCOMPARE(dailyUnitsChange(figures(now, nullptr), figures(before, nullptr)), change);
    // The same numbers are reused as amounts, 1124 becoming "1124.00", so units and proceeds must
    // give the same wording for each row.
    const std::string nowMoney = std::to_string(now) + ".00";
    const std::string beforeMoney = std::to_string(before) + ".00";
    QCOMPARE(dailyProceedsChange(figures(1, nowMoney.c_str()), figures(1, beforeMoney.c_str())), change);
    // Proceeds without a price have no change.
    QCOMPARE(dailyProceedsChange(figures(1, nullptr), figures(1, beforeMoney.c_str())), QStringLiteral("\u2014"));
}

void TestDailyWindow::menuOpensTheWindowThatSaysHowToGetDailyReports()
{
    start();
    QAction* action = dailyAction();
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QStringLiteral("&Daily"));
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    action->trigger();
    QWidget* window = daily()->window();
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Opening the window reads the figures exactly once.
    QCOMPARE(daily()->readCount(), 1);

    // No daily report yet: the window says where they come from.
    QCOMPARE(part<QStackedWidget>("pages")->currentWidget(), part<QWidget>("emptyPage"));
    const QString empty = part<QLabel>("emptyLabel")->text();
    QVERIFY2(empty.contains(QStringLiteral("File ▸ Fetch Reports…")) && empty.contains(QStringLiteral("S_D_")),
             qPrintable(empty));
    QVERIFY(part<QLabel>("noteLabel")->text().startsWith(
        QStringLiteral("Estimates from the store's daily reports; the financial reports are what is paid.")));

    // The range choice and every table take the focus by Tab, each named for assistive technology.
    QSet<QWidget*> reached;
    QWidget* focus = part<QComboBox>("spanComboBox");
    // The focus chain is a ring, so the walk ends when it meets a widget it has already seen. The
    // chain also holds widgets that Tab skips, which is why each table's focus policy is checked
    // separately below.
    while (focus != nullptr && !reached.contains(focus)) {
        reached.insert(focus);
        focus = focus->nextInFocusChain();
    }
    for (const char* name : {"kindsTableView", "appsTableView", "countriesTableView", "daysTableView"}) {
        auto* view = part<QTableView>(name);
        QVERIFY2(reached.contains(view), name);
        QVERIFY2(view->focusPolicy() & Qt::TabFocus, name);
        QVERIFY2(!view->accessibleName().isEmpty(), name);
    }

    // The window must be active before the key is sent, or the shortcut may not be handled. The
    // key goes to the focused widget, or to the window itself when none has the focus.
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QWidget* keyTarget = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(keyTarget, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    // Ctrl+W closes only the Daily window; the main window stays open.
    QVERIFY(m_app->mainWindow()->isVisible());
}

void TestDailyWindow::rangeChoiceSetsTheDaysRead_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("first");
    // Both ends count, so the first day is the 15th less the span plus one: 15 - 7 + 1 = 9
    // January. In the same way 365 days start on 16 January 2023, not on the 15th.
    QTest::newRow("7 days") << int(DailyController::Span::days7) << QStringLiteral("2024-01-09");
    QTest::newRow("30 days") << int(DailyController::Span::days30) << QStringLiteral("2023-12-17");
    QTest::newRow("90 days") << int(DailyController::Span::days90) << QStringLiteral("2023-10-18");
    QTest::newRow("365 days") << int(DailyController::Span::days365) << QStringLiteral("2023-01-16");
}

void TestDailyWindow::rangeChoiceSetsTheDaysRead()
{
    QFETCH(int, span);
    QFETCH(QString, first);
    start();
    daily()->showWindow();
    const int reads = daily()->readCount();
    // The Span values double as the combo box indexes, so their order must match that of its
    // entries.
    part<QComboBox>("spanComboBox")->setCurrentIndex(span);
    // Index 0, the 7 days, is already selected when the window opens. Choosing it again changes
    // nothing and so causes no further read.
    QCOMPARE(daily()->readCount(), reads + (span == 0 ? 0 : 1));
    // Yesterday in California is the last day.
    QCOMPARE(QString::fromStdString(daily()->sales().range.first), first);
    QCOMPARE(QString::fromStdString(daily()->sales().range.last), QStringLiteral("2024-01-15"));
    // isHidden() asks whether the field itself was hidden, where isVisible() would also be false
    // because of a hidden parent, such as a page not showing.
    QVERIFY(part<QDateEdit>("fromDateEdit")->isHidden());

    // Range starts from the days shown and shows its dates; a day moved there is read.
    part<QComboBox>("spanComboBox")->setCurrentIndex(int(DailyController::Span::range));
    auto* from = part<QDateEdit>("fromDateEdit");
    auto* to = part<QDateEdit>("toDateEdit");
    QVERIFY(from->isVisible() && to->isVisible());
    QCOMPARE(from->date(), QDate::fromString(first, Qt::ISODate));
    QCOMPARE(to->date(), QDate(2024, 1, 15));
    // Yesterday is also the latest day that can be picked.
    QCOMPARE(to->maximumDate(), QDate(2024, 1, 15));
    to->setDate(QDate(2024, 1, 10));
    QCOMPARE(QString::fromStdString(daily()->sales().range.last), QStringLiteral("2024-01-10"));
    // The range never runs backwards: the other end follows.
    from->setDate(QDate(2024, 1, 12));
    QCOMPARE(to->date(), QDate(2024, 1, 12));
    QCOMPARE(QString::fromStdString(daily()->sales().range.first), QStringLiteral("2024-01-12"));
    QCOMPARE(QString::fromStdString(daily()->sales().range.last), QStringLiteral("2024-01-12"));
}

void TestDailyWindow::importRunsRefreshTheOpenWindow()
{
    start();
    // Closed, the window reads nothing; open, it reads again after each run.
    emit m_app->revenueChanged();
    QCOMPARE(daily()->readCount(), 0);
    dailyAction()->trigger();
    QCOMPARE(daily()->readCount(), 1);
    // One import run takes all three calls, yet the count rises only from 1 to 2: the open window
    // reads once for the run, not once for each step.
    m_app->AddRow(QStringLiteral(CORVANE_SOURCE_DIR "/examples/80012345_0109_US.txt"));
    m_app->reloadMyData();
    m_app->Calculate();
    QCOMPARE(daily()->readCount(), 2);
}

void TestDailyWindow::filledWindowShowsTheDailyFigures()
{
    start();
    // Replaces the clock set by start(), making yesterday 13 March. It has to happen before the
    // window is opened below.
    daily()->setClock([] { return kMarch14Noon; });
    // Comes after start(), which drops the database and with it any table made earlier.
    QVERIFY(testsupport::adminExec(kCreateSalesTrends));
    // Monday 4 March: downloads, an in-app purchase in the app, updates.
    addSale("2024-03-04", "tide", "1F", 10, "0.70", "US");
    addSale("2024-03-04", "tide.pro", "IA1", 2, "2.00", "US", "tide");
    addSale("2024-03-04", "tide", "7F", 20, "0", "US");
    addSale("2024-03-10", "tide", "1F", 3, "0.70", "US");
    // Monday 11 March, the last day imported: downloads, the in-app purchase in Germany, updates.
    addSale("2024-03-11", "tide", "1F", 5, "0.70", "US");
    addSale("2024-03-11", "tide.pro", "IA1", 1, "2.00", "DE", "tide");
    addSale("2024-03-11", "tide", "7F", 9, "0", "US");
    // The daily sums are worked out from the rows, so this follows the last addSale(), and its
    // range must cover every day added above.
    QVERIFY(RefreshDailySums(ProcessDatabase(), "2024-03-01", "2024-03-31").ok());

    dailyAction()->trigger();
    QCOMPARE(part<QStackedWidget>("pages")->currentWidget(), part<QWidget>("salesPage"));
    // The 12th and 13th are not imported: the last 7 days end on the 11th, and the window says so.
    QCOMPARE(QString::fromStdString(daily()->sales().range.first), QStringLiteral("2024-03-05"));
    QCOMPARE(QString::fromStdString(daily()->sales().range.last), QStringLiteral("2024-03-11"));
    QVERIFY2(part<QLabel>("endLabel")->text().endsWith(QStringLiteral("the last day imported")),
             qPrintable(part<QLabel>("endLabel")->text()));

    // The line at the top: the 11th against the 10th, 5 to 11 March against the 7 days before,
    // March so far against February's first days (none).
    const QString day = part<QLabel>("dayLabel")->text();
    // The 11th has 5 + 1 = 6 units against 3 on the 10th. Proceeds are 5 x 0.70 + 2.00 = 5.50
    // against 3 x 0.70 = 2.10, and 3.40 / 2.10 = 161.9 %. The 9 updates add nothing. A no-break
    // space keeps the number and its percent sign together.
    QVERIFY2(day.contains(QStringLiteral("6 units (+100.0\u00a0%)")) && day.contains(QStringLiteral("5.50 USD (+161.9\u00a0%)")),
             qPrintable(day));
    // 5 to 11 March has 3 + 6 = 9 units and 2.10 + 5.50 = 7.60. The seven days before hold only
    // the 4th, with 10 + 2 = 12 units and 7.00 + 4.00 = 11.00, hence -25.0 % and -30.9 %.
    const QString week = part<QLabel>("weekLabel")->text();
    QVERIFY2(week.contains(QStringLiteral("9 units (-25.0\u00a0%)")) && week.contains(QStringLiteral("7.60 USD (-30.9\u00a0%)")),
             qPrintable(week));
    // All of March so far: 12 + 3 + 6 = 21 units and 11.00 + 2.10 + 5.50 = 18.60. February has no
    // sales, so the change is a dash.
    const QString month = part<QLabel>("monthLabel")->text();
    QVERIFY2(month.contains(QStringLiteral("21 units (\u2014)")) && month.contains(QStringLiteral("18.60 USD")),
             qPrintable(month));

    // Units by kind: the updates apart, never among the sales.
    const DailyKindsModel* kinds = daily()->kindsModel();
    QCOMPARE(cell(kinds, kinds->rowOf(ProductKind::download), 1), QStringLiteral("8"));
    QCOMPARE(cell(kinds, kinds->rowOf(ProductKind::inAppPurchase), 1), QStringLiteral("1"));
    QCOMPARE(cell(kinds, kinds->salesRow(), 1), QStringLiteral("9"));
    QVERIFY(kinds->rowOf(ProductKind::update) > kinds->salesRow());
    QCOMPARE(cell(kinds, kinds->rowOf(ProductKind::update), 1), QStringLiteral("9"));

    // The app with its in-app purchase beneath it.
    const DailyLinesModel* apps = daily()->appsModel();
    // The updates share the app's SKU and make no row of their own. The app's proceeds are its 3 +
    // 5 downloads at 0.70, 5.60, without those of the purchase beneath it.
    QCOMPARE(apps->rowCount(), 2);
    QCOMPARE(cell(apps, 0, 0), QStringLiteral("Tide Tables"));
    QCOMPARE(cell(apps, 0, 3), QStringLiteral("5.60"));
    QVERIFY(apps->data(apps->index(1, 0), DailyLinesModel::InAppRole).toBool());
    QCOMPARE(cell(apps, 1, 0, Qt::AccessibleTextRole), QStringLiteral("Tide Pro"));
    QCOMPARE(cell(apps, 1, 1), QStringLiteral("In-app purchases"));

    // Monday the 11th beside Monday the 4th.
    const DailyLinesModel* days = daily()->daysModel();
    // Only the 10th and 11th have sales, but every day of the range gets a row, oldest first, so
    // the 11th is row 6.
    QCOMPARE(days->rowCount(), 7);
    QCOMPARE(days->data(days->index(6, 0), DailyLinesModel::KeyRole).toString(), QStringLiteral("2024-03-11"));
    QCOMPARE(cell(days, 6, 1), QStringLiteral("6"));
    // The 4th lies outside the 7 days shown, yet its 12 units still serve as the comparison: 6
    // against 12 is -50.0 %.
    QCOMPARE(cell(days, 6, 2), QStringLiteral("12"));
    QCOMPARE(cell(days, 6, 3), QStringLiteral("-50.0 %"));

    // A longer range takes in the 4th.
    part<QComboBox>("spanComboBox")->setCurrentIndex(int(DailyController::Span::days30));
    QCOMPARE(QString::fromStdString(daily()->sales().range.first), QStringLiteral("2024-02-11"));
    // kinds was fetched before the range changed, so the controller must refill the same model and
    // not replace it. The sales are now 9 + 12 = 21 and the updates 9 + 20 = 29.
    QCOMPARE(cell(kinds, kinds->salesRow(), 1), QStringLiteral("21"));
    QCOMPARE(cell(kinds, kinds->rowOf(ProductKind::update), 1), QStringLiteral("29"));
    QCOMPARE(daily()->daysModel()->rowCount(), 30);

    // Countries by name in the user's language.
    installTranslations(QLocale(QStringLiteral("de")));
    QLocale::setDefault(QLocale(QStringLiteral("de")));
    // The language was switched while the window was open, so the figures are read again before
    // the names are checked. The 30-day range still applies: the United States lead with 20 units
    // and 16.60, and Germany follows with 1 unit and 2.00.
    daily()->refresh();
    const DailyLinesModel* countries = daily()->countriesModel();
    QCOMPARE(countries->rowCount(), 2);
    QCOMPARE(cell(countries, 0, 0), QStringLiteral("Vereinigte Staaten"));
    QCOMPARE(cell(countries, 1, 0), QStringLiteral("Deutschland"));
    QCOMPARE(cell(countries, 1, 2), QStringLiteral("2,00"));
}

// Supplies main() with an application object and runs the test slots. Because the Q_OBJECT class
// is declared in a .cpp file, its generated moc code has to be included at the end, after the
// class.
QTEST_MAIN(TestDailyWindow)
#include "TestDailyWindow.moc"
