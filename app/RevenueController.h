#pragma once

#include "AppGroups.h"
#include "ChartMoney.h"
#include "DailySales.h"
#include "MonthlyMoney.h"
#include "MonthlyTable.h"
#include "Periods.h"
#include "RevenueCharts.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CurrencyTableModel;
class EstimatesModel;
class MonthlyTableModel;
class QChart;
class QChartView;
class QEvent;
class QListWidgetItem;
class QWidget;
namespace Ui {
class RevenueWindow;
}

// The Revenue window (Window ▸ Revenue): US dollars by month as stacked bars per product, the
// top countries, units per product as lines, the month × product table, for a month range and
// one product or all, and the rows that none of them include. The rows are read once per open
// or refresh; a change of range or product redraws from what was read. Past kMostSeries
// products the charts draw kShownApart of them apart and sum the rest as "Other"; the
// product list beside the charts picks which (the nine with the most revenue in the range
// until the user picks). The controller reads, keeps the user's choices and hands the tables
// (made in the core, see ChartData.h) to RevenueCharts to draw and ChartDescriptions to word.
class RevenueController : public QObject
{
    Q_OBJECT

public:
    explicit RevenueController(QObject* parent = nullptr);
    ~RevenueController() override;

    // Pricing by month in base (empty: off): the rows come from the kept sums priced at each
    // month's rate, amounts are in base, and the By Currency tab shows.
    void setMonthlyPricing(const QString& base);
    // The By Currency table shown, of the months in the range (empty when pricing by month is off).
    const CurrencyTable& currencyTable() const;
    CurrencyTableModel* currencyModel() const { return m_currencyModel; }
    // Writes the By Currency table as CSV; false with the reason in *error.
    bool exportCurrencyTable(const QString& path, QString* error) const;

    // The Estimates vs. Paid tab: what the daily estimates summed to beside what was paid, per
    // fiscal month and currency. Read with the rows, from the process's database unless
    // reader says otherwise (tests); nullptr restores that.
    using EstimatesReader = std::function<Result<EstimatesBesidePaid>()>;
    void setEstimatesReader(EstimatesReader reader) { m_estimatesReader = std::move(reader); }
    EstimatesModel* estimatesModel() const { return m_estimatesModel; }
    // Writes the Estimates vs. Paid table as CSV; false with the reason in *error.
    bool exportEstimates(const QString& path, QString* error) const;
    // The apps and what is sold in them, as last read: the product box and list group by them.
    const AppGroups& appGroups() const { return m_appGroups; }

    // Sets up the window; the first showWindow() does it when nobody did.
    void setUpWindow();
    QWidget* window() const { return m_window.get(); }

