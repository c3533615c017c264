#include "RevenueCharts.h"

#include "ChartLegend.h"
#include "ChartPalette.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Month labels stand upright past this many months, so that they do not run into each other.
constexpr int kUprightLabelsAfter = 12;

// The view comes with a chart of its own: that is the one drawn (a chart set in its place would
// leave the first one to leak).
QChart* setUpChart(QChartView* view)
{
    QChart* chart = view->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    view->setRenderHint(QPainter::Antialiasing);
    return chart;
}

// Each chart keeps its two axes for good and only changes their categories and range: axes
// taken out of a chart and deleted leave their labels painted behind.
void addAxes(QChart* chart, QBarCategoryAxis* categories, Qt::Alignment categoriesAt, QValueAxis* values,
             const QString& valuesTitle)
{
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTitleText(valuesTitle);
    chart->addAxis(categories, categoriesAt);
    chart->addAxis(values, categoriesAt == Qt::AlignBottom ? Qt::AlignLeft : Qt::AlignBottom);
}

void setCategories(QBarCategoryAxis* axis, const QStringList& categories)
{
    axis->clear();
    axis->append(categories);
    axis->setVisible(!categories.isEmpty());
}

// A range that takes in zero, rounded outwards to readable steps.
void setValueRange(QValueAxis* axis, ValueRange range, bool visible)
{
    double low = std::min(range.low, 0.0);
    double high = std::max(range.high, 0.0);
    if (high - low < 1e-9)
        high = low + 1;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    axis->setVisible(visible);
}

} // namespace

RevenueCharts::RevenueCharts(const Views& views, const ChartMoney& money, Hover hover)
    : m_views(views), m_money(money), m_hover(std::move(hover))
{
    m_monthChart = setUpChart(views.month);
    m_monthAxis = new QBarCategoryAxis;
    m_monthValues = new QValueAxis;
    addAxes(m_monthChart, m_monthAxis, Qt::AlignBottom, m_monthValues, money.name());
    m_countryChart = setUpChart(views.country);
    m_countryChart->legend()->hide();
    m_countryAxis = new QBarCategoryAxis;
    m_countryValues = new QValueAxis;
    addAxes(m_countryChart, m_countryAxis, Qt::AlignLeft, m_countryValues, money.name());
    m_unitsChart = setUpChart(views.units);
    m_unitsAxis = new QBarCategoryAxis;
    m_unitsValues = new QValueAxis;
    addAxes(m_unitsChart, m_unitsAxis, Qt::AlignBottom, m_unitsValues, tr("Units"));
}

void RevenueCharts::setMoney(const ChartMoney& money)
{
    m_money = money;
    m_monthValues->setTitleText(money.name());
    m_countryValues->setTitleText(money.name());
}

void RevenueCharts::setDark(bool dark)
{
    m_dark = dark;
    for (QChart* chart : {m_monthChart, m_countryChart, m_unitsChart})
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
}

QStringList RevenueCharts::groupLabels() const
{
    QStringList labels;
    for (const ChartGroup& group : m_groups)
        labels << group.label;
    return labels;
}

void RevenueCharts::drawMonthChart(const MonthBars& bars, std::size_t months, const std::vector<ChartGroup>& groups,
                                   const QString& range)
{
    m_monthChart->removeAllSeries();
    m_monthBars = bars;
    m_groups = groups;
    QString title = tr("Revenue by month, %1").arg(m_money.name());
    if (BarPeriodFor(months) == BarPeriod::Year)
        title = tr("Revenue by year, %1").arg(m_money.name());
    else if (BarPeriodFor(months) == BarPeriod::Quarter)
        title = tr("Revenue by quarter, %1").arg(m_money.name());
    m_monthChart->setTitle(title + range);
    setCategories(m_monthAxis, m_monthBars.labels);
    fitMonthLabels(m_monthAxis, m_views.month);

    auto* series = new QStackedBarSeries;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const ChartGroup& group = m_groups[g];
        auto* set = new QBarSet(group.label);
        set->setColor(ChartPalette::seriesColor(g, group.other, m_dark));
        set->setBorderColor(set->color());
        for (const std::vector<double>& bar : m_monthBars.dollars)
            set->append(GroupSum(bar, group.products));
        series->append(set);
    }
    // Refunds may outweigh sales in a bar: the axis takes in the sums below zero too.
    setValueRange(m_monthValues, StackedRange(m_monthBars.dollars), months > 0);
    ChartLegend::place(m_monthChart, groupLabels());
    if (months == 0) {
        delete series;
        return;
    }
    m_monthChart->addSeries(series);
    series->attachAxis(m_monthAxis);
    series->attachAxis(m_monthValues);

    ChartLegend::elide(m_monthChart, groupLabels(), chartRoom(m_views.month));
    ChartLegend::connectHover(m_monthChart, groupLabels(), m_hover);

    QObject::connect(series, &QStackedBarSeries::hovered, series, [this, series](bool status, int index, QBarSet* set) {
        const int g = int(series->barSets().indexOf(set));
        if (!status || g < 0 || g >= int(m_groups.size()) || index < 0 || index >= m_monthBars.labels.size()) {
            m_hover({});
            return;
        }
        const ChartGroup& group = m_groups[std::size_t(g)];
        const double sum = GroupSum(m_monthBars.dollars[std::size_t(index)], group.products);
        m_hover(group.other ? tr("%1\n%2 other products: %3")
                                  .arg(m_monthBars.labels[index], QLocale().toString(qsizetype(group.products.size())),
                                       m_money.text(sum))
                            : tr("%1\nProduct %2: %3").arg(m_monthBars.labels[index], group.label, m_money.text(sum)));
    });
}

