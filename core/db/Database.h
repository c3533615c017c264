#pragma once

#include "Limits.h"
#include "Result.h"
#include "Statement.h"

#include <mysql.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

struct _TPrefs;

// The database our tables live in. A macro too, so that statements written out whole name it by
// the joining of string literals; everything else uses kDatabaseName.
#define CORVANE_DB "itunesstorerevenues"
inline constexpr const char* kDatabaseName = CORVANE_DB;

// One row of a query's result: the server's texts, null for NULL.
class QueryRow
{
public:
    QueryRow() = default;
    QueryRow(MYSQL_ROW row, unsigned columns) : m_row(row), m_columns(columns) {}

    // False after the last row.
    explicit operator bool() const { return m_row != nullptr; }
    // The column's text; null for NULL and for a column the result does not have.
    const char* operator[](unsigned column) const
    {
        return column < m_columns ? m_row[column] : nullptr;
    }
    // The column's text, fallback for NULL.
    const char* text(unsigned column, const char* fallback = "") const;
    // The column read as a whole number (strtoll), fallback for NULL.
    long long integer(unsigned column, long long fallback = 0) const;

private:
    MYSQL_ROW m_row = nullptr;
    unsigned m_columns = 0;
};

// A query's result set, freed when it goes: `for (const QueryRow& row : result)` or
// `while (QueryRow row = result.next())`. Empty for a statement that gives no rows.
class QueryResult
{
public:
    QueryResult() = default;
    explicit QueryResult(MYSQL_RES* result) : m_result(result) {}

    // The next row; a false row after the last.
    QueryRow next();
    unsigned long long rowCount() const;
    // The columns of the result, and the byte lengths of the last row's texts (for texts that
    // may hold a zero byte).
    unsigned columnCount() const;
    const MYSQL_FIELD* fields() const;
    const unsigned long* lengths() const;
    // Hands the result set to a caller who frees it with mysql_free_result (the old entry points).
    MYSQL_RES* release() { return m_result.release(); }

    class iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = QueryRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const QueryRow*;
        using reference = const QueryRow&;

        iterator() = default;
        explicit iterator(QueryResult* result) : m_result(result) { ++*this; }
        const QueryRow& operator*() const { return m_row; }
        const QueryRow* operator->() const { return &m_row; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return m_result == other.m_result; }

    private:
        QueryResult* m_result = nullptr; // null at the end
        QueryRow m_row;
    };
    iterator begin() { return iterator(this); }
    iterator end() { return iterator(); }

private:
    struct Free
    {
        void operator()(MYSQL_RES* result) const { mysql_free_result(result); }
    };
    std::unique_ptr<MYSQL_RES, Free> m_result;
};

// The open connection as the application's status line names it.
struct ConnectionSummary
{
    char host[kPrefsText];   // the server name connected to
    char user[kPrefsText];
    char server[64];         // product and version: "MariaDB 10.11.6"
};

