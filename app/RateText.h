#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Rates as the user reads and types them: in the user's locale (QLocale()), while the database
// keeps C-locale numbers.
struct TypedRate
{
    std::optional<double> rate; // none when refused
    QString problem;            // why it was refused, for the user
};

// Reads a typed rate: a number in locale (its decimal point and group separator; any blank may
// stand for a blank separator), above 0 and finite. Text, 0 or less, NaN and infinities are
// refused with the reason.
TypedRate readTypedRate(const QString& text, const QLocale& locale = QLocale());
// A rate as the locale writes it, with the given decimals and no group separators, so that the
// text reads back as the same rate.
QString typedRateText(double rate, int decimals, const QLocale& locale = QLocale());

// How a rate table shows a stored rate. The currency table as the rate is written there: six
// decimals (a rate too small for them keeps six significant digits); the month table with eight
// significant digits, as rates crossed through the euro and month means have more than six
// decimals tell.
enum class RateShown { currencyTable, monthTable };
// A rate as a table shows it, in locale and without group separators, so that the text reads
// back (readTypedRate) as the rate shown.
QString shownRateText(double rate, RateShown shown, const QLocale& locale = QLocale());
