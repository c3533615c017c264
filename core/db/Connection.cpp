/*
 * Keeps one long-lived database connection and runs the program's statements on it. Connect
 * prepares the handle, opens it and has the schema set up; after that DoQuery sends statements,
 * logs the accepted ones and records failures, while AskCatalogue asks without doing either. All
 * functions share the one state object, in which prepared says that the handle may be used and
 * open that a connect succeeded. After a loss, Reconnect closes and connects again with the same
 * log.
 */
#include "Connection.h"

#include "ConnectionSecurity.h"
#include "Prefs.h"
#include "RevenueRows.h"
#include "Schema.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <errmsg.h>
#include <string>

namespace {

// Everything the one connection is: the handle, the log and what the last statement left.
struct ConnectionState
{
    // Held by value, so mysql_close frees what the handle refers to but not the handle itself, and
    // mysql_init can run on it again.
    MYSQL handle;
    MYSQL* open = nullptr;  // the connected handle, null while there is none
    FILE* log = nullptr;
    // mysql_init has run on the handle: only then may the client library look at it.
    bool prepared = false;
    // The last statement failed for want of a connection.
    bool lost = false;
    unsigned lastErrorNumber = 0;
    std::string lastErrorText;
    // The first failed write to the SQL log, with errno.
    bool logFailed = false;
    int logErrno = 0;
};

ConnectionState& state()
{
    static ConnectionState connection;
    return connection;
}

// The main thread is inside the client library, waiting for the server. Kept apart from the
// state: a signal handler reads it.
std::atomic<bool> waitingForServer{false};

// Marks a wait for the server for as long as it lives.
struct ServerWait
{
    // Waits must not nest: the end of an inner one would clear the flag while the outer still
    // waits.
    ServerWait() { waitingForServer.store(true); }
    ~ServerWait() { waitingForServer.store(false); }
};

const char* orNull(const char* text)
{
    return text != nullptr ? text : "(null)";
}

void writeText(const char* text)
{
    std::fputs(text, stdout);
}

// Keeps the first failure only, until ClearSQLLogFailure. Callers set errno to 0 before writing,
// so that an old value is not taken for the cause; a failure that sets none is noted as EIO.
void noteLogWrite(bool ok)
{
    ConnectionState& c = state();
    if (!ok && !c.logFailed) {
        c.logFailed = true;
        c.logErrno = errno != 0 ? errno : EIO;
    }
}

} // namespace

