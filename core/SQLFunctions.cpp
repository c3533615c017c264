/*
 * Holds one process-wide MySQL connection and runs the statements for revenues, currencies and
 * imported reports on it. Connect prepares the handle, creates the database and tables and learns
 * the form of the revenues table; CloseConnection ends it. The statements built here go through
 * DoQuery, directly or by way of run, which reports failures, remembers them and logs what the
 * server accepted. Handle, log, last error and the static escape buffers are shared without a
 * lock, so the calls belong on one thread; only the waiting flag is atomic. Rows are inserted
 * first and priced by a later statement.
 */
#include "SQLFunctions.h"

#include "ConnectionSecurity.h"
#include "NumberText.h"
#include "Prefs.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <errmsg.h>
#include <string>

namespace {

// The handle itself lives here for the whole run; connPrepared says whether it may be used,
// connPtr whether a connection is on offer to callers.
MYSQL conn;
MYSQL* connPtr = nullptr;
// The caller's log stream, lent through Connect and not closed here; null means that nothing is
// logged.
FILE* fout = nullptr;
// mysql_init has run on conn: only then may the client library look at the handle.
bool connPrepared = false;
// The last statement failed for want of a connection.
bool connectionLost = false;
// Number and text of the latest failure. A statement that succeeds later does not clear them, so
// they mean something only right after a call has failed.
unsigned lastErrorNumber = 0;
std::string lastErrorText;
// The main thread is inside the client library, waiting for the server.
std::atomic<bool> waitingForServer{false};

// Marks a wait for the server for as long as it lives.
struct ServerWait
{
    // A plain flag, not a counter: an inner wait would clear it while the outer one still runs, so
    // waits must not be nested.
    ServerWait() { waitingForServer.store(true); }
    ~ServerWait() { waitingForServer.store(false); }
};

// The revenues table, as the server describes it, keeps identifiers as written.
bool identifiersAsWritten = false;

// The first failed write to the SQL log, with errno.
bool logFailed = false;
// Means something only while logFailed is set.
int logErrno = 0;

constexpr const char* kDatabase = "itunesstorerevenues";

constexpr const char* kCreateDatabase = "CREATE DATABASE IF NOT EXISTS itunesstorerevenues;";
constexpr const char* kDropRevenues = "DROP TABLE IF EXISTS itunesstorerevenues.revenues;";
constexpr const char* kDropCurrencies = "DROP TABLE IF EXISTS itunesstorerevenues.currencies;";
// QUANTITY is signed: the store reports refunds as negative quantities.
constexpr const char* kCreateRevenues =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER "
    "int(10) unsigned DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE float unsigned "
    "DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER int(10) unsigned "
    "DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME char(30) DEFAULT NULL, "
    "DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED FLOAT DEFAULT 0, PRIMARY KEY "
    "(ID) ) ; ";
// The same table keeping product identifiers as the store writes them: SKUs are text, and
// Apple identifiers have outgrown 32 bits.
constexpr const char* kCreateRevenuesAsWritten =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER "
    "varchar(100) DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE float unsigned "
    "DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER bigint unsigned "
    "DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME char(30) DEFAULT NULL, "
    "DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED FLOAT DEFAULT 0, PRIMARY KEY "
    "(ID) ) ; ";
constexpr const char* kCreateCurrencies =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.currencies(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, CURRENCY CHAR(3), VALUE_IN_USD FLOAT DEFAULT 0, PRIMARY KEY (ID) ) ; ";

// One row per report read to its end, so that a report can be recognised by its bytes.
constexpr const char* kDropImported = "DROP TABLE IF EXISTS itunesstorerevenues.imported_reports;";
// The key on SHA256 is not unique, so the same report can be recorded more than once;
// FindImportedReport then takes the oldest row.
constexpr const char* kCreateImported =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.imported_reports(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, REPORT_NAME varchar(255) DEFAULT NULL, SHA256 char(64) NOT NULL, "
    "ROWS_STORED int(10) DEFAULT NULL, IMPORTED_AT datetime DEFAULT NULL, PRIMARY KEY (ID), "
    "KEY SHA256 (SHA256) ) ; ";

// A currency without a row in currencies makes the subquery NULL, and that NULL is what
// getUnpricedFromDB looks for. The subquery may give one row at most: two rows for one code in use
// make the server refuse the whole statement. There is no WHERE on the update, so rows priced
// earlier are priced again at the current rates.
constexpr const char* kPricing =
    "UPDATE itunesstorerevenues.revenues r set VALUE_IN_USD_WHEN_INSERTED = ( SELECT "
    "VALUE_IN_USD FROM itunesstorerevenues.currencies c where c.currency = "
    "r.PARTNER_SHARE_CURRENCY);";

// Handing a null pointer to %s is undefined, so text that may be missing passes through here
// before it is printed.
const char* orNull(const char* text)
{
    return text != nullptr ? text : "(null)";
}

void writeText(const char* text)
{
    std::fputs(text, stdout);
}

// Runs a statement whose result set nobody wants; returns the success flag.
int run(const char* statement)
{
    signed char success = 0;
    // Most statements sent this way have no result set, so a null pointer is normal here and only
    // success tells how it went.
    if (MYSQL_RES* result = DoQuery(statement, &success))
        mysql_free_result(result);
    return success;
}

// Escapes text for use between single quotes into out (2 * kStatementBuffer bytes).
// Returns false when the text cannot fit into any statement.
bool escape(char* out, const char* text)
{
    // At most kStatementBuffer - 1 bytes get through. Doubled and with the terminator that is 2 *
    // kStatementBuffer - 1, one byte less than out holds.
    const unsigned long length = std::strlen(text);
    if (length >= kStatementBuffer)
        return false;
    // The first form heeds the connection's character set, for which it needs an initialised
    // handle; the second does without one.
    if (connPrepared)
        mysql_real_escape_string(&conn, out, text, length);
    else
        mysql_escape_string(out, text, length);
    return true;
}

// Asks the server which form the revenues table has. This is a look at the catalogue, not one
// of the system's statements: it is not logged, so the SQL log of a run stays as it was.
void learnRevenuesForm()
{
    // Cleared first, so that a query that fails or finds nothing leaves the answer at numeric
    // identifiers.
    identifiersAsWritten = false;
    const char* query =
        "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
        "'itunesstorerevenues' AND TABLE_NAME = 'revenues' AND COLUMN_NAME = 'VENDOR_IDENTIFIER'";
    MYSQL_RES* result = nullptr;
    {
        // Covers the fetch as well as the query, since both read from the server.
        ServerWait wait;
        if (mysql_query(&conn, query) == 0)
            result = mysql_store_result(&conn);
    }
    if (result == nullptr)
        return;
    if (MYSQL_ROW row = mysql_fetch_row(result)) {
        const std::string type = row[0] != nullptr ? row[0] : "";
        // A varchar column contains "char" and gives true; an int column matches neither word and
        // gives false.
        identifiersAsWritten = type.find("char") != std::string::npos
            || type.find("text") != std::string::npos;
    }
    mysql_free_result(result);
}

// Accepts exactly three letters A-Z and takes null as a refusal. The length is tested first, which
// keeps the loop inside the text.
bool isCurrencyCode(const char* code)
{
    if (code == nullptr || std::strlen(code) != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (code[i] < 'A' || code[i] > 'Z')
            return false;
    }
    return true;
}

// The text is copied because the client library's message lives in the handle and changes with
// later calls.
void noteFailure(unsigned number, const char* text)
{
    lastErrorNumber = number;
    lastErrorText = text;
}

// Keeps the first failure only, since later ones tend to follow from it. A failure that left errno
// at 0 is recorded as EIO, so a noted failure has a number other than 0.
void noteLogWrite(bool ok)
{
    if (!ok && !logFailed) {
        logFailed = true;
        logErrno = errno != 0 ? errno : EIO;
    }
}

} // namespace

// Returns 0 when the connection or the creation of the database fails. The results of the table
// statements do not enter the return value; their failures show in the last error. A non-null
// errText must have room for kErrorTextBuffer bytes.
int Connect(const _TPrefs* prefs, FILE* log, char* errText)
{
    if (errText != nullptr)
        errText[0] = '\0';

    identifiersAsWritten = false;
    // Initialising overwrites the handle, so an earlier connection has to be closed before this
    // point, as Reconnect does.
    mysql_init(&conn);
    connPrepared = true;
    // A server that accepts and never answers must not hang the program.
    const unsigned connectTimeout = kConnectTimeoutSeconds;
    const unsigned statementTimeout = kStatementTimeoutSeconds;
    // The timeouts take effect only when set after mysql_init and before the connection is opened.
    mysql_optionsv(&conn, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(&conn, MYSQL_OPT_READ_TIMEOUT, &statementTimeout);
    mysql_optionsv(&conn, MYSQL_OPT_WRITE_TIMEOUT, &statementTimeout);
    std::string problem;
    {
        ServerWait wait;
        connPtr = OpenConnection(&conn, *prefs, &problem);
    }
    // Also clears the flag left by an earlier loss once a new connection stands.
    connectionLost = connPtr == nullptr;
    if (connPtr == nullptr) {
        char message[kErrorTextBuffer];
        // A reason given by OpenConnection goes first; the client library's own message serves
        // when there is none.
        std::snprintf(message, sizeof message, "Failed to connect to database: Error: %s\n",
                      problem.empty() ? mysql_error(&conn) : problem.c_str());
        writeText(message);
        if (errText != nullptr)
            std::snprintf(errText, kErrorTextBuffer, "%s", message);
        return 0;
    }

    // Set before the first statement below, so that the creation of database and tables is logged
    // as well.
    fout = log;
    writeText("connected to sql server\n");

    // The tables live in this database, so nothing after this could work without it.
    if (!run(kCreateDatabase))
        return 0;
    // Dropping has to come before creating: CREATE TABLE IF NOT EXISTS leaves an existing table
    // and its rows alone.
    if (prefs->bCreateRevenuesTable)
        run(kDropRevenues);
    if (prefs->bCreateCurrencyTable)
        run(kDropCurrencies);
    // Acts only on a table created now: an existing one keeps its form.
    run(prefs->bStoreIdentifiersAsWritten ? kCreateRevenuesAsWritten : kCreateRevenues);
    run(kCreateCurrencies);
    // The record of imported reports goes together with the revenues. If it stayed, reports would
    // still be found as imported although their rows are gone.
    if (prefs->bCreateRevenuesTable)
        run(kDropImported);
    run(kCreateImported);
    // Asked of the server after the tables exist, because an older table may have another form
    // than the preference says.
    learnRevenuesForm();
    return 1;
}

// A null return alone is no failure: an INSERT, for instance, has no result set. Callers must look
// at *success, which is set on both paths, and must free a result they get.
MYSQL_RES* DoQuery(const char* statement, signed char* success)
{
    bool accepted = false;
    MYSQL_RES* result = nullptr;
    if (connPrepared) {
        ServerWait wait;
        // The result is fetched whole into client memory, which leaves the connection free for the
        // next statement while the rows are still being read.
        accepted = mysql_query(&conn, statement) == 0;
        if (accepted)
            result = mysql_store_result(&conn);
    }
    if (!accepted) {
        const char* error = connPrepared ? mysql_error(&conn) : "";
        std::printf("\nError: %s\n", error);
        std::printf("\nCan't execute\n%s\n", statement);
        // Without a prepared handle there is nothing to ask, so the failure is given the number of
        // a vanished server and counts as a lost connection below.
        const unsigned number = connPrepared ? mysql_errno(&conn) : CR_SERVER_GONE_ERROR;
        noteFailure(number, error);
        if (IsConnectionLossError(number))
            connectionLost = true;
        *success = 0;
        return nullptr;
    }

    // Only accepted statements reach this point, so the log holds none that the server refused. A
    // failed log write is noted but leaves the statement a success.
    if (fout != nullptr) {
        const std::size_t length = std::strlen(statement);
        // Zeroed so that a stale value from some earlier call is not recorded as the reason.
        errno = 0;
        noteLogWrite(std::fwrite(statement, 1, length, fout) == length
                     && std::fwrite("\r\n", 1, 2, fout) == 2);
    }
    *success = 1;
    return result;
}

// Only withdraws the pointer: CurrentConnection gives null from now on, while the handle stays
// open until CloseConnection or Reconnect closes it.
void Disconnect()
{
    connPtr = nullptr;
}

// The buffer must hold kDescriptionBuffer bytes; longer text is cut there.
void mysqldebug(char* buffer)
{
    if (connPtr == nullptr) {
        std::snprintf(buffer, kDescriptionBuffer, "%s", "null connection");
        return;
    }
    // These start as null so that a value the library does not fill in is printed as "(null)".
    const char* host = nullptr;
    const char* user = nullptr;
    const char* socket = nullptr;
    const char* schema = nullptr;
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_UNIX_SOCKET, &socket);
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_SCHEMA, &schema);
    std::snprintf(buffer, kDescriptionBuffer,
                  "host:%s\nuser:%s\nsocket:%s\nversion:%s\nhost info:%s\nDB:%s\nstatus:%d\n",
                  orNull(host), orNull(user), orNull(socket), orNull(mysql_get_server_info(connPtr)),
                  orNull(mysql_get_host_info(connPtr)), orNull(schema),
                  static_cast<int>(connPtr->status));
}

