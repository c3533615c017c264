/*
 * Words months and rate sources for table cells, falling back to the given text for a value it
 * can't place.
 */
#include "RateSourceText.h"

#include "ChartMoney.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

// The translation context of the texts below.
class RateSourceText
{
    Q_DECLARE_TR_FUNCTIONS(RateSourceText)
};

// ISO dates need a day, so the first is added: "2024-01" is read as 2024-01-01 and handed on as
// 202401.
QString localMonthText(const std::string& month)
{
    const QString key = QString::fromStdString(month);
    const QDate date = QDate::fromString(key + QStringLiteral("-01"), Qt::ISODate);
    if (!date.isValid())
        return key;
    return chartMonthText(date.year() * 100 + date.month());
}

// Compared exactly, capitals included.
QString rateSourceName(const std::string& source)
{
    if (source == "payment")
        return RateSourceText::tr("payment");
    if (source == "manual")
        return RateSourceText::tr("manual");
    if (source == "ecb")
        return RateSourceText::tr("ECB");
    if (source == "base")
        return RateSourceText::tr("base");
    if (source == "currencies")
        return RateSourceText::tr("currency table");
    return QString::fromStdString(source);
}
