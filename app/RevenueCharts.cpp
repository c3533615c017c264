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

// Past this many points a line shows without its markers, which would run together.
constexpr int kMarkersUpTo = 12;
// The value axes are titled on charts at least this wide; narrower ones leave the room to the
// bars (the chart's title and the axis' labels name the money).
constexpr int kAxisTitlesFrom = 560;

// The view comes with a chart of its own: that is the one drawn (a chart set in its place would
// leave the first one to leak).
QChart* setUpChart(QChartView* view)
{
    QChart* chart = view->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    // The value axes write their numbers as the user does, thousands apart.
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    view->setRenderHint(QPainter::Antialiasing);
    return chart;
}

// Each chart keeps its two axes for good and only changes their categories and range: axes
// taken out of a chart and deleted leave their labels painted behind.
void addAxes(QChart* chart, QBarCategoryAxis* categories, Qt::Alignment categoriesAt, QValueAxis* values,
             const QString& valuesTitle, const QString& format)
{
    values->setLabelFormat(format);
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
    addAxes(m_monthChart, m_monthAxis, Qt::AlignBottom, m_monthValues, money.name(), money.axisFormat());
    m_monthLabels = std::make_unique<ChartAxisLabels>(m_monthChart, m_monthAxis);
    m_countryChart = setUpChart(views.country);
    m_countryChart->legend()->hide();
    m_countryAxis = new QBarCategoryAxis;
    m_countryValues = new QValueAxis;
    addAxes(m_countryChart, m_countryAxis, Qt::AlignLeft, m_countryValues, money.name(), money.axisFormat());
    m_unitsChart = setUpChart(views.units);
    m_unitsAxis = new QBarCategoryAxis;
    m_unitsValues = new QValueAxis;
    addAxes(m_unitsChart, m_unitsAxis, Qt::AlignBottom, m_unitsValues, tr("Units"), QStringLiteral("%.0f"));
    m_unitsLabels = std::make_unique<ChartAxisLabels>(m_unitsChart, m_unitsAxis);
}

void RevenueCharts::setMoney(const ChartMoney& money)
{
    m_money = money;
    m_monthValues->setTitleText(money.name());
    m_countryValues->setTitleText(money.name());
    m_monthValues->setLabelFormat(money.axisFormat());
    m_countryValues->setLabelFormat(money.axisFormat());
}

void RevenueCharts::setDark(bool dark)
{
    m_dark = dark;
    for (QChart* chart : {m_monthChart, m_countryChart, m_unitsChart})
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    m_monthLabels->restyle();
    m_unitsLabels->restyle();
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
    m_titles[0] = {title, range};
    m_monthChart->setLocale(QLocale());
    m_monthLabels->setLabels(m_monthBars.labels);
    fitChart(m_views.month);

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
    ChartLegend::place(m_monthChart, groupLabels(), chartHeight(m_views.month));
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
    m_titles[1] = {tr("Revenue by country, %1").arg(m_money.name()), range};
    fitChart(m_views.country);
    m_countryChart->setLocale(QLocale());

    auto* set = new QBarSet(m_money.name());
    set->setColor(ChartPalette::seriesColor(0, false, m_dark));
    set->setBorderColor(set->color());
    QStringList names;
    ValueRange values;
    // The axis lists its categories from the bottom up; the largest country goes on top.
    for (auto it = m_countries.rbegin(); it != m_countries.rend(); ++it) {
        // The amount goes with the name: the series' own value labels do not show in a chart
        // laid out on a hidden tab.
        names << chartCountryName(it->country) + QStringLiteral("  ") + m_money.text(it->dollars);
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
        const QString name = chartCountryName(country.country);
        const QString code = chartText(country.country);
        m_hover(country.country == kOtherCountries || name == code
                    ? tr("%1: %2").arg(name, m_money.text(country.dollars))
                    : tr("%1 (%2): %3").arg(name, code, m_money.text(country.dollars)));
    });
}

