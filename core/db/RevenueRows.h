#pragma once

#include "Result.h"

#include <string_view>

class Database;
class Statement;

// The rows of the revenues table: one INSERT per report line, in one of the table's two forms.

// A row insert sent outside a report's transaction whose answer the loss of the connection cut
// off: the server may have stored it or not.
enum class RowFate {
    none,      // no row was in flight at a loss
    unknown,   // not known (yet): no connection since, or no way to tell
    stored,    // found after reconnecting: it is in the table and now in the SQL log
    notStored, // looked for after reconnecting and not there
};

// The revenues table's rows on a connection. What is known of the row in flight is kept for the
// process, across reconnections.
class RevenueRows
{
public:
    explicit RevenueRows(Database& database) : m_database(database) {}

    // One row, as InsertRevenue and InsertRevenueAsWritten say.
    Status insert(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName);
    Status insertAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName);
    // Builds the same single-row INSERT into statement (emptied first) without running it: for
    // statements of many rows, which repeat what follows insertPrefix(). The report name is
    // taken as it is, already cut to its column. False, with the reason as the last error, when
    // the row cannot be sent (its statement would be longer than 2047 characters, say).
    bool build(Statement& statement, const char* startDate, const char* endDate, int vendorIdentifier,
               int quantity, double partnerShare, const char* currency, int appleIdentifier,
               const char* country, std::string_view reportName);
    bool buildAsWritten(Statement& statement, const char* startDate, const char* endDate,
                        const char* vendorIdentifier, int quantity, double partnerShare, const char* currency,
                        unsigned long long appleIdentifier, const char* country, std::string_view reportName);
    // Runs a row's insert that build or buildAsWritten made, for the report so named (cut to its
    // column), as insert does.
    Status insertBuilt(const Statement& statement, std::string_view reportName);
    // "INSERT INTO itunesstorerevenues.revenues (START_DATE, … DATE_OF_INSERT) VALUES ": each
    // row's values follow it, between parentheses.
    static std::string_view insertPrefix();

    // A report's rows as one transaction.
    Status beginReport();
    Status commitReport();
    Status rollbackReport();

    static RowFate rowInFlightFate();
    // On a new connection: looks an unknown row in flight up by the ID of the last row stored
    // before it and its report name. A row found is appended to the SQL log. Returns the fate.
    RowFate settleRowInFlight();
    // A new run starts: what became of an earlier run's row is no longer asked.
    static void forgetRowInFlight();

private:
    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName);
// The row insert for a table that keeps identifiers as written: the SKU as escaped text, the
// Apple identifier in full.
int InsertRevenueAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName);

// A report's rows as one transaction: every statement through DoQuery, so the SQL log holds them.
int BeginReport();
int CommitReport();
int RollbackReport();

RowFate RowInFlightFate();
// On a new connection: looks an unknown row in flight up by the ID of the last row stored before
// it and its report name. A row found is appended to the SQL log. Returns the fate.
RowFate SettleRowInFlight();
// A new run starts: what became of an earlier run's row is no longer asked.
void ForgetRowInFlight();
