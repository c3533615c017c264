/*
 * Copies the database's tables, rows and triggers out of one snapshot of the source, either into
 * an SQL text file or straight onto another server. Both entry points, at the end, drive a
 * CopyWriter in a fixed order: open the snapshot and read the definitions, then write the header,
 * the tables, the rows and last the triggers, so that loading the rows fires none of them. A Sink
 * decides whether a statement becomes text or is run. Rows are streamed and regrouped into long
 * INSERTs, so a table is not held in memory whole. The steps share one CopyOutcome: a step that
 * fails records the problem there and returns false, which ends the run.
 */
#include "DatabaseCopy.h"

#include "Database.h"
#include "FileWrite.h"
#include "Statement.h"

#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// A batch of rows goes out once its INSERT is this long: far below the packet limit of the
// servers and of the mariadb client (16 MB by default), long enough that a row costs no
// round trip of its own.
constexpr std::size_t kInsertBytes = 1024 * 1024;

// The server's errors for a table or database that is not there.
constexpr unsigned kNoSuchTable = 1146;
constexpr unsigned kNoSuchDatabase = 1049;

// The rows go in as the server gave them: strictly, and a zero in an AUTO_INCREMENT column
// stays zero instead of becoming the next number. Known to MySQL and MariaDB alike.
constexpr const char* kLoadMode =
    "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO";

// A backtick inside the name is doubled, so that it cannot end the quoting: a`b becomes `a``b`.
std::string quoteName(std::string_view name)
{
    std::string quoted = "`";
    for (const char c : name) {
        if (c == '`')
            quoted += '`';
        quoted += c;
    }
    return quoted + '`';
}

std::string fullName(std::string_view table)
{
    // The database is named as well because the target is counted before the header's USE has
    // chosen one there.
    return quoteName(kDatabaseName) + '.' + quoteName(table);
}

// Escapes straight into the end of out, without a second buffer. It first grows out to the worst
// case, two bytes for each byte of the value and one for the zero the library adds, then cuts it
// back to what was written. With backslash escapes, it's (4 bytes) gets room for 9 and keeps 5:
// it\'s.
void appendEscaped(std::string& out, MYSQL* escaping, const char* value, unsigned long length)
{
    const std::size_t at = out.size();
    out.resize(at + 2 * std::size_t(length) + 1);
    const unsigned long written = mysql_real_escape_string(escaping, out.data() + at, value, length);
    out.resize(at + written);
}

std::string literal(MYSQL* escaping, std::string_view value)
{
    std::string text = "'";
    appendEscaped(text, escaping, value.data(), static_cast<unsigned long>(value.size()));
    return text + '\'';
}

// The types whose values appendValue may write without quotes. Dates and times are not among them
// and take the quoted path.
bool isNumber(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_YEAR:
        return true;
    default:
        return false;
    }
}

// Bytes, not text: binary strings and blobs (the binary character set, 63), and bits.
bool isBytes(const MYSQL_FIELD& field)
{
    // A BIT value arrives as raw bytes, so it is settled by its type before the character set is
    // looked at.
    if (field.type == MYSQL_TYPE_BIT)
        return true;
    if (field.charsetnr != 63)
        return false;
    // Character set 63 alone does not decide it: the server reports it for numbers and dates too,
    // and those must not be written as hex.
    switch (field.type) {
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        return true;
    default:
        return false;
    }
}

// A number as the server writes one; anything else is quoted.
bool isNumberText(const char* value, unsigned long length)
{
    if (length == 0)
        return false;
    // This looks at the characters, not at the grammar: -1.5e+20 passes, while nan or inf fails on
    // its letters and ends up in quotes.
    for (unsigned long i = 0; i < length; ++i) {
        const char c = value[i];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    }
    return true;
}