// Returns 1 only when connected and the schema is ready. prefs must not be null; errText may be,
// but otherwise needs room for kErrorTextBuffer bytes.
int Connect(const _TPrefs* prefs, FILE* log, char* errText, const DropQuestion& ask,
            DropOutcome* outcome)
{
    ConnectionState& c = state();
    if (errText != nullptr)
        errText[0] = '\0';

    ForgetRevenuesForm();
    // A connection made before is given up, not leaked.
    if (c.prepared)
        mysql_close(&c.handle);
    mysql_init(&c.handle);
    c.prepared = true;
    // Kept also when connecting fails, so that a later Reconnect logs to it.
    c.log = log;
    // A server that accepts and never answers must not hang the program.
    const unsigned connectTimeout = kConnectTimeoutSeconds;
    const unsigned statementTimeout = kStatementTimeoutSeconds;
    // The time-outs belong between mysql_init, which resets the options, and the connect that uses
    // them.
    mysql_optionsv(&c.handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(&c.handle, MYSQL_OPT_READ_TIMEOUT, &statementTimeout);
    mysql_optionsv(&c.handle, MYSQL_OPT_WRITE_TIMEOUT, &statementTimeout);
    std::string problem;
    {
        // The block ends the mark as soon as OpenConnection returns, before messages are written
        // or the schema is prepared.
        ServerWait wait;
        c.open = OpenConnection(&c.handle, *prefs, &problem);
    }
    c.lost = c.open == nullptr;
    if (c.open == nullptr) {
        char message[kErrorTextBuffer];
        std::snprintf(message, sizeof message, "Failed to connect to database: Error: %s\n",
                      problem.empty() ? mysql_error(&c.handle) : problem.c_str());
        writeText(message);
        if (errText != nullptr)
            std::snprintf(errText, kErrorTextBuffer, "%s", message);
        return 0;
    }

    writeText("connected to sql server\n");
    // A failure from here on returns 0 but leaves the session open and open set, unlike a failed
    // connect.
    if (PrepareSchema(*prefs, ask, outcome))
        return 1;
    if (SchemaFailure().empty())
        return 0; // the database could not be created: the client library has said so
    // Connected, but without the tables to import into: a failure like any other at connect.
    char message[kErrorTextBuffer];
    std::snprintf(message, sizeof message, "Failed to prepare the database: Error: %s\n",
                  SchemaFailure().c_str());
    writeText(message);
    if (errText != nullptr)
        std::snprintf(errText, kErrorTextBuffer, "%s", message);
    return 0;
}

// A null return alone does not mean failure: an INSERT has no rows and gives null with success 1.
// The caller frees a result that is not null.
MYSQL_RES* DoQuery(const char* statement, signed char* success)
{
    ConnectionState& c = state();
    bool accepted = false;
    MYSQL_RES* result = nullptr;
    if (c.prepared) {
        ServerWait wait;
        accepted = mysql_query(&c.handle, statement) == 0;
        // Fetching the whole result at once leaves the connection free for the next statement.
        if (accepted)
            result = mysql_store_result(&c.handle);
    }
    if (!accepted) {
        const char* error = c.prepared ? mysql_error(&c.handle) : "";
        std::printf("\nError: %s\n", error);
        std::printf("\nCan't execute\n%s\n", statement);
        // With no prepared handle the failure is reported as "server gone", which counts as a
        // loss, so ConnectionLost turns true as well.
        const unsigned number = c.prepared ? mysql_errno(&c.handle) : CR_SERVER_GONE_ERROR;
        NoteFailure(number, error);
        if (IsConnectionLossError(number))
            c.lost = true;
        *success = 0;
        return nullptr;
    }

    // Comes after the failure return, so DoQuery logs no statement the server refused.
    AppendToSQLLog(statement);
    *success = 1;
    return result;
}

void AppendToSQLLog(const char* statement)
{
    ConnectionState& c = state();
    if (c.log == nullptr)
        return;
    const std::size_t length = std::strlen(statement);
    errno = 0;
    noteLogWrite(std::fwrite(statement, 1, length, c.log) == length
                 && std::fwrite("\r\n", 1, 2, c.log) == 2);
}

// Refers to the latest statement on the handle, so read it before sending another.
unsigned long long LastInsertId()
{
    ConnectionState& c = state();
    return c.prepared ? mysql_insert_id(&c.handle) : 0;
}

// For statements whose rows nobody wants: a result is freed here. Returns 1 on success and 0 on
// failure.
int RunStatement(const char* statement)
{
    signed char success = 0;
    if (MYSQL_RES* result = DoQuery(statement, &success))
        mysql_free_result(result);
    return success;
}

// Tests prepared rather than open, so the handle is also given out after a failed connect.
MYSQL* EscapingHandle()
{
    ConnectionState& c = state();
    return c.prepared ? &c.handle : nullptr;
}

// Leaves the SQL log, the last error and the lost mark as they were. Null means a failed query or
// one without a result; otherwise the caller frees it.
MYSQL_RES* AskCatalogue(const char* query)
{
    ConnectionState& c = state();
    if (!c.prepared)
        return nullptr;
    ServerWait wait;
    if (mysql_query(&c.handle, query) != 0)
        return nullptr;
    return mysql_store_result(&c.handle);
}

// A query that fails gives false, the same as one that finds no row.
bool CatalogueHas(const char* query)
{
    MYSQL_RES* result = AskCatalogue(query);
    if (result == nullptr)
        return false;
    const bool found = mysql_fetch_row(result) != nullptr;
    mysql_free_result(result);
    return found;
}

// Only forgets the open pointer. The handle stays prepared, so DoQuery can still use it, until
// CloseConnection or the next Connect closes it.
void Disconnect()
{
    state().open = nullptr;
}

// buffer needs room for kDescriptionBuffer bytes. Details the library leaves null are printed as
// "(null)", since %s must not get a null pointer.
void mysqldebug(char* buffer)
{
    MYSQL* open = state().open;
    if (open == nullptr) {
        std::snprintf(buffer, kDescriptionBuffer, "%s", "null connection");
        return;
    }
    const char* host = nullptr;
    const char* user = nullptr;
    const char* socket = nullptr;
    const char* schema = nullptr;
    mariadb_get_infov(open, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(open, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(open, MARIADB_CONNECTION_UNIX_SOCKET, &socket);
    mariadb_get_infov(open, MARIADB_CONNECTION_SCHEMA, &schema);
    std::snprintf(buffer, kDescriptionBuffer,
                  "host:%s\nuser:%s\nsocket:%s\nversion:%s\nhost info:%s\nDB:%s\nstatus:%d\n",
                  orNull(host), orNull(user), orNull(socket), orNull(mysql_get_server_info(open)),
                  orNull(mysql_get_host_info(open)), orNull(schema),
                  static_cast<int>(open->status));
}

MYSQL* CurrentConnection()
{
    return state().open;
}

// Can be called twice, as prepared guards the close. The log is forgotten but not closed: the file
// stays the caller's. The lost mark and last error are kept.
void CloseConnection()
{
    ConnectionState& c = state();
    if (c.prepared)
        mysql_close(&c.handle);
    c.prepared = false;
    c.open = nullptr;
    c.log = nullptr;
}

// Having no log counts as success.
int FlushSQLLog()
{
    FILE* log = state().log;
    if (log == nullptr)
        return 1;
    errno = 0;
    const bool ok = std::fflush(log) == 0;
    noteLogWrite(ok);
    return ok ? 1 : 0;
}

int Reconnect(const _TPrefs* prefs, char* errText)
{
    // Taken before CloseConnection, which clears it.
    FILE* log = state().log;
    CloseConnection();
    // The create flags are cleared on a copy, so reconnecting does not ask for new tables and the
    // caller's prefs stay unchanged.
    _TPrefs again = *prefs;
    again.bCreateRevenuesTable = 0;
    again.bCreateCurrencyTable = 0;
    if (!Connect(&again, log, errText))
        return 0;
    SettleRowInFlight();
    return 1;
}

bool WaitingForServer()
{
    return waitingForServer.load();
}

// Stays true after a loss until a Connect opens the server again.
bool ConnectionLost()
{
    return state().lost;
}

// 1053 and 1927 are written as numbers because they are server errors, and errmsg.h names only the
// client library's.
bool IsConnectionLossError(unsigned number)
{
    switch (number) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_COMMANDS_OUT_OF_SYNC:
    case 1053: // ER_SERVER_SHUTDOWN
    case 1927: // ER_CONNECTION_KILLED
        return true;
    default:
        return false;
    }
}

unsigned LastErrorNumber()
{
    return state().lastErrorNumber;
}

// The pointer holds until the next NoteFailure. A later statement that succeeds does not clear the
// text.
const char* LastErrorText()
{
    return state().lastErrorText.c_str();
}

// text must not be null, as it is assigned to a std::string.
void NoteFailure(unsigned number, const char* text)
{
    state().lastErrorNumber = number;
    state().lastErrorText = text;
}

bool SQLLogFailed()
{
    return state().logFailed;
}

int SQLLogErrno()
{
    return state().logErrno;
}

void ClearSQLLogFailure()
{
    ConnectionState& c = state();
    c.logFailed = false;
    c.logErrno = 0;
    // Clears the stream's own error flag too, so that ferror does not go on reporting the old
    // failure.
    if (c.log != nullptr)
        std::clearerr(c.log);
}

// Returns 0 with all three texts empty when there is no open connection.
int DescribeConnection(ConnectionSummary* summary)
{
    summary->host[0] = summary->user[0] = summary->server[0] = '\0';
    MYSQL* open = state().open;
    if (open == nullptr)
        return 0;
    const char* host = nullptr;
    const char* user = nullptr;
    const char* type = nullptr;
    mariadb_get_infov(open, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(open, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(open, MARIADB_CONNECTION_SERVER_TYPE, &type);
    // The numeric form leaves out the distribution's suffix ("-0+deb12u1").
    const unsigned long version = mysql_get_server_version(open);
    std::snprintf(summary->host, sizeof summary->host, "%s", orNull(host));
    std::snprintf(summary->user, sizeof summary->user, "%s", orNull(user));
    // The version number packs three parts: 101106 gives 10, then 1011 % 100 = 11, then 6, so
    // "10.11.6".
    std::snprintf(summary->server, sizeof summary->server, "%s %lu.%lu.%lu",
                  type != nullptr ? type : "MySQL", version / 10000, version / 100 % 100,
                  version % 100);
    return 1;
}
