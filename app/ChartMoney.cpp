#include "ChartMoney.h"

#include <QLocale>

QString chartText(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString chartMonthText(MonthKey month)
{
    return chartText(MonthText(month));
}

QString ChartMoney::name() const
{
    return m_base.isEmpty() || m_base == QLatin1String("USD") ? tr("US dollars") : m_base;
}

QString ChartMoney::text(double amount) const
{
    if (m_base.isEmpty() || m_base == QLatin1String("USD"))
        return QStringLiteral("$") + QLocale().toString(amount, 'f', 2);
    return QLocale().toString(amount, 'f', 2) + QLatin1Char(' ') + m_base;
}