MYSQL* CurrentConnection()
{
    return connPtr;
}

void CloseConnection()
{
    // The flag keeps a second call from closing the same handle twice.
    if (connPrepared)
        mysql_close(&conn);
    connPrepared = false;
    connPtr = nullptr;
    // The stream is only forgotten; closing it is left to whoever opened it.
    fout = nullptr;
}

// Returns 1 when there is no log, since nothing can be lost. A write that seemed to succeed may
// still sit in the stream's buffer, so a full disk may show only here.
int FlushSQLLog()
{
    if (fout == nullptr)
        return 1;
    errno = 0;
    const bool ok = std::fflush(fout) == 0;
    noteLogWrite(ok);
    return ok ? 1 : 0;
}

int Reconnect(const _TPrefs* prefs, char* errText)
{
    // Taken out before fout is cleared, because Connect needs it as an argument.
    FILE* log = fout;
    if (connPrepared)
        mysql_close(&conn);
    connPrepared = false;
    connPtr = nullptr;
    fout = nullptr;
    // A copy with both flags off: with the caller's own settings, Connect could drop the tables
    // and the rows stored so far.
    _TPrefs again = *prefs;
    again.bCreateRevenuesTable = 0;
    again.bCreateCurrencyTable = 0;
    return Connect(&again, log, errText);
}

