#pragma once

#include "ChartData.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

struct ChartGroup;

// What each chart of the Revenue window shows, said in words for assistive technology.
class ChartDescriptions
{
    Q_DECLARE_TR_FUNCTIONS(RevenueController)

public:
    // What the charts were drawn from; product is the label of the one product chosen when
    // oneProduct.
    struct Shown
    {
        const MonthlyTable& table;
        const std::vector<CountryRevenue>& countries;
        const std::vector<ChartGroup>& groups;
        QString moneyName;
        bool oneProduct = false;
        QString product;
    };
    explicit ChartDescriptions(const Shown& shown);

    QString byMonth() const { return m_byMonth; }
    QString byCountry() const { return m_byCountry; }
    QString units() const { return m_units; }

private:
    // "2009-01 to 2010-12"
    QString rangeWords() const;
    // "12 products, 9 of them apart and 3 as Other"
    QString productWords() const;
    QString countryWords() const;

    const Shown m_shown;
    QString m_byMonth;
    QString m_byCountry;
    QString m_units;
};