// Appends one value as an SQL literal. The order of the cases matters: NULL comes first because
// there is no text to look at, then bytes, then numbers, and the rest is escaped text. Bytes go
// out as hex, 4A 0F as X'4A0F', so neither the character set nor the escaping mode can alter them
// on loading.
void appendValue(std::string& out, MYSQL* escaping, const MYSQL_FIELD& field, const char* value,
                 unsigned long length)
{
    if (value == nullptr) {
        out += "NULL";
    } else if (isBytes(field)) {
        if (length == 0) {
            out += "''";
            return;
        }
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "X'";
        for (unsigned long i = 0; i < length; ++i) {
            // The byte has to be unsigned before it is split: where char is signed, FF would be -1
            // and index in front of the digits.
            const auto byte = static_cast<unsigned char>(value[i]);
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
        out += '\'';
    } else if (isNumber(field.type) && isNumberText(value, length)) {
        out.append(value, length);
    } else {
        out += '\'';
        appendEscaped(out, escaping, value, length);
        out += '\'';
    }
}

// A trigger's mode without NO_AUTO_CREATE_USER: it only ever concerned GRANT, and MySQL 8
// refuses the name.
std::string triggerMode(std::string_view mode)
{
    // The comma is put before a part only when something has been kept already, so dropping the
    // first part leaves no stray comma: NO_AUTO_CREATE_USER,STRICT_TRANS_TABLES becomes
    // STRICT_TRANS_TABLES.
    std::string kept;
    while (!mode.empty()) {
        const std::size_t comma = mode.find(',');
        const std::string_view part = mode.substr(0, comma);
        if (part != "NO_AUTO_CREATE_USER")
            kept.append(kept.empty() ? "" : ",").append(part);
        // The last part has no comma behind it and must end the loop here: npos + 1 wraps round to
        // 0, which would take the same part again for ever.
        mode = comma == std::string_view::npos ? std::string_view() : mode.substr(comma + 1);
    }
    return kept;
}

// "CREATE DEFINER=`root`@`localhost` TRIGGER …" becomes "CREATE TRIGGER …": the trigger
// then belongs to whoever loads it, who may not be allowed to name another account.
std::string withoutDefiner(const std::string& create)
{
    constexpr std::string_view kPrefix = "CREATE DEFINER=";
    if (create.compare(0, kPrefix.size(), kPrefix) != 0)
        return create;
    std::size_t at = kPrefix.size();
    // Moves at past one half of the account, quoted or bare. For `root`@`localhost` the first call
    // stops on the @ and the second on the space behind the host.
    const auto skipPart = [&] {
        if (at < create.size() && (create[at] == '`' || create[at] == '\'' || create[at] == '"')) {
            const char quote = create[at++];
            while (at < create.size()) {
                // A quote followed by the same quote belongs to the name; only a single one closes
                // it. The step of 2 below jumps over such a pair.
                if (create[at] == quote && !(at + 1 < create.size() && create[at + 1] == quote)) {
                    ++at;
                    return;
                }
                at += create[at] == quote ? 2 : 1;
            }
        } else {
            while (at < create.size() && create[at] != '@' && create[at] != ' ')
                ++at;
        }
    };
    skipPart();
    // The host half is optional: a definer without an @ has been skipped whole by now.
    if (at < create.size() && create[at] == '@') {
        ++at;
        skipPart();
    }
    // Without a space behind the account the text was not understood, and it is returned uncut
    // rather than cut in the wrong place.
    if (at >= create.size() || create[at] != ' ')
        return create;
    // The rest starts at the space itself, which therefore separates CREATE from TRIGGER.
    return "CREATE" + create.substr(at);
}

// Runs a statement for its success alone. It goes through ask, so it reaches neither the SQL log
// nor the last error, and the result is freed on return, leaving the connection ready for the next
// statement.
Status asked(Database& database, const std::string& statement)
{
    Result<QueryResult> result = database.ask(statement.c_str());
    if (!result)
        return result.error();
    return {};
}

// Counts with COUNT(*), which is exact, unlike the row estimate in information_schema. On the
// source, while the snapshot is open, it counts the rows of the snapshot. The server's error is
// passed on with its code, which inspectTarget needs to recognise a missing table.
Result<long long> countRows(Database& database, const std::string& table)
{
    Result<QueryResult> result = database.ask(("SELECT COUNT(*) FROM " + fullName(table)).c_str());
    if (!result)
        return result.error();
    const QueryRow row = result->next();
    if (!row || row[0] == nullptr)
        return Error{0, "no row count"};
    return row.integer(0);
}

// Where the statements go.
class Sink
{
public:
    virtual ~Sink() = default;
    // The connection whose escaping the texts get.
    virtual MYSQL* escaping() = 0;
    // Takes one statement without its terminator; a sink that needs one adds it.
    virtual Status run(const std::string& statement) = 0;
    // A statement with semicolons of its own.
    virtual Status runCompound(const std::string& statement) { return run(statement); }
};

// Writes statements as a script for the command-line client. The file and the handle are borrowed
// and have to outlive the sink.
class FileSink final : public Sink
{
public:
    FileSink(WholeFileWriter& file, MYSQL* escaping) : m_file(file), m_escaping(escaping) {}
    MYSQL* escaping() override { return m_escaping; }
    Status run(const std::string& statement) override
    {
        if (Status written = m_file.write(statement); !written)
            return written;
        return m_file.write(";\n");
    }
    Status runCompound(const std::string& statement) override
    {
        // The client cuts its input at the delimiter, and a trigger's body holds semicolons of its
        // own. So the delimiter is ;; around this one statement and is set back afterwards.
        if (Status written = m_file.write("DELIMITER ;;\n"); !written)
            return written;
        if (Status written = m_file.write(statement); !written)
            return written;
        return m_file.write(";;\nDELIMITER ;\n");
    }

private:
    WholeFileWriter& m_file;
    MYSQL* m_escaping;
};

// Statements run on the target: not logged, and not printed (an INSERT is a megabyte long).
class DatabaseSink final : public Sink
{
public:
    explicit DatabaseSink(Database& target) : m_target(target) {}
    MYSQL* escaping() override { return m_target.escapingHandle(); }
    // runCompound is left as inherited: the server is sent the trigger as one statement, and
    // DELIMITER is a command of the client, not of the server.
    Status run(const std::string& statement) override { return asked(m_target, statement); }

private:
    Database& m_target;
};

// One table as readTables found it. columns and selected list the same columns in the same order,
// since the n-th value read is written to the n-th column named in the INSERT.
struct Table
{
    std::string name;
    std::string create;
    std::string columns; // the columns that hold values: "`ID`, `START_DATE`, …"
    std::string selected; // the same as read: a FLOAT as the double it is, every digit of it
    long long rows = 0;  // in the snapshot
};

// Both texts are ready for loading: the mode has been through triggerMode and the definition
// through withoutDefiner.
struct Trigger
{
    std::string sqlMode;
    std::string create;
};

// Reads the source in one snapshot and writes it to a sink.
class CopyWriter
{
public:
    // Keeps references to all three arguments, so they must outlive the writer. The steps report
    // into outcome, which the caller returns.
    CopyWriter(Database& source, const CopyProgressFn& progress, CopyOutcome& outcome)
        : m_source(source), m_progress(progress), m_outcome(outcome)
    {
    }
    // Covers the early returns of the callers: whichever step fails, the source gets its settings
    // back. After an explicit endReading this does nothing.
    ~CopyWriter() { endReading(); }

    // Opens the snapshot and reads the tables' and triggers' definitions and row counts.
    bool beginReading();
    // Ends the snapshot; the source connection is as it was.
    void endReading();
    const std::vector<Table>& tables() const { return m_tables; }

    bool writeHeader(Sink& sink, bool noBackslashEscapes);
    bool createTables(Sink& sink);
    bool copyRows(Sink& sink);
    bool createTriggers(Sink& sink);

private:
    bool readTables();
    bool readTriggers();
    bool copyTable(Sink& sink, const Table& table);
    bool tell(const std::string& table);
    bool fail(CopyProblem problem, const std::string& table, const Error& error);

    Database& m_source;
    const CopyProgressFn& m_progress;
    CopyOutcome& m_outcome;
    std::vector<Table> m_tables;
    std::vector<Trigger> m_triggers;
    // True while the source connection has settings to give back.
    bool m_reading = false;
    std::string m_characterSet; // the source connection's before the copy
    // The totals are filled in while the tables are read, the running figures while the rows are
    // copied.
    CopyProgress m_done;
};

// Records the problem and returns false, so that a step can record and leave in a single return
// statement.
bool CopyWriter::fail(CopyProblem problem, const std::string& table, const Error& error)
{
    m_outcome.problem = problem;
    m_outcome.table = table;
    m_outcome.error = error.text;
    return false;
}

// Reports the progress and lets the caller stop the copy by returning false; an empty function
// means nobody listens. The rows told are those in batches already accepted by the sink, not those
// still being gathered.
bool CopyWriter::tell(const std::string& table)
{
    m_done.table = table;
    m_done.rowsCopied = m_outcome.rows;
    if (m_progress && !m_progress(m_done)) {
        m_outcome.problem = CopyProblem::stopped;
        m_outcome.table = table;
        return false;
    }
    return true;
}

bool CopyWriter::beginReading()
{
    MYSQL* handle = m_source.connection();
    if (handle == nullptr)
        return fail(CopyProblem::readFailed, {}, Error{0, "not connected"});
    // The name is copied before the change, for endReading to set it again.
    m_characterSet = mysql_character_set_name(handle);
    if (mysql_set_character_set(handle, "utf8mb4") != 0)
        return fail(CopyProblem::readFailed, {}, Error{mysql_errno(handle), mysql_error(handle)});
    // Set before the statements below, so that when one of them fails the destructor still undoes
    // what was done up to there.
    m_reading = true;
    // Times in one zone on both sides; every table as it was at one moment.
    for (const char* statement : {"SET @revenue_copy_time_zone = @@SESSION.time_zone",
                                  "SET SESSION time_zone = '+00:00'",
                                  "START TRANSACTION WITH CONSISTENT SNAPSHOT"}) {
        // The first statement keeps the old time zone in a user variable on the server, where
        // endReading finds it. The zone has to change before rows are read, because the server
        // writes TIMESTAMP values in the zone of the session.
        if (Status done = asked(m_source, statement); !done)
            return fail(CopyProblem::readFailed, {}, done.error());
    }
    return readTables() && readTriggers();
}

void CopyWriter::endReading()
{
    if (!m_reading)
        return;
    // Cleared first, so that a second call, such as the destructor's, returns at once.
    m_reading = false;
    (void)asked(m_source, "COMMIT"); // nothing was changed: a failure loses nothing
    (void)asked(m_source, "SET SESSION time_zone = @revenue_copy_time_zone");
    // The connection may have been lost during the copy; then there is no handle to restore.
    if (MYSQL* handle = m_source.connection(); handle != nullptr && !m_characterSet.empty())
        (void)mysql_set_character_set(handle, m_characterSet.c_str());
}

bool CopyWriter::readTables()
{
    // Views are left out by the table type. The order by name is also the order in which tables
    // are created and filled, which can put a table before one it refers to; the header turns the
    // foreign key checks off for that.
    Result<QueryResult> names = m_source.ask(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" CORVANE_DB "' "
        "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
    if (!names)
        return fail(CopyProblem::readFailed, {}, names.error());
    for (const QueryRow& row : *names)
        m_tables.push_back({row.text(0), {}, {}, {}, 0});
    for (Table& table : m_tables) {
        Result<QueryResult> create = m_source.ask(("SHOW CREATE TABLE " + fullName(table.name)).c_str());
        if (!create)
            return fail(CopyProblem::readFailed, table.name, create.error());
        const QueryRow row = create->next();
        // SHOW CREATE TABLE answers with the name in column 0 and the statement in column 1.
        if (!row || row[1] == nullptr)
            return fail(CopyProblem::readFailed, table.name, Error{0, "no definition"});
        table.create = row.text(1);

        Statement question(m_source);
        // Generated columns are left out: the server computes them and refuses values given for
        // them.
        question.sql("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '"
                     CORVANE_DB "' AND TABLE_NAME = ")
            .quoted(table.name)
            .sql(" AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION");
        Result<QueryResult> columns = m_source.ask(question.text());
        if (!question.fits() || !columns)
            return fail(CopyProblem::readFailed, table.name,
                        columns ? Error{0, "the table's name is too long"} : columns.error());
        for (const QueryRow& column : *columns) {
            const std::string name = quoteName(column.text(0));
            const char* separator = table.columns.empty() ? "" : ", ";
            table.columns += separator + name;
            // The server writes a FLOAT with six digits (12345.67 as 12345.7), a DOUBLE with
            // as many as it takes to be read back the same.
            table.selected += separator + (std::strcmp(column.text(1), "float") == 0 ? name + " + 0e0" : name);
        }

        // Counted inside the snapshot, so it matches the rows streamed later. The sum is the total
        // against which progress is told.
        Result<long long> rows = countRows(m_source, table.name);
        if (!rows)
            return fail(CopyProblem::readFailed, table.name, rows.error());
        table.rows = *rows;
        m_done.rows += table.rows;
    }
    m_done.tables = int(m_tables.size());
    return true;
}

bool CopyWriter::readTriggers()
{
    // In the order they fire, so that triggers of one event keep their order.
    Result<QueryResult> names = m_source.ask(
        "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '" CORVANE_DB "' "
        "ORDER BY EVENT_OBJECT_TABLE, EVENT_MANIPULATION, ACTION_TIMING, ACTION_ORDER");
    if (!names)
        return fail(CopyProblem::readFailed, {}, names.error());
    std::vector<std::string> triggers;
    for (const QueryRow& row : *names)
        triggers.emplace_back(row.text(0));
    for (const std::string& name : triggers) {
        Result<QueryResult> create = m_source.ask(("SHOW CREATE TRIGGER " + fullName(name)).c_str());
        if (!create)
            return fail(CopyProblem::readFailed, {}, create.error());
        const QueryRow row = create->next();
        // SHOW CREATE TRIGGER gives the name, the SQL mode and the statement in columns 0, 1 and
        // 2.
        if (!row || row[2] == nullptr)
            return fail(CopyProblem::readFailed, {}, Error{0, "no definition of trigger " + name});
        m_triggers.push_back({triggerMode(row.text(1)), withoutDefiner(row.text(2))});
    }
    return true;
}

// Prepares the session that loads the copy: the database has to exist before USE, and USE has to
// come before the unqualified CREATE TABLE and INSERT statements. Setting sql_mode replaces the
// whole mode, so NO_BACKSLASH_ESCAPES is added back when the texts were escaped for it; otherwise
// a plain backslash in a text would be read as an escape.
bool CopyWriter::writeHeader(Sink& sink, bool noBackslashEscapes)
{
    std::string mode = kLoadMode;
    if (noBackslashEscapes)
        mode += ",NO_BACKSLASH_ESCAPES";
    for (const std::string& statement : {
             std::string("CREATE DATABASE IF NOT EXISTS " CORVANE_DB),
             std::string("USE " CORVANE_DB),
             std::string("SET NAMES utf8mb4"),
             "SET SESSION sql_mode = '" + mode + "'",
             std::string("SET SESSION time_zone = '+00:00'"),
             std::string("SET SESSION foreign_key_checks = 0, SESSION unique_checks = 0"),
         }) {
        if (Status done = sink.run(statement); !done)
            return fail(CopyProblem::writeFailed, {}, done.error());
    }
    return true;
}

bool CopyWriter::createTables(Sink& sink)
{
    for (const Table& table : m_tables) {
        if (Status done = sink.run(table.create); !done)
            return fail(CopyProblem::writeFailed, table.name, done.error());
    }
    return true;
}

// Progress is told before a table is begun, so a stop can take effect between tables. The closing
// call with an empty name reports the finished state, and a stop given there still counts as one.
bool CopyWriter::copyRows(Sink& sink)
{
    for (const Table& table : m_tables) {
        if (!tell(table.name) || !copyTable(sink, table))
            return false;
        ++m_done.tablesDone;
    }
    return tell({});
}

// Copies one table in a transaction of its own, so a failure leaves the tables before it complete.
// While the rows stream, the source connection can take no other statement; the sink's statements
// go to the file or to the other server.
bool CopyWriter::copyTable(Sink& sink, const Table& table)
{
    // The reference stays valid because nothing else is added to counts before this function
    // returns.
    TableCount& count = m_outcome.counts.emplace_back();
    count.table = table.name;
    count.sourceRows = table.rows;
    count.targetRows = 0;
    // The entry in counts stays even when there is no column to fill, so compareCounts still looks
    // at the table.
    if (table.columns.empty())
        return true;
    if (Status begun = sink.run("START TRANSACTION"); !begun)
        return fail(CopyProblem::writeFailed, table.name, begun.error());
    // Undoes this table's open transaction and returns false. For a stop, tell has already filled
    // in the outcome, and fail would overwrite it.
    const auto giveUp = [&](CopyProblem problem, const Error& error) {
        (void)sink.run("ROLLBACK"); // the failure told is the one before
        return problem == CopyProblem::stopped ? false : fail(problem, table.name, error);
    };
    Result<QueryResult> rows =
        m_source.stream(("SELECT " + table.selected + " FROM " + fullName(table.name)).c_str());
    if (!rows)
        return giveUp(CopyProblem::readFailed, rows.error());
    const std::string insert = "INSERT INTO " + quoteName(table.name) + " (" + table.columns + ") VALUES ";
    const unsigned columns = rows->columnCount();
    const MYSQL_FIELD* fields = rows->fields();
    MYSQL* escaping = sink.escaping();
    std::string batch;
    long long inBatch = 0;
    // Sends the gathered rows and adds them to the counts once the sink has taken them. An empty
    // batch is no error: the table may have no rows, or the last row may have just filled a batch.
    const auto send = [&]() -> bool {
        if (batch.empty())
            return true;
        if (Status sent = sink.run(batch); !sent)
            return giveUp(CopyProblem::writeFailed, sent.error());
        m_outcome.rows += inBatch;
        count.targetRows += inBatch;
        batch.clear();
        inBatch = 0;
        if (!tell(table.name))
            return giveUp(CopyProblem::stopped, {});
        return true;
    };
    while (const QueryRow row = rows->next()) {
        // The lengths belong to the row just fetched, so they are read anew after each next. They
        // are needed because a value may hold zero bytes.
        const unsigned long* lengths = rows->lengths();
        // The first row of a batch opens the INSERT and later ones follow a comma: INSERT … VALUES
        // (1,'a'),(2,'b').
        batch += batch.empty() ? insert : std::string(",");
        batch += '(';
        for (unsigned column = 0; column < columns; ++column) {
            if (column > 0)
                batch += ',';
            appendValue(batch, escaping, fields[column], row[column], lengths[column]);
        }
        batch += ')';
        ++inBatch;
        // The size is tested after a whole row, so a batch runs over the limit by up to one row:
        // 1,048,500 bytes and a row of 200 go out as 1,048,700.
        if (batch.size() >= kInsertBytes && !send())
            return false;
    }
    // next gives a false row both after the last row and when the stream breaks off. Without this
    // test a table cut short would be committed as if complete.
    if (m_source.streamFailed()) {
        MYSQL* handle = m_source.connection();
        return giveUp(CopyProblem::readFailed, Error{mysql_errno(handle), mysql_error(handle)});
    }
    if (!send())
        return false;
    if (Status committed = sink.run("COMMIT"); !committed)
        return fail(CopyProblem::writeFailed, table.name, committed.error());
    return true;
}

// Runs after the rows are in. The definitions come in firing order, so triggers of the same event
// are created in the order they had on the source.
bool CopyWriter::createTriggers(Sink& sink)
{
    for (const Trigger& trigger : m_triggers) {
        // A trigger runs in the mode it was made in.
        if (Status done = sink.run("SET SESSION sql_mode = " + literal(sink.escaping(), trigger.sqlMode)); !done)
            return fail(CopyProblem::writeFailed, {}, done.error());
        if (Status done = sink.runCompound(trigger.create); !done)
            return fail(CopyProblem::writeFailed, {}, done.error());
    }
    // Turning the checks on again does not test the rows already loaded; it applies to what the
    // session writes from here on.
    if (Status done = sink.run("SET SESSION foreign_key_checks = 1, SESSION unique_checks = 1"); !done)
        return fail(CopyProblem::writeFailed, {}, done.error());
    return true;
}

// Whether target is the server source is on: a lock taken on one connection shows on every
// other connection to the same server, whoever the user.
Result<bool> sameServer(Database& source, Database& target)
{
    // The connection number and the clock reading make the name this call's own, so that a lock of
    // another copy is not taken for it.
    char name[96];
    std::snprintf(name, sizeof name, "revenue-importer-copy-%lu-%lld",
                  mysql_thread_id(source.connection()),
                  static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::string lock = std::string("'") + name + "'";
    Result<QueryResult> taken = source.ask(("SELECT GET_LOCK(" + lock + ", 0)").c_str());
    if (!taken)
        return taken.error();
    // IS_USED_LOCK gives the holder's connection number, or NULL when the lock is unknown on that
    // server. The lock is released before the answer is judged, so a failed question does not
    // leave it held.
    Result<QueryResult> used = target.ask(("SELECT IS_USED_LOCK(" + lock + ")").c_str());
    (void)asked(source, "SELECT RELEASE_LOCK(" + lock + ")");
    if (!used)
        return used.error();
    const QueryRow row = used->next();
    return row && row[0] != nullptr;
}

// Looks at the target's tables of the same names: those with rows, and the empty ones.
bool inspectTarget(Database& target, const std::vector<Table>& tables, CopyOutcome& outcome)
{
    for (const Table& table : tables) {
        Result<long long> rows = countRows(target, table.name);
        if (!rows) {
            // A missing table or database has nothing to lose, so it goes on neither list.
            if (rows.error().code == kNoSuchTable || rows.error().code == kNoSuchDatabase)
                continue;
            outcome.problem = CopyProblem::writeFailed;
            outcome.table = table.name;
            outcome.error = rows.error().text;
            return false;
        }
        (*rows > 0 ? outcome.tablesWithRows : outcome.emptyTablesReplaced).push_back(table.name);
    }
    // Tested after the loop, so the outcome names all the tables that hold rows, not just the
    // first. The list of empty tables is cleared because none of them will be replaced.
    if (!outcome.tablesWithRows.empty()) {
        outcome.problem = CopyProblem::targetHoldsRows;
        outcome.emptyTablesReplaced.clear();
        return false;
    }
    return true;
}

// Counts every table on both sides once the rows are in: rows the source gained meanwhile
// (another program importing) show as a difference.
void compareCounts(Database& source, Database& target, CopyOutcome& outcome)
{
    // Replaces the snapshot's figures with fresh ones. If the snapshot had 500 rows and 2 were
    // imported since, the source shows 502 against 500 and the outcome is countsDiffer.
    for (TableCount& count : outcome.counts) {
        Result<long long> there = countRows(source, count.table);
        Result<long long> here = countRows(target, count.table);
        if (!there || !here) {
            outcome.problem = !there ? CopyProblem::readFailed : CopyProblem::writeFailed;
            outcome.table = count.table;
            outcome.error = (!there ? there : here).error().text;
            return;
        }
        count.sourceRows = *there;
        count.targetRows = *here;
        // The first table that differs gives the outcome its name; the loop goes on, so the later
        // counts are still brought up to date.
        if (*there != *here && outcome.ok()) {
            outcome.problem = CopyProblem::countsDiffer;
            outcome.table = count.table;
        }
    }
}

} // namespace

// The file is committed only after the last trigger has been written and the snapshot closed; an
// earlier failure returns without the commit.
CopyOutcome ExportDatabaseSql(Database& source, const std::string& path, const CopyProgressFn& progress)
{
    CopyOutcome outcome;
    WholeFileWriter file(path);
    if (Status opened = file.open(); !opened) {
        outcome.problem = CopyProblem::writeFailed;
        outcome.error = opened.error().text;
        return outcome;
    }
    CopyWriter writer(source, progress, outcome);
    if (!writer.beginReading())
        return outcome;
    // Not null here, since beginReading fails without a connection.
    MYSQL* escaping = source.connection();
    FileSink sink(file, escaping);
    // The texts are escaped on the source's connection, so the script has to load them in the same
    // escaping mode as that session has.
    const bool noBackslashEscapes = (escaping->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0;
    const std::string heading = "-- The database " CORVANE_DB " as SQL, for an empty server: mariadb < FILE\n";
    if (Status written = file.write(heading); !written) {
        outcome.problem = CopyProblem::writeFailed;
        outcome.error = written.error().text;
        return outcome;
    }
    if (!writer.writeHeader(sink, noBackslashEscapes) || !writer.createTables(sink)
        || !writer.copyRows(sink) || !writer.createTriggers(sink))
        return outcome;
    writer.endReading();
    if (Status committed = file.commit(); !committed) {
        outcome.problem = CopyProblem::writeFailed;
        outcome.error = committed.error().text;
    }
    return outcome;
}

// The checks come before the first statement that changes the target. The snapshot is opened ahead
// of them because inspectTarget needs the list of tables.
CopyOutcome CopyDatabase(Database& source, Database& target, const CopyProgressFn& progress)
{
    CopyOutcome outcome;
    if (target.connection() == nullptr) {
        outcome.problem = CopyProblem::writeFailed;
        outcome.error = "not connected";
        return outcome;
    }
    CopyWriter writer(source, progress, outcome);
    if (!writer.beginReading())
        return outcome;
    const Result<bool> same = sameServer(source, target);
    // The database has the same name on both sides, so on one server source and target would be
    // the same tables.
    if (!same || *same) {
        outcome.problem = !same ? CopyProblem::writeFailed : CopyProblem::sameServer;
        outcome.error = !same ? same.error().text : std::string();
        return outcome;
    }
    if (!inspectTarget(target, writer.tables(), outcome))
        return outcome;
    MYSQL* handle = target.connection();
    // Done through the library and not just by the header's SET NAMES, so that the handle escapes
    // texts by the character set they are sent in.
    if (mysql_set_character_set(handle, "utf8mb4") != 0) {
        outcome.problem = CopyProblem::writeFailed;
        outcome.error = mysql_error(handle);
        return outcome;
    }
    DatabaseSink sink(target);
    // No flag is needed: the header sets the target's mode without NO_BACKSLASH_ESCAPES before any
    // row is escaped on that connection.
    if (!writer.writeHeader(sink, false))
        return outcome;
    // From here on tables are dropped and created, so a later failure leaves a changed target,
    // which the caller can tell by this flag.
    outcome.targetWritten = true;
    // The definitions are plain CREATE TABLE statements, which fail where a table of that name
    // exists, so the empty ones go first. The foreign key checks are off by now, so the order of
    // dropping does not matter.
    for (const std::string& table : outcome.emptyTablesReplaced) {
        if (Status dropped = sink.run("DROP TABLE " + quoteName(table)); !dropped) {
            outcome.problem = CopyProblem::writeFailed;
            outcome.table = table;
            outcome.error = dropped.error().text;
            return outcome;
        }
    }
    if (!writer.createTables(sink) || !writer.copyRows(sink) || !writer.createTriggers(sink))
        return outcome;
    // Has to come before the counting: inside the snapshot the source would show its old counts,
    // and rows added meanwhile would go unnoticed.
    writer.endReading();
    compareCounts(source, target, outcome);
    return outcome;
}