// May be asked from another thread while the main one is blocked in the client library, hence the
// atomic flag.
bool WaitingForServer()
{
    return waitingForServer.load();
}

// Stays true until the next Connect succeeds; a statement that works in between does not reset it.
bool ConnectionLost()
{
    return connectionLost;
}

bool IsConnectionLossError(unsigned number)
{
    switch (number) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    // Here the line may still be up, but requests and answers on the handle no longer match, so it
    // is treated like a lost one.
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
    return lastErrorNumber;
}

// The pointer holds only until the next failure is noted, which rewrites the string behind it.
const char* LastErrorText()
{
    return lastErrorText.c_str();
}

bool SQLLogFailed()
{
    return logFailed;
}

int SQLLogErrno()
{
    return logErrno;
}

// Lets noteLogWrite record a new first failure; clearerr also resets the error mark that the
// stream itself keeps.
void ClearSQLLogFailure()
{
    logFailed = false;
    logErrno = 0;
    if (fout != nullptr)
        std::clearerr(fout);
}

// Counts UTF-8 characters, not bytes, and cuts only where a character begins. "Zürich" cut to 2
// counts Z and ü, reaches r at byte 3 and keeps the three bytes of "Zü".
void CutToWidth(std::string& text, std::size_t width)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // Tested before counting, so a text of exactly width characters stays whole.
        if (characters == width) {
            text.resize(i);
            return;
        }
        ++characters;
    }
}

