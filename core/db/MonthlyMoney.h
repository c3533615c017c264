#pragma once

#include "MonthlyTable.h"
#include "RateBook.h"
#include "RevenueSums.h"

#include <string>
#include <vector>

// The kept sums priced by month: the cube the Revenue window and --monthly-csv draw from, and
// the table by month and currency that a seller holds against the bank statement.

// The cube of the sums, each priced at its month's rate in the book's base (a sum without a
// rate stays in its currency, left out as the rows without a price are).
RevenueCube CubeFromSums(const std::vector<RevenueSum>& sums, const RateBook& book);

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
CurrencyTable BuildCurrencyTable(const std::vector<RevenueSum>& sums, const RateBook& book);
// The table as CSV: "month,currency,units,amount,rate,source,amount_base", a line per row;
// amounts to two decimals, the rate in full; without a rate, rate, source and amount_base are
// empty.
std::string CurrencyCsv(const CurrencyTable& table);
// Reads the sums and rates and writes the table to path, replacing it only once complete.
// 1 on success; 0 with the reason in *error.
int WriteCurrencyCsv(const char* path, const std::string& base, std::string* error);
// Writes the month × product table in base, from the sums priced by month: --monthly-csv in
// monthly mode.
int WriteMonthlyCsvByMonth(const char* path, const std::string& base, std::string* error,
                           LeftOutRows* leftOut = nullptr);
