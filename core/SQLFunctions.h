#pragma once

#include "Limits.h"

#include <mysql.h>

#include <cstdio>

struct _TPrefs;

// The database layer: one process-wide connection, every statement through DoQuery, and
// every statement the server accepted appended to the SQL log followed by CR LF.

// Opens the connection with the record's server, user and password (port 0, socket null:
// the client library's defaults), then prepares the database and the two tables. errText is
// a 256-byte buffer or null. Returns 1 when connected and the database exists.
int Connect(const _TPrefs* prefs, FILE* log, char* errText);
// Runs one statement; *success becomes 1 when the server accepted it. Returns the result
// set (the caller frees it with mysql_free_result) or null.
MYSQL_RES* DoQuery(const char* statement, signed char* success);
// Forgets the connection; nothing is sent to the server.
void Disconnect();
// Describes the connection into a 512-byte buffer.
void mysqldebug(char* buffer);

// Closes the server connection and forgets the handle, log included, so that a later Connect
// starts afresh. For the command-line program's exit and for tests.
void CloseConnection();
// Flushes the SQL log stream, if one is set.
void FlushSQLLog();

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName);
int InsertCurrency(const char* currency, double rate);
int UpdateCurrency(const char* currency, double rate);
int AddCurrencies(double aud, double cad, double eur, double jpy, double gbp);
void UpdateCurrencies(double aud, double cad, double eur, double jpy, double gbp);
int UpdateExchangeRates();
void getCurrenciesfromDB(double* aud, double* cad, double* eur, double* jpy, double* gbp);
// Writes the totals text into a 16384-byte buffer.
void getTotalfromDB(char* buffer);

// The open connection as the application's status line names it.
struct ConnectionSummary
{
    char host[kPrefsText];   // the server name connected to
    char user[kPrefsText];
    char server[64];         // product and version: "MariaDB 10.11.6"
};
// Fills summary from the open connection; 0 (and empty texts) when there is none.
int DescribeConnection(ConnectionSummary* summary);
