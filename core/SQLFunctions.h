#pragma once

#include "Limits.h"

#include <mysql.h>

#include <cstdio>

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
