#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "ImporterController.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The Revenue window in the application: opened from the Window menu, on an empty and a
// filled database, kept up to date by Calculate and Save, filtered, hovered and exported.
class TestRevenueWindow : public QObject
{
    Q_OBJECT

private slots:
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
    void longRangesDrawQuartersOrYears_data();
    void longRangesDrawQuartersOrYears();
    void bothExampleMonthsDrawYears();
    void closeKeysCloseTheWindow_data();
    void closeKeysCloseTheWindow();

private:
    void start();
    RevenueController* revenue() const { return m_app->revenueController(); }
    template<typename T>
    T* child(const char* name) const
    {
        return revenue()->window()->findChild<T*>(QLatin1String(name));
    }
    QAction* revenueAction() const
    {
        return m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionRevenue"));
    }
    void calculateExamples();
    static QStringList barLabels(QChart* chart);

    QTemporaryDir m_dir;
    std::unique_ptr<ImporterController> m_app;
    QStringList m_alerts;
};

namespace {

const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));

template<typename Series>
Series* onlySeries(QChart* chart)
{
    const QList<QAbstractSeries*> series = chart->series();
    return series.size() == 1 ? qobject_cast<Series*>(series.first()) : nullptr;
}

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
    QLocale::setDefault(QLocale::c());
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts << title + QStringLiteral(": ") + message;
        return true;
    });
}

void TestRevenueWindow::init()
{
    m_alerts.clear();
    testsupport::dropDatabase();
}

void TestRevenueWindow::cleanup()
{
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    CloseConnection();
}

void TestRevenueWindow::start()
{
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(apptest::writeSettings(false));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

void TestRevenueWindow::calculateExamples()
{
    m_app->clearFileList();
    // The month of 2009 (examples/ also holds one of 2024, as the store writes it today).
    for (const char* region : {"AU", "EU", "GB", "JP", "US", "WW"})
        m_app->AddRow(kExamples + QStringLiteral("/80012345_0109_%1.txt").arg(QLatin1String(region)));
    m_app->reloadMyData();
    m_app->Calculate();
    m_app->resultsController()->window()->hide();
}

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
    QVERIFY(child<QLabel>("leftOutLabel")->isHidden());
    QVERIFY(revenue()->monthChart()->series().isEmpty());
    QVERIFY(m_alerts.isEmpty());
}

void TestRevenueWindow::calculateRefreshesTheOpenWindow()
{
    start();
    revenueAction()->trigger();
    QCOMPARE(revenue()->readCount(), 1);

    calculateExamples();
    QCOMPARE(revenue()->readCount(), 2);
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("chartsPage"));
    QVERIFY(child<QPushButton>("exportTableButton")->isEnabled());
    QVERIFY(child<QLabel>("leftOutLabel")->isHidden());

    // One month of three products, named by title; the amounts add up to the results window's total.
    QCOMPARE(barLabels(revenue()->monthChart()),
             (QStringList{"Pocket Ledger (1001)", "Tide Tables (1002)", "Star Chart Pro (1003)"}));
    auto* product = child<QComboBox>("productComboBox");
    QCOMPARE(product->itemText(2), QStringLiteral("Tide Tables (1002)"));
    QCOMPARE(product->itemData(2).toString(), QStringLiteral("1002"));
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), QStringList{"2009-01"});
    double total = 0;
    for (QBarSet* set : onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets())
        total += set->at(0);
    QCOMPARE(QString::number(total, 'f', 2), QStringLiteral("68.72"));
    QCOMPARE(QString::number(revenue()->monthlyTable().dollars[0][0], 'f', 2), QStringLiteral("31.28"));

    // Ten countries, the largest on top (the axis lists from the bottom up).
    const QStringList countries = categories(revenue()->countryChart(), Qt::Vertical);
    QCOMPARE(countries.size(), 10);
    const CountryRevenue& top = revenue()->countryTable().front();
    QCOMPARE(countries.last(), QString::fromStdString(top.country) + QStringLiteral("  $")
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
    m_app->saveCurrencyInDB();
    QCOMPARE(revenue()->readCount(), 2);
    QCOMPARE(child<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("chartsPage"));
    QCOMPARE(barLabels(revenue()->monthChart()), QStringList{"1005"});
}

