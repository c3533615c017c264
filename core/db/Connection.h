#pragma once

#include "Database.h"
#include "Schema.h"

#include <cstdio>

struct _TPrefs;

// The connection's old entry points: thin calls on the one database the process opened
// (ProcessDatabase), defined in SQLFunctions.cpp. Every statement goes through DoQuery, and every
// statement the server accepted is appended to the SQL log followed by CR LF.

// The database the free functions below, and the tables' old entry points, work on.
Database& ProcessDatabase();

// Opens the connection with the record's server (host, host:port or [IPv6]:port), user and
// password, encrypted when the record asks for it, then prepares the database and our tables.
// errText is a 256-byte buffer or null. ask and outcome as for PrepareSchema. Returns 1 when
// connected and the database exists.
int Connect(const _TPrefs* prefs, FILE* log, char* errText, const DropQuestion& ask = {},
            DropOutcome* outcome = nullptr);
// Connect and Reconnect on another database than the process's.
int ConnectDatabase(Database& database, const _TPrefs* prefs, FILE* log, char* errText,
                    const DropQuestion& ask = {}, DropOutcome* outcome = nullptr);
int ReconnectDatabase(Database& database, const _TPrefs* prefs, char* errText);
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
// "create afresh" switches act at start-up only and are ignored here. A row insert whose
// answer the loss cut off is then looked up (see SettleRowInFlight). Returns 1 when connected.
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
// Records a failure of our own (a row not sent, say) as the last error.
void NoteFailure(unsigned number, const char* text);

// Writes to the SQL log are checked. The first failure is kept, with the system's error
// number, until ClearSQLLogFailure; statements go on being sent.
bool SQLLogFailed();
int SQLLogErrno();
void ClearSQLLogFailure();

// The ID the server gave the row of the last accepted INSERT (0 when it gave none).
unsigned long long LastInsertId();
// Appends a statement the server is known to have accepted to the SQL log, as DoQuery does.
void AppendToSQLLog(const char* statement);

// Runs a statement whose result set nobody wants; returns the success flag.
int RunStatement(const char* statement);
// The handle the client library escapes texts with: null before the first Connect.
MYSQL* EscapingHandle();

// Runs a catalogue question that is not one of the system's statements: it is not logged, so
// the SQL log of a run stays as it was. The caller frees the result; null on failure.
MYSQL_RES* AskCatalogue(const char* query);
// Asks the catalogue as AskCatalogue does: true when the answer has a row.
bool CatalogueHas(const char* query);

// Fills summary from the open connection; 0 (and empty texts) when there is none.
int DescribeConnection(ConnectionSummary* summary);
