#pragma once

#include <functional>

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

// After connecting: creates the database and the tables as the settings say, then learns the
// revenues table's form. Without a question the switches act as they say. 0 when the database
// could not be created.
int PrepareSchema(const _TPrefs& prefs, const DropQuestion& ask = {}, DropOutcome* outcome = nullptr);

// The rows of one of our tables ("revenues", "currencies"); -1 when they cannot be counted (no
// such table, no connection). A question, not one of the system's statements: not logged.
long long CountTableRows(const char* table);

// The revenues table keeps identifiers as the store writes them (VENDOR_IDENTIFIER text,
// APPLE_IDENTIFIER 64-bit), as the server described it at the last Connect or Reconnect. The
// bStoreIdentifiersAsWritten setting only decides the form of a table created afresh.
bool RevenuesKeepIdentifiersAsWritten();
// Until the next look at the catalogue, the table is taken to keep identifiers as numbers.
void ForgetRevenuesForm();
