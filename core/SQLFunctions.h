#pragma once

#include "Limits.h"

#include <mysql.h>

#include <cstdio>
#include <string>
#include <vector>

struct _TPrefs;

// The database layer: one process-wide connection, every statement through DoQuery, and
// every statement the server accepted appended to the SQL log followed by CR LF.

// Opens the connection with the record's server (host, host:port or [IPv6]:port), user and
// password, encrypted when the record asks for it, then prepares the database and the two
// tables. errText is a 256-byte buffer or null. Returns 1 when connected and the database exists.
int Connect(const _TPrefs* prefs, FILE* log, char* errText);
// Runs one statement; *success becomes 1 when the server accepted it. Returns the result
// set (the caller frees it with mysql_free_result) or null.
MYSQL_RES* DoQuery(const char* statement, signed char* success);
// Forgets the connection; nothing is sent to the server.
void Disconnect();
// Describes the connection into a 512-byte buffer.
void mysqldebug(char* buffer);
// The recorded connection, null while none is; for describing it.
MYSQL* CurrentConnection();

// Closes the server connection and forgets the handle, log included, so that a later Connect
// starts afresh. For the command-line program's exit and for tests.
void CloseConnection();
// Flushes the SQL log stream, if one is set; 0 when that write failed (recorded as below).
int FlushSQLLog();

// Connects again after the connection was lost, with the same settings and log; the two
// "create afresh" switches act at start-up only and are ignored here. Returns 1 when connected.
int Reconnect(const _TPrefs* prefs, char* errText);
// True while the last statement failed because the connection is gone (or was never made);
// a successful Connect or Reconnect clears it.
bool ConnectionLost();
// The client library's error numbers that mean the connection is gone, not the statement bad.
bool IsConnectionLossError(unsigned number);
// True while the program waits for the server inside the client library (not in the SQL log's
// stream). Safe to call from a signal handler.
bool WaitingForServer();
// The error number and text of the last statement that failed (0 and "" when none did).
unsigned LastErrorNumber();
const char* LastErrorText();

// Writes to the SQL log are checked. The first failure is kept, with the system's error
// number, until ClearSQLLogFailure; statements go on being sent.
bool SQLLogFailed();
int SQLLogErrno();
void ClearSQLLogFailure();

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName);
// The revenues table keeps identifiers as the store writes them (VENDOR_IDENTIFIER text,
// APPLE_IDENTIFIER 64-bit), as the server described it at the last Connect or Reconnect. The
// bStoreIdentifiersAsWritten setting only decides the form of a table created afresh.
bool RevenuesKeepIdentifiersAsWritten();
// The row insert for such a table: the SKU as escaped text, the Apple identifier in full.
int InsertRevenueAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName);
int InsertCurrency(const char* currency, double rate);
int UpdateCurrency(const char* currency, double rate);
int AddCurrencies(double aud, double cad, double eur, double jpy, double gbp);
void UpdateCurrencies(double aud, double cad, double eur, double jpy, double gbp);
int UpdateExchangeRates();
void getCurrenciesfromDB(double* aud, double* cad, double* eur, double* jpy, double* gbp);
// Writes the totals text into a 16384-byte buffer.
void getTotalfromDB(char* buffer);

// Revenue rows that pricing left without a value (their currency has no rate), per currency.
struct UnpricedRows
{
    std::string currency; // as stored; empty for rows without one
    long long rows = 0;
};
// Fills rows in currency order; 0 when the query failed.
int getUnpricedFromDB(std::vector<UnpricedRows>* rows);

// A currency besides the six fixed ones, with its rate in US dollars per unit.
struct CurrencyRate
{
    std::string code;
    double rate = 0;     // 0 when the currency table has no row for it
    bool stored = false; // the currency table has a row for it
};
// Every currency code (three letters A-Z) present in revenues or currencies other than AUD,
// CAD, EUR, JPY, GBP and USD, in code order; 0 when the query failed.
int getOtherCurrenciesfromDB(std::vector<CurrencyRate>* rates);
// Stores a rate: updates the currency's rows, or inserts one when the table has none. 0 for a
// code that is not three letters A-Z, or when the server refused.
int SaveCurrencyRate(const char* currency, double rate);

// Cuts text in place to at most width characters of UTF-8, never inside a character.
void CutToWidth(std::string& text, std::size_t width);

// A report's rows as one transaction: every statement through DoQuery, so the SQL log holds them.
int BeginReport();
int CommitReport();
int RollbackReport();
// Notes a report read to its end in imported_reports: its name, the SHA-256 of its bytes and
// the rows stored.
int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored);
// Looks a report up by the SHA-256 of its bytes: 1 found (importedOn, a kDateText buffer, gets
// the day of the first import as YYYY-MM-DD), 0 not found, -1 the query failed.
int FindImportedReport(const char* sha256, char* importedOn);
// The open connection as the application's status line names it.
struct ConnectionSummary
{
    char host[kPrefsText];   // the server name connected to
    char user[kPrefsText];
    char server[64];         // product and version: "MariaDB 10.11.6"
};
// Fills summary from the open connection; 0 (and empty texts) when there is none.
int DescribeConnection(ConnectionSummary* summary);
