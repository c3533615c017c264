/*
 * Keeps the currency table's dollar rates and copies them onto the revenue rows with a single
 * UPDATE. Changing a rate does not touch revenues by itself: updateExchangeRates has to run
 * afterwards, and unpriced then lists the rows that got no value. Saving one rate goes through
 * checks before the write and a read-back after it, while the bulk paths for the fixed currencies
 * write directly. Rates go into the SQL as six-decimal text, which is why UnstorableRateReason
 * judges that text as well as the number.
 */
#include "Rates.h"

#include "Database.h"
#include "NumberText.h"
#include "RateCheck.h"
#include "Statement.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// There is no WHERE on the outer statement, so rows priced earlier are priced again. A currency
// without a rate gives NULL, the mark unpriced looks for. The subselect may yield at most one row
// per currency, or the server refuses the statement.
constexpr const char* kPricing =
    "UPDATE " CORVANE_DB ".revenues r set VALUE_IN_USD_WHEN_INSERTED = ( SELECT "
    "VALUE_IN_USD FROM " CORVANE_DB ".currencies c where c.currency = "
    "r.PARTNER_SHARE_CURRENCY);";

} // namespace

bool IsCurrencyCode(const char* code)
{
    return code != nullptr && IsCurrencyCodeText(code);
}

// Adds a row without looking for an existing one; saveCurrencyRate does that check before choosing
// this method.
Status Rates::insertCurrency(const char* currency, double rate)
{
    return m_database.run(m_database.statement()
                              .sql("INSERT INTO " CORVANE_DB ".currencies (CURRENCY, VALUE_IN_USD) VALUES (    ")
                              .quoted(currency)
                              .sql(",      ")
                              .fixed(rate, 6)
                              .sql(" )"));
}

// Changes all rows of the currency. When none matches, nothing is stored and the statement still
// succeeds.
Status Rates::updateCurrency(const char* currency, double rate)
{
    return m_database.run(m_database.statement()
                              .sql("UPDATE " CORVANE_DB ".currencies SET VALUE_IN_USD = ")
                              .fixed(rate, 6)
                              .sql("  WHERE CURRENCY = ")
                              .quoted(currency)
                              .sql(" "));
}

Status Rates::forEachFixed(const FixedRates& rates, Status (Rates::*store)(const char*, double))
{
    // Every currency is attempted, also after a failure; the first failure is kept.
    const std::pair<const char*, double> all[] = {{"AUD", rates.aud}, {"CAD", rates.cad},
                                                 {"EUR", rates.eur}, {"JPY", rates.jpy},
                                                 {"GBP", rates.gbp}, {"USD", 1.0}};
    Status first;
    // The member pointer decides whether each pair is inserted or updated, so both bulk methods
    // share this list and its order.
    for (const auto& [code, rate] : all) {
        Status done = (this->*store)(code, rate);
        if (first && !done)
            first = done;
    }
    return first;
}

Status Rates::addCurrencies(const FixedRates& rates)
{
    return forEachFixed(rates, &Rates::insertCurrency);
}

Status Rates::updateCurrencies(const FixedRates& rates)
{
    return forEachFixed(rates, &Rates::updateCurrency);
}

Status Rates::fillCurrencyTable()
{
    // The values fill FixedRates by position, and all are doubles: the order must stay AUD, CAD,
    // EUR, JPY, GBP, since a swap would still compile.
    return addCurrencies({kDefaultAUD, kDefaultCAD, kDefaultEUR, kDefaultJPY, kDefaultGBP});
}

Status Rates::updateExchangeRates()
{
    return m_database.run(kPricing);
}

Result<FixedRates> Rates::fixedRates()
{
    Result<QueryResult> result =
        m_database.query("SELECT CURRENCY, VALUE_IN_USD FROM " CORVANE_DB ".currencies");
    if (!result)
        return result.error();
    // Starts with zeros, so a currency with no row, or with a NULL rate, stays 0. USD and other
    // codes match no target and are passed over.
    FixedRates rates;
    const std::pair<const char*, double*> targets[] = {
        {"AUD", &rates.aud}, {"CAD", &rates.cad}, {"EUR", &rates.eur}, {"JPY", &rates.jpy}, {"GBP", &rates.gbp}};
    for (const QueryRow& row : *result) {
        if (row[0] == nullptr || row[1] == nullptr)
            continue;
        for (const auto& [code, rate] : targets) {
            if (std::strcmp(row[0], code) == 0) {
                *rate = leadingDecimal(row[1]);
                break;
            }
        }
    }
    return rates;
}

Result<std::vector<UnpricedRows>> Rates::unpriced()
{
    Result<QueryResult> result = m_database.query(
        "SELECT PARTNER_SHARE_CURRENCY, count(*) FROM " CORVANE_DB ".revenues WHERE "
        "VALUE_IN_USD_WHEN_INSERTED IS NULL GROUP BY PARTNER_SHARE_CURRENCY ORDER BY "
        "PARTNER_SHARE_CURRENCY");
    if (!result)
        return result.error();
    std::vector<UnpricedRows> rows;
    for (const QueryRow& row : *result)
        rows.push_back({row.text(0), row.integer(1)});
    return rows;
}

