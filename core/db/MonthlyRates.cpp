/*
 * Stores month rates in monthly_rates and reads them back, with the currency table's rates, into a
 * rate book. store picks the update clause by source, opens a transaction and hands the rows to
 * storeRows, which packs them into as few INSERTs as the statement buffer allows. Any failure on
 * the way rolls the whole set back. readRateBook is independent of this and only adds to the book
 * it is given.
 */
#include "MonthlyRates.h"

#include "Database.h"
#include "NumberText.h"
#include "RevenueRows.h"
#include "Statement.h"

#include <charconv>
#include <cstring>

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".monthly_rates(CURRENCY char(3) NOT NULL, "
    "MONTH char(7) NOT NULL, RATE double NOT NULL, SOURCE varchar(16) NOT NULL, PRIMARY KEY "
    "(CURRENCY, MONTH))";
constexpr std::string_view kInsert =
    "INSERT INTO " CORVANE_DB ".monthly_rates (CURRENCY, MONTH, RATE, SOURCE) VALUES ";
// An ECB rate only replaces an ECB rate.
constexpr std::string_view kKeepOthers =
    " ON DUPLICATE KEY UPDATE RATE = IF(SOURCE = 'ecb', VALUES(RATE), RATE)";
// SOURCE changes along with RATE, so the row tells where its present rate came from. The clause
// for ECB rates leaves SOURCE alone, because it changes only rows that are 'ecb' already.
constexpr std::string_view kReplace =
    " ON DUPLICATE KEY UPDATE RATE = VALUES(RATE), SOURCE = VALUES(SOURCE)";

// One row's values, "('EUR', '2024-01', 1.0841500000000002, 'ecb')".
std::string tuple(Database& database, const MonthlyRate& rate, const char* source)
{
    // The shortest text that gives the double back, with '.' whatever the locale.
    char value[32];
    const auto written = std::to_chars(value, value + sizeof value, rate.rate);
    if (written.ec != std::errc())
        return {};
    Statement row(database);
    row.sql("(").quoted(rate.currency).sql(", ").quoted(rate.month).sql(", ")
        .sql(std::string_view(value, std::size_t(written.ptr - value))).sql(", ")
        .quoted(source).sql(")");
    // An empty text means the row could not be written; storeRows turns it into a failure.
    return row.fits() ? std::string(row.text(), row.length()) : std::string();
}

} // namespace

Status MonthlyRates::createTable()
{
    return m_database.run(kCreate);
}

Status MonthlyRates::store(const std::vector<MonthlyRate>& rates, const char* source)
{
    const std::string_view update = std::strcmp(source, "ecb") == 0 ? kKeepOthers : kReplace;
    RevenueRows transaction(m_database);
    if (Status begun = transaction.beginReport(); !begun)
        return begun;
    // Statements already sent when a later one fails are undone by the rollback, so storeRows may
    // simply return at the first failure.
    Status stored = storeRows(rates, source, update);
    if (!stored) {
        (void)transaction.rollbackReport(); // the failure told is the statement's, not this
        return stored;
    }
    return transaction.commitReport();
}

Status MonthlyRates::storeRows(const std::vector<MonthlyRate>& rates, const char* source,
                               std::string_view update)
{
    // As many rows per statement as fit in one.
    std::string values;
    // Does nothing when no rows are waiting, so an empty list of rates sends no INSERT and the
    // final call needs no check.
    const auto flush = [&]() -> Status {
        if (values.empty())
            return {};
        Statement statement(m_database);
        statement.sql(kInsert).sql(values).sql(update);
        values.clear();
        return m_database.run(statement);
    };
    for (const MonthlyRate& rate : rates) {
        const std::string row = tuple(m_database, rate, source);
        if (row.empty())
            return Status::Failure(0, "a rate's row would be longer than 2047 characters");
        // The 2 is the ", " between rows. The sum counts the update clause too, since flush
        // appends it after the rows, and a total equal to the buffer size already counts as too
        // long.
        if (kInsert.size() + values.size() + 2 + row.size() + update.size() >= kStatementBuffer) {
            if (Status flushed = flush(); !flushed)
                return flushed;
        }
        values += values.empty() ? row : ", " + row;
    }
    return flush();
}

// Month rates are added before the second query runs, so after a failure there the book is partly
// filled and should not be used.
Status MonthlyRates::readRateBook(RateBook* book)
{
    Result<QueryResult> monthly = m_database.query(
        "SELECT CURRENCY, MONTH, RATE, SOURCE FROM " CORVANE_DB ".monthly_rates");
    if (!monthly)
        return monthly.error();
    for (const QueryRow& row : *monthly) {
        if (row[0] == nullptr || row[1] == nullptr || row[2] == nullptr || row[3] == nullptr)
            continue;
        // The query gives the currency first, while MonthlyRate starts with the month, hence
        // row[1] before row[0].
        book->addMonthly({row[1], row[0], leadingDecimal(row[2])}, row[3]);
    }
    Result<QueryResult> dollar =
        m_database.query("SELECT CURRENCY, VALUE_IN_USD FROM " CORVANE_DB ".currencies ORDER BY ID");
    if (!dollar)
        return dollar.error();
    // The latest row of a currency counts, as in the exchange-rate panel.
    for (const QueryRow& row : *dollar) {
        if (row[0] != nullptr && row[1] != nullptr)
            book->addDollarRate(row[0], leadingDecimal(row[1]));
    }
    return {};
}
