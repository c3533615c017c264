/*
 * Turns months, country codes and amounts into text for charts and tables. A month is one number,
 * the year times 100 plus the month, taken apart by division and remainder: 202408 is 2024 and 8.
 * ChartMoney picks the dollar form or the base currency's code through dollars(), so its name,
 * amounts and axis format agree.
 */
#include "ChartMoney.h"

#include <unicode/uloc.h>

#include <array>

QString chartText(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString chartMonthText(MonthKey month, const QLocale& locale)
{
    const int number = month % 100;
    // A number outside 1 to 12 has no month name in the locale and is shown in the core's own
    // form.
    if (number < 1 || number > 12)
        return chartText(MonthText(month));
    const QString year = QString::number(month / 100);
    const QString name = locale.standaloneMonthName(number, QLocale::ShortFormat);
    // East Asian languages put the year first; their month names hold the month's sign.
    switch (locale.language()) {
    case QLocale::Japanese:
    case QLocale::Chinese:
        return year + QChar(0x5E74) + name;
    case QLocale::Korean:
        return year + QChar(0xB144) + QLatin1Char(' ') + name;
    default:
        return name + QLatin1Char(' ') + year;
    }
}

QString chartPeriodText(MonthKey month, BarPeriod period, const QLocale& locale)
{
    if (period == BarPeriod::Month)
        return chartMonthText(month, locale);
    // The quarter comes from whole division: for August, (8 - 1) / 3 + 1 gives 3.
    if (period == BarPeriod::Quarter) {
        //: A quarter on a chart's axis: %1 the year, %2 the quarter's number (1 to 4).
        return QCoreApplication::translate("RevenueController", "%1 Q%2")
            .arg(month / 100)
            .arg((month % 100 - 1) / 3 + 1);
    }
    return chartText(PeriodText(month, period));
}

QString chartCountryName(const std::string& code)
{
    if (code == kOtherCountries)
        return QCoreApplication::translate("RevenueController", "Other");
    const QString text = chartText(code);
    const QLocale::Territory territory = QLocale::codeToTerritory(text);
    if (territory == QLocale::AnyTerritory)
        return text;
    // Qt holds every territory's name in English only; ICU, which Qt itself uses, holds them in
    // every language.
    const QByteArray region = "und_" + text.toLatin1();
    const QByteArray language = QLocale().name().toLatin1();
    std::array<UChar, 128> name{};
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads the country out of a locale name; "und" stands for an undetermined language, so DE
    // is asked for as "und_DE".
    const int32_t length = uloc_getDisplayCountry(region.constData(), language.constData(),
                                                  name.data(), name.size(), &status);
    // The length is what the name needs: one that would fill or exceed the 128 units is given up
    // for Qt's English name.
    if (U_SUCCESS(status) && length > 0 && length < static_cast<int32_t>(name.size()))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()), length);
    return QLocale::territoryToString(territory);
}

bool ChartMoney::dollars() const
{
    // An empty base and "USD" mean the same and give the same texts.
    return m_base.isEmpty() || m_base == QLatin1String("USD");
}

QString ChartMoney::name() const
{
    return dollars() ? tr("US dollars") : m_base;
}

QString ChartMoney::text(double amount) const
{
    if (dollars())
        return QStringLiteral("$") + QLocale().toString(amount, 'f', 2);
    return QLocale().toString(amount, 'f', 2) + QLatin1Char(' ') + m_base;
}

QString ChartMoney::axisFormat() const
{
    if (dollars())
        return QStringLiteral("$%.0f");
    // The code goes into a format: letters only.
    QString code;
    // A percent sign left in the code would be read as part of the format: "E%R" goes in as "ER".
    for (const QChar c : m_base) {
        if (c.isLetter())
            code += c;
    }
    return QStringLiteral("%.0f ") + code;
}
