#pragma once

#include "Result.h"

#include <functional>
#include <initializer_list>
#include <string>

class Database;
struct _TPrefs;

// Our database and tables: created when missing, dropped first when the settings ask for a
// table afresh.

// What the "create afresh" switches did at a start, with the rows the tables held before.
struct DropOutcome
{
    bool revenuesDropped = false;
    bool currenciesDropped = false;
    long long revenueRows = 0; // in the revenues table, counted before the drop
    long long rateRows = 0;    // in the currency table
    bool declined = false;     // tables holding rows were kept, as if the switches were off
};
// Asked before a table that holds rows is dropped, with the rows counted (only the tables the
// switches name); false keeps every table.
using DropQuestion = std::function<bool(const DropOutcome& toDrop)>;

// What converting the amount and rate columns to decimals did.
struct [[nodiscard]] MoneyConversion
{
    bool ok = false;             // every statement was accepted
    bool converted = false;      // a column was converted (false: all were decimal already)
    long long revenueRows = 0;   // revenue rows converted
    std::string error;           // the server's reason when not ok
};

// Our database and tables on a connection. What the server said of the tables' form is kept
// for the process, until the next preparation.
class Schema
{
public:
    explicit Schema(Database& database) : m_database(database) {}

    // Creates the database and the tables as the settings say, then learns the revenues
    // table's form. Without a question the switches act as they say. Fails with the server's
    // text when a statement was refused: the database or a table could not be made, counted
    // before a drop, dropped or given its columns, or the server would not describe them.
    Status prepare(const _TPrefs& prefs, const DropQuestion& ask = {}, DropOutcome* outcome = nullptr);
    // The two steps of prepare: the database, then the tables in it.
    Status createDatabase();
    Status prepareTables(const _TPrefs& prefs, const DropQuestion& ask = {},
                         DropOutcome* outcome = nullptr);
    // The rows of one of our tables ("revenues", "currencies"); a question, not logged. Fails
    // when they cannot be counted (no such table, no connection).
    Result<long long> countRows(const char* table);
    // Converts FLOAT amounts and rates to decimals, as ConvertMoneyColumns says.
    MoneyConversion convertMoneyColumns();

    static bool revenuesKeepIdentifiersAsWritten();
    static void forgetRevenuesForm();
    static bool moneyColumnsInexact();

private:
    Status learnRevenuesForm();
    Status learnMoneyForm();
    Status runAll(std::initializer_list<const char*> statements);
    bool columnIsInexact(const char* table, const char* column);

    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

// After connecting: creates the database and the tables as the settings say, then learns the
// revenues table's form. Without a question the switches act as they say. 0 when a statement
// was refused (the server's reason is the last error): the database or a table could not be
// made, dropped or given its columns.
int PrepareSchema(const _TPrefs& prefs, const DropQuestion& ask = {}, DropOutcome* outcome = nullptr);
// Why the last PrepareSchema failed once the database was there: the server's error for the
// table statement it refused. Empty after success, and when the database itself could not be
// created (the client library's message says so).
const std::string& SchemaFailure();

// The rows of one of our tables ("revenues", "currencies"); -1 when they cannot be counted (no
// such table, no connection). A question, not one of the system's statements: not logged.
long long CountTableRows(const char* table);

// The revenues table keeps identifiers as the store writes them (VENDOR_IDENTIFIER text,
// APPLE_IDENTIFIER 64-bit), as the server described it at the last Connect or Reconnect. The
// bStoreIdentifiersAsWritten setting only decides the form of a table created afresh.
bool RevenuesKeepIdentifiersAsWritten();
// Until the next look at the catalogue, the table is taken to keep identifiers as numbers.
void ForgetRevenuesForm();

// The revenues or currency table keeps an amount or rate in a FLOAT column (as tables made before
// amounts were kept exact did), as the server described it at the last Connect or conversion.
// Until converted, the totals round shares to two decimals and rates to six before pricing.
bool MoneyColumnsInexact();

// Converts FLOAT amounts and rates to decimals, each value rounded to the decimals it was written
// with (shares two, rates six), and the kept sums with them. Nothing is lost: a FLOAT kept no more.
MoneyConversion ConvertMoneyColumns();