void RevenueCharts::drawCountryChart(const std::vector<CountryRevenue>& countries, const QString& range)
{
    m_countryChart->removeAllSeries();
    m_countries = countries;
    m_countryChart->setTitle(tr("Revenue by country, %1").arg(m_money.name()) + range);

    auto* set = new QBarSet(m_money.name());
    set->setColor(ChartPalette::seriesColor(0, false, m_dark));
    set->setBorderColor(set->color());
    QStringList names;
    ValueRange values;
    // The axis lists its categories from the bottom up; the largest country goes on top.
    for (auto it = m_countries.rbegin(); it != m_countries.rend(); ++it) {
        // The amount goes with the name: the series' own value labels do not show in a chart
        // laid out on a hidden tab.
        names << chartText(it->country) + QStringLiteral("  ") + m_money.text(it->dollars);
        set->append(it->dollars);
        values.low = std::min(values.low, it->dollars);
        values.high = std::max(values.high, it->dollars);
    }
    setCategories(m_countryAxis, names);
    setValueRange(m_countryValues, values, !m_countries.empty());
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    if (m_countries.empty()) {
        delete series;
        return;
    }
    m_countryChart->addSeries(series);
    series->attachAxis(m_countryAxis);
    series->attachAxis(m_countryValues);

    QObject::connect(series, &QHorizontalBarSeries::hovered, series, [this](bool status, int index, QBarSet*) {
        const int row = int(m_countries.size()) - 1 - index;
        if (!status || row < 0 || row >= int(m_countries.size())) {
            m_hover({});
            return;
        }
        const CountryRevenue& country = m_countries[std::size_t(row)];
        m_hover(tr("%1: %2").arg(chartText(country.country), m_money.text(country.dollars)));
    });
}

void RevenueCharts::drawUnitsChart(const MonthlyTable& table, const std::vector<ChartGroup>& groups,
                                   const QString& range)
{
    m_unitsChart->removeAllSeries();
    m_groups = groups;
    m_months = table.months;
    m_unitsChart->setTitle(tr("Units by month") + range);
    QStringList months;
    for (const MonthKey month : table.months)
        months << chartMonthText(month);
    setCategories(m_unitsAxis, months);
    fitMonthLabels(m_unitsAxis, m_views.units);
    setValueRange(m_unitsValues, UnitsRange(table), !table.empty());
    ChartLegend::place(m_unitsChart, groupLabels());

    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const ChartGroup& group = m_groups[g];
        auto* series = new QLineSeries;
        series->setName(group.label);
        QPen pen(ChartPalette::seriesColor(g, group.other, m_dark));
        pen.setWidthF(2);
        series->setPen(pen);
        // A month on its own still shows, as a point.
        series->setPointsVisible(true);
        series->setMarkerSize(8);
        const std::vector<long long> units = GroupUnits(table, group.products);
        for (std::size_t m = 0; m < units.size(); ++m)
            series->append(double(m), double(units[m]));
        m_unitsChart->addSeries(series);
        series->attachAxis(m_unitsAxis);
        series->attachAxis(m_unitsValues);
        QObject::connect(series, &QLineSeries::hovered, series, [this, g, units](const QPointF& point, bool state) {
            const long long m = std::llround(point.x());
            if (!state || m < 0 || std::size_t(m) >= m_months.size() || g >= m_groups.size()) {
                m_hover({});
                return;
            }
            const ChartGroup& group = m_groups[g];
            const QString month = chartMonthText(m_months[std::size_t(m)]);
            const QString count = QLocale().toString(units[std::size_t(m)]);
            m_hover(group.other ? tr("%1\n%2 other products: %3 units")
                                      .arg(month, QLocale().toString(qsizetype(group.products.size())), count)
                                : tr("%1\nProduct %2: %3 units").arg(month, group.label, count));
        });
    }
    ChartLegend::elide(m_unitsChart, groupLabels(), chartRoom(m_views.units));
    ChartLegend::connectHover(m_unitsChart, groupLabels(), m_hover);
}

void RevenueCharts::fit(QChartView* view)
{
    if (view == m_views.month) {
        fitMonthLabels(m_monthAxis, view);
        ChartLegend::elide(m_monthChart, groupLabels(), chartRoom(view));
    } else if (view == m_views.units) {
        fitMonthLabels(m_unitsAxis, view);
        ChartLegend::elide(m_unitsChart, groupLabels(), chartRoom(view));
    }
}

int RevenueCharts::chartRoom(QChartView* view) const
{
    // A view on a hidden tab keeps an old size: the tabs' own width counts.
    return std::max(view->width(), m_views.tabs->width() - 2 * view->fontMetrics().height());
}

void RevenueCharts::fitMonthLabels(QBarCategoryAxis* axis, QChartView* view) const
{
    // Month labels stand upright when side by side they would not fit below the bars (the
    // legend and the value axis take about half the width).
    const QFontMetrics metrics(axis->labelsFont());
    const qsizetype count = axis->count();
    const int plot = chartRoom(view) / 2 - 4 * metrics.height();
    axis->setLabelsAngle(
        count > kUprightLabelsAfter || count * metrics.horizontalAdvance(QStringLiteral("2009-01  ")) > plot ? -90 : 0);
}