    // Asks the user for a file name to save to: empty when cancelled. The default dialog adds
    // the extension of the chosen type when the name has none. Tests set their own; nullptr
    // restores the dialog.
    using SaveChooser = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& suggestedName, const QString& filters)>;
    void setSaveChooser(SaveChooser chooser) { m_saveChooser = std::move(chooser); }

    // Writes the month × product table shown as CSV; the chart shown as SVG when the name ends
    // in .svg, else as an image of the type the name ends in (PNG when none). False with the
    // reason in *error when the file could not be written.
    bool exportTable(const QString& path, QString* error) const;
    bool exportChart(const QString& path, QString* error) const;

    // What the window shows now.
    const MonthlyTable& monthlyTable() const { return m_table; }
    const std::vector<CountryRevenue>& countryTable() const { return m_countries; }
    const RevenueFilter& filter() const { return m_filter; }
    QChart* monthChart() const { return m_charts ? m_charts->monthChart() : nullptr; }
    QChart* countryChart() const { return m_charts ? m_charts->countryChart() : nullptr; }
    QChart* unitsChart() const { return m_charts ? m_charts->unitsChart() : nullptr; }
    QChartView* currentChartView() const;
    // The charts drawn, once the window is set up.
    const RevenueCharts* charts() const { return m_charts.get(); }
    // The By Month chart's bars: one per month, or over a long range one per quarter or year,
    // each holding the sum of its months.
    using MonthBars = ::MonthBars;
    const MonthBars& monthBars() const { return m_monthBars; }
    // The bars of a table: months up to kMonthBarsUpTo months, quarters up to kQuarterBarsUpTo.
    static MonthBars monthBarsOf(const MonthlyTable& table);
    static constexpr std::size_t kMonthBarsUpTo = ::kMonthBarsUpTo;
    static constexpr std::size_t kQuarterBarsUpTo = ::kQuarterBarsUpTo;
    // A series of the By Month and Units charts: one product, or "Other" summing several.
    using ChartGroup = ::ChartGroup;
    static constexpr std::size_t kMostSeries = ::kMostSeries;
    static constexpr std::size_t kShownApart = ::kShownApart;
    const std::vector<ChartGroup>& chartGroups() const { return m_groups; }
    // The colour of the series at index (among at most kMostSeries, none repeated); "Other"
    // is grey. Lighter on a dark chart.
    static QColor seriesColor(std::size_t index, bool other, bool dark);
    bool darkCharts() const { return m_dark; }
    MonthlyTableModel* tableModel() const { return m_tableModel; }
    // The text of the last bar or point under the mouse, as its tooltip showed it.
    QString hoverText() const { return m_hoverText; }
    // How many times the rows were read, for tests that check when the window reads.
    int readCount() const { return m_readCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Reads the rows and shows the window in front.
    void showWindow();
    // Reads the rows again when the window is open; a closed window reads when next shown.
    void refresh();
    void exportTableAs();
    void exportChartAs();

private:
    void reload();
    void fillControls();
    void applyFilter();
    void onRangeChanged(bool fromChanged);
    void onPeriodChanged();
    // The range as the picker shows months chosen by hand.
    Period rangePeriod() const;
    void showRangeInCombos();
    // The product list: its search, its panel shown or put away, at most a quarter wide.
    void searchProducts();
    void showProductPanel();
    void fitProductPanel();
    void onProductChanged();
    void drawMonthChart();
    void drawCountryChart();
    void drawUnitsChart();
    void showHover(const QString& text);
    QString rangeText() const;
    QString moneyText(double dollars) const;
    // "Title (identifier)", or the identifier of a product without a title.
    QString productLabel(const std::string& product) const;
    // The labels of the table's products, in its order.
    QStringList productLabels() const;
    // "US dollars", or the base currency's code.
    QString moneyName() const;
    bool currencyTabShown() const;
    bool estimatesTabShown() const;
    void readEstimates();
    // The product box's and list's label of an app that has no revenue of its own.
    QString appLabel(const std::string& app) const;
    // Reads the kept sums and rates into the cube and the By Currency table.
    bool readPricedByMonth();
    // Which products the By Month and Units charts draw apart, and the list that picks them.
    void groupProducts();
    void fillProductList();
    void onProductPicked(QListWidgetItem* item);
    void showTopProducts();
    void drawGroupedCharts();
    // Light or dark charts after the window's palette.
    void followPalette();
    // What each chart shows, said in words for assistive technology.
    void describeCharts();
    ChartMoney money() const { return ChartMoney(m_base); }

    // The charts go after the window that holds their views: a hover while it goes still
    // finds them.
    std::unique_ptr<RevenueCharts> m_charts;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::RevenueWindow> m_ui;

    RevenueCube m_cube;
    std::vector<std::string> m_products; // every product read, in identifier order
    RevenueFilter m_filter;
    bool m_defaultRange = true; // the range follows the latest months until the user sets it
    bool m_periodChosen = false; // the range follows the picker's named span (or All)
    CurrencyTable m_currencies;  // of every month; the tab shows the range's
    bool m_readFailed = false;
    int m_readCount = 0;
    MonthlyTable m_table;
    MonthBars m_monthBars;
    std::vector<CountryRevenue> m_countries;
    QString m_hoverText;
    SaveChooser m_saveChooser;
    QString m_base;
    CurrencyTableModel* m_currencyModel = nullptr; // a child
    EstimatesModel* m_estimatesModel = nullptr;    // a child
    EstimatesReader m_estimatesReader;
    AppGroups m_appGroups;
    MonthlyTableModel* m_tableModel = nullptr;      // a child
    std::vector<ChartGroup> m_groups;
    std::vector<double> m_productTotals; // per product of m_table, over the range
    bool m_autoPick = true;              // the top products until the user picks
    bool m_picking = false;              // more products than series: the list is in use
    bool m_productPanelOpen = true;
    bool m_productPanelChosen = false;   // opened or put away by the user
    // Windows narrower than this open with the product list put away.
    static constexpr int kProductPanelFrom = 600;
    std::vector<std::string> m_picked;   // identifiers the user picked to show apart
    bool m_dark = false;
    bool m_themed = false;
};
