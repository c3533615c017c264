#pragma once

#include "RateBook.h"
#include "RateSources.h"
#include "Result.h"

#include <string>
#include <string_view>
#include <vector>

class Database;

// The table monthly_rates: a rate per currency and revenue month, in units of the base
// currency, with where it came from ('ecb', 'payment' or 'manual').

// The month rates on a connection; what each method does is said at its old entry point below.
class MonthlyRates
{
public:
    explicit MonthlyRates(Database& database) : m_database(database) {}

    Status createTable();
    Status store(const std::vector<MonthlyRate>& rates, const char* source);
    Status readRateBook(RateBook* book);

private:
    // The rows' statements, inside the transaction.
    Status storeRows(const std::vector<MonthlyRate>& rates, const char* source,
                     std::string_view update);

    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

// Creates the table when missing. 0 when the server refused.
int CreateMonthlyRatesTable();
// Stores rates from one source, all in one transaction: an ECB rate never replaces a payment
// or manual one; payment and manual rates replace whatever a month had. 0 (nothing stored)
// when a statement failed.
int StoreMonthlyRates(const std::vector<MonthlyRate>& rates, const char* source);
// Reads every stored month rate, and the currency table's rates, into a book for base. 0 when
// a query failed.
int ReadRateBook(RateBook* book);
