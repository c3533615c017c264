#pragma once

#include "RateBook.h"
#include "Rates.h"
#include "Result.h"

#include <string>
#include <vector>

// The exchange-rate panel's actions on the database, each one call: saving the currency
// table's rates, and reading the month rates with the months and currencies they are shown
// for. (Filling the panel and storing month rates are the single calls getCurrenciesfromDB,
// getOtherCurrenciesfromDB and StoreMonthlyRates.)

// What saving the currency table's rates did, currency by currency, in the order saved.
struct [[nodiscard]] CurrencySaveOutcome
{
    std::vector<std::string> refused;     // the server did not store their rate (USD included)
    std::vector<std::string> unpriced;    // without a rate: taken out, their rows left unpriced
    std::vector<std::string> notTakenOut; // without a rate, but the server kept the old one
};
// Stores USD at 1, then each listed currency's rate (US dollars per unit) in order, a currency
// listed again passed over. A currency without a rate (0) is taken out of the currency table,
// not stored as 0, which would price its rows at nothing.
CurrencySaveOutcome SaveCurrencyRates(const std::vector<CurrencyRate>& rates);

// What storing a day's rates in US dollars (the ECB's newest) in the currency table did.
struct [[nodiscard]] DollarRatesOutcome
{
    std::vector<DollarRate> stored;      // in the order given
    std::vector<std::string> refused;    // the server did not store their rate (USD included)
    std::vector<DollarRate> unstorable;  // rates the currency table's six decimals cannot hold
                                         // (UnstorableRateReason): left as they were
};
// Stores USD at 1, then each rate through the currency table's own statements (updated, or
// inserted when the table has no row of the currency), as a Save does. Revenue rows are not
// touched: the next pricing prices them.
DollarRatesOutcome StoreDollarRates(const DollarRates& rates);

// The month rates as the panel shows them: the stored rates (in base), every month that holds
// revenue and every currency of it but the base, in order.
struct MonthRateTable
{
    RateBook book;
    std::vector<std::string> months;
    std::vector<std::string> currencies;
};
// Reads the table for base; on failure (a query the server refused) table holds what could
// be read.
[[nodiscard]] Status ReadMonthRateTable(const std::string& base, MonthRateTable* table);
