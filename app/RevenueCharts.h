#pragma once

#include "ChartAxisLabels.h"
#include "ChartData.h"
#include "ChartMoney.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QBarCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;
class QWidget;

// A series of the By Month and Units charts: one product, or "Other" summing several.
struct ChartGroup
{
    QString label;                     // the whole label; the legend may elide it
    std::vector<std::size_t> products; // indexes into the table's products
    bool other = false;
};

// The By Month chart's bars: one per month, or over a long range one per quarter or year,
// each holding the sum of its months.
struct MonthBars
{
    QStringList labels;
    std::vector<std::vector<double>> dollars; // [bar][product]
    std::vector<std::vector<long long>> units;
};

// The Revenue window's three charts, drawn with Qt Charts from the tables the window shows:
// revenue by month as stacked bars per series, the top countries as horizontal bars, units by
// month as lines. Each keeps its two axes for good; a draw replaces the series. Hovering a bar,
// a point or a legend marker hands its words to the window.
class RevenueCharts
{
    Q_DECLARE_TR_FUNCTIONS(RevenueController)

public:
    struct Views
    {
        QChartView* month = nullptr;
        QChartView* country = nullptr;
        QChartView* units = nullptr;
        QWidget* tabs = nullptr; // the tabs holding the views
    };
    using Hover = std::function<void(const QString& text)>;
    // Sets up the views' own charts and their axes.
    RevenueCharts(const Views& views, const ChartMoney& money, Hover hover);

    QChart* monthChart() const { return m_monthChart; }
    QChart* countryChart() const { return m_countryChart; }
    QChart* unitsChart() const { return m_unitsChart; }

    // The money the amounts and the value axes are in; the next draw shows it.
    void setMoney(const ChartMoney& money);
    // Light or dark charts; a theme paints the series in colours of its own, so draw again.
    void setDark(bool dark);

    // range: " · 2009-01 – 2010-12" and such, after each title.
    void drawMonthChart(const MonthBars& bars, std::size_t months, const std::vector<ChartGroup>& groups,
                        const QString& range);
    void drawCountryChart(const std::vector<CountryRevenue>& countries, const QString& range);
    // The units of the same bars as By Month's.
    void drawUnitsChart(const MonthBars& bars, std::size_t months, const std::vector<ChartGroup>& groups,
                        const QString& range);
    // The legend fitted to the view's new width.
    void fit(QChartView* view);
    // The month labels under the By Month and Units charts, as many whole as fit.
    const ChartAxisLabels& monthLabels() const { return *m_monthLabels; }
    const ChartAxisLabels& unitsLabels() const { return *m_unitsLabels; }

private:
    // The chart's title and value axis to its width.
    void fitChart(QChartView* view);
    // The width a chart of the window has, also when its tab is hidden.
    int chartRoom(QChartView* view) const;
    int chartHeight(QChartView* view) const;
    QStringList groupLabels() const;

    Views m_views;
    ChartMoney m_money;
    Hover m_hover;
    bool m_dark = false;
    QChart* m_monthChart = nullptr; // owned by their views
    QChart* m_countryChart = nullptr;
    QChart* m_unitsChart = nullptr;
    QBarCategoryAxis* m_monthAxis = nullptr; // owned by their charts
    QValueAxis* m_monthValues = nullptr;
    QBarCategoryAxis* m_countryAxis = nullptr;
    QValueAxis* m_countryValues = nullptr;
    QBarCategoryAxis* m_unitsAxis = nullptr;
    QValueAxis* m_unitsValues = nullptr;
    // What the last draws showed, for the hovers and the legends.
    std::vector<ChartGroup> m_groups;
    MonthBars m_monthBars;
    std::vector<CountryRevenue> m_countries;
    MonthBars m_unitsBars;
    // Each chart's title and the range after it: By Month, By Country, Units.
    std::pair<QString, QString> m_titles[3];
    std::unique_ptr<ChartAxisLabels> m_monthLabels;
    std::unique_ptr<ChartAxisLabels> m_unitsLabels;
};
