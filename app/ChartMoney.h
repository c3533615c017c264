#pragma once

#include "ChartData.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <string>

// The core's UTF-8 texts (identifiers, countries, months) as the Revenue window shows them.
QString chartText(const std::string& text);
// A month as the locale writes it: "Jan 2024", "janv. 2024", "2024年1月".
QString chartMonthText(MonthKey month, const QLocale& locale = QLocale());
// The bar of period that holds month: the month as above, "2024 Q1" or "2024".
QString chartPeriodText(MonthKey month, BarPeriod period, const QLocale& locale = QLocale());
// A country's name in the application's language from its two-letter code; the code itself
// when it names no country, "Other" for the bar of the rest.
QString chartCountryName(const std::string& code);

// The money the Revenue window's charts and tables show: US dollars, or the base currency when
// pricing by month. Amounts in the user's locale.
class ChartMoney
{
    Q_DECLARE_TR_FUNCTIONS(RevenueController)

public:
    // base: empty or "USD" for US dollars.
    explicit ChartMoney(const QString& base = {}) : m_base(base) {}

    // "US dollars", or the base currency's code.
    QString name() const;
    // "$1,234.50", or "1,234.50 EUR".
    QString text(double amount) const;
    // The value axis' label format, whole amounts: "$%.0f" or "%.0f EUR"; the chart writes the
    // number in its locale.
    QString axisFormat() const;

private:
    bool dollars() const;

    QString m_base;
};
