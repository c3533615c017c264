/*
 * Runs the application's own controller against a test database and checks what the Revenue window
 * then shows and writes. The database is dropped before a test; start() builds the controller,
 * rows come in through an import or straight through SQL, and the window's menu action makes it
 * read them. Results are read back from the widgets by object name and from the tables and charts
 * the revenue controller hands out. Rows must be stored before the window opens, or a Calculate,
 * Save or other refresh must follow. The controller, the collected alerts and a temporary folder
 * are the shared state, and cleanup() takes the controller down before it closes the database
 * connection.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "CurrencyTableModel.h"
#include "EstimatesModel.h"
#include "Connection.h"
#include "DailySales.h"
#include "DbTestSupport.h"
#include "ImporterController.h"
#include "MonthlyTableModel.h"
#include "PeriodPicker.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"
#include "Translations.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The Revenue window in the application: opened from the Window menu, on an empty and a
// filled database, kept up to date by Calculate and Save, filtered, hovered and exported.
class TestRevenueWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase() runs once, init() and cleanup() run around
    // each test function, and again for each row of a data-driven one. A test can therefore count
    // on an empty database and an empty list of alerts.
    void initTestCase();
    void init();
    void cleanup();

    void menuItemOpensTheWindowOnAnEmptyDatabase();
    void calculateRefreshesTheOpenWindow();
    void saveOfRatesRefreshesTheOpenWindow();
    void rangeAndProductApplyToAllCharts();
    void hoverShowsMonthProductAndAmount();
    void exportsTableAndCharts();
    void unreadableRowsAreSaid();
    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row. Renaming one without the other breaks the pair, and QFETCH
    // finds no data.
    void longRangesDrawQuartersOrYears_data();
    void longRangesDrawQuartersOrYears();
    void bothExampleMonthsDrawYears();
    void closeKeysCloseTheWindow_data();
    void closeKeysCloseTheWindow();
    void manyProductsDrawTopNineAndOther();
    void seriesColoursNeverRepeat_data();
    void seriesColoursNeverRepeat();
    void longNamesStayApart();
    void pickingProductsFromTheList_data();
    void pickingProductsFromTheList();
    void tableTabShowsTheMonthlyTable();
    void chartsAreDescribed_data();
    void chartsAreDescribed();
    void chartsFollowThePalette_data();
    void chartsFollowThePalette();
    void mnemonicsAreDistinct();
    void periodPickerSetsTheRange();
    void pricingByMonthNamesTitlesAndFollowsTheRange();
    void shownApartListSearchesAndFolds();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void productsGroupedByApp();
    void estimatesBesidePaid();
    void estimatesOfAFiscalMonth();

private:
    void start(bool priceByMonth = false);
    // Usable only between start() and cleanup(), since m_app is null outside them.
    RevenueController* revenue() const { return m_app->revenueController(); }
    // Looks a widget up by its object name below the Revenue window. The result is null when the
    // name or the type does not match, so renaming a widget in the window means changing the
    // strings here too. The tests call it after the menu action, when the window is there.
    template<typename T>
    T* child(const char* name) const
    {
        return revenue()->window()->findChild<T*>(QLatin1String(name));
    }
    // Looked up anew at each call, because the action belongs to the main window of the current
    // m_app and goes away with it.
    QAction* revenueAction() const
    {
        return m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionRevenue"));
    }
    void calculateExamples();
    // Products 1000..1000 + count - 1 (40 at most) over 2009-01..2009-03 in two countries:
    // product 1000 + p earns (p + 1) × (1 + month) US dollars a month, so that of forty the
    // top nine are 1031..1039.
    void storeProducts(int count = 40);
    QStringList checkedProducts() const;
    static QStringList barLabels(QChart* chart);

    // Holds the home folder the application is started with and the files the export tests write.
    // It lives as long as the test object, so all tests share it, and it is removed with its
    // content at the end.
    QTemporaryDir m_dir;
    // Built by start() and released by cleanup(). Widgets, charts and models fetched through it
    // must not be kept from one test to the next.
    std::unique_ptr<ImporterController> m_app;
    // The alerts raised since init(), in order, as "title: message". An empty list is how the
    // tests state that the user was told nothing.
    QStringList m_alerts;
};

namespace {

// CORVANE_TEST_DATA is a string literal from the build, joined to the rest at compile time.
// cleanPath() folds the two steps up by text alone, so the path handed to AddRow() holds no "..".
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));

// Gives the chart's series when there is exactly one and it has the type asked for, and null
// otherwise. The month chart draws its products as bar sets of a single stacked series, so an
// empty chart and a chart split into several series both come out as null.
template<typename Series>
Series* onlySeries(QChart* chart)
{
    const QList<QAbstractSeries*> series = chart->series();
    return series.size() == 1 ? qobject_cast<Series*>(series.first()) : nullptr;
}

// Reads the labels of the first category axis in the given direction: horizontal for the months,
// vertical for the countries. A chart without such an axis gives an empty list, so a comparison
// with expected labels fails plainly instead of crashing.
QStringList categories(QChart* chart, Qt::Orientation orientation)
{
    for (QAbstractAxis* axis : chart->axes(orientation)) {
        if (auto* categoryAxis = qobject_cast<QBarCategoryAxis*>(axis))
            return categoryAxis->categories();
    }
    return {};
}

} // namespace

void TestRevenueWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Month names and numbers such as "Jan 2009" and "68.72" are compared as text, so the
    // machine's own locale must not reach them. Tests that need another locale set it themselves,
    // and cleanup() puts this one back.
    QLocale::setDefault(QLocale::c());
    // Alerts are answered here instead of by a dialog that would wait for a click. The answer is
    // true for every alert, and the text is kept so that a test can check what was said.
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts << title + QStringLiteral(": ") + message;
        return true;
    });
}

void TestRevenueWindow::init()
{
    m_alerts.clear();
    // The inserts in the tests rely on start() to bring the tables back, as nothing else runs
    // between this drop and them.
    testsupport::dropDatabase();
}

void TestRevenueWindow::cleanup()
{
    // There is no controller when a test failed before start() built one, or never called it, as
    // with longRangesDrawQuartersOrYears().
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    // Comes after the controller is gone, so that nothing in it can still want the connection.
    // Closing it here also gives the next test a connection of its own, after its database has
    // been dropped.
    CloseConnection();
    // Undoes what windowFitsTheScreen() installs and any default locale a test left behind.
    // cleanup() also runs after a failed test, so a German or Japanese run cannot leak into the
    // next one.
    installTranslations(QLocale::c());
    QLocale::setDefault(QLocale::c());
}

// Brings the application up as a user would find it: home folder and settings first, then the
// controller, then the main window on the screen. The checks here are macros that return from this
// helper only; a failure is recorded, but the calling test runs on.
void TestRevenueWindow::start(bool priceByMonth)
{
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(apptest::writeSettings(false));
    // Appended to the file that writeSettings() has just written, and before the controller is
    // built, so that the controller starts with these lines in place. With them, revenue is priced
    // by month in euros and text identifiers are kept as they stand in the reports.
    if (priceByMonth) {
        QFile settings(qEnvironmentVariable("CORVANE_CONF"));
        QVERIFY(settings.open(QIODevice::Append));
        // The address for the rates is on the local machine, so the test depends on no outside
        // server.
        settings.write("bStoreIdentifiersAsWritten=1\nbPriceByMonth=1\nbaseCurrency=EUR\n"
                       "ecbRatesUrl=http://127.0.0.1:9/eurofxref-hist.zip\n");
    }
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    // Starting up must raise no alert. The alerts are joined into the failure message, since the
    // bare check would only say that the list was not empty.
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

// Imports the six regional reports of January 2009 the way the main window does: fill the file
// list, reload, calculate. Calling it twice stores the same rows twice, which
// calculateRefreshesTheOpenWindow() uses to tell a fresh read from an old one.
void TestRevenueWindow::calculateExamples()
{
    // Without this a second call would add the six files to those already listed, and the amounts
    // would no longer be simply double.
    m_app->clearFileList();
    // The month of 2009 (examples/ also holds one of 2024, as the store writes it today).
    for (const char* region : {"AU", "EU", "GB", "JP", "US", "WW"})
        m_app->AddRow(kExamples + QStringLiteral("/80012345_0109_%1.txt").arg(QLatin1String(region)));
    m_app->reloadMyData();
    m_app->Calculate();
    // Hidden so that the results window does not stay up beside the window under test. A test that
    // wants it has to open it again from the menu, as closeKeysCloseTheWindow() does.
    m_app->resultsController()->window()->hide();
}

// The labels come in the order of the bar sets, which is the order the products are stacked in, so
// a comparison checks the order too. A chart without bars gives an empty list.
QStringList TestRevenueWindow::barLabels(QChart* chart)
{
    QStringList labels;
    if (auto* series = onlySeries<QStackedBarSeries>(chart)) {
        for (QBarSet* set : series->barSets())
            labels << set->label();
    }
    return labels;
}

void TestRevenueWindow::menuItemOpensTheWindowOnAnEmptyDatabase()
{
    start();
    QAction* action = revenueAction();
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QStringLiteral("Re&venue"));
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    QMenu* windowMenu = m_app->mainWindow()->findChild<QMenu*>(QStringLiteral("menuWindow"));
    QVERIFY(windowMenu->actions().contains(action));
    QCOMPARE(revenue()->readCount(), 0); // nothing is read before the window is asked for

    action->trigger();
    QWidget* window = revenue()->window();
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Revenue"));
    QCOMPARE(revenue()->readCount(), 1);
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("emptyPage"));
    QCOMPARE(child<QLabel>("emptyLabel")->text(), QStringLiteral("No revenue rows yet"));
    QVERIFY(!child<QPushButton>("exportTableButton")->isEnabled());
    QVERIFY(!child<QPushButton>("exportChartButton")->isEnabled());
    QVERIFY(!child<QComboBox>("productComboBox")->isEnabled());
    // isHidden() asks whether the label itself was put away. isVisible() would also be false
    // merely because the page it sits on is not the current one, and so would prove less.
    QVERIFY(child<QLabel>("leftOutLabel")->isHidden());
    QVERIFY(revenue()->monthChart()->series().isEmpty());
    // An empty database is an ordinary state with a page of its own, not an error to report.
    QVERIFY(m_alerts.isEmpty());
}

void TestRevenueWindow::calculateRefreshesTheOpenWindow()
{
    start();
    revenueAction()->trigger();
    QCOMPARE(revenue()->readCount(), 1);

    calculateExamples();
    // The open window reads exactly once more for one Calculate. A count of 3 here would mean a
    // needless second read of the database, a count of 1 that the window still shows the old
    // state.
    QCOMPARE(revenue()->readCount(), 2);
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("chartsPage"));
    QVERIFY(child<QPushButton>("exportTableButton")->isEnabled());
    QVERIFY(child<QLabel>("leftOutLabel")->isHidden());

    // One month of three products, named by title; the amounts add up to the results window's total.
    QCOMPARE(barLabels(revenue()->monthChart()),
             (QStringList{"Pocket Ledger (1001)", "Tide Tables (1002)", "Star Chart Pro (1003)"}));
    // The first entry of the box is "All products", so the second product stands at index 2. The
    // entry shows title and identifier, while its data holds the bare identifier that other tests
    // search for with findData().
    auto* product = child<QComboBox>("productComboBox");
    QCOMPARE(product->itemText(2), QStringLiteral("Tide Tables (1002)"));
    QCOMPARE(product->itemData(2).toString(), QStringLiteral("1002"));
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), QStringList{"Jan 2009"});
    double total = 0;
    // Adds up the three products of the only month: 31.28 + 11.86 + 25.58 = 68.72. The sum is
    // compared as text with two decimals, because binary fractions need not add up to exactly that
    // number.
    for (QBarSet* set : onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets())
        total += set->at(0);
    QCOMPARE(QString::number(total, 'f', 2), QStringLiteral("68.72"));
    QCOMPARE(QString::number(revenue()->monthlyTable().dollars[0][0], 'f', 2), QStringLiteral("31.28"));

    // Ten countries, the largest on top (the axis lists from the bottom up).
    const QStringList countries = categories(revenue()->countryChart(), Qt::Vertical);
    QCOMPARE(countries.size(), 10);
    // The country table is sorted with the largest first, while the axis starts at the bottom, so
    // the table's first entry has to be the axis' last label. The amount is part of the label,
    // after two spaces.
    const CountryRevenue& top = revenue()->countryTable().front();
    QCOMPARE(countries.last(), chartCountryName(top.country) + QStringLiteral("  $")
                                   + QString::number(top.dollars, 'f', 2));
    QCOMPARE(onlySeries<QHorizontalBarSeries>(revenue()->countryChart())->barSets().first()->count(), 10);

    // Units: refunds subtract (1001 sold 12 + 2 + 3 + 4 + 4 + 6 + 7 + 9 and took one back).
    const QList<QAbstractSeries*> lines = revenue()->unitsChart()->series();
    QCOMPARE(lines.size(), 3);
    auto* units1001 = qobject_cast<QLineSeries*>(lines.first());
    QCOMPARE(units1001->name(), QStringLiteral("Pocket Ledger (1001)"));
    QCOMPARE(units1001->at(0).y(), 46.0);

    // A closed window reads nothing; it reads again when shown.
    revenue()->window()->close();
    calculateExamples();
    QCOMPARE(revenue()->readCount(), 2);
    revenueAction()->trigger();
    QCOMPARE(revenue()->readCount(), 3);
    QCOMPARE(QString::number(revenue()->monthlyTable().monthTotal(0), 'f', 2), QStringLiteral("137.44"));
}

void TestRevenueWindow::saveOfRatesRefreshesTheOpenWindow()
{
    start();
    revenueAction()->trigger();
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("emptyPage"));

    // Rows another program stored show at the next Save.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, "
        "PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, VALUE_IN_USD_WHEN_INSERTED) VALUES "
        "('2009-05-01', 1005, 2, 1.5, 'USD', 'US', 1)"));
    // The row went in behind the application's back, so nothing has told the window yet. Save is
    // what makes it read again, from 1 to 2. The product has no title in the database, so its
    // label is the bare identifier.
    m_app->saveCurrencyInDB();
    QCOMPARE(revenue()->readCount(), 2);
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("chartsPage"));
    QCOMPARE(barLabels(revenue()->monthChart()), QStringList{"1005"});
}

void TestRevenueWindow::rangeAndProductApplyToAllCharts()
{
    // The 26 months come from one of MariaDB's sequence tables, whose numbers 0 to 25 are added to
    // January 2007 and so end at February 2009. Product 1002 nets 4 − 1 = 3 units there, worth 3 ×
    // 0.5 × 1.5 = 2.25 dollars.
    start();
    // 26 months of product 1001; 1002 in the last month, with a refund and a row without a rate.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, "
        "PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, VALUE_IN_USD_WHEN_INSERTED) "
        "SELECT DATE_ADD('2007-01-01', INTERVAL seq MONTH), 1001, 2, 1.5, 'USD', 'US', 1 FROM itunesstorerevenues.seq_0_to_25"));
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, "
        "PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, VALUE_IN_USD_WHEN_INSERTED) VALUES "
        "('2009-02-01', 1002, 4, 0.5, 'EUR', 'DE', 1.5), ('2009-02-01', 1002, -1, 0.5, 'EUR', 'DE', 1.5), "
        "('2009-01-01', 1002, 3, 1, 'CHF', 'CH', NULL)"));
    revenueAction()->trigger();

    // The latest 24 months that hold rows.
    auto* from = child<QComboBox>("fromComboBox");
    auto* to = child<QComboBox>("toComboBox");
    auto* product = child<QComboBox>("productComboBox");
    QCOMPARE(from->count(), 26);
    // From and To list all 26 months, but the window opens on the last 24 of them. Counting back
    // from February 2009, that leaves out January and February 2007 and starts at March 2007.
    QCOMPARE(from->currentText(), QStringLiteral("Mar 2007"));
    QCOMPARE(to->currentText(), QStringLiteral("Feb 2009"));
    QCOMPARE(revenue()->monthlyTable().months.size(), std::size_t(24));
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal).size(), 24);
    QCOMPARE(categories(revenue()->unitsChart(), Qt::Horizontal).size(), 24);
    QCOMPARE(barLabels(revenue()->monthChart()), (QStringList{"1001", "1002"}));
    // The row in francs has no value in dollars, so it can stand in no chart. The label tells of
    // it instead; the figure after CHF is 1, although the row holds 3 units at 1 franc.
    QCOMPARE(child<QLabel>("leftOutLabel")->text(),
             QStringLiteral("1 row without an exchange rate is not included: CHF 1."));
    QVERIFY(!child<QLabel>("leftOutLabel")->isHidden());

    QCOMPARE(product->itemText(0), QStringLiteral("All products"));
    product->setCurrentIndex(product->findText(QStringLiteral("1002")));
    QCOMPARE(barLabels(revenue()->monthChart()), QStringList{"1002"});
    // With one product chosen, the axis covers only the months in which that product has priced
    // rows. Its January row has no rate and so adds no month.
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), QStringList{"Feb 2009"});
    QCOMPARE(onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets().first()->at(0), 2.25);
    QCOMPARE(revenue()->unitsChart()->series().size(), 1);
    QCOMPARE(qobject_cast<QLineSeries*>(revenue()->unitsChart()->series().first())->at(0).y(), 3.0);
    QCOMPARE(categories(revenue()->countryChart(), Qt::Vertical), QStringList{"Germany  $2.25"});
    QVERIFY(revenue()->monthChart()->title().contains(QStringLiteral("product 1002")));

    // A range that leaves 1002 out: empty charts, the row without a rate still said.
    product->setCurrentIndex(0);
    to->setCurrentIndex(to->findText(QStringLiteral("Jan 2009")));
    product->setCurrentIndex(product->findText(QStringLiteral("1002")));
    // Up to January 2009 the only row of 1002 is the one without a rate. Nothing is left to draw,
    // and the charts must drop their old series instead of keeping them.
    QVERIFY(revenue()->monthChart()->series().isEmpty());
    QVERIFY(revenue()->countryChart()->series().isEmpty());
    QCOMPARE(child<QLabel>("leftOutLabel")->text(),
             QStringLiteral("1 row without an exchange rate is not included: CHF 1."));

    // The range never runs backwards: moving one end past the other takes the other along.
    product->setCurrentIndex(0);
    from->setCurrentIndex(from->findText(QStringLiteral("Jun 2008")));
    // From stands at June 2008 when To moves back to March 2008, so From is taken along to March.
    // Months are kept as year × 100 + month, which is why the filter holds 200803 at both ends.
    to->setCurrentIndex(to->findText(QStringLiteral("Mar 2008")));
    QCOMPARE(from->currentText(), QStringLiteral("Mar 2008"));
    QCOMPARE(revenue()->filter().from, 200803);
    QCOMPARE(revenue()->filter().to, 200803);
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), QStringList{"Mar 2008"});

    // A range the user set survives a refresh.
    m_app->saveCurrencyInDB();
    // A refresh could fall back to the latest 24 months, as at the first opening. It must not do
    // so once the user has set the range.
    QCOMPARE(from->currentText(), QStringLiteral("Mar 2008"));
    QCOMPARE(to->currentText(), QStringLiteral("Mar 2008"));
}

void TestRevenueWindow::hoverShowsMonthProductAndAmount()
{
    start();
    calculateExamples();
    revenueAction()->trigger();

    auto* bars = onlySeries<QStackedBarSeries>(revenue()->monthChart());
    QVERIFY(bars != nullptr);
    // The signals are emitted by hand, as a real mouse would depend on where the bars happen to
    // lie. The 0 is the month's place on the axis and the bar set at 1 is the second product, so
    // the text must name both.
    emit bars->hovered(true, 0, bars->barSets().at(1));
    QCOMPARE(revenue()->hoverText(), QStringLiteral("Jan 2009\nProduct Tide Tables (1002): $11.86"));
    emit bars->hovered(false, 0, bars->barSets().at(1));
    QCOMPARE(revenue()->hoverText(), QString());

    auto* countries = onlySeries<QHorizontalBarSeries>(revenue()->countryChart());
    const CountryRevenue& top = revenue()->countryTable().front();
    // Ten countries are drawn from the bottom up, so the largest, first in the table, is bar 9.
    emit countries->hovered(true, 9, countries->barSets().first());
    // The country by name, its code beside.
    QCOMPARE(top.country, std::string("US"));
    QCOMPARE(revenue()->hoverText(), QStringLiteral("United States (US): $") + QString::number(top.dollars, 'f', 2));

    auto* line = qobject_cast<QLineSeries*>(revenue()->unitsChart()->series().at(2));
    // The point lies a little beside the month, as a mouse would: x is 0.1 and still has to read
    // as month 0, January 2009.
    emit line->hovered(QPointF(0.1, 7), true);
    QCOMPARE(revenue()->hoverText(), QStringLiteral("Jan 2009\nProduct Star Chart Pro (1003): 7 units"));
}

void TestRevenueWindow::exportsTableAndCharts()
{
    start();
    calculateExamples();
    revenueAction()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(revenue()->window()));

    QStringList captions;
    QString target;
    // Takes the place of the file dialog. It returns whatever target holds at the moment of the
    // click, so the test sets target before each click, and it logs the caption with the suggested
    // name for the comparison at the end.
    revenue()->setSaveChooser([&](QWidget*, const QString& caption, const QString& suggested, const QString&) {
        captions << caption + QLatin1Char(' ') + suggested;
        return target;
    });

    target = m_dir.filePath(QStringLiteral("table.csv"));
    child<QPushButton>("exportTableButton")->click();
    // The columns are headed by identifier, not by title as on the screen, and the last one is the
    // month's total. The file ends with a line end.
    QCOMPARE(testsupport::readFile(target),
             QByteArray("month,1001,1002,1003,total\n2009-01,31.28,11.86,25.58,68.72\n"));

    target = m_dir.filePath(QStringLiteral("months.png"));
    child<QPushButton>("exportChartButton")->click();
    const QImage image(target);
    QVERIFY(!image.isNull());
    // The picture has the pixel size of the view as it is shown. The size is taken from a grab,
    // which allows for the screen's scale factor, where the widget's own size would not.
    QCOMPARE(image.size(), revenue()->currentChartView()->grab().size());

    child<QTabWidget>("chartTabWidget")->setCurrentIndex(1);
    // The name suggested for a chart ends in .png, but the ending of the name chosen decides the
    // format. The title is searched for in the file, so it has to be written as text and not as
    // outlines.
    target = m_dir.filePath(QStringLiteral("countries.svg"));
    child<QPushButton>("exportChartButton")->click();
    const QByteArray svg = testsupport::readFile(target);
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("Revenue by country, US dollars"));

    // Cancelled: nothing written, nothing said.
    target.clear();
    // An empty name is how the chooser says that the user cancelled.
    child<QPushButton>("exportTableButton")->click();
    QVERIFY(m_alerts.isEmpty());

    // A folder that is not there: the user is told.
    target = QStringLiteral("/nonexistent/table.csv");
    child<QPushButton>("exportTableButton")->click();
    QCOMPARE(m_alerts.size(), 1);
    QVERIFY2(m_alerts.first().startsWith(QStringLiteral("The table was not exported: Cannot write /nonexistent/table.csv")),
             qPrintable(m_alerts.first()));

    // Five clicks were made and five choosers opened, the cancelled and the failed one included.
    // The suggested chart name follows the tab in front: by month first, then by country.
    QCOMPARE(captions, (QStringList{"Export Table revenue-by-month.csv", "Export Chart revenue-by-month.png",
                                    "Export Chart revenue-by-country.png", "Export Table revenue-by-month.csv",
                                    "Export Table revenue-by-month.csv"}));
}

void TestRevenueWindow::unreadableRowsAreSaid()
{
    start();
    // Rows are stored first, so that the text on the page can only come from the failed read and
    // not from an empty database. Both cases use the same page and differ in its label.
    calculateExamples();
    // The connection is gone: the statement fails and the window says so instead of drawing.
    CloseConnection();
    // Catches what the failed statement prints, to keep the test's output readable and to check
    // that the error was reported there as well.
    testsupport::StdoutCapture quiet;
    revenueAction()->trigger();
    QVERIFY(quiet.take().contains("Error"));
    QCOMPARE(child<QLabel>("emptyLabel")->text(), QStringLiteral("The revenue rows could not be read."));
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("emptyPage"));
    QVERIFY(!child<QPushButton>("exportChartButton")->isEnabled());
}

void TestRevenueWindow::longRangesDrawQuartersOrYears_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("months");
    QTest::addColumn<QStringList>("labels"); // the first two and the last
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("monthsInFirstBar");
    // The rows sit on both sides of the limits: 36 months are still drawn one by one and 37 as
    // quarters, 144 months are quarters and 145 years. A change of either limit has to move the
    // rows beside it.
    QTest::newRow("three years: months") << 200701 << 36 << QStringList{"Jan 2007", "Feb 2007", "Dec 2009"} << 36 << 1;
    QTest::newRow("past three years: quarters") << 200701 << 37 << QStringList{"2007 Q1", "2007 Q2", "2010 Q1"}
                                                << 13 << 3;
    // Quarters follow the calendar and not the first month of the range. Starting in February, the
    // first bar holds only February and March, and 40 months end in May 2010, which gives 14 bars:
    // four in each of three years and two in 2010.
    QTest::newRow("from the middle of a quarter") << 200702 << 40 << QStringList{"2007 Q1", "2007 Q2", "2010 Q2"}
                                                  << 14 << 2;
    QTest::newRow("twelve years: quarters") << 200001 << 144 << QStringList{"2000 Q1", "2000 Q2", "2011 Q4"} << 48 << 3;
    QTest::newRow("past twelve years: years") << 200001 << 145 << QStringList{"2000", "2001", "2012"} << 13 << 12;
    // 181 months from January 2009 end in January 2024. The last of the 16 bars therefore holds
    // one month only, while the first holds twelve.
    QTest::newRow("the two example months") << 200901 << 181 << QStringList{"2009", "2010", "2024"} << 16 << 12;
}

void TestRevenueWindow::longRangesDrawQuartersOrYears()
{
    QFETCH(int, first);
    QFETCH(int, months);
    QFETCH(QStringList, labels);
    QFETCH(int, bars);
    QFETCH(int, monthsInFirstBar);
    // Every month: $1 of one product and a refund of $0.25 of the other.
    MonthlyTable table;
    table.products = {"1001", "1002"};
    // The months have to follow each other without a gap, and the key cannot just be counted up:
    // after 200712 comes 200801. NextMonth() sees to the change of year.
    for (MonthKey month = first; int(table.months.size()) < months; month = NextMonth(month)) {
        table.months.push_back(month);
        table.dollars.push_back({1.0, -0.25});
        table.units.push_back({1, -1});
    }

    // Works on a table alone, so this test needs neither the application nor the database and
    // never calls start().
    const RevenueController::MonthBars shown = RevenueController::monthBarsOf(table);
    QCOMPARE(shown.labels.size(), bars);
    QCOMPARE(int(shown.dollars.size()), bars);
    QCOMPARE((QStringList{shown.labels[0], shown.labels[1], shown.labels.last()}), labels);
    // Each bar sums its months; together they hold every month once.
    QCOMPARE(shown.dollars.front(), (std::vector<double>{monthsInFirstBar * 1.0, monthsInFirstBar * -0.25}));
    // The first product earns 1 dollar in every month, so the sum over the bars is the number of
    // months. A month dropped, or counted in two bars, would show at once. Whole numbers of this
    // size add exactly in a double, so no rounding is needed.
    double sum = 0;
    for (const std::vector<double>& bar : shown.dollars)
        sum += bar[0];
    QCOMPARE(sum, double(months));
}

void TestRevenueWindow::bothExampleMonthsDrawYears()
{
    start();
    // January 2009 to fiscal April 2024: fifteen years and more of months.
    m_app->clearFileList();
    // A folder is added here instead of single files, which brings in the reports of both months.
    m_app->AddRow(kExamples);
    m_app->reloadMyData();
    m_app->Calculate();
    revenueAction()->trigger();

    // January 2009 to April 2024 is 15 × 12 + 4 = 184 months. Months without rows are part of the
    // table too, otherwise the bars and the lines of the export would skip the empty years
    // between.
    QCOMPARE(revenue()->monthlyTable().months.size(), std::size_t(184));
    const QStringList years = categories(revenue()->monthChart(), Qt::Horizontal);
    QCOMPARE(years.size(), 16);
    QCOMPARE(years.first(), QStringLiteral("2009"));
    QCOMPARE(years.last(), QStringLiteral("2024"));
    QVERIFY(revenue()->monthChart()->title().startsWith(QStringLiteral("Revenue by year, US dollars")));
    auto* bars = onlySeries<QStackedBarSeries>(revenue()->monthChart());
    QVERIFY(bars != nullptr);
    QBarSet* set1002 = nullptr;
    for (QBarSet* set : bars->barSets()) {
        if (set->label() == QLatin1String("Tide Tables (1002)"))
            set1002 = set;
    }
    QVERIFY(set1002 != nullptr);
    QCOMPARE(set1002->count(), 16);
    QCOMPARE(QString::number(set1002->at(0), 'f', 2), QStringLiteral("11.86"));
    // 1002 sold in 2009 only (the text SKUs of 2024 are counted under 0 with this setting).
    emit bars->hovered(true, 0, set1002);
    QCOMPARE(revenue()->hoverText(), QStringLiteral("2009\nProduct Tide Tables (1002): $11.86"));
    QCOMPARE(set1002->at(1), 0.0); // 2010 holds no rows
    // Index 15 is 2024, the last of the 16 years. A product missing from a year still has a value
    // there, zero, so that its bar set stays as long as the axis.
    QCOMPARE(set1002->at(15), 0.0);

    // The table and its CSV stay a line a month.
    const QString target = m_dir.filePath(QStringLiteral("fifteen-years.csv"));
    revenue()->setSaveChooser([&target](QWidget*, const QString&, const QString&, const QString&) { return target; });
    child<QPushButton>("exportTableButton")->click();
    const QList<QByteArray> lines = testsupport::readFile(target).split('\n');
    QCOMPARE(lines.size(), 1 + 184 + 1); // the header, the months, the empty piece after the last line end
    QVERIFY(lines[1].startsWith("2009-01,"));
    QVERIFY(lines[2].startsWith("2009-02,"));
    QVERIFY(lines[181].startsWith("2024-01,"));
    QVERIFY(lines[184].startsWith("2024-04,"));
}

void TestRevenueWindow::closeKeysCloseTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("results") << QStringLiteral("results");
    QTest::newRow("revenue") << QStringLiteral("revenue");
    QTest::newRow("exchange rates") << QStringLiteral("exchange rates");
}

void TestRevenueWindow::closeKeysCloseTheWindow()
{
    QFETCH(QString, window);
    start();
    calculateExamples();
    QWidget* shown = nullptr;
    // Each window is opened through its own menu action, since calculateExamples() has put the
    // results window away and the other two have not been opened yet.
    if (window == QLatin1String("results")) {
        m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionResults"))->trigger();
        shown = m_app->resultsController()->window();
    } else if (window == QLatin1String("revenue")) {
        revenueAction()->trigger();
        shown = revenue()->window();
    } else {
        m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionExchangeRates"))->trigger();
        shown = m_app->exchangePanelWindow();
    }
    QVERIFY(shown != nullptr);
    shown->activateWindow();
    // The window system activates a window in its own time, so the check is repeated until it
    // holds. A key sent earlier could find no active window.
    QTRY_COMPARE(QApplication::activeWindow(), shown);

    // The key goes where the window's focus is: a view in it, if any.
    QWidget* focus = shown->focusWidget() != nullptr ? shown->focusWidget() : shown;
    // Sent to the widget with the focus on purpose: a table or list that swallowed Ctrl+W for
    // itself would make this test fail, while a key sent to the window would not notice.
    QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!shown->isVisible());
    // Only that window: the application goes on.
    QVERIFY(m_app->mainWindow()->isVisible());
}

// Joins products and months from two of MariaDB's sequence tables into count × 3 rows. A product
// sells 1, 2 and 3 units, 6 in all, and earns 6 × (p + 1) dollars: product 1039 earns 240. Even
// products sell only in the US, odd ones only in Germany. No titles are stored, so labels are bare
// identifiers unless a test adds some.
void TestRevenueWindow::storeProducts(int count)
{
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, "
        "PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, VALUE_IN_USD_WHEN_INSERTED) "
        "SELECT DATE_ADD('2009-01-01', INTERVAL m.seq MONTH), 1000 + p.seq, 1 + m.seq, p.seq + 1, 'USD', "
        "IF(p.seq % 2 = 0, 'US', 'DE'), 1 "
        "FROM itunesstorerevenues.seq_0_to_39 p, itunesstorerevenues.seq_0_to_2 m WHERE p.seq < "
        + QByteArray::number(count)));
}

// Reads the identifiers behind the rows, not their text, which may carry a title. They are sorted
// because the list runs by revenue and the tests compare by identifier.
QStringList TestRevenueWindow::checkedProducts() const
{
    QStringList checked;
    auto* list = child<QListWidget>("productListWidget");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            checked << list->item(row)->data(Qt::UserRole).toString();
    }
    checked.sort();
    return checked;
}

void TestRevenueWindow::manyProductsDrawTopNineAndOther()
{
    start();
    storeProducts();
    revenueAction()->trigger();
    // Only the charts gather the small products. The table behind them, and so its export, keeps
    // all forty.
    QCOMPARE(revenue()->monthlyTable().products.size(), std::size_t(40));

    // Nine products apart, in identifier order, then Other with the sum of the 31 others.
    const QStringList apart{"1031", "1032", "1033", "1034", "1035", "1036", "1037", "1038", "1039"};
    auto* bars = onlySeries<QStackedBarSeries>(revenue()->monthChart());
    QVERIFY(bars != nullptr);
    QCOMPARE(barLabels(revenue()->monthChart()), apart + QStringList{"Other"});
    QBarSet* other = bars->barSets().last();
    for (int month = 0; month < 3; ++month) // products 1000..1030: (1 + 2 + … + 31) × (1 + month)
        QCOMPARE(other->at(month), 496.0 * (1 + month));
    // Product 1031 earns 32 dollars a unit and sells 3 units in March. That it is the first bar
    // set shows the order by identifier, since by revenue it is the last of the nine.
    QCOMPARE(bars->barSets().first()->at(2), 32.0 * 3);
    QCOMPARE(revenue()->chartGroups().back().products.size(), std::size_t(31));

    // Ten colours, none repeated; Other grey; the Units chart draws the same series alike.
    QSet<QRgb> colours;
    for (QBarSet* set : bars->barSets())
        colours << set->color().rgb();
    QCOMPARE(colours.size(), 10);
    // A saturation of 0 means grey, which sets the remainder apart from the products.
    QCOMPARE(other->color().hslSaturation(), 0);
    const QList<QAbstractSeries*> lines = revenue()->unitsChart()->series();
    QCOMPARE(lines.size(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(qobject_cast<QLineSeries*>(lines[i])->color(), bars->barSets().at(i)->color());
    QCOMPARE(qobject_cast<QLineSeries*>(lines.last())->at(1).y(), 31.0 * 2); // a unit a product, twice

    // The remainder has no product to name, so the text counts what is in it: 31 products with 496
    // × 2 = 992 dollars in February.
    emit bars->hovered(true, 1, other);
    QCOMPARE(revenue()->hoverText(), QStringLiteral("Feb 2009\n31 other products: $992.00"));
    QCOMPARE(revenue()->monthChart()->legend()->markers().size(), 10);

    // One product in the filter: drawn alone, nothing to pick.
    auto* product = child<QComboBox>("productComboBox");
    // A single product in the filter leaves nothing to choose from, so the list goes away. It has
    // to come back with "All products", and the ten series with it.
    product->setCurrentIndex(product->findData(QStringLiteral("1005")));
    QCOMPARE(barLabels(revenue()->monthChart()), QStringList{"1005"});
    QVERIFY(!child<QListWidget>("productListWidget")->isVisible());
    product->setCurrentIndex(0);
    QCOMPARE(barLabels(revenue()->monthChart()).size(), 10);
    QVERIFY(child<QListWidget>("productListWidget")->isVisible());
}

void TestRevenueWindow::seriesColoursNeverRepeat_data()
{
    QTest::addColumn<int>("products");
    QTest::addColumn<bool>("other");
    QTest::addColumn<bool>("dark");
    // Ten products fit the ten series, so nothing is gathered. With eleven, nine stay apart and
    // Other holds two. A remainder of a single product would only hide its name.
    QTest::newRow("ten, all apart") << 10 << false << false;
    QTest::newRow("eleven: nine and Other") << 11 << true << false;
    QTest::newRow("ten, as on a dark palette") << 10 << false << true;
}

void TestRevenueWindow::seriesColoursNeverRepeat()
{
    QFETCH(int, products);
    QFETCH(bool, other);
    QFETCH(bool, dark);
    QSet<QRgb> colours;
    // Goes through the ten places as the charts would fill them, the last being Other when there
    // is one. The dark colours are checked here only, since the window opened below follows the
    // palette the test runs under.
    for (std::size_t g = 0; g < RevenueController::kMostSeries; ++g)
        colours << RevenueController::seriesColor(g, other && g + 1 == RevenueController::kMostSeries, dark).rgb();
    QCOMPARE(colours.size(), 10);

    start();
    storeProducts(products);
    revenueAction()->trigger();
    const QStringList labels = barLabels(revenue()->monthChart());
    QCOMPARE(labels.size(), 10);
    QCOMPARE(labels.last() == QLatin1String("Other"), other);
    QSet<QRgb> drawn;
    for (QBarSet* set : onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets())
        drawn << set->color().rgb();
    QCOMPARE(drawn.size(), 10);
    QCOMPARE(child<QListWidget>("productListWidget")->isVisible(), other);
}

void TestRevenueWindow::longNamesStayApart()
{
    start();
    storeProducts();
    // Stored before the window opens, as titles are read along with the rows. The forty titles
    // differ only in their last digits, which are the first to go when a text is cut at the end.
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE) "
                                   "SELECT 1000 + seq, CONCAT('com.example.tidetables.region', seq) "
                                   "FROM itunesstorerevenues.seq_0_to_39"));
    revenueAction()->trigger();
    // 1024 × 768 at scale 1.5.
    revenue()->window()->resize(682, 480);
    // Lets the resize reach the charts, which shorten their labels to the width they have.
    QCoreApplication::processEvents();

    // Shortened where needed, never to the same text: each keeps its identifier.
    const QStringList labels = barLabels(revenue()->monthChart());
    QCOMPARE(labels.size(), 10);
    for (int i = 0; i < 9; ++i)
        QVERIFY2(labels[i].endsWith(QStringLiteral("%1)").arg(1031 + i)), qPrintable(labels[i]));
    // Without this check the test would also pass if nothing were shortened. The group keeps its
    // full label for other uses, and the Units chart carries the same shortened text as the bars.
    QVERIFY(labels[0].size() < QStringLiteral("com.example.tidetables.region31 (1031)").size());
    QCOMPARE(revenue()->chartGroups().front().label, QStringLiteral("com.example.tidetables.region31 (1031)"));
    QCOMPARE(qobject_cast<QLineSeries*>(revenue()->unitsChart()->series().first())->name(), labels[0]);

    QAbstractItemModel* table = revenue()->tableModel();
    QSet<QString> headers;
    // Stops before column 40, which is the total and has no identifier. The forty headers are
    // gathered in a set, so two that were cut to the same text would leave fewer than forty.
    for (int column = 0; column < 40; ++column) {
        const QString header = table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY2(header.endsWith(QStringLiteral("(%1)").arg(1000 + column)), qPrintable(header));
        headers << header;
    }
    QCOMPARE(headers.size(), 40);
    QCOMPARE(table->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("com.example.tidetables.region5 (1005)"));
}

void TestRevenueWindow::pickingProductsFromTheList_data()
{
    QTest::addColumn<QStringList>("clicks"); // products whose check box is clicked, in order
    QTest::addColumn<QStringList>("apart");
    QTest::addColumn<bool>("topButton");
    const QStringList top{"1031", "1032", "1033", "1034", "1035", "1036", "1037", "1038", "1039"};
    QTest::newRow("the top nine at first") << QStringList{} << top << false;
    // Nine products are checked already. The click on a tenth must leave the list as it was, with
    // its box unchecked again and the Top 9 button still disabled.
    QTest::newRow("a tenth pick is refused") << QStringList{"1000"} << top << false;
    // The order of the clicks matters: 1039 is taken out first, which makes room for 1000. The
    // product taken out then goes into Other.
    QTest::newRow("one for another") << QStringList{"1039", "1000"}
                                     << QStringList{"1000", "1031", "1032", "1033", "1034", "1035", "1036", "1037", "1038"}
                                     << true;
    QTest::newRow("fewer than nine") << QStringList{"1031", "1032"} << top.mid(2) << true;
}

void TestRevenueWindow::pickingProductsFromTheList()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, apart);
    QFETCH(bool, topButton);
    start();
    storeProducts();
    revenueAction()->trigger();
    auto* list = child<QListWidget>("productListWidget");
    QCOMPARE(list->count(), 40);
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("1039")); // the most first

    for (const QString& click : clicks) {
        QListWidgetItem* item = nullptr;
        // The rows run by revenue, so a product has to be found by its identifier and not by a row
        // number.
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toString() == click)
                item = list->item(row);
        }
        QVERIFY(item != nullptr);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QCOMPARE(checkedProducts(), apart);
    QStringList drawn = barLabels(revenue()->monthChart());
    QCOMPARE(drawn.takeLast(), QStringLiteral("Other"));
    QCOMPARE(drawn, apart);
    // Other holds the rest, whatever was picked.
    double total = 0;
    for (QBarSet* set : onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets())
        total += set->sum();
    // Picks only move amounts between the bars, the whole stays the same: units of 1 + 2 + 3 = 6
    // times 1 + 2 + … + 40 = 820, or 4920 dollars. All amounts are whole, so they compare exactly.
    QCOMPARE(total, 6.0 * 820);
    auto* button = child<QPushButton>("topProductsButton");
    QCOMPARE(button->isEnabled(), topButton);

    // The picks outlast a refresh; Top 9 goes back to the top nine.
    m_app->saveCurrencyInDB();
    // The same nine after a Save means that the user's picks were kept. Falling back to the top
    // nine would show in the rows where something was clicked.
    QCOMPARE(checkedProducts(), apart);
    button->click();
    QCOMPARE(checkedProducts(), (QStringList{"1031", "1032", "1033", "1034", "1035", "1036", "1037", "1038", "1039"}));
    QVERIFY(!button->isEnabled());
}

void TestRevenueWindow::tableTabShowsTheMonthlyTable()
{
    start();
    storeProducts();
    // A refund and a title: the table nets the refund and heads the column with the title.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, VENDOR_IDENTIFIER, QUANTITY, PARTNER_SHARE, "
        "PARTNER_SHARE_CURRENCY, COUNTRY_OF_SHARE, VALUE_IN_USD_WHEN_INSERTED) VALUES "
        "('2009-02-01', 1003, -1, 0.25, 'USD', 'US', 1)"));
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE) "
                                   "VALUES (1003, 'Tide Tables')"));
    revenueAction()->trigger();
    auto* tabs = child<QTabWidget>("chartTabWidget");
    auto* view = child<QTableView>("monthTableView");
    tabs->setCurrentWidget(child<QWidget>("tableTab"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("T&able"));
    QVERIFY(!view->accessibleName().isEmpty());
    // There is no chart on this tab to export, while the table export stays possible.
    QVERIFY(!child<QPushButton>("exportChartButton")->isEnabled());
    // Watches the model from here to the end of the test and reports broken rules of the model
    // interface as test failures. It has to outlive the change of range below, since wrong row
    // signals only show when the rows change.
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    QAbstractItemModel* model = view->model();
    QCOMPARE(model->rowCount(), 3 + 1);
    QCOMPARE(model->columnCount(), 40 + 1);
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Jan 2009"));
    QCOMPARE(model->headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Total"));
    QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Tide Tables (1003)"));
    QCOMPARE(model->headerData(40, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Total"));

    // Every cell as the database sums it, the totals too.
    const QList<QStringList> rows = testsupport::adminRows(
        "SELECT DATE_FORMAT(START_DATE, '%Y-%m'), VENDOR_IDENTIFIER, "
        "FORMAT(SUM(QUANTITY * PARTNER_SHARE * VALUE_IN_USD_WHEN_INSERTED), 2, 'en_US') "
        "FROM itunesstorerevenues.revenues GROUP BY 1, 2 WITH ROLLUP");
    // 3 × 40 sums for a product and month, 3 month totals and the grand total, 124 rows. The
    // rollup marks a total with null in the column it sums over.
    QCOMPARE(rows.size(), 3 * 40 + 3 + 1);
    for (const QStringList& row : rows) {
        // Turns the database's row into a cell: "2009-02" is row 1 and product 1003 is column 3. A
        // null month is the total row 3, a null product the total column 40, and both together the
        // corner with the grand total.
        const int month = row[0] == QLatin1String("(null)") ? 3 : row[0].mid(5).toInt() - 1;
        const int product = row[1] == QLatin1String("(null)") ? 40 : row[1].toInt() - 1000;
        const QModelIndex cell = model->index(month, product);
        // The database puts a comma between thousands, as in 4,919.75, and the table does not, so
        // commas are taken out before the comparison.
        QCOMPARE(cell.data().toString(), QString(row[2]).remove(QLatin1Char(',')));
        QCOMPARE(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    }
    QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("7.75")); // 4 × 2 − 0.25
    // The forty products earn 4920.00 in three months, and the refund takes 0.25 off. The corner
    // must carry it as well as the cell of its month.
    QCOMPARE(model->index(3, 40).data().toString(), QStringLiteral("4919.75"));

    // The range applies to the table as to the charts.
    child<QComboBox>("fromComboBox")->setCurrentIndex(2);
    QCOMPARE(model->rowCount(), 1 + 1);
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Mar 2009"));
}

void TestRevenueWindow::chartsAreDescribed_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("product"); // empty: all
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("units");
    // The odd products sell in Germany for 2 + 4 + … + 40 = 420 dollars a unit, the even ones in
    // the US for 400. Over six units that is 2,520 against 2,400, so Germany leads. The units are
    // 40 × 6 = 240.
    QTest::newRow("all products") << "en_US" << ""
        << "Revenue by month, Jan 2009 to Mar 2009, 40 products, 9 of them apart and 31 as Other, total 4,920.00 US dollars"
        << "Revenue by country, Jan 2009 to Mar 2009, 2 countries, the most from Germany, total 4,920.00 US dollars"
        << "Units by month, Jan 2009 to Mar 2009, 40 products, 9 of them apart and 31 as Other, total 240 units";
    // Only the locale is German here, no translation is installed. Months, countries and numbers
    // therefore change, while the sentence around them stays English.
    QTest::newRow("one product, German numbers") << "de_DE" << "1039"
        << QString::fromUtf8("Revenue by month, Jan 2009 to Mär 2009, product 1039, total 240,00 US dollars")
        << QString::fromUtf8("Revenue by country, Jan 2009 to Mär 2009, 1 country, the most from Deutschland, total 240,00 US dollars")
        << QString::fromUtf8("Units by month, Jan 2009 to Mär 2009, product 1039, total 6 units");
}

void TestRevenueWindow::chartsAreDescribed()
{
    QFETCH(QString, locale);
    QFETCH(QString, product);
    QFETCH(QString, month);
    QFETCH(QString, country);
    QFETCH(QString, units);
    start();
    storeProducts();
    // Set after the start and before the window opens, because the descriptions are put together
    // when the charts are drawn. It has to hold until the product is chosen too, as that draws
    // them again.
    QLocale::setDefault(QLocale(locale));
    revenueAction()->trigger();
    if (!product.isEmpty()) {
        auto* products = child<QComboBox>("productComboBox");
        products->setCurrentIndex(products->findData(product));
    }
    QLocale::setDefault(QLocale::c());
    QCOMPARE(child<QChartView>("monthChartView")->accessibleDescription(), month);
    QCOMPARE(child<QChartView>("countryChartView")->accessibleDescription(), country);
    QCOMPARE(child<QChartView>("unitsChartView")->accessibleDescription(), units);
    // A screen reader announces these names. The failure message gives the object name of the
    // widget that has none.
    for (const char* name : {"monthChartView", "countryChartView", "unitsChartView", "monthTableView",
                             "currencyTableView", "productListWidget"})
        QVERIFY2(!child<QWidget>(name)->accessibleName().isEmpty(), name);
}

void TestRevenueWindow::chartsFollowThePalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<int>("theme");
    QTest::newRow("dark") << QColor(0x2b, 0x2b, 0x2b) << int(QChart::ChartThemeDark);
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << int(QChart::ChartThemeLight);
}

void TestRevenueWindow::chartsFollowThePalette()
{
    QFETCH(QColor, window);
    QFETCH(int, theme);
    start();
    storeProducts();
    revenueAction()->trigger();
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    palette.setColor(QPalette::Window, window);
    // A lightness below half counts as dark and gets white text, so the palette is one a desktop
    // could really have: 0x2b is 43, 0xef is 239.
    palette.setColor(QPalette::WindowText, window.lightness() < 128 ? Qt::white : Qt::black);
    QApplication::setPalette(palette);
    // The new palette reaches the widgets through the event loop.
    QTRY_COMPARE(int(revenue()->monthChart()->theme()), theme);
    QCOMPARE(int(revenue()->countryChart()->theme()), theme);
    // These values are read while the test palette is in force and compared after the old one is
    // back. A failed comparison leaves the test at once and would otherwise hand the palette on to
    // the tests that follow.
    const bool dark = revenue()->darkCharts();
    // The theme's background is a gradient: its colour is read where it is painted.
    const QColor background = child<QChartView>("unitsChartView")->grab().toImage().pixelColor(4, 4);
    // The month labels as painted (the axis' own are clear).
    const QColor labels = revenue()->charts()->monthLabels().color();
    const QColor legend = revenue()->countryChart()->legend()->labelColor();
    const QColor first = onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets().first()->color();
    QApplication::setPalette(before);
    // Waits until the charts have followed the palette back as well, through the same event. The
    // palette the tests run under therefore has to be a light one.
    QTRY_COMPARE(revenue()->unitsChart()->theme(), QChart::ChartThemeLight);

    // Labels stand out from the background, and the series keep the window's colours.
    QVERIFY2(std::abs(labels.lightness() - background.lightness()) > 100,
             qPrintable(labels.name() + QLatin1Char(' ') + background.name()));
    QVERIFY(std::abs(legend.lightness() - background.lightness()) > 100);
    QCOMPARE(first, RevenueController::seriesColor(0, false, dark));
    QCOMPARE(dark, theme == int(QChart::ChartThemeDark));
}

void TestRevenueWindow::mnemonicsAreDistinct()
{
    start();
    revenueAction()->trigger();
    QWidget* window = revenue()->window();
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    auto* tabs = child<QTabWidget>("chartTabWidget");
    for (int tab = 0; tab < tabs->count(); ++tab)
        texts << tabs->tabText(tab);
    QStringList keys;
    // Takes the letter after the first ampersand as the key, in lower case, since Alt works the
    // same for both. "T&able" gives "a". A text without an ampersand, or with one at its very end,
    // has no key.
    for (const QString& text : texts) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size())
            keys << text.mid(amp + 1, 1).toLower();
    }
    QCOMPARE(keys.size(), 14); // Period, From, To, Product, the list, Top 9, six tabs, two exports
    // A set drops repeated letters, so equal sizes mean that no two controls share a key. Two with
    // the same key would only pass the focus between them. The count above guards against an
    // ampersand that got lost.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
}

void TestRevenueWindow::periodPickerSetsTheRange()
{
    start();
    storeProducts(2); // 2009-01..2009-03
    revenueAction()->trigger();
    auto* picker = child<PeriodPicker>("periodPicker");
    auto* from = child<QComboBox>("fromComboBox");
    auto* to = child<QComboBox>("toComboBox");
    QVERIFY(picker != nullptr);
    QVERIFY(picker->isVisible());

    // A period chosen sets From and To to its months.
    picker->setPeriod(Period{PeriodKind::Range, 200902, 200903});
    // The signal is emitted by hand, as it is what carries the picker's period into From and To.
    // The test does not count on setPeriod() to send it.
    emit picker->periodChanged();
    QCOMPARE(from->currentData().toInt(), 200902);
    QCOMPARE(to->currentData().toInt(), 200903);
    QCOMPARE(revenue()->monthlyTable().months, (std::vector<MonthKey>{200902, 200903}));
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), (QStringList{"Feb 2009", "Mar 2009"}));

    // All: every month.
    picker->setPeriod(Period{});
    emit picker->periodChanged();
    QCOMPARE(from->currentData().toInt(), 200901);
    QCOMPARE(to->currentData().toInt(), 200903);
    QCOMPARE(revenue()->monthlyTable().months.size(), std::size_t(3));

    // A named span is taken as of today: last month in April 2009 is March.
    picker->setToday(200904);
    // Today is fixed at April 2009, otherwise the result would depend on the day the test is run.
    // Last month is then 200903, the last month with rows.
    picker->setPeriod(Period{PeriodKind::LastMonth});
    emit picker->periodChanged();
    QCOMPARE(revenue()->filter().from, 200903);
    QCOMPARE(from->currentData().toInt(), 200903);

    // Months set by hand make the picker show a range.
    from->setCurrentIndex(from->findData(200901));
    // The other direction: here the boxes drive the picker. Only From was moved, so To still holds
    // March 2009, and the picker shows both ends as a range in place of the named span.
    QCOMPARE(picker->period().kind, PeriodKind::Range);
    QCOMPARE(picker->period().from, 200901);
    QCOMPARE(picker->period().to, 200903);
    QCOMPARE(revenue()->monthlyTable().months.size(), std::size_t(3));
}

void TestRevenueWindow::pricingByMonthNamesTitlesAndFollowsTheRange()
{
    start(true);
    m_app->clearFileList();
    // A report of January and one of April 2024, so that the months between them hold no rows.
    for (const char* name : {"0124_EU.txt", "0424_US.txt"})
        m_app->AddRow(kExamples + QStringLiteral("/80012345_") + QLatin1String(name));
    m_app->reloadMyData();
    m_app->Calculate();
    m_app->resultsController()->window()->hide();
    revenueAction()->trigger();

    // Titles as in US dollars: in the legend, the product list and the product box.
    const QString tides = QStringLiteral("Tides Pro (com.example.tides.pro)");
    QStringList groups;
    for (const RevenueController::ChartGroup& group : revenue()->chartGroups())
        groups << group.label;
    QVERIFY2(groups.contains(tides), qPrintable(groups.join(',')));
    bool listed = false;
    auto* list = child<QListWidget>("productListWidget");
    for (int row = 0; row < list->count(); ++row)
        listed = listed || list->item(row)->text() == tides;
    QVERIFY(listed);
    // The text must be found, and not at index 0, which is "All products". findText() gives -1
    // when there is none.
    QVERIFY(child<QComboBox>("productComboBox")->findText(tides) > 0);
    QVERIFY(revenue()->monthChart()->title().startsWith(QStringLiteral("Revenue by month, EUR")));

    // By Currency shows the months of From..To.
    auto* from = child<QComboBox>("fromComboBox");
    auto* to = child<QComboBox>("toComboBox");
    // Only months with rows are listed here, unlike in the monthly table, which fills the gaps.
    // February and March 2024 are missing for that reason.
    QCOMPARE(revenue()->currencyTable().months, (std::vector<std::string>{"2024-01", "2024-04"}));
    to->setCurrentIndex(to->findData(202401));
    QCOMPARE(revenue()->currencyTable().months, std::vector<std::string>{"2024-01"});
    QVERIFY(revenue()->currencyModel()->rowCount() > 1);
    // To stands at January when From moves to April, so To is taken along and April alone is left.
    // The currency table has to follow this as the charts do.
    from->setCurrentIndex(from->findData(202404));
    QCOMPARE(revenue()->currencyTable().months, std::vector<std::string>{"2024-04"});
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
}

void TestRevenueWindow::shownApartListSearchesAndFolds()
{
    start();
    storeProducts();
    revenueAction()->trigger();
    revenue()->window()->resize(800, 500);
    QCoreApplication::processEvents();
    auto* panel = child<QWidget>("productPanel");
    auto* list = child<QListWidget>("productListWidget");
    auto* search = child<QLineEdit>("productSearchEdit");
    auto* fold = child<QToolButton>("productPanelButton");
    QVERIFY(panel->isVisible());
    // The product list may take at most a quarter of the window, here 200 of 800, so that the
    // charts keep the room.
    QVERIFY2(panel->width() <= revenue()->window()->width() / 4, qPrintable(QString::number(panel->width())));

    // The search looks for the typed text within a row. No titles are stored here, so the rows
    // left are 1030 to 1039, ten of the forty.
    search->setText(QStringLiteral("103"));
    int shown = 0;
    for (int row = 0; row < list->count(); ++row)
        shown += list->item(row)->isHidden() ? 0 : 1;
    QCOMPARE(shown, 10); // 1003 and 1030..1039
    search->clear();
    // Row 39 is the product that earns least, 1000. It does not hold the searched text, so seeing
    // it again shows that an empty search brings back the hidden rows.
    QVERIFY(!list->item(39)->isHidden());

    fold->click();
    QVERIFY(!panel->isVisible());
    // The button lies outside the panel it folds. Inside it, the button would vanish with the
    // panel and nothing could open it again.
    QVERIFY(fold->isVisible());
    fold->click();
    QVERIFY(panel->isVisible());
}

void TestRevenueWindow::windowFitsTheScreen_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "fr", "ja"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestRevenueWindow::windowFitsTheScreen()
{
    QFETCH(QString, language);
    const QLocale locale(language);
    // Locale and translations come before start(), so that the windows are built with their texts
    // in the language. Longer words are what this test is after, together with the long titles
    // stored below.
    QLocale::setDefault(locale);
    installTranslations(locale);
    start();
    storeProducts();
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE) "
                                   "SELECT 1000 + seq, CONCAT('Tide Tables for the Northern Coasts, region ', seq) "
                                   "FROM itunesstorerevenues.seq_0_to_39"));
    revenueAction()->trigger();
    QWidget* window = revenue()->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    // The window within the screen, with every control in it, whole.
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->geometry()),
             qPrintable(QStringLiteral("%1 in %2").arg(QVariant(window->geometry()).toString(), QVariant(available).toString())));
    // The smallest size the layout allows has to fit as well. A window that fits only by being
    // squeezed would grow past the screen at the next change of its layout.
    QVERIFY(window->minimumSizeHint().width() <= available.width());
    QVERIFY(window->minimumSizeHint().height() <= available.height());
    const QRect inside = window->rect();
    // As it first shows, for a look.
    const QString out = QStringLiteral(CORVANE_BINARY_DIR "/screenshots");
    // The pictures go to the build folder for a person to look at and are compared with nothing.
    // The name carries language and scale factor, so runs at different scales do not overwrite
    // each other.
    QVERIFY(QDir().mkpath(out));
    const QString path = out + QStringLiteral("/revenue-%1-scale-%2.png").arg(language, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")));
    QVERIFY2(window->grab().save(path), qPrintable(path));
    auto* tabs = child<QTabWidget>("chartTabWidget");
    for (const char* tab : {"countryTab", "unitsTab"}) {
        tabs->setCurrentWidget(child<QWidget>(tab));
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(QString(path).replace(QStringLiteral(".png"), QLatin1Char('-') + QLatin1String(tab) + QStringLiteral(".png"))));
    }
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();

    // A narrow window puts the product list away; opened, it fits too.
    auto* fold = child<QToolButton>("productPanelButton");
    // Below a width of 600 the list starts folded. The test opens it then, so that the checks that
    // follow cover the tightest case, with the panel in view.
    QCOMPARE(fold->isChecked(), window->width() >= 600);
    if (!fold->isChecked())
        fold->click();
    QCoreApplication::processEvents();
    for (const char* name : {"periodPicker", "productComboBox", "fromComboBox", "toComboBox", "chartTabWidget",
                             "productPanel", "productPanelButton", "exportTableButton", "exportChartButton"}) {
        auto* control = child<QWidget>(name);
        QVERIFY2(control->isVisible(), name);
        // The control's place is worked out in the window's own coordinates, since its position
        // alone counts from its direct parent. One pixel past the edge makes the check fail.
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        QVERIFY2(inside.contains(at), name);
        QVERIFY2(control->width() >= std::min(control->minimumSizeHint().width(), control->sizeHint().width()), name);
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels that wrap are left out, as they may be narrower than their whole text in one
        // line. Hidden and empty ones have nothing to cut off.
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }
    auto* panel = child<QWidget>("productPanel");
    QVERIFY2(panel->width() <= window->width() / 4, qPrintable(QString::number(panel->width())));
    // The month labels whole.
    const QList<ChartAxisLabels::Shown> labels = revenue()->charts()->monthLabels().shown();
    // Without this the loop below would also pass when no label is drawn at all. A label that is
    // drawn must be one of the bars' full texts, so a shortened one would not be found.
    QVERIFY(!labels.isEmpty());
    for (const ChartAxisLabels::Shown& label : labels)
        QVERIFY2(revenue()->monthBars().labels.contains(label.text), qPrintable(label.text));

}


// The product box and the Shown apart list: each app with what is sold in it beneath, from
// the products' parents; an app without revenue of its own heads its in-app purchases.
void TestRevenueWindow::productsGroupedByApp()
{
    start();
    // A product earns 6 × (p + 1) dollars over the three months. The order by revenue is thus
    // exactly the reverse of the order by identifier, and the two lists below cannot be mixed up.
    storeProducts(12); // 1011 earns the most, 1000 the least
    // Adds the column whether the table has it already or not, as the insert below needs it.
    QVERIFY(testsupport::adminExec("ALTER TABLE itunesstorerevenues.products ADD COLUMN IF NOT EXISTS "
                                   "PARENT_IDENTIFIER varchar(100)"));
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.products (VENDOR_IDENTIFIER, TITLE, PARENT_IDENTIFIER) VALUES "
        "('1003', 'Coins', '1010'), ('1005', 'Gems', '1010'), ('1007', 'Moon Plus', 'app.moon'), "
        "('1010', 'Weather', ''), ('app.moon', 'Moon', NULL)"));
    revenueAction()->trigger();
    // Only 1003, 1005 and 1007 have a parent. An empty parent, as for Weather, and a null one, as
    // for Moon, both mean that the product stands by itself.
    QCOMPARE(revenue()->appGroups().parentOf.size(), std::size_t(3));

    // By identifier, each group where it first comes.
    auto* box = child<QComboBox>("productComboBox");
    QStringList identifiers;
    QStringList indented;
    for (int row = 1; row < box->count(); ++row) {
        identifiers << box->itemData(row).toString();
        // Products beneath an app are set in with an em space in front of their text, which is the
        // only sign of the grouping in the box.
        if (box->itemText(row).startsWith(QStringLiteral("\u2003")))
            indented << box->itemData(row).toString();
    }
    // 1010 stands before 1003 because its group comes where its first member would, and the app
    // heads it. Moon has no rows of its own, so its entry carries an empty identifier.
    QCOMPARE(identifiers, (QStringList{"1000", "1001", "1002", "1010", "1003", "1005", "1004", "1006", "",
                                       "1007", "1008", "1009", "1011"}));
    QCOMPARE(indented, (QStringList{"1003", "1005", "1007"}));
    QCOMPARE(box->itemText(9), QStringLiteral("Moon (app.moon)"));
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    // The heading of an app without revenue cannot be chosen, as there would be nothing to filter
    // by.
    QVERIFY(items != nullptr && !items->item(9)->isEnabled());
    box->setCurrentIndex(6); // Gems
    QCOMPARE(revenue()->filter().products, std::vector<std::string>{"1005"});
    box->setCurrentIndex(0);

    // By revenue: Weather and its purchases (126) first, Moon (48) after 1008 (54).
    auto* list = child<QListWidget>("productListWidget");
    QStringList listed;
    for (int row = 0; row < list->count(); ++row)
        listed << list->item(row)->data(Qt::UserRole).toString();
    // A group is placed by its sum: Weather 66, Gems 36 and Coins 24 make 126, more than the 72 of
    // 1011. Within the group the purchases run by revenue too, so Gems comes before Coins, the
    // other way round than in the box.
    QCOMPARE(listed, (QStringList{"1010", "1005", "1003", "1011", "1009", "1008", "", "1007", "1006", "1004",
                                  "1002", "1001", "1000"}));
    QVERIFY(!(list->item(6)->flags() & Qt::ItemIsUserCheckable));
    // A purchase found shows its app above it.
    child<QLineEdit>("productSearchEdit")->setText(QStringLiteral("plus"));
    // The search ignores upper and lower case, so "plus" finds Moon Plus. The heading above does
    // not match but stays in view, as the purchase would otherwise stand under the wrong app.
    // Trimming takes the em spaces off too.
    QStringList found;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            found << list->item(row)->text().trimmed();
    }
    QCOMPARE(found, (QStringList{"Moon (app.moon)", QStringLiteral("\u2003\u2003Moon Plus (1007)").trimmed()}));
    // Picking still works by identifier.
    QCOMPARE(checkedProducts().size(), 9);
}

// The Estimates vs. Paid tab: a row per fiscal month and currency and the month's total; an
// explanation; Export Table writes the estimates' CSV; none says so.
void TestRevenueWindow::estimatesBesidePaid()
{
    start();
    calculateExamples();
    // Builds a line from decimal strings, so that the amounts are exact from the start and never
    // pass through a double.
    const auto line = [](const char* currency, const char* estimated, const char* paid, const char* estimatedBase,
                         const char* paidBase, const char* difference) {
        return EstimateLine{currency, ExactDecimal::leading(estimated), ExactDecimal::leading(paid),
                            ExactDecimal::leading(estimatedBase), ExactDecimal::leading(paidBase),
                            ExactDecimal::leading(difference)};
    };
    EstimatesBesidePaid estimates;
    estimates.currency = "USD";
    MonthEstimates january;
    january.month = 200901;
    january.days = {"2008-12-28", "2009-01-31"};
    // The differences are paid less estimated in dollars: 100 − 97.20 = 2.80 and 49 − 50 = −1. The
    // total below adds the lines up: 147.20 estimated, 149 paid, 1.80 between them.
    january.currencies = {line("EUR", "90", "92.5", "97.20", "100", "2.80"),
                          line("USD", "50", "49", "50", "49", "-1")};
    january.total = line("", "147.20", "149", "147.20", "149", "1.80");
    estimates.months = {january};
    bool none = false;
    // Puts the reader of the test in place of the database. It looks at none on every call, so
    // setting that variable and refreshing is enough to go from one month to no estimates at all.
    revenue()->setEstimatesReader([&]() -> Result<EstimatesBesidePaid> {
        return none ? EstimatesBesidePaid{"USD", {}} : estimates;
    });
    revenueAction()->trigger();
    auto* tabs = child<QTabWidget>("chartTabWidget");
    auto* tab = child<QWidget>("estimatesTab");
    tabs->setCurrentWidget(tab);
    auto* view = child<QTableView>("estimatesTableView");
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->headerData(EstimatesModel::kPaidBase, Qt::Horizontal).toString(), QStringLiteral("Paid (USD)"));
    const auto row = [model](int r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        return cells;
    };
    QCOMPARE(row(0), (QStringList{"Jan 2009", "EUR", "90.00", "92.50", "97.20", "100.00", "2.80"}));
    QCOMPARE(row(1), (QStringList{"Jan 2009", "USD", "50.00", "49.00", "50.00", "49.00", "-1.00"}));
    // The total leaves the two columns in the original currencies empty, since euros and dollars
    // cannot be added. Its currency is the one all lines were converted to.
    QCOMPARE(row(2), (QStringList{"Jan 2009 total", "USD", "", "", "147.20", "149.00", "1.80"}));
    QVERIFY(model->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!child<QLabel>("estimatesNoteLabel")->text().isEmpty());
    QVERIFY(child<QLabel>("estimatesEmptyLabel")->isHidden());

    QString asked;
    const QString path = m_dir.path() + QStringLiteral("/estimates.csv");
    revenue()->setSaveChooser([&](QWidget*, const QString&, const QString& suggested, const QString&) {
        asked = suggested;
        return path;
    });
    // The same button serves all tabs; with the estimates in front it writes them and suggests
    // their file name. The content is compared with what EstimatesCsv() makes of the same data.
    child<QPushButton>("exportTableButton")->click();
    QCOMPARE(asked, QStringLiteral("estimates-vs-paid.csv"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray::fromStdString(EstimatesCsv(estimates)));

    none = true;
    revenue()->refresh();
    // The model fetched before the refresh is still the one in use and is emptied, not replaced.
    // The table gives way to the text that says there are no estimates.
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(child<QLabel>("estimatesEmptyLabel")->isVisible());
    QVERIFY(!view->isVisible());
    QVERIFY(m_alerts.isEmpty());
}

// One fiscal month end to end: the example's financial reports of January 2009 (28 December
// to 31 January) and daily estimates of two of its days, in dollars and euros.
void TestRevenueWindow::estimatesOfAFiscalMonth()
{
    start();
    calculateExamples();
    // The table is made here, as neither the start nor the import of financial reports brings it
    // along. A plain CREATE would fail if it were there already.
    QVERIFY(testsupport::adminExec(
        "CREATE TABLE itunesstorerevenues.sales_trends (ID bigint unsigned AUTO_INCREMENT PRIMARY KEY, "
        "REPORT_NAME varchar(255) NOT NULL, FREQUENCY char(1) NOT NULL, REPORT_DATE date NOT NULL, "
        "BEGIN_DATE date, END_DATE date, SKU varchar(100), TITLE varchar(255), PRODUCT_TYPE varchar(20), "
        "UNITS int, DEVELOPER_PROCEEDS decimal(18,4), PROCEEDS_CURRENCY char(3), CUSTOMER_PRICE decimal(18,4), "
        "CUSTOMER_CURRENCY char(3), COUNTRY_CODE char(2), APPLE_IDENTIFIER bigint unsigned, "
        "PARENT_IDENTIFIER varchar(100), PROMO_CODE varchar(30), DEVICE varchar(30), ORDER_TYPE varchar(30), "
        "KEY (REPORT_NAME), KEY (FREQUENCY, REPORT_DATE))"));
    // 10 × 0.70 + 2 × 1.50 dollars on 5 January, 4 × 0.65 euros on the 20th; a day after the
    // fiscal month (1 February) counts in none.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.sales_trends (REPORT_NAME, FREQUENCY, REPORT_DATE, BEGIN_DATE, "
        "END_DATE, SKU, TITLE, PRODUCT_TYPE, UNITS, DEVELOPER_PROCEEDS, PROCEEDS_CURRENCY, CUSTOMER_PRICE, "
        "CUSTOMER_CURRENCY, COUNTRY_CODE, APPLE_IDENTIFIER, PARENT_IDENTIFIER, PROMO_CODE, DEVICE, ORDER_TYPE) "
        "VALUES ('S_D_80012345_20090105.txt', 'D', '2009-01-05', '2009-01-05', '2009-01-05', '1001', "
        "'Pocket Ledger', '1F', 10, 0.70, 'USD', 0.99, 'USD', 'US', 1, '', '', 'iPhone', ''), "
        "('S_D_80012345_20090105.txt', 'D', '2009-01-05', '2009-01-05', '2009-01-05', '1002', "
        "'Tide Tables', '1F', 2, 1.50, 'USD', 1.99, 'USD', 'US', 2, '', '', 'iPhone', ''), "
        "('S_D_80012345_20090120.txt', 'D', '2009-01-20', '2009-01-20', '2009-01-20', '1001', "
        "'Pocket Ledger', '1F', 4, 0.65, 'EUR', 0.99, 'EUR', 'DE', 1, '', '', 'iPhone', ''), "
        "('S_D_80012345_20090201.txt', 'D', '2009-02-01', '2009-02-01', '2009-02-01', '1001', "
        "'Pocket Ledger', '1F', 99, 0.70, 'USD', 0.99, 'USD', 'US', 1, '', '', 'iPhone', '')"));
    // The estimates are read from daily sums and not from the single sales rows, so the sums have
    // to be worked out after the insert and before the window opens. The span takes in 1 February,
    // so that day is kept out by the fiscal month and not by missing sums.
    QVERIFY(RefreshDailySums(ProcessDatabase(), "2009-01-01", "2009-02-01").ok());
    revenueAction()->trigger();
    auto* tabs = child<QTabWidget>("chartTabWidget");
    tabs->setCurrentWidget(child<QWidget>("estimatesTab"));
    QAbstractItemModel* model = child<QTableView>("estimatesTableView")->model();
    const EstimatesBesidePaid& shown = revenue()->estimatesModel()->estimates();
    QCOMPARE(shown.months.size(), std::size_t(1));
    QCOMPARE(shown.months[0].month, 200901);
    // Counts the days with a report, 5 and 20 January. Two products on the same day are one day.
    QCOMPARE(shown.months[0].reportedDays, 2);
    // A line per currency of the month, then its total.
    QCOMPARE(model->rowCount(), int(shown.months[0].currencies.size()) + 1);
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        lines << model->index(row, EstimatesModel::kCurrency).data().toString() + QLatin1Char(' ')
                + model->index(row, EstimatesModel::kEstimated).data().toString();
    }
    // Only the currency and the estimate of a line are compared, as the paid side depends on the
    // example reports. The joined lines in the failure message show what came instead.
    QVERIFY2(lines.contains(QStringLiteral("USD 10.00")), qPrintable(lines.join(QLatin1Char(','))));
    QVERIFY2(lines.contains(QStringLiteral("EUR 2.60")), qPrintable(lines.join(QLatin1Char(','))));
    const int total = model->rowCount() - 1;
    QCOMPARE(model->index(total, EstimatesModel::kMonth).data().toString(), QStringLiteral("Jan 2009 total"));
    // The difference is what was paid less what was estimated, in dollars.
    const EstimateLine& sum = shown.months[0].total;
    // The amounts may be absent, so they have to be there before they are used on the lines below.
    QVERIFY(sum.paidBase && sum.estimatedBase && sum.difference);
    QCOMPARE(sum.difference->text(2), (*sum.paidBase + -*sum.estimatedBase).text(2));
    QCOMPARE(model->index(total, EstimatesModel::kDifference).data().toString(),
             QString::fromStdString(sum.difference->text(2)));
    // The tooltip tells how much of the month the estimate rests on. From 28 December to 31
    // January there are 4 + 31 = 35 days, and two of them have reports.
    QVERIFY(model->index(0, EstimatesModel::kMonth).data(Qt::ToolTipRole).toString()
                .endsWith(QStringLiteral("Daily reports for 2 of its 35 days")));
    QVERIFY(child<QLabel>("estimatesEmptyLabel")->isHidden());
}

// Brings the main() that creates the application object and runs the slots. The include after it
// is needed because the class with Q_OBJECT stands in a source file and not in a header, so its
// generated code has to be compiled here.
QTEST_MAIN(TestRevenueWindow)
#include "TestRevenueWindow.moc"
