#pragma once

#include "RateCheck.h"
#include "Result.h"

#include <string>
#include <string_view>
#include <vector>

// Exchange-rate sources read into plain values: the ECB's euro reference rates (the daily or
// history XML, or the history CSV inside its zip) and the payment rates a seller copies from
// the store's Payments page. Nothing here stores anything: a source is read whole or refused
// whole, with the line that is wrong. Every rate passes the check of RateCheck.h (a rate per
// euro also is no smaller than 1e-30); a currency's rate for a day (a month) given twice with
// different values is refused, given twice with the same value is taken once.

// One published rate: units of currency per euro on a day.
struct DailyRate
{
    std::string date;     // YYYY-MM-DD
    std::string currency; // three capital letters
    double perEuro = 0;
};

// A rate for a month: units of the base currency per unit of currency.
struct MonthlyRate
{
    std::string month;    // YYYY-MM
    std::string currency;
    double rate = 0;
};

// Every file here reads one form: EcbRates.cpp the ECB's, PaymentRates.cpp the payment rates,
// MonthlyMeans.cpp the means, LatestRates.cpp the newest day in US dollars; IsCurrencyCodeText
// is RateCheck.h's.

// Why a source was refused: its line (1-based; 0 for the file as a whole) and what is wrong.
struct RateProblem
{
    int line = 0;
    std::string text;
};
// "line 7: the rate is not a positive number: -1"; the text alone for line 0.
std::string DescribeProblem(const RateProblem& problem);

// The ECB's XML (eurofxref-daily.xml, eurofxref-hist.xml): every <Cube time='…'> and the
// <Cube currency='…' rate='…'/> inside it.
bool ParseEcbXml(std::string_view text, std::vector<DailyRate>* rates, RateProblem* problem);
// eurofxref-hist.csv: a header "Date,USD,JPY,…," (a trailing comma), a row per day, "N/A"
// where a currency has no rate that day. Columns are found by their header name; a row with
// fewer or more values than the header names is refused.
bool ParseEcbCsv(std::string_view text, std::vector<DailyRate>* rates, RateProblem* problem);
// Any of the three forms the ECB publishes, told apart by their first bytes; the zip must hold
// eurofxref-hist.csv (ZipReader.h).
bool ParseEcbRates(std::string_view bytes, std::vector<DailyRate>* rates, RateProblem* problem);

// The mean over each month's published days of every currency's rate in base, crossed through
// the euro: (base per EUR) / (currency per EUR), the euro being 1 per EUR. A day counts for a
// currency when both it and base were published; the base itself gets no rows. In month and
// currency order.
std::vector<MonthlyRate> MonthlyMeans(const std::vector<DailyRate>& days, std::string_view base);

// A rate in US dollars per unit of currency, as the currency table keeps it.
struct DollarRate
{
    std::string currency;
    double dollarsPerUnit = 0;
};
// One day's reference rates crossed to the US dollar.
struct DollarRates
{
    std::string date; // YYYY-MM-DD
    std::vector<DollarRate> rates; // in currency order; the euro among them, the dollar not
};
// The newest day's rates that has a US dollar rate, crossed through the euro: a currency's is
// (USD per EUR) / (currency per EUR), the euro's is USD per EUR. A currency the ECB did not
// publish that day ("N/A" in its history) gets none. Refused when no day has a dollar rate.
[[nodiscard]] Result<DollarRates> LatestDollarRates(const std::vector<DailyRate>& days);
// Any of the ECB's forms (ParseEcbRates), read whole or refused whole, then its newest day in
// US dollars; the error's text is the problem as DescribeProblem words it.
[[nodiscard]] Result<DollarRates> LoadLatestEcbRates(std::string_view bytes);

// Payment rates as "month,currency,rate" lines (a header line "month,currency,rate" may come
// first): the rate is units of the bank's (base) currency per unit of the region's currency.
bool ParsePaymentRates(std::string_view text, std::vector<MonthlyRate>* rates, RateProblem* problem);

// What a rate source holds, and the source its rates are stored as ("ecb", "payment").
enum class RateSourceKind { ecb, payment };
const char* RateSourceName(RateSourceKind kind);
// The month rates of a rate source, read whole or refused whole: the ECB's (any of its forms)
// as the month means in base, payment rates as they are. The error's text is the problem as
// DescribeProblem words it. Both fronts load every rate source through this.
[[nodiscard]] Result<std::vector<MonthlyRate>> LoadRateSource(RateSourceKind kind, std::string_view bytes,
                                                              std::string_view base);

// A whole text that is a decimal number (no blanks, no more), finite; false otherwise.
bool ParseWholeDecimal(std::string_view text, double* value);
// YYYY-MM with a month 01–12 and a year 1900–2999.
bool IsMonthText(std::string_view month);
// YYYY-MM-DD, a real day, the year 1900–2999.
bool IsDateText(std::string_view date);
