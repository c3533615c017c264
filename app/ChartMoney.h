#pragma once

#include "ChartData.h"

#include <QCoreApplication>
#include <QString>

#include <string>

// The core's UTF-8 texts (identifiers, countries, months) as the Revenue window shows them.
QString chartText(const std::string& text);
// "2009-01"
QString chartMonthText(MonthKey month);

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

private:
    QString m_base;
};