namespace {

constexpr const char* kStatementTooLong = "the row's statement would be longer than 2047 characters";

// Builds and runs one revenue INSERT. vendor and apple are the two identifiers as they stand in
// the statement: a number, or an escaped text between quotes.
int insertRevenueRow(const char* startDate, const char* endDate, const std::string& vendor,
                     int quantity, double partnerShare, const char* currency,
                     const std::string& apple, const char* country, const char* reportName)
{
    // A number beyond a double would reach the server as a bare word.
    if (!std::isfinite(partnerShare)) {
        // The number 0 marks a refusal made here, before anything was sent to the server.
        noteFailure(0, "the partner share is not a finite number");
        return 0;
    }
    // A strict server refuses a whole row whose text does not fit its column; cut them as a
    // lenient server would, keeping their start.
    static std::string cutCurrency, cutCountry, cutName;
    // Cut before escaping, so that the widths count the characters to be stored and no escape
    // sequence is split. The pointers must not be null, as assign reads them at once.
    cutCurrency.assign(currency);
    cutCountry.assign(country);
    cutName.assign(reportName);
    CutToWidth(cutCurrency, kCurrencyWidth);
    CutToWidth(cutCountry, kCountryWidth);
    CutToWidth(cutName, kReportNameWidth);

    // Each escaped text takes at most twice its length and a terminator.
    static char start[2 * kStatementBuffer];
    static char end[2 * kStatementBuffer];
    static char cur[2 * kStatementBuffer];
    static char ctry[2 * kStatementBuffer];
    static char name[2 * kStatementBuffer];
    // The dates are escaped like the other texts, though not cut. An apostrophe grows to two
    // bytes: O'Neil takes 7 instead of 6.
    if (!escape(start, startDate) || !escape(end, endDate) || !escape(cur, cutCurrency.c_str())
        || !escape(ctry, cutCountry.c_str()) || !escape(name, cutName.c_str())) {
        noteFailure(0, kStatementTooLong);
        return 0;
    }

    char share[kFixedText];
    formatFixed(partnerShare, 6, share, sizeof share);

    char statement[kStatementBuffer];
    // Vendor and apple stand without quotes in the format, so a textual identifier must bring its
    // own. The row's dollar value is not set and keeps the column's default of 0 until
    // UpdateExchangeRates runs.
    const int length = std::snprintf(
        statement, sizeof statement,
        "INSERT INTO itunesstorerevenues.revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, "
        "QUANTITY, PARTNER_SHARE, PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, "
        "REPORT_NAME, DATE_OF_INSERT) VALUES ('%s', '%s', %s, %d, %s, '%s', %s, '%s', '%s', NOW())",
        start, end, vendor.c_str(), quantity, share, cur, apple.c_str(), ctry, name);
    // snprintf returns the length the whole text needs. A length equal to the buffer's size
    // already means that the last character gave way to the terminator, so such a statement is not
    // sent.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof statement) {
        noteFailure(0, kStatementTooLong);
        return 0;
    }
    return run(statement);
}

} // namespace

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName)
{
    // Both identifiers become plain decimal numbers, which need neither quotes nor escaping.
    return insertRevenueRow(startDate, endDate, std::to_string(vendorIdentifier), quantity,
                            partnerShare, currency, std::to_string(appleIdentifier), country,
                            reportName);
}