void TestRevenueWindow::rangeAndProductApplyToAllCharts()
{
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
    QCOMPARE(from->currentText(), QStringLiteral("2007-03"));
    QCOMPARE(to->currentText(), QStringLiteral("2009-02"));
    QCOMPARE(revenue()->monthlyTable().months.size(), std::size_t(24));
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal).size(), 24);
    QCOMPARE(categories(revenue()->unitsChart(), Qt::Horizontal).size(), 24);
    QCOMPARE(barLabels(revenue()->monthChart()), (QStringList{"1001", "1002"}));
    QCOMPARE(child<QLabel>("leftOutLabel")->text(),
             QStringLiteral("1 row without an exchange rate is not included: CHF 1."));
    QVERIFY(!child<QLabel>("leftOutLabel")->isHidden());

    QCOMPARE(product->itemText(0), QStringLiteral("All products"));
    product->setCurrentIndex(product->findText(QStringLiteral("1002")));
    QCOMPARE(barLabels(revenue()->monthChart()), QStringList{"1002"});
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), QStringList{"2009-02"});
    QCOMPARE(onlySeries<QStackedBarSeries>(revenue()->monthChart())->barSets().first()->at(0), 2.25);
    QCOMPARE(revenue()->unitsChart()->series().size(), 1);
    QCOMPARE(qobject_cast<QLineSeries*>(revenue()->unitsChart()->series().first())->at(0).y(), 3.0);
    QCOMPARE(categories(revenue()->countryChart(), Qt::Vertical), QStringList{"DE  $2.25"});
    QVERIFY(revenue()->monthChart()->title().contains(QStringLiteral("product 1002")));

    // A range that leaves 1002 out: empty charts, the row without a rate still said.
    product->setCurrentIndex(0);
    to->setCurrentIndex(to->findText(QStringLiteral("2009-01")));
    product->setCurrentIndex(product->findText(QStringLiteral("1002")));
    QVERIFY(revenue()->monthChart()->series().isEmpty());
    QVERIFY(revenue()->countryChart()->series().isEmpty());
    QCOMPARE(child<QLabel>("leftOutLabel")->text(),
             QStringLiteral("1 row without an exchange rate is not included: CHF 1."));

    // The range never runs backwards: moving one end past the other takes the other along.
    product->setCurrentIndex(0);
    from->setCurrentIndex(from->findText(QStringLiteral("2008-06")));
    to->setCurrentIndex(to->findText(QStringLiteral("2008-03")));
    QCOMPARE(from->currentText(), QStringLiteral("2008-03"));
    QCOMPARE(revenue()->filter().from, 200803);
    QCOMPARE(revenue()->filter().to, 200803);
    QCOMPARE(categories(revenue()->monthChart(), Qt::Horizontal), QStringList{"2008-03"});

    // A range the user set survives a refresh.
    m_app->saveCurrencyInDB();
    QCOMPARE(from->currentText(), QStringLiteral("2008-03"));
    QCOMPARE(to->currentText(), QStringLiteral("2008-03"));
}

void TestRevenueWindow::hoverShowsMonthProductAndAmount()
{
    start();
    calculateExamples();
    revenueAction()->trigger();

    auto* bars = onlySeries<QStackedBarSeries>(revenue()->monthChart());
    QVERIFY(bars != nullptr);
    emit bars->hovered(true, 0, bars->barSets().at(1));
    QCOMPARE(revenue()->hoverText(), QStringLiteral("2009-01\nProduct Tide Tables (1002): $11.86"));
    emit bars->hovered(false, 0, bars->barSets().at(1));
    QCOMPARE(revenue()->hoverText(), QString());

    auto* countries = onlySeries<QHorizontalBarSeries>(revenue()->countryChart());
    const CountryRevenue& top = revenue()->countryTable().front();
    emit countries->hovered(true, 9, countries->barSets().first());
    QCOMPARE(revenue()->hoverText(), QString::fromStdString(top.country) + QStringLiteral(": $")
                                         + QString::number(top.dollars, 'f', 2));

    auto* line = qobject_cast<QLineSeries*>(revenue()->unitsChart()->series().at(2));
    emit line->hovered(QPointF(0.1, 7), true);
    QCOMPARE(revenue()->hoverText(), QStringLiteral("2009-01\nProduct Star Chart Pro (1003): 7 units"));
}

