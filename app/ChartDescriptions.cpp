/*
 * Builds three sentences once, in the constructor, from the data the charts were drawn from; the
 * getters then hand out the stored strings. Helpers make the range, product and country words,
 * which are set into a sentence chosen by the bar period or, for countries, a fixed one. Shown
 * holds references, so its table and lists must live while the constructor runs; a later change to
 * them does not reach the sentences.
 */
#include "ChartDescriptions.h"

#include "ChartMoney.h"
#include "RevenueCharts.h"

#include <QLocale>

ChartDescriptions::ChartDescriptions(const Shown& shown)
    : m_shown(shown)
{
    const MonthlyTable& table = shown.table;
    if (table.empty()) {
        m_byMonth = tr("Revenue by month: no revenue in the range");
        m_byCountry = tr("Revenue by country: no revenue in the range");
        m_units = tr("Units by month: no units in the range");
        return;
    }
    const QLocale locale;
    const TableTotals totals = TotalsOf(table);
    const QString money = locale.toString(totals.dollars, 'f', 2);
    QString byMonth = tr("Revenue by month, %1, %2, total %3 %4");
    // The number of months picks the period. Each period has a whole sentence of its own, so a
    // translation can order the words freely.
    if (BarPeriodFor(table.months.size()) == BarPeriod::Year)
        byMonth = tr("Revenue by year, %1, %2, total %3 %4");
    else if (BarPeriodFor(table.months.size()) == BarPeriod::Quarter)
        byMonth = tr("Revenue by quarter, %1, %2, total %3 %4");
    // One arg call with all the values replaces the markers in a single pass, so a %1 inside a
    // product's name stays as it is.
    m_byMonth = byMonth.arg(rangeWords(), productWords(), money, shown.moneyName);
    // Units roll up as the revenue does.
    QString units = tr("Units by month, %1, %2, total %3 units");
    if (BarPeriodFor(table.months.size()) == BarPeriod::Year)
        units = tr("Units by year, %1, %2, total %3 units");
    else if (BarPeriodFor(table.months.size()) == BarPeriod::Quarter)
        units = tr("Units by quarter, %1, %2, total %3 units");
    m_units = units.arg(rangeWords(), productWords(), locale.toString(totals.units));

    // The first country is named as the one with the most, so the list must come with the highest
    // revenue first.
    const QString top = shown.countries.empty() ? QString() : chartCountryName(shown.countries.front().country);
    m_byCountry = tr("Revenue by country, %1, %2, the most from %3, total %4 %5")
                      .arg(rangeWords(), countryWords(), top, money, shown.moneyName);
}

QString ChartDescriptions::rangeWords() const
{
    const MonthlyTable& table = m_shown.table;
    if (table.empty())
        return {};
    if (table.months.size() == 1)
        return chartMonthText(table.months.front());
    return tr("%1 to %2").arg(chartMonthText(table.months.front()), chartMonthText(table.months.back()));
}

QString ChartDescriptions::productWords() const
{
    if (m_shown.oneProduct)
        return tr("product %1").arg(m_shown.product);
    const std::size_t count = m_shown.table.products.size();
    if (count == 1)
        return tr("1 product");
    const QLocale locale;
    const std::vector<ChartGroup>& groups = m_shown.groups;
    // The Other group, when there is one, is the last: 12 products in 10 groups with 3 in the last
    // read as 9 apart and 3 as Other.
    if (!groups.empty() && groups.back().other) {
        return tr("%1 products, %2 of them apart and %3 as Other")
            .arg(locale.toString(qsizetype(count)), locale.toString(qsizetype(groups.size() - 1)),
                 locale.toString(qsizetype(groups.back().products.size())));
    }
    return tr("%1 products").arg(locale.toString(qsizetype(count)));
}

QString ChartDescriptions::countryWords() const
{
    const QLocale locale;
    const qsizetype countries = qsizetype(NamedCountries(m_shown.countries));
    const QString words = countries == 1 ? tr("1 country") : tr("%1 countries").arg(locale.toString(countries));
    return HasOtherCountries(m_shown.countries) ? tr("%1 and others").arg(words) : words;
}