bool RevenuesKeepIdentifiersAsWritten()
{
    return identifiersAsWritten;
}

int InsertRevenueAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName)
{
    // Cut by characters before escaping, for the same reason as the texts in insertRevenueRow.
    std::string cutVendor(vendorIdentifier);
    CutToWidth(cutVendor, kVendorIdentifierWidth);
    static char vendor[2 * kStatementBuffer];
    if (!escape(vendor, cutVendor.c_str())) {
        noteFailure(0, kStatementTooLong);
        return 0;
    }
    // The quotes are added here because escape supplies none and insertRevenueRow puts the
    // identifier in as it stands.
    return insertRevenueRow(startDate, endDate, "'" + std::string(vendor) + "'", quantity,
                            partnerShare, currency, std::to_string(appleIdentifier), country,
                            reportName);
}

// Adds a row without looking for an existing one, and the table has no unique key on CURRENCY.
// Where the code may already be there, SaveCurrencyRate is the way in, since pricing fails on two
// rows for one code.
int InsertCurrency(const char* currency, double rate)
{
    static char code[2 * kStatementBuffer];
    if (!escape(code, currency))
        return 0;
    char value[kFixedText];
    formatFixed(rate, 6, value, sizeof value);

    char statement[kStatementBuffer];
    const int length = std::snprintf(
        statement, sizeof statement,
        "INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES (    "
        "'%s',      %s )",
        code, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof statement)
        return 0;
    return run(statement);
}

