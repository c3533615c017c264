#pragma once

#include "CurrencyTable.h"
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

// The sums by month and currency, each priced at its month's rate (see CurrencyTable.h).
CurrencyTable BuildCurrencyTable(const std::vector<RevenueSum>& sums, const RateBook& book);
// Reads the sums and rates and writes the table to path, replacing it only once complete.
// 1 on success; 0 with the reason in *error.
int WriteCurrencyCsv(const char* path, const std::string& base, std::string* error);
// Writes the month × product table in base, from the sums priced by month: --monthly-csv in
// monthly mode.
int WriteMonthlyCsvByMonth(const char* path, const std::string& base, std::string* error,
                           LeftOutRows* leftOut = nullptr);
