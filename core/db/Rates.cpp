#include "Rates.h"

#include "Connection.h"
#include "NumberText.h"
#include "RateCheck.h"
#include "Statement.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kPricing =
    "UPDATE itunesstorerevenues.revenues r set VALUE_IN_USD_WHEN_INSERTED = ( SELECT "
    "VALUE_IN_USD FROM itunesstorerevenues.currencies c where c.currency = "
    "r.PARTNER_SHARE_CURRENCY);";

} // namespace

bool IsCurrencyCode(const char* code)
{
    return code != nullptr && IsCurrencyCodeText(code);
}

int InsertCurrency(const char* currency, double rate)
{
    return Statement()
        .sql("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES (    ")
        .quoted(currency)
        .sql(",      ")
        .fixed(rate, 6)
        .sql(" )")
        .run();
}

int UpdateCurrency(const char* currency, double rate)
{
    return Statement()
        .sql("UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = ")
        .fixed(rate, 6)
        .sql("  WHERE CURRENCY = ")
        .quoted(currency)
        .sql(" ")
        .run();
}

int AddCurrencies(double aud, double cad, double eur, double jpy, double gbp)
{
    // Every insert is attempted, also after a failure.
    int ok = 1;
    ok &= InsertCurrency("AUD", aud);
    ok &= InsertCurrency("CAD", cad);
    ok &= InsertCurrency("EUR", eur);
    ok &= InsertCurrency("JPY", jpy);
    ok &= InsertCurrency("GBP", gbp);
    ok &= InsertCurrency("USD", 1.0);
    return ok;
}

void UpdateCurrencies(double aud, double cad, double eur, double jpy, double gbp)
{
    UpdateCurrency("AUD", aud);
    UpdateCurrency("CAD", cad);
    UpdateCurrency("EUR", eur);
    UpdateCurrency("JPY", jpy);
    UpdateCurrency("GBP", gbp);
    UpdateCurrency("USD", 1.0);
}

int FillCurrencyTable()
{
    return AddCurrencies(kDefaultAUD, kDefaultCAD, kDefaultEUR, kDefaultJPY, kDefaultGBP);
}

int UpdateExchangeRates()
{
    return RunStatement(kPricing);
}

void getCurrenciesfromDB(double* aud, double* cad, double* eur, double* jpy, double* gbp)
{
    *aud = *cad = *eur = *jpy = *gbp = 0;

    signed char success = 0;
    MYSQL_RES* result =
        DoQuery("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies", &success);
    if (result == nullptr)
        return;

    struct Target
    {
        const char* code;
        double* rate;
    };
    const Target targets[] = {{"AUD", aud}, {"CAD", cad}, {"EUR", eur}, {"JPY", jpy}, {"GBP", gbp}};
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        if (row[0] == nullptr || row[1] == nullptr)
            continue;
        for (const Target& target : targets) {
            if (std::strcmp(row[0], target.code) == 0) {
                *target.rate = leadingDecimal(row[1]);
                break;
            }
        }
    }
    mysql_free_result(result);
}

int getUnpricedFromDB(std::vector<UnpricedRows>* rows)
{
    rows->clear();
    signed char success = 0;
    MYSQL_RES* result = DoQuery(
        "SELECT PARTNER_SHARE_CURRENCY, count(*) FROM itunesstorerevenues.revenues WHERE "
        "VALUE_IN_USD_WHEN_INSERTED IS NULL GROUP BY PARTNER_SHARE_CURRENCY ORDER BY "
        "PARTNER_SHARE_CURRENCY",
        &success);
    if (result == nullptr)
        return success;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        UnpricedRows entry;
        entry.currency = row[0] != nullptr ? row[0] : "";
        entry.rows = row[1] != nullptr ? std::strtoll(row[1], nullptr, 10) : 0;
        rows->push_back(std::move(entry));
    }
    mysql_free_result(result);
    return 1;
}

