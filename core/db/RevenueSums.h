#pragma once

#include "ExactDecimal.h"
#include "RateBook.h"
#include "Result.h"
#include "Totals.h"

#include <cstddef>
#include <string>
#include <vector>

// Sums of the revenue rows per revenue month, product, country and currency, kept on the
// server by triggers on the revenues table: every insert, change or delete of a row, ours or
// one made by hand, moves the sums with it in the same statement. Reading them costs the
// number of sums, not the number of rows, and pricing them at read time means no statement
// ever touches all revenue rows.

// The revenue month of a row as the server computes it: the calendar month (YYYY-MM) that
// holds the midpoint of START_DATE and END_DATE; empty for a row without dates.
extern const char* const kRevenueMonthOfNew;

class Database;
struct RevenueSum;

// The sums table on a connection.
class RevenueSums
{
public:
    explicit RevenueSums(Database& database) : m_database(database) {}

    // Creates the table and its triggers when missing, as PrepareRevenueSums says.
    Status prepare();
    // Made afresh after a conversion to decimals, as ConvertRevenueSumsAmounts says.
    Status convertAmounts(bool rowsChanged);
    // For rows stored in batches: true when the revenues table's one insert trigger is ours and
    // leaves the rows of a session that sums its batches apart (sumBatchesApart) to it. A
    // question: not logged.
    bool leavesBatchesToSession();
    // Marks the session as one that adds its rows to the sums itself (apart) or not.
    Status sumBatchesApart(bool apart);
    // The statement that adds the rows of the last INSERT, so many (their IDs consecutive from
    // LAST_INSERT_ID()), to the sums.
    static std::string lastInsertedStatement(std::size_t rows);
    // Every sum; the same summed over the countries (country empty).
    Result<std::vector<RevenueSum>> read();
    Result<std::vector<RevenueSum>> readByProduct();

private:
    // Every sum again from the rows.
    Status rebuild();
    // Brings an insert trigger made before batches were summed apart up to date, where it can.
    Status leaveBatchesToSession(const char* trigger);
    Result<std::vector<RevenueSum>> readSums(const char* query);

    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

// Creates the sums table and its triggers when missing. When either was missing the sums are
// built from the rows (once, over the whole table). 0 when the server refused (the triggers
// need the TRIGGER privilege).
int PrepareRevenueSums();

// After the revenues table's amounts were converted to decimals (rowsChanged) or when the sums
// are still kept in DOUBLE: the sums table and its triggers made afresh and the sums rebuilt
// from the rows. 1 when there is no sums table. 0 when the server refused.
int ConvertRevenueSumsAmounts(bool rowsChanged);

// One sum: a month, a product, a country and a currency.
struct RevenueSum
{
    std::string month;    // YYYY-MM; empty for rows without dates
    std::string product;  // the vendor identifier as the server writes it
    std::string country;
    std::string currency;
    long long units = 0;  // net: refunds subtract
    ExactDecimal amount;  // QUANTITY × PARTNER_SHARE in currency
    long long rows = 0;
};
// Reads every sum. 0 when the query failed.
int ReadRevenueSums(std::vector<RevenueSum>* sums);
// The same summed over the countries (country empty): what the totals need, several times
// fewer rows.
int ReadRevenueSumsByProduct(std::vector<RevenueSum>* sums);

// The totals per product in the book's base currency, as identifier, pieces and value (no
// title yet: see AddProductTitles): PIECES counts rows, the value sums each
// month's amounts at that month's rate. Sums without a rate are left out of the values and
// counted per currency into unpriced.
struct PricedTotals
{
    TotalsTable totals;
    struct Unpriced
    {
        std::string currency;
        long long rows = 0;
    };
    std::vector<Unpriced> unpriced;
};
PricedTotals PriceSums(const std::vector<RevenueSum>& sums, const RateBook& book);