// Returns 1 also when no row has the code, because the server accepts an UPDATE that matches
// nothing. If several rows have it, all get the rate.
int UpdateCurrency(const char* currency, double rate)
{
    static char code[2 * kStatementBuffer];
    if (!escape(code, currency))
        return 0;
    char value[kFixedText];
    formatFixed(rate, 6, value, sizeof value);

    char statement[kStatementBuffer];
    const int length = std::snprintf(
        statement, sizeof statement,
        "UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = %s  WHERE CURRENCY = '%s' ",
        value, code);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof statement)
        return 0;
    return run(statement);
}

int AddCurrencies(double aud, double cad, double eur, double jpy, double gbp)
{
    // Every insert is attempted, also after a failure.
    int ok = 1;
    // Unlike &&, &= evaluates its right side even when ok is already 0. The results are 0 or 1, so
    // a single 0 decides the outcome.
    ok &= InsertCurrency("AUD", aud);
    ok &= InsertCurrency("CAD", cad);
    ok &= InsertCurrency("EUR", eur);
    ok &= InsertCurrency("JPY", jpy);
    ok &= InsertCurrency("GBP", gbp);
    ok &= InsertCurrency("USD", 1.0);
    return ok;
}

// Gives no result; a failure shows only in the last error. USD is written as 1.0 because the other
// rates are expressed in it.
void UpdateCurrencies(double aud, double cad, double eur, double jpy, double gbp)
{
    UpdateCurrency("AUD", aud);
    UpdateCurrency("CAD", cad);
    UpdateCurrency("EUR", eur);
    UpdateCurrency("JPY", jpy);
    UpdateCurrency("GBP", gbp);
    UpdateCurrency("USD", 1.0);
}

// Belongs after the rows are inserted and the rates are up to date: it works from what both tables
// hold at that moment.
int UpdateExchangeRates()
{
    return run(kPricing);
}

void getCurrenciesfromDB(double* aud, double* cad, double* eur, double* jpy, double* gbp)
{
    *aud = *cad = *eur = *jpy = *gbp = 0;

    char query[kStatementBuffer];
    std::snprintf(query, sizeof query, "SELECT CURRENCY, VALUE_IN_USD FROM %s.%s", kDatabase,
                  "currencies");
    signed char success = 0;
    // When the query fails the five rates stay at 0, just as a currency missing from the table
    // does.
    MYSQL_RES* result = DoQuery(query, &success);
    if (result == nullptr)
        return;

    struct Target
    {
        const char* code;
        double* rate;
    };
    const Target targets[] = {{"AUD", aud}, {"CAD", cad}, {"EUR", eur}, {"JPY", jpy}, {"GBP", gbp}};
    const my_ulonglong rows = mysql_num_rows(result);
    for (my_ulonglong i = 0; i < rows; ++i) {
        MYSQL_ROW row = mysql_fetch_row(result);
        if (row == nullptr)
            break;
        // A NULL rate is passed over and leaves the value as it was.
        if (row[0] == nullptr || row[1] == nullptr)
            continue;
        for (const Target& target : targets) {
            // Codes outside the five, USD among them, match no target and are ignored. If a code
            // has several rows, the last one read wins.
            if (std::strcmp(row[0], target.code) == 0) {
                *target.rate = leadingDecimal(row[1]);
                break;
            }
        }
    }
    mysql_free_result(result);
}

