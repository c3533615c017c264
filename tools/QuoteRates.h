#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

// The rates that quote-server answers with: US dollars per unit of each currency.
struct RateTable
{
    QMap<QByteArray, double> usdPerUnit; // keyed by the three-letter code, upper case
    QDate date;                          // the day the rates are for, when the source tells
};

// AUD, CAD, EUR, JPY, GBP and USD at the application's default rates.
RateTable defaultRates();

// Reads a rates file: either the European Central Bank's daily reference-rate XML (rates per
// euro) or lines of "CODE RATE" in US dollars per unit. Nothing, with a message in error, when
// the file cannot be read or holds no usable rate.
std::optional<RateTable> loadRates(const QString& path, QString* error);
std::optional<RateTable> parseRates(const QByteArray& content, QString* error);

// A rate as exactly six characters that read back as a number ("1.3133", "0.0108", "6.2e-5").
QByteArray formatRate(double rate);

// The reply line for a symbol such as "EURUSD=X": symbol, last rate, date, time, bid, ask. An
// unknown symbol gets "N/A" in place of the numbers.
QByteArray quoteLine(const RateTable& rates, const QByteArray& symbol, const QDateTime& now);
