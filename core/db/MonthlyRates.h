#pragma once

#include "RateBook.h"
#include "RateSources.h"

#include <string>
#include <vector>

// The table monthly_rates: a rate per currency and revenue month, in units of the base
// currency, with where it came from ('ecb', 'payment' or 'manual').

// Creates the table when missing. 0 when the server refused.
int CreateMonthlyRatesTable();
// Stores rates from one source, all in one transaction: an ECB rate never replaces a payment
// or manual one; payment and manual rates replace whatever a month had. 0 (nothing stored)
// when a statement failed.
int StoreMonthlyRates(const std::vector<MonthlyRate>& rates, const char* source);
// Reads every stored month rate, and the currency table's rates, into a book for base. 0 when
// a query failed.
int ReadRateBook(RateBook* book);
