#include "RevenueRows.h"

#include "Database.h"
#include "Statement.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// What the inserts know of the rows in flight.
struct InFlight
{
    unsigned long long lastStoredId = 0; // of the last row the server acknowledged
    bool inTransaction = false;          // a lost transaction is rolled back: nothing in flight
    RowFate fate = RowFate::none;
    std::string statement;               // the insert in flight at the loss, as it was sent
    unsigned long long storedBefore = 0; // lastStoredId at the loss
    std::string reportName;              // as stored, cut to its column
};

InFlight& inFlight()
{
    static InFlight rows;
    return rows;
}

constexpr const char* kStatementTooLong = "the row's statement would be longer than 2047 characters";

// The row insert up to its values: a statement of many rows repeats only what follows.
constexpr std::string_view kInsertPrefix =
    "INSERT INTO " CORVANE_DB ".revenues (START_DATE, END_DATE, VENDOR_IDENTIFIER, QUANTITY, "
    "PARTNER_SHARE, PARTNER_SHARE_CURRENCY, APPLE_IDENTIFIER, COUNTRY_OF_SHARE, REPORT_NAME, "
    "DATE_OF_INSERT) VALUES ";

// Builds the row's insert into statement. writeVendor and writeApple put the two identifiers
// into it, each as the table's form wants it: a number, or a quoted text. False, with the
// reason noted on the database, when the row cannot be sent.
template <typename WriteVendor, typename WriteApple>
bool buildRevenueRow(Database& database, Statement& statement, const char* startDate, const char* endDate,
                     WriteVendor writeVendor, int quantity, double partnerShare, const char* currency,
                     WriteApple writeApple, const char* country, std::string_view reportName)
{
    // A number beyond a double would reach the server as a bare word.
    if (!std::isfinite(partnerShare)) {
        database.noteFailure(0, "the partner share is not a finite number");
        return false;
    }
    // A strict server refuses a whole row whose text does not fit its column; cut them as a
    // lenient server would, keeping their start.
    std::string cutCurrency(currency);
    std::string cutCountry(country);
    CutToWidth(cutCurrency, kCurrencyWidth);
    CutToWidth(cutCountry, kCountryWidth);

    statement.clear();
    statement.sql(kInsertPrefix).sql("(").quoted(startDate).sql(", ").quoted(endDate).sql(", ");
    writeVendor(statement);
    statement.sql(", ").number(quantity).sql(", ").fixed(partnerShare, 6).sql(", ").quoted(cutCurrency).sql(", ");
    writeApple(statement);
    statement.sql(", ").quoted(cutCountry).sql(", ").quoted(reportName).sql(", NOW())");
    if (!statement.fits()) {
        database.noteFailure(0, kStatementTooLong);
        return false;
    }
    return true;
}

std::string cutName(const char* reportName)
{
    std::string name(reportName);
    CutToWidth(name, kReportNameWidth);
    return name;
}

} // namespace

Status RevenueRows::insert(const char* startDate, const char* endDate, int vendorIdentifier,
                          int quantity, double partnerShare, const char* currency,
                          int appleIdentifier, const char* country, const char* reportName)
{
    Statement statement(m_database);
    const std::string name = cutName(reportName);
    if (!build(statement, startDate, endDate, vendorIdentifier, quantity, partnerShare, currency, appleIdentifier,
               country, name))
        return m_database.lastError();
    return insertBuilt(statement, name);
}

Status RevenueRows::insertAsWritten(const char* startDate, const char* endDate,
                                    const char* vendorIdentifier, int quantity, double partnerShare,
                                    const char* currency, unsigned long long appleIdentifier,
                                    const char* country, const char* reportName)
{
    Statement statement(m_database);
    const std::string name = cutName(reportName);
    if (!buildAsWritten(statement, startDate, endDate, vendorIdentifier, quantity, partnerShare, currency,
                        appleIdentifier, country, name))
        return m_database.lastError();
    return insertBuilt(statement, name);
}

Status RevenueRows::insertBuilt(const Statement& statement, std::string_view reportName)
{
    InFlight& rows = inFlight();
    Status stored = m_database.run(statement);
    if (stored) {
        rows.lastStoredId = m_database.lastInsertId();
        return stored;
    }
    if (Database::isConnectionLossError(stored.error().code) && !rows.inTransaction) {
        rows.fate = RowFate::unknown;
        rows.statement = statement.text();
        rows.storedBefore = rows.lastStoredId;
        rows.reportName = reportName;
    }
    return stored;
}

bool RevenueRows::build(Statement& statement, const char* startDate, const char* endDate, int vendorIdentifier,
                        int quantity, double partnerShare, const char* currency, int appleIdentifier,
                        const char* country, std::string_view reportName)
{
    return buildRevenueRow(
        m_database, statement, startDate, endDate, [vendorIdentifier](Statement& s) { s.number(vendorIdentifier); },
        quantity, partnerShare, currency, [appleIdentifier](Statement& s) { s.number(appleIdentifier); }, country,
        reportName);
}

bool RevenueRows::buildAsWritten(Statement& statement, const char* startDate, const char* endDate,
                                 const char* vendorIdentifier, int quantity, double partnerShare,
                                 const char* currency, unsigned long long appleIdentifier, const char* country,
                                 std::string_view reportName)
{
    std::string cutVendor(vendorIdentifier);
    CutToWidth(cutVendor, kVendorIdentifierWidth);
    return buildRevenueRow(
        m_database, statement, startDate, endDate, [&cutVendor](Statement& s) { s.quoted(cutVendor); }, quantity,
        partnerShare, currency, [appleIdentifier](Statement& s) { s.unsignedNumber(appleIdentifier); }, country,
        reportName);
}

std::string_view RevenueRows::insertPrefix()
{
    return kInsertPrefix;
}

Status RevenueRows::beginReport()
{
    Status begun = m_database.run("START TRANSACTION");
    inFlight().inTransaction = begun.ok();
    return begun;
}

Status RevenueRows::commitReport()
{
    inFlight().inTransaction = false;
    return m_database.run("COMMIT");
}

Status RevenueRows::rollbackReport()
{
    inFlight().inTransaction = false;
    return m_database.run("ROLLBACK");
}

RowFate RevenueRows::rowInFlightFate()
{
    return inFlight().fate;
}

RowFate RevenueRows::settleRowInFlight()
{
    InFlight& rows = inFlight();
    // A new connection starts outside any transaction.
    rows.inTransaction = false;
    if (rows.fate != RowFate::unknown)
        return rows.fate;
    // IDs only grow: the row, if stored, has a larger ID than the row acknowledged before it.
    Statement query(m_database);
    query.sql("SELECT COUNT(*) FROM " CORVANE_DB ".revenues WHERE ID > ")
        .unsignedNumber(rows.storedBefore)
        .sql(" AND REPORT_NAME = ")
        .quoted(rows.reportName);
    Result<QueryResult> result = m_database.ask(query.text());
    if (!result)
        return rows.fate;
    const long long found = result->next().integer(0, -1);
    if (found == 0) {
        rows.fate = RowFate::notStored;
    } else if (found == 1 && rows.storedBefore > 0) {
        // Without an acknowledged row before it, a row of the same name may be an older one.
        rows.fate = RowFate::stored;
        m_database.appendToLog(rows.statement.c_str());
    }
    return rows.fate;
}

void RevenueRows::forgetRowInFlight()
{
    InFlight& rows = inFlight();
    rows.fate = RowFate::none;
    rows.statement.clear();
}
