/*
 * Runs SQL over one MariaDB or MySQL connection, hands back the rows and logs the statements the
 * server accepted. query and run print a failure and remember it; send, answer and runQuietly
 * remember it without printing; ask, stream and has do neither and leave no log line. Rows are
 * read forward from a QueryResult by next or its iterator. All calls share one handle, so an
 * answer must be taken completely before the next statement goes out. Errors that mean the
 * connection is gone set m_lost, which open decides anew.
 */
#include "Database.h"

#include "ConnectionSecurity.h"
#include "Prefs.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <errmsg.h>
#include <string>

namespace {

// The main thread is inside the client library, waiting for the server. Kept apart from the
// database: a signal handler reads it.
std::atomic<bool> waitingForServer{false};

// Marks a wait for the server for as long as it lives.
struct ServerWait
{
    // A plain flag, not a count: nested waits would clear it when the inner one ends. runQuietly
    // therefore leaves the wait to send and answer, one after the other.
    ServerWait() { waitingForServer.store(true); }
    ~ServerWait() { waitingForServer.store(false); }
};

constexpr const char* kStatementTooLong = "the statement would be longer than 2047 characters";

const char* orNull(const char* text)
{
    return text != nullptr ? text : "(null)";
}

} // namespace

const char* QueryRow::text(unsigned column, const char* fallback) const
{
    const char* value = (*this)[column];
    return value != nullptr ? value : fallback;
}

// The fallback is for SQL NULL only. Text is read up to the first character that isn't a digit, so
// "12.50" gives 12 and text without a leading number gives 0.
long long QueryRow::integer(unsigned column, long long fallback) const
{
    const char* value = (*this)[column];
    return value != nullptr ? std::strtoll(value, nullptr, 10) : fallback;
}

// An empty row means the end, a result without rows or, when streaming, a failed read;
// streamFailed tells the last apart.
QueryRow QueryResult::next()
{
    if (!m_result)
        return {};
    MYSQL_ROW row = mysql_fetch_row(m_result.get());
    return row != nullptr ? QueryRow(row, mysql_num_fields(m_result.get())) : QueryRow();
}

// For a streamed result the library knows the full count only after the last row was fetched.
unsigned long long QueryResult::rowCount() const
{
    return m_result ? mysql_num_rows(m_result.get()) : 0;
}

unsigned QueryResult::columnCount() const
{
    return m_result ? mysql_num_fields(m_result.get()) : 0;
}

const MYSQL_FIELD* QueryResult::fields() const
{
    return m_result ? mysql_fetch_fields(m_result.get()) : nullptr;
}

// The lengths belong to the row fetched last, so they must be read after next and before the
// following call of it.
const unsigned long* QueryResult::lengths() const
{
    return m_result ? mysql_fetch_lengths(m_result.get()) : nullptr;
}

// Dropping the result after the last row marks the end; the iterator must not be advanced again,
// as it would go through a null pointer.
QueryResult::iterator& QueryResult::iterator::operator++()
{
    m_row = m_result->next();
    if (!m_row)
        m_result = nullptr;
    return *this;
}

Database::~Database()
{
    close();
}

