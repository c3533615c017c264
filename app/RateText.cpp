/*
 * Converts rates between typed or shown text and double. Reading and writing both go by a QLocale
 * copy with adjusted number options, so the caller's locale stays as it was.
 */
#include "RateText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

TypedRate readTypedRate(const QString& text, const QLocale& locale)
{
    QString number = text.trimmed();
    // Locales that group with a no-break space are typed with an ordinary one.
    const QString group = locale.groupSeparator();
    if (group.size() == 1 && isBlank(group.at(0))) {
        for (QChar& c : number) {
            if (isBlank(c))
                c = group.at(0);
        }
    }
    QLocale reader = locale;
    // The C locale has no grouping of its own: "1,135" there is a mistake, not 1135.
    if (locale.language() == QLocale::C)
        reader.setNumberOptions(reader.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double rate = reader.toDouble(number, &ok);
    if (!ok || number.isEmpty())
        return {std::nullopt, QCoreApplication::translate("RateText", "\u201c%1\u201d is not a number").arg(text.trimmed())};
    // Must precede the test for 0: NaN compares false with everything, so rate <= 0 would let it
    // pass.
    if (!std::isfinite(rate))
        return {std::nullopt, QCoreApplication::translate("RateText", "a rate must be a finite number")};
    if (rate <= 0)
        return {std::nullopt, QCoreApplication::translate("RateText", "a rate must be more than 0")};
    return {rate, QString()};
}

QString typedRateText(double rate, int decimals, const QLocale& locale)
{
    QLocale writer = locale;
    writer.setNumberOptions(writer.numberOptions() | QLocale::OmitGroupSeparator);
    return writer.toString(rate, 'f', decimals);
}

QString shownRateText(double rate, RateShown shown, const QLocale& locale)
{
    // Below 0.0000005 six decimals would round to 0.000000, so 0.0000004 goes on to the digits
    // form and shows as 4e-07. A rate of exactly 0 stays here.
    if (shown == RateShown::currencyTable && !(rate != 0.0 && std::fabs(rate) < 0.0000005))
        return typedRateText(rate, 6, locale);
    QLocale writer = locale;
    writer.setNumberOptions(writer.numberOptions() | QLocale::OmitGroupSeparator);
    return writer.toString(rate, 'g', shown == RateShown::monthTable ? 8 : 6);
}