void getTotalfromDB(char* buffer)
{
    buffer[0] = '\0';

    char query[kStatementBuffer];
    // SUM skips NULL values while count(*) does not, so unpriced rows add to the pieces but not to
    // the total. An identifier with only unpriced rows gets a NULL total, printed as "(null)".
    std::snprintf(query, sizeof query,
                  "SELECT VENDOR_IDENTIFIER, count(*) , "
                  "SUM(quantity*partner_share*VALUE_IN_USD_WHEN_INSERTED) FROM %s.%s group by "
                  "VENDOR_IDENTIFIER;",
                  kDatabase, "revenues");
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query, &success);
    if (result == nullptr)
        return;

    // used is the offset of the terminator, where the next line begins: 26 after this heading.
    std::size_t used = static_cast<std::size_t>(
        std::snprintf(buffer, kTotalsBuffer, "%s\t%s\t%s\n", "IDENTIFIER", "PIECES", "TOT ($)"));
    const my_ulonglong rows = mysql_num_rows(result);
    for (my_ulonglong i = 0; i < rows; ++i) {
        MYSQL_ROW row = mysql_fetch_row(result);
        if (row == nullptr)
            break;
        const int length = std::snprintf(buffer + used, kTotalsBuffer - used, "%s\t%s\t%s\n",
                                         orNull(row[0]), orNull(row[1]), orNull(row[2]));
        if (length < 0 || used + static_cast<std::size_t>(length) >= kTotalsBuffer) {
            buffer[used] = '\0'; // lines are written whole or not at all
            break;
        }
        used += static_cast<std::size_t>(length);
    }
    mysql_free_result(result);
}

// Counts rows that pricing left at NULL for want of a rate. Rows not yet priced hold 0 and are not
// among them.
int getUnpricedFromDB(std::vector<UnpricedRows>* rows)
{
    rows->clear();
    signed char success = 0;
    MYSQL_RES* result = DoQuery(
        "SELECT PARTNER_SHARE_CURRENCY, count(*) FROM itunesstorerevenues.revenues WHERE "
        "VALUE_IN_USD_WHEN_INSERTED IS NULL GROUP BY PARTNER_SHARE_CURRENCY ORDER BY "
        "PARTNER_SHARE_CURRENCY",
        &success);
    if (result == nullptr)
        return success;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        UnpricedRows entry;
        // Rows without a currency form one group of their own, reported under an empty code.
        entry.currency = row[0] != nullptr ? row[0] : "";
        entry.rows = row[1] != nullptr ? std::strtoll(row[1], nullptr, 10) : 0;
        rows->push_back(std::move(entry));
    }
    mysql_free_result(result);
    return 1;
}

int getOtherCurrenciesfromDB(std::vector<CurrencyRate>* rates)
{
    rates->clear();
    // Every code in either table besides the six, with its stored rate (the latest row's) or
    // NULL when the currency table lacks it.
    signed char success = 0;
    // UNION removes duplicates, so a code found in both tables comes once. A NULL code fails the
    // NOT IN test and drops out.
    MYSQL_RES* result = DoQuery(
        "SELECT k.CODE, (SELECT c.VALUE_IN_USD FROM itunesstorerevenues.currencies c WHERE "
        "c.CURRENCY = k.CODE ORDER BY c.ID DESC LIMIT 1) FROM (SELECT CURRENCY AS CODE FROM "
        "itunesstorerevenues.currencies UNION SELECT PARTNER_SHARE_CURRENCY FROM "
        "itunesstorerevenues.revenues) k WHERE k.CODE NOT IN ('AUD', 'CAD', 'EUR', 'JPY', 'GBP', "
        "'USD') ORDER BY k.CODE",
        &success);
    if (result == nullptr)
        return success;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        // Only real codes: a report's stray text is not offered as a currency.
        if (!isCurrencyCode(row[0]))
            continue;
        CurrencyRate entry;
        entry.code = row[0];
        entry.rate = row[1] != nullptr ? leadingDecimal(row[1]) : 0.0;
        // Tells a missing rate from a stored rate of 0, which look alike in entry.rate.
        entry.stored = row[1] != nullptr;
        rates->push_back(std::move(entry));
    }
    mysql_free_result(result);
    return 1;
}