Status Database::open(const _TPrefs& prefs, FILE* log)
{
    // A connection made before is given up, not leaked.
    if (m_prepared)
        mysql_close(&m_handle);
    mysql_init(&m_handle);
    // Set before connecting, because an initialised handle needs mysql_close even when the
    // connection fails. m_open tells whether it succeeded.
    m_prepared = true;
    m_log = log;
    // A server that accepts and never answers must not hang the program.
    const unsigned connectTimeout = kConnectTimeoutSeconds;
    const unsigned statementTimeout = kStatementTimeoutSeconds;
    // The timeouts have to be set between mysql_init and the connection attempt to apply to it.
    mysql_optionsv(&m_handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(&m_handle, MYSQL_OPT_READ_TIMEOUT, &statementTimeout);
    mysql_optionsv(&m_handle, MYSQL_OPT_WRITE_TIMEOUT, &statementTimeout);
    std::string problem;
    {
        ServerWait wait;
        m_open = OpenConnection(&m_handle, prefs, &problem);
    }
    m_lost = m_open == nullptr;
    if (m_open != nullptr)
        return {};
    // Kept as the last error too, so that a front can tell what the failure means.
    noteFailure(mysql_errno(&m_handle), problem.empty() ? mysql_error(&m_handle) : problem);
    return m_lastError;
}

void Database::close()
{
    if (m_prepared)
        mysql_close(&m_handle);
    m_prepared = false;
    m_open = nullptr;
    m_log = nullptr;
}

Result<QueryResult> Database::query(const char* statement)
{
    bool accepted = false;
    MYSQL_RES* result = nullptr;
    if (m_prepared) {
        // The wait spans both calls, since mysql_store_result reads all the rows from the server.
        ServerWait wait;
        accepted = mysql_query(&m_handle, statement) == 0;
        if (accepted)
            result = mysql_store_result(&m_handle);
    }
    if (!accepted) {
        const char* error = m_prepared ? mysql_error(&m_handle) : "";
        std::printf("\nError: %s\n", error);
        std::printf("\nCan't execute\n%s\n", statement);
        // Without a handle there is no error number to ask for; this one counts as a lost
        // connection below, so m_lost is set in that case too.
        const unsigned number = m_prepared ? mysql_errno(&m_handle) : CR_SERVER_GONE_ERROR;
        noteFailure(number, error);
        if (isConnectionLossError(number))
            m_lost = true;
        return m_lastError;
    }
    // Logging is on only while m_unlogged is zero, and a refused statement never reaches the log.
    if (m_unlogged == 0)
        appendToLog(statement);
    return QueryResult(result);
}

Status Database::run(const char* statement)
{
    Result<QueryResult> result = query(statement);
    if (!result)
        return result.error();
    return {};
}

Result<QueryResult> Database::query(const Statement& statement)
{
    // A statement that was cut off must not run. Code 0 shows that the refusal didn't come from
    // the server, and the last error stays as it was.
    if (!statement.fits())
        return Error{0, kStatementTooLong};
    return query(statement.text());
}

Status Database::run(const Statement& statement)
{
    if (!statement.fits())
        return Error{0, kStatementTooLong};
    return run(statement.text());
}

// Turns the library's current error into the last error. It must run before another library call
// on the handle replaces that error.
Status Database::libraryFailure()
{
    if (!m_prepared)
        noteFailure(CR_SERVER_GONE_ERROR, "not connected");
    else
        noteFailure(mysql_errno(&m_handle), mysql_error(&m_handle));
    if (isConnectionLossError(m_lastError.code))
        m_lost = true;
    return m_lastError;
}

// Returns once the statement is written, without waiting for its result. Each successful send
// needs one answer before anything else uses the connection.
Status Database::send(std::string_view statement)
{
    if (!m_prepared)
        return libraryFailure();
    ServerWait wait;
    if (mysql_send_query(&m_handle, statement.data(), static_cast<unsigned long>(statement.size())) == 0)
        return {};
    return libraryFailure();
}

// Takes the reply to the statement sent before. The text passed here is only used for the log, so
// it should be the one given to send.
Status Database::answer(std::string_view statement)
{
    if (!m_prepared)
        return libraryFailure();
    bool accepted = false;
    {
        ServerWait wait;
        accepted = mysql_read_query_result(&m_handle) == 0;
        // Rows nobody asked for are taken, so that the next statement can be sent.
        if (accepted && mysql_field_count(&m_handle) > 0)
            mysql_free_result(mysql_store_result(&m_handle));
    }
    if (!accepted)
        return libraryFailure();
    if (m_unlogged == 0)
        appendToLog(statement);
    return {};
}

Status Database::runQuietly(std::string_view statement)
{
    if (Status sent = send(statement); !sent)
        return sent;
    return answer(statement);
}

// Failures go only to the caller: neither m_lastError nor m_lost changes.
Result<QueryResult> Database::ask(const char* question)
{
    if (!m_prepared)
        return Error{CR_SERVER_GONE_ERROR, "not connected"};
    ServerWait wait;
    if (mysql_query(&m_handle, question) != 0)
        return Error{mysql_errno(&m_handle), mysql_error(&m_handle)};
    return QueryResult(mysql_store_result(&m_handle));
}

// Rows stay on the server's side until next fetches them, which spares memory for large results.
// No other statement can run until they are all read or the result is freed.
Result<QueryResult> Database::stream(const char* question)
{
    if (!m_prepared)
        return Error{CR_SERVER_GONE_ERROR, "not connected"};
    ServerWait wait;
    if (mysql_query(&m_handle, question) != 0)
        return Error{mysql_errno(&m_handle), mysql_error(&m_handle)};
    MYSQL_RES* result = mysql_use_result(&m_handle);
    // A null result is an error only with an error number; without one the statement simply had no
    // rows to return.
    if (result == nullptr && mysql_errno(&m_handle) != 0)
        return Error{mysql_errno(&m_handle), mysql_error(&m_handle)};
    return QueryResult(result);
}

// To be called right after the loop over a streamed result, because next ends the same way for the
// last row and for a broken connection, and a later library call would replace the error number.
bool Database::streamFailed()
{
    if (m_prepared && mysql_errno(&m_handle) != 0) {
        if (isConnectionLossError(mysql_errno(&m_handle)))
            m_lost = true;
        return true;
    }
    return false;
}

// False means no row or a failed question; callers that must tell them apart need ask.
bool Database::has(const char* question)
{
    Result<QueryResult> result = ask(question);
    return result && result->next();
}

// Keeps the first failure until clearLogFailure, as later ones tend to follow from it. EIO stands
// in when the failing call left errno at zero, so the error never reads as success.
void Database::noteLogWrite(bool ok)
{
    if (!ok && !m_logFailed) {
        m_logFailed = true;
        m_logErrno = errno != 0 ? errno : EIO;
    }
}

void Database::appendToLog(const char* statement)
{
    appendToLog(std::string_view(statement));
}

void Database::appendToLog(std::string_view statement)
{
    if (m_log == nullptr)
        return;
    // Cleared so that a value left by some earlier call isn't taken for the cause of a failed
    // write.
    errno = 0;
    noteLogWrite(std::fwrite(statement.data(), 1, statement.size(), m_log) == statement.size()
                 && std::fwrite("\r\n", 1, 2, m_log) == 2);
}

Status Database::flushLog()
{
    if (m_log == nullptr)
        return {};
    errno = 0;
    const bool ok = std::fflush(m_log) == 0;
    noteLogWrite(ok);
    if (ok)
        return {};
    // The first failure noted, which may come from an earlier write rather than from this flush.
    return Error{unsigned(m_logErrno), std::strerror(m_logErrno)};
}

void Database::clearLogFailure()
{
    m_logFailed = false;
    m_logErrno = 0;
    if (m_log != nullptr)
        std::clearerr(m_log);
}

unsigned long long Database::lastInsertId()
{
    return m_prepared ? mysql_insert_id(&m_handle) : 0;
}

void Database::noteFailure(unsigned code, std::string text)
{
    m_lastError = Error{code, std::move(text)};
}

// The buffer must hold kDescriptionBuffer bytes; longer text is cut. Fields the library leaves
// null go through orNull, since printing a null string is undefined.
void Database::describe(char* buffer) const
{
    if (m_open == nullptr) {
        std::snprintf(buffer, kDescriptionBuffer, "%s", "null connection");
        return;
    }
    const char* host = nullptr;
    const char* user = nullptr;
    const char* socket = nullptr;
    const char* schema = nullptr;
    mariadb_get_infov(m_open, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(m_open, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(m_open, MARIADB_CONNECTION_UNIX_SOCKET, &socket);
    mariadb_get_infov(m_open, MARIADB_CONNECTION_SCHEMA, &schema);
    std::snprintf(buffer, kDescriptionBuffer,
                  "host:%s\nuser:%s\nsocket:%s\nversion:%s\nhost info:%s\nDB:%s\nstatus:%d\n",
                  orNull(host), orNull(user), orNull(socket), orNull(mysql_get_server_info(m_open)),
                  orNull(mysql_get_host_info(m_open)), orNull(schema),
                  static_cast<int>(m_open->status));
}

bool Database::isMariaDb() const
{
    return m_open != nullptr && mariadb_connection(m_open) != 0;
}

bool Database::summarize(ConnectionSummary* summary) const
{
    // Cleared first, so the caller finds empty strings, not old contents, when this returns false.
    summary->host[0] = summary->user[0] = summary->server[0] = '\0';
    if (m_open == nullptr)
        return false;
    const char* host = nullptr;
    const char* user = nullptr;
    const char* type = nullptr;
    mariadb_get_infov(m_open, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(m_open, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(m_open, MARIADB_CONNECTION_SERVER_TYPE, &type);
    // The numeric form leaves out the distribution's suffix ("-0+deb12u1").
    const unsigned long version = mysql_get_server_version(m_open);
    std::snprintf(summary->host, sizeof summary->host, "%s", orNull(host));
    std::snprintf(summary->user, sizeof summary->user, "%s", orNull(user));
    // The version is one number, major * 10000 + minor * 100 + patch: 101106 gives 101106 / 10000
    // = 10, 1011 % 100 = 11 and 101106 % 100 = 6, printed as 10.11.6.
    std::snprintf(summary->server, sizeof summary->server, "%s %lu.%lu.%lu",
                  type != nullptr ? type : "MySQL", version / 10000, version / 100 % 100,
                  version % 100);
    return true;
}

// Prints in the layout query uses for a failure, but with only the start of the statement and a
// row count. The precision is needed because a string_view needn't end in a null character.
void Database::printRefusedRows(const Error& error, std::string_view start, std::size_t rows)
{
    std::printf("\nError: %s\n", error.text.c_str());
    std::printf("\nCan't execute\n%.*s(… %zu rows)\n", int(start.size()), start.data(), rows);
}

bool Database::waitingForServer()
{
    // The leading :: picks the flag at the top of the file; the bare name would mean this method.
    return ::waitingForServer.load();
}

bool Database::isConnectionLossError(unsigned code)
{
    // The CR_ names are the client library's errors. The two numbers are sent by the server, and
    // errmsg.h has no names for those.
    switch (code) {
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