int getOtherCurrenciesfromDB(std::vector<CurrencyRate>* rates)
{
    rates->clear();
    // Every code in either table besides the six, with its stored rate (the latest row's) or
    // NULL when the currency table lacks it.
    signed char success = 0;
    MYSQL_RES* result = DoQuery(
        "SELECT k.CODE, (SELECT c.VALUE_IN_USD FROM itunesstorerevenues.currencies c WHERE "
        "c.CURRENCY = k.CODE ORDER BY c.ID DESC LIMIT 1) FROM (SELECT CURRENCY AS CODE FROM "
        "itunesstorerevenues.currencies UNION SELECT PARTNER_SHARE_CURRENCY FROM "
        "itunesstorerevenues.revenues) k WHERE k.CODE NOT IN ('AUD', 'CAD', 'EUR', 'JPY', 'GBP', "
        "'USD') ORDER BY k.CODE",
        &success);
    if (result == nullptr)
        return success;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        // Only real codes: a report's stray text is not offered as a currency.
        if (!IsCurrencyCode(row[0]))
            continue;
        CurrencyRate entry;
        entry.code = row[0];
        entry.rate = row[1] != nullptr ? leadingDecimal(row[1]) : 0.0;
        entry.stored = row[1] != nullptr;
        rates->push_back(std::move(entry));
    }
    mysql_free_result(result);
    return 1;
}

namespace {

// A rate is written with six decimals; the text written may be this far off the rate, as a
// share of it (every rate from 0.001 up passes; below, only those that six decimals hold).
constexpr double kRateTextTolerance = 0.0005;

// A number with at most precision significant digits, '.' whatever the locale; for messages.
std::string shortestText(double value, int precision)
{
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// Every row of the currency holds a positive, finite rate as the server stored it.
int readsBackPositive(const char* currency)
{
    Statement query;
    query.sql("SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE CURRENCY = ").quoted(currency);
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query.text(), &success);
    if (result == nullptr)
        return 0;
    int rows = 0;
    bool positive = true;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        ++rows;
        const double stored = row[0] != nullptr ? leadingDecimal(row[0]) : 0.0;
        positive = positive && std::isfinite(stored) && stored > 0;
    }
    mysql_free_result(result);
    return rows > 0 && positive ? 1 : 0;
}

} // namespace

int SaveCurrencyRate(const char* currency, double rate)
{
    // 0 is no rate, as the panel saves a currency that has none.
    const bool noRate = rate == 0;
    if (!IsCurrencyCode(currency) || (!noRate && !UnstorableRateReason(rate).empty()))
        return 0;
    Statement query;
    query.sql("SELECT COUNT(*) FROM itunesstorerevenues.currencies WHERE CURRENCY = ").quoted(currency);
    if (!query.fits())
        return 0;
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query.text(), &success);
    if (result == nullptr)
        return 0;
    MYSQL_ROW row = mysql_fetch_row(result);
    const bool present =
        row != nullptr && row[0] != nullptr && std::strtoll(row[0], nullptr, 10) > 0;
    mysql_free_result(result);
    if (!(present ? UpdateCurrency(currency, rate) : InsertCurrency(currency, rate)))
        return 0;
    return noRate ? 1 : readsBackPositive(currency);
}

int ClearCurrencyRate(const char* currency)
{
    if (!IsCurrencyCode(currency))
        return 0;
    return Statement()
        .sql("DELETE FROM itunesstorerevenues.currencies WHERE CURRENCY = ")
        .quoted(currency)
        .run();
}

std::string UnstorableRateReason(double rate)
{
    switch (CheckRate(rate)) {
    case RateFault::notPositive:
    case RateFault::notFinite:
        return "a rate must be a positive number";
    case RateFault::tooLarge:
        return "the currency table cannot hold a rate above 1e30";
    case RateFault::none:
        break;
    }
    char text[kFixedText];
    if (formatFixed(rate, 6, text, sizeof text) == 0 || leadingDecimal(text) <= 0)
        return "the currency table cannot hold a rate below 0.000001";
    const double off = std::fabs(leadingDecimal(text) - rate) / rate;
    if (off > kRateTextTolerance)
        return std::string("the currency table keeps six decimals and would store ") + text + ", "
            + shortestText(off * 100, 2) + " % off";
    return {};
}