// UNION merges codes found in both tables, and NOT IN also drops a NULL code, because comparing
// NULL is never true.
Result<std::vector<CurrencyRate>> Rates::otherCurrencies()
{
    // Every code in either table besides the six, with its stored rate (the latest row's) or
    // NULL when the currency table lacks it.
    Result<QueryResult> result = m_database.query(
        "SELECT k.CODE, (SELECT c.VALUE_IN_USD FROM " CORVANE_DB ".currencies c WHERE "
        "c.CURRENCY = k.CODE ORDER BY c.ID DESC LIMIT 1) FROM (SELECT CURRENCY AS CODE FROM "
        CORVANE_DB ".currencies UNION SELECT PARTNER_SHARE_CURRENCY FROM "
        CORVANE_DB ".revenues) k WHERE k.CODE NOT IN ('AUD', 'CAD', 'EUR', 'JPY', 'GBP', "
        "'USD') ORDER BY k.CODE");
    if (!result)
        return result.error();
    std::vector<CurrencyRate> rates;
    for (const QueryRow& row : *result) {
        // Only real codes: a report's stray text is not offered as a currency.
        if (!IsCurrencyCode(row[0]))
            continue;
        CurrencyRate entry;
        entry.code = row[0];
        entry.rate = row[1] != nullptr ? leadingDecimal(row[1]) : 0.0;
        // Tells a stored rate of 0 from a missing one, as rate is 0 in both cases.
        entry.stored = row[1] != nullptr;
        rates.push_back(std::move(entry));
    }
    return rates;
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
    // to_chars writes no terminating zero, so the string is built from the end pointer.
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

// Needs at least one row, and a single NULL, zero or non-finite rate among several fails the whole
// currency.
Status Rates::readsBackPositive(const char* currency)
{
    Statement query(m_database);
    query.sql("SELECT VALUE_IN_USD FROM " CORVANE_DB ".currencies WHERE CURRENCY = ").quoted(currency);
    Result<QueryResult> result = m_database.query(query.text());
    if (!result)
        return result.error();
    int rows = 0;
    bool positive = true;
    for (const QueryRow& row : *result) {
        ++rows;
        const double stored = row[0] != nullptr ? leadingDecimal(row[0]) : 0.0;
        positive = positive && std::isfinite(stored) && stored > 0;
    }
    if (rows > 0 && positive)
        return {};
    return Status::Failure(0, "the currency table did not keep a positive rate for " + std::string(currency));
}

Status Rates::saveCurrencyRate(const char* currency, double rate)
{
    // 0 is no rate, as the panel saves a currency that has none.
    const bool noRate = rate == 0;
    if (!IsCurrencyCode(currency))
        return Status::Failure(0, "not a currency code");
    // Zero skips this test, which would refuse it as not positive.
    if (const std::string reason = noRate ? std::string() : UnstorableRateReason(rate); !reason.empty())
        return Status::Failure(0, reason);
    Statement query(m_database);
    query.sql("SELECT COUNT(*) FROM " CORVANE_DB ".currencies WHERE CURRENCY = ").quoted(currency);
    Result<QueryResult> result = m_database.query(query);
    if (!result)
        return result.error();
    // COUNT(*) without GROUP BY gives one row even for an empty table, so next() has a row to
    // read.
    const bool present = result->next().integer(0) > 0;
    if (Status stored = present ? updateCurrency(currency, rate) : insertCurrency(currency, rate); !stored)
        return stored;
    // A zero just written would fail the positive check, so it is not read back.
    return noRate ? Status() : readsBackPositive(currency);
}

// Succeeds also when the currency had no row. Revenue rows keep their old value until
// updateExchangeRates runs.
Status Rates::clearCurrencyRate(const char* currency)
{
    if (!IsCurrencyCode(currency))
        return Status::Failure(0, "not a currency code");
    return m_database.run(m_database.statement()
                              .sql("DELETE FROM " CORVANE_DB ".currencies WHERE CURRENCY = ")
                              .quoted(currency));
}

std::string UnstorableRateReason(double rate)
{
    // Comes first so that the code below has a positive, finite rate to format and divide by.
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
    // For example, 0.0000004 becomes 0.000000 and is refused here.
    if (formatFixed(rate, 6, text, sizeof text) == 0 || leadingDecimal(text) <= 0)
        return "the currency table cannot hold a rate below 0.000001";
    // The error is relative to the rate: 0.0000123 is written as 0.000012, about 0.024 off as a
    // share, above 0.0005, so it is refused as "2.4 % off".
    const double off = std::fabs(leadingDecimal(text) - rate) / rate;
    if (off > kRateTextTolerance)
        return std::string("the currency table keeps six decimals and would store ") + text + ", "
            + shortestText(off * 100, 2) + " % off";
    return {};
}