// One connection to the server: it runs statements, appends every statement the server
// accepted to the SQL log followed by CR LF, keeps the last error, and knows no table: the
// schema and the rows are prepared and settled by whoever opens it.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection with the record's server (host, host:port or [IPv6]:port), user and
    // password, encrypted when the record asks for it, with the connect and statement
    // time-outs. log (the caller's; null for none) is kept also when this fails, so that a later
    // reconnection logs to it (see ReconnectDatabase, which then settles the row in flight). A connection made before is closed first.
    // A failure is kept as the last error as well, with the library's number.
    Status open(const _TPrefs& prefs, FILE* log);
    // Closes the connection and forgets the handle and the log.
    void close();
    // Forgets the connection without a word to the server.
    void forget() { m_open = nullptr; }

    // Runs one of the system's statements: logged when accepted; on failure the server's error
    // is printed, kept as the last error and returned.
    Result<QueryResult> query(const char* statement);
    // The same for a statement whose rows nobody wants.
    Status run(const char* statement);
    // The same for a built statement; one that does not fit fails unsent, unnoted.
    Result<QueryResult> query(const Statement& statement);
    Status run(const Statement& statement);
    // A statement of any length sent without waiting for its answer, so that the server works
    // on it while the caller goes on; answer() then waits for it. Nothing else may be sent in
    // between. Neither prints anything: the caller of a statement of many rows says what
    // failed. answer() logs the statement when the server accepted it; a failure is kept as the
    // last error, and marks the connection lost when it is.
    Status send(std::string_view statement);
    Status answer(std::string_view statement);
    // Both at once: a statement of many rows run without a word on standard output.
    Status runQuietly(std::string_view statement);
    // A statement whose texts this database escapes.
    Statement statement() { return Statement(*this); }
    // Runs a catalogue question that is not one of the system's statements: not logged, and not
    // kept as the last error.
    Result<QueryResult> ask(const char* question);
    // True when the question's answer has a row.
    bool has(const char* question);
    // Asks as ask does, the rows read one by one as the server sends them instead of all at
    // once: nothing else may be sent on this connection until the result is gone. After the
    // last row, streamFailed() tells whether the rows ended early.
    Result<QueryResult> stream(const char* question);
    bool streamFailed();

    // While one lives, the statements the server accepts are not written to the SQL log: for
    // reads that a view adds beside the system's own statements, which leave the log as it was.
    class UnloggedReads
    {
    public:
        explicit UnloggedReads(Database& database) : m_database(database) { ++m_database.m_unlogged; }
        ~UnloggedReads() { --m_database.m_unlogged; }
        UnloggedReads(const UnloggedReads&) = delete;
        UnloggedReads& operator=(const UnloggedReads&) = delete;

    private:
        Database& m_database;
    };

    // Appends a statement the server is known to have accepted to the SQL log.
    void appendToLog(const char* statement);
    void appendToLog(std::string_view statement);
    // Flushes the log, if one is set.
    Status flushLog();
    // Writes to the log are checked: the first failure is kept, with errno, until
    // clearLogFailure; statements go on being sent.
    bool logFailed() const { return m_logFailed; }
    int logErrno() const { return m_logErrno; }
    void clearLogFailure();
    FILE* log() const { return m_log; }

    // The ID the server gave the row of the last accepted INSERT (0 when it gave none).
    unsigned long long lastInsertId();
    // The handle texts are escaped with: null before the first open.
    MYSQL* escapingHandle() { return m_prepared ? &m_handle : nullptr; }
    // The connected handle, null while there is none.
    MYSQL* connection() const { return m_open; }

    // The last statement failed because the connection is gone (or was never made); a
    // successful open clears it.
    bool lost() const { return m_lost; }
    // The last failure (code 0 and empty text when none).
    const Error& lastError() const { return m_lastError; }
    // Records a failure of our own (a row not sent, say) as the last error.
    void noteFailure(unsigned code, std::string text);

    // The server connected to is MariaDB (not MySQL).
    bool isMariaDb() const;
    // Describes the connection into a 512-byte buffer.
    void describe(char* buffer) const;
    // Fills summary from the open connection; false (and empty texts) when there is none.
    bool summarize(ConnectionSummary* summary) const;

    // Says on standard output, as a refused statement is said, that a statement of many rows
    // failed: named by its start and its number of rows, not printed whole (it may be a
    // megabyte long).
    static void printRefusedRows(const Error& error, std::string_view start, std::size_t rows);
    // The client library's error numbers that mean the connection is gone, not the statement bad.
    static bool isConnectionLossError(unsigned code);
    // True while the program waits for the server inside the client library. Safe to call
    // from a signal handler.
    static bool waitingForServer();

private:
    void noteLogWrite(bool ok);
    // Keeps the client library's error as the last one (or "not connected" before the first
    // open), marking the connection lost when it is; returns it.
    Status libraryFailure();

    MYSQL m_handle{};
    MYSQL* m_open = nullptr;  // the connected handle, null while there is none
    FILE* m_log = nullptr;
    // mysql_init has run on the handle: only then may the client library look at it.
    bool m_prepared = false;
    bool m_lost = false;
    int m_unlogged = 0; // UnloggedReads alive
    Error m_lastError;
    bool m_logFailed = false;
    int m_logErrno = 0;
};
