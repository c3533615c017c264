#pragma once

#include "ExactDecimal.h"
#include "RateBook.h"

#include <string>
#include <vector>

// The revenue by month and currency, each priced at its month's rate: the table a seller holds
// against the bank statement, shown on the Revenue window's By Currency tab and written by
// `revenue-import --currency-csv`.

// One month and currency.
struct CurrencyMonth
{
    std::string month;      // YYYY-MM
    std::string currency;
    long long units = 0;
    double amount = 0;      // in currency (for display: exactAmount below)
    RateBook::Choice rate;  // the rate used and its source; rate 0 when there was none
    double amountBase = 0;  // amount × rate; 0 without a rate
    // The same, exact: the CSV and the month totals are made from these.
    ExactDecimal exactAmount;
    ExactDecimal exactAmountBase;
};
struct CurrencyTable
{
    std::string base;
    std::vector<CurrencyMonth> rows;         // by month, then currency
    std::vector<std::string> months;         // every month in rows, in order
    std::vector<double> monthTotals;         // in base, of the priced rows, per month
};
// The table as CSV: "month,currency,units,amount,rate,source,amount_base", a line per row;
// amounts to two decimals, the rate in full; without a rate, rate, source and amount_base are
// empty.
std::string CurrencyCsv(const CurrencyTable& table);
// The rows of the months from..to ("YYYY-MM", both included; empty leaves that end open).
CurrencyTable CurrencyTableWithin(const CurrencyTable& table, const std::string& from, const std::string& to);