void TestRevenueWindow::exportsTableAndCharts()
{
    start();
    calculateExamples();
    revenueAction()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(revenue()->window()));

    QStringList captions;
    QString target;
    revenue()->setSaveChooser([&](QWidget*, const QString& caption, const QString& suggested, const QString&) {
        captions << caption + QLatin1Char(' ') + suggested;
        return target;
    });

    target = m_dir.filePath(QStringLiteral("table.csv"));
    child<QPushButton>("exportTableButton")->click();
    QCOMPARE(testsupport::readFile(target),
             QByteArray("month,1001,1002,1003,total\n2009-01,31.28,11.86,25.58,68.72\n"));

    target = m_dir.filePath(QStringLiteral("months.png"));
    child<QPushButton>("exportChartButton")->click();
    const QImage image(target);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), revenue()->currentChartView()->grab().size());

    child<QTabWidget>("chartTabWidget")->setCurrentIndex(1);
    target = m_dir.filePath(QStringLiteral("countries.svg"));
    child<QPushButton>("exportChartButton")->click();
    const QByteArray svg = testsupport::readFile(target);
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("Revenue by country, US dollars"));

    // Cancelled: nothing written, nothing said.
    target.clear();
    child<QPushButton>("exportTableButton")->click();
    QVERIFY(m_alerts.isEmpty());

    // A folder that is not there: the user is told.
    target = QStringLiteral("/nonexistent/table.csv");
    child<QPushButton>("exportTableButton")->click();
    QCOMPARE(m_alerts.size(), 1);
    QVERIFY2(m_alerts.first().startsWith(QStringLiteral("The table was not exported: Cannot write /nonexistent/table.csv")),
             qPrintable(m_alerts.first()));

    QCOMPARE(captions, (QStringList{"Export Table revenue-by-month.csv", "Export Chart revenue-by-month.png",
                                    "Export Chart revenue-by-country.png", "Export Table revenue-by-month.csv",
                                    "Export Table revenue-by-month.csv"}));
}

void TestRevenueWindow::unreadableRowsAreSaid()
{
    start();
    calculateExamples();
    // The connection is gone: the statement fails and the window says so instead of drawing.
    CloseConnection();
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
    QTest::newRow("three years: months") << 200701 << 36 << QStringList{"2007-01", "2007-02", "2009-12"} << 36 << 1;
    QTest::newRow("past three years: quarters") << 200701 << 37 << QStringList{"2007 Q1", "2007 Q2", "2010 Q1"}
                                                << 13 << 3;
    QTest::newRow("from the middle of a quarter") << 200702 << 40 << QStringList{"2007 Q1", "2007 Q2", "2010 Q2"}
                                                  << 14 << 2;
    QTest::newRow("twelve years: quarters") << 200001 << 144 << QStringList{"2000 Q1", "2000 Q2", "2011 Q4"} << 48 << 3;
    QTest::newRow("past twelve years: years") << 200001 << 145 << QStringList{"2000", "2001", "2012"} << 13 << 12;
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
    for (MonthKey month = first; int(table.months.size()) < months; month = NextMonth(month)) {
        table.months.push_back(month);
        table.dollars.push_back({1.0, -0.25});
        table.units.push_back({1, -1});
    }

    const RevenueController::MonthBars shown = RevenueController::monthBarsOf(table);
    QCOMPARE(shown.labels.size(), bars);
    QCOMPARE(int(shown.dollars.size()), bars);
    QCOMPARE((QStringList{shown.labels[0], shown.labels[1], shown.labels.last()}), labels);
    // Each bar sums its months; together they hold every month once.
    QCOMPARE(shown.dollars.front(), (std::vector<double>{monthsInFirstBar * 1.0, monthsInFirstBar * -0.25}));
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
    m_app->AddRow(kExamples);
    m_app->reloadMyData();
    m_app->Calculate();
    revenueAction()->trigger();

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
    QTRY_COMPARE(QApplication::activeWindow(), shown);

    // The key goes where the window's focus is: a view in it, if any.
    QWidget* focus = shown->focusWidget() != nullptr ? shown->focusWidget() : shown;
    QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!shown->isVisible());
    // Only that window: the application goes on.
    QVERIFY(m_app->mainWindow()->isVisible());
}

QTEST_MAIN(TestRevenueWindow)
#include "TestRevenueWindow.moc"