// Counts the code's rows first, because an UPDATE that matches nothing also succeeds and could not
// show that an INSERT is needed. A count of 0 inserts; 1 or more updates.
int SaveCurrencyRate(const char* currency, double rate)
{
    static char code[2 * kStatementBuffer];
    if (!isCurrencyCode(currency) || !escape(code, currency))
        return 0;
    char query[kStatementBuffer];
    std::snprintf(query, sizeof query,
                  "SELECT COUNT(*) FROM itunesstorerevenues.currencies WHERE CURRENCY = '%s'", code);
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query, &success);
    if (result == nullptr)
        return 0;
    MYSQL_ROW row = mysql_fetch_row(result);
    const bool present =
        row != nullptr && row[0] != nullptr && std::strtoll(row[0], nullptr, 10) > 0;
    mysql_free_result(result);
    return present ? UpdateCurrency(currency, rate) : InsertCurrency(currency, rate);
}

// CommitReport or RollbackReport must follow. MySQL does not nest transactions: a second start
// commits what the first one held.
int BeginReport()
{
    return run("START TRANSACTION");
}

int CommitReport()
{
    return run("COMMIT");
}

// Takes back the rows since BeginReport only if the tables' storage engine supports transactions;
// MyISAM, for one, keeps them.
int RollbackReport()
{
    return run("ROLLBACK");
}

// Called between BeginReport and CommitReport, the record joins the transaction of the report's
// rows, so that both are kept or dropped together.
int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored)
{
    std::string name(reportName);
    CutToWidth(name, kImportedNameWidth);
    static char escapedName[2 * kStatementBuffer];
    static char escapedHash[2 * kStatementBuffer];
    if (!escape(escapedName, name.c_str()) || !escape(escapedHash, sha256))
        return 0;
    char statement[kStatementBuffer];
    const int length = std::snprintf(
        statement, sizeof statement,
        "INSERT INTO itunesstorerevenues.imported_reports (REPORT_NAME, SHA256, ROWS_STORED, "
        "IMPORTED_AT) VALUES ('%s', '%s', %d, NOW())",
        escapedName, escapedHash, rowsStored);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof statement)
        return 0;
    return run(statement);
}

// Returns 1 when found, 0 when not, and -1 when the server refused the query, so that "could not
// ask" is not taken for "new". importedOn needs kDateText bytes and is empty unless a date was
// found.
int FindImportedReport(const char* sha256, char* importedOn)
{
    importedOn[0] = '\0';
    static char escapedHash[2 * kStatementBuffer];
    if (!escape(escapedHash, sha256))
        return 0;
    char query[kStatementBuffer];
    // The lowest ID is the first import, so a report recorded twice gives its earliest date.
    const int length = std::snprintf(
        query, sizeof query,
        "SELECT DATE(IMPORTED_AT) FROM itunesstorerevenues.imported_reports WHERE SHA256 = '%s' "
        "ORDER BY ID LIMIT 1",
        escapedHash);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof query)
        return 0;
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query, &success);
    if (result == nullptr)
        return success ? 0 : -1;
    int found = 0;
    if (MYSQL_ROW row = mysql_fetch_row(result)) {
        std::snprintf(importedOn, kDateText, "%s", row[0] != nullptr ? row[0] : "");
        found = 1;
    }
    mysql_free_result(result);
    return found;
}
// Without a connection it returns 0 and leaves three empty texts, so the summary can be read
// either way.
int DescribeConnection(ConnectionSummary* summary)
{
    summary->host[0] = summary->user[0] = summary->server[0] = '\0';
    if (connPtr == nullptr)
        return 0;
    const char* host = nullptr;
    const char* user = nullptr;
    const char* type = nullptr;
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(connPtr, MARIADB_CONNECTION_SERVER_TYPE, &type);
    // The numeric form leaves out the distribution's suffix ("-0+deb12u1").
    const unsigned long version = mysql_get_server_version(connPtr);
    std::snprintf(summary->host, sizeof summary->host, "%s", orNull(host));
    std::snprintf(summary->user, sizeof summary->user, "%s", orNull(user));
    // The version comes as one number: 101106 gives 101106 / 10000 = 10, 1011 % 100 = 11 and
    // 101106 % 100 = 6, printed as 10.11.6.
    std::snprintf(summary->server, sizeof summary->server, "%s %lu.%lu.%lu",
                  type != nullptr ? type : "MySQL", version / 10000, version / 100 % 100,
                  version % 100);
    return 1;
}