void RevenueCharts::drawUnitsChart(const MonthBars& bars, std::size_t months, const std::vector<ChartGroup>& groups,
                                   const QString& range)
{
    m_unitsChart->removeAllSeries();
    m_groups = groups;
    m_unitsBars = bars;
    QString title = tr("Units by month");
    if (BarPeriodFor(months) == BarPeriod::Year)
        title = tr("Units by year");
    else if (BarPeriodFor(months) == BarPeriod::Quarter)
        title = tr("Units by quarter");
    m_titles[2] = {title, range};
    m_unitsChart->setLocale(QLocale());
    m_unitsLabels->setLabels(bars.labels);
    fitChart(m_views.units);
    ChartLegend::place(m_unitsChart, groupLabels(), chartHeight(m_views.units));

    // The axis takes in every line, "Other" summing many products too.
    std::vector<std::vector<double>> drawn;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const ChartGroup& group = m_groups[g];
        auto* series = new QLineSeries;
        series->setName(group.label);
        QPen pen(ChartPalette::seriesColor(g, group.other, m_dark));
        pen.setWidthF(2);
        series->setPen(pen);
        // A bar's worth on its own still shows, as a point; many points draw as a line alone.
        series->setPointsVisible(bars.labels.size() <= kMarkersUpTo);
        series->setMarkerSize(6);
        std::vector<long long> units(bars.units.size(), 0);
        for (std::size_t b = 0; b < bars.units.size(); ++b) {
            for (const std::size_t p : group.products)
                units[b] += bars.units[b][p];
        }
        drawn.emplace_back(units.begin(), units.end());
        for (std::size_t b = 0; b < units.size(); ++b)
            series->append(double(b), double(units[b]));
        m_unitsChart->addSeries(series);
        series->attachAxis(m_unitsAxis);
        series->attachAxis(m_unitsValues);
        QObject::connect(series, &QLineSeries::hovered, series, [this, g, units](const QPointF& point, bool state) {
            const long long b = std::llround(point.x());
            if (!state || b < 0 || std::size_t(b) >= units.size() || b >= m_unitsBars.labels.size()
                || g >= m_groups.size()) {
                m_hover({});
                return;
            }
            const ChartGroup& group = m_groups[g];
            const QString bar = m_unitsBars.labels[qsizetype(b)];
            const QString count = QLocale().toString(units[std::size_t(b)]);
            m_hover(group.other ? tr("%1\n%2 other products: %3 units")
                                      .arg(bar, QLocale().toString(qsizetype(group.products.size())), count)
                                : tr("%1\nProduct %2: %3 units").arg(bar, group.label, count));
        });
    }
    setValueRange(m_unitsValues, SeriesRange(drawn), months > 0);
    ChartLegend::elide(m_unitsChart, groupLabels(), chartRoom(m_views.units));
    ChartLegend::connectHover(m_unitsChart, groupLabels(), m_hover);
}

void RevenueCharts::fit(QChartView* view)
{
    // A view on a hidden tab hears of no resize: all follow the tabs.
    (void)view;
    for (QChartView* each : {m_views.month, m_views.country, m_views.units})
        fitChart(each);
    ChartLegend::place(m_monthChart, groupLabels(), chartHeight(m_views.month));
    ChartLegend::place(m_unitsChart, groupLabels(), chartHeight(m_views.units));
    ChartLegend::elide(m_monthChart, groupLabels(), chartRoom(m_views.month));
    ChartLegend::elide(m_unitsChart, groupLabels(), chartRoom(m_views.units));
}

void RevenueCharts::fitChart(QChartView* view)
{
    const int room = chartRoom(view);
    QChart* chart = view->chart();
    const std::size_t which = view == m_views.month ? 0 : view == m_views.country ? 1 : 2;
    const auto& [title, range] = m_titles[which];
    // Qt cuts a title too long for its chart: the range goes first (From and To show it).
    const QFontMetrics metrics(chart->titleFont());
    chart->setTitle(metrics.horizontalAdvance(title + range) + 4 * metrics.height() <= room ? title + range : title);
    for (QAbstractAxis* axis : chart->axes()) {
        if (qobject_cast<QValueAxis*>(axis) != nullptr)
            axis->setTitleVisible(room >= kAxisTitlesFrom);
    }
}

int RevenueCharts::chartHeight(QChartView* view) const
{
    // As chartRoom, less the tab bar.
    return std::max(view->height(), m_views.tabs->height() - 4 * view->fontMetrics().height());
}

int RevenueCharts::chartRoom(QChartView* view) const
{
    // A view on a hidden tab keeps an old size: the tabs' own width counts.
    return std::max(view->width(), m_views.tabs->width() - 2 * view->fontMetrics().height());
}
