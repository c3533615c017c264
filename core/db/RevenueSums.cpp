/*
 * Keeps a table of running sums of the revenue rows, one per month, vendor identifier, country and
 * currency, so that totals can be read without going over the rows again. Triggers on the revenues
 * table carry each insert, update and delete into the sums; a session that sends batches can
 * switch the insert trigger off for itself and add each batch with one statement. Preparing
 * creates what is missing and then sums all rows afresh, in slices that reuse the batch
 * statement's text. Reading returns the sums by country or by product, and pricing turns them into
 * one line per product using a rate book.
 */
#include "RevenueSums.h"

#include "Database.h"
#include "NumberText.h"
#include "Statement.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>

// NEW or OLD stand in front of the column names in the triggers.
#define CORVANE_MONTH_OF(ROW)                                                                       \
    "COALESCE(DATE_FORMAT(" ROW ".START_DATE + INTERVAL (DATEDIFF(" ROW ".END_DATE, " ROW          \
    ".START_DATE) DIV 2) DAY, '%Y-%m'), '')"

// The month of the middle day of the row's period, as text. From 2023-12-31 to 2024-01-27 is 27
// days; half of that, rounded down, is 13, which leads to 2024-01-13 and so '2024-01'. If either
// date is NULL the month is ''.
const char* const kRevenueMonthOfNew = CORVANE_MONTH_OF("NEW");

namespace {

// Keys compared by their bytes, so that each text keeps its own sum, as the monthly table
// groups them.
constexpr const char* kCreateSums =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".revenue_sums(MONTH char(7) CHARACTER SET "
    "ascii COLLATE ascii_bin NOT NULL DEFAULT '', VENDOR_IDENTIFIER varchar(100) CHARACTER SET "
    "utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '', COUNTRY varchar(30) CHARACTER SET utf8mb4 "
    "COLLATE utf8mb4_bin NOT NULL DEFAULT '', CURRENCY varchar(3) CHARACTER SET utf8mb4 COLLATE "
    "utf8mb4_bin NOT NULL DEFAULT '', UNITS bigint NOT NULL DEFAULT 0, AMOUNT decimal(30,4) NOT "
    "NULL DEFAULT 0, ROWS_COUNT bigint NOT NULL DEFAULT 0, PRIMARY KEY (MONTH, VENDOR_IDENTIFIER, "
    "COUNTRY, CURRENCY))";

// NULLs become '' because the key's columns are NOT NULL, and because a comparison with NULL would
// never find the sum again. The cast gives the same text whether the identifier column is a number
// or text.
#define CORVANE_KEY_OF(ROW)                                                                         \
    "COALESCE(CAST(" ROW ".VENDOR_IDENTIFIER AS CHAR), ''), COALESCE(" ROW ".COUNTRY_OF_SHARE, ''), " \
    "COALESCE(" ROW ".PARTNER_SHARE_CURRENCY, '')"

// The first row of a key creates its sum and later ones add to it. A row without a quantity or
// share adds 0 to the amount but is still counted.
#define CORVANE_ADD(ROW)                                                                            \
    "INSERT INTO " CORVANE_DB ".revenue_sums (MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY, "  \
    "UNITS, AMOUNT, ROWS_COUNT) VALUES (" CORVANE_MONTH_OF(ROW) ", " CORVANE_KEY_OF(ROW) ", "      \
    "COALESCE(" ROW ".QUANTITY, 0), COALESCE(" ROW ".QUANTITY * " ROW ".PARTNER_SHARE, 0), 1) "    \
    "ON DUPLICATE KEY UPDATE UNITS = UNITS + VALUES(UNITS), AMOUNT = AMOUNT + VALUES(AMOUNT), "    \
    "ROWS_COUNT = ROWS_COUNT + 1"

// Must compute month, key and amounts exactly as CORVANE_ADD does, or a deleted row would be taken
// from another sum or from none. A sum that loses its last row stays in the table with ROWS_COUNT
// 0.
#define CORVANE_TAKE(ROW)                                                                           \
    "UPDATE " CORVANE_DB ".revenue_sums SET UNITS = UNITS - COALESCE(" ROW ".QUANTITY, 0), "  \
    "AMOUNT = AMOUNT - COALESCE(" ROW ".QUANTITY * " ROW ".PARTNER_SHARE, 0), ROWS_COUNT = "       \
    "ROWS_COUNT - 1 WHERE (MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY) = (" CORVANE_MONTH_OF(ROW) \
    ", " CORVANE_KEY_OF(ROW) ")"

// A session that stores rows in batches sets this and adds each batch to the sums itself, in one
// statement after the batch (RevenueSums::lastInsertedStatement): a trigger per row costs most of a
// bulk load's time.
#define CORVANE_BATCH_SUMS "@corvane_batch_sums"

// Begins after the word CREATE, so that the same text serves both CREATE and CREATE OR REPLACE. A
// session variable that was never set is NULL, so sessions that know nothing of batches are summed
// row by row.
#define CORVANE_INSERT_TRIGGER                                                                      \
    " TRIGGER " CORVANE_DB ".revenue_sums_insert AFTER INSERT ON " CORVANE_DB ".revenues FOR EACH " \
    "ROW IF " CORVANE_BATCH_SUMS " IS NULL THEN " CORVANE_ADD("NEW") "; END IF"

// Each name must equal the one inside its statement, since triggers are looked up and dropped by
// it. The update trigger takes the old row out before adding the new one, which also moves a row
// whose month or key has changed.
constexpr const char* kTriggers[][2] = {
    {"revenue_sums_insert", "CREATE" CORVANE_INSERT_TRIGGER},
    {"revenue_sums_delete",
     "CREATE TRIGGER " CORVANE_DB ".revenue_sums_delete AFTER DELETE ON "
     CORVANE_DB ".revenues FOR EACH ROW " CORVANE_TAKE("OLD")},
    {"revenue_sums_update",
     "CREATE TRIGGER " CORVANE_DB ".revenue_sums_update AFTER UPDATE ON "
     CORVANE_DB ".revenues FOR EACH ROW BEGIN " CORVANE_TAKE("OLD") "; " CORVANE_ADD("NEW")
     "; END"},
};

// Every sum again from the rows: once, when the sums or a trigger were missing. The rows go in
// slices of IDs, so that no statement outlasts the client's time-out on a large table.
constexpr const char* kRebuildSlice =
    "INSERT INTO " CORVANE_DB ".revenue_sums (MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY, "
    "UNITS, AMOUNT, ROWS_COUNT) SELECT " CORVANE_MONTH_OF("r") ", " CORVANE_KEY_OF("r") ", "
    "SUM(COALESCE(r.QUANTITY, 0)), SUM(COALESCE(r.QUANTITY * r.PARTNER_SHARE, 0)), COUNT(*) FROM "
    CORVANE_DB ".revenues r WHERE r.ID BETWEEN ";
// A key may occur in several slices or batches, so each adds to what is there. Running the same
// range twice would count its rows twice.
constexpr const char* kRebuildSliceEnd =
    " GROUP BY 1, 2, 3, 4 ON DUPLICATE KEY UPDATE UNITS = UNITS + VALUES(UNITS), AMOUNT = AMOUNT + "
    "VALUES(AMOUNT), ROWS_COUNT = ROWS_COUNT + VALUES(ROWS_COUNT)";
// Rows per slice: a few seconds of the server's time each on this kind of machine.
constexpr long long kRebuildSliceRows = 250000;

// NULL or text that does not start with a number gives 0; reading stops at the first character
// that is not a digit, so "12.00" gives 12.
long long toInteger(const char* text)
{
    long long value = 0;
    if (text != nullptr)
        std::from_chars(text, text + std::strlen(text), value);
    return value;
}

} // namespace

Status RevenueSums::prepare()
{
    // Asked before the table is created, as afterwards it could not be told whether the sums are
    // new and empty.
    bool rebuild = !m_database.has("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                   "'" CORVANE_DB "' AND TABLE_NAME = 'revenue_sums'");
    if (Status made = m_database.run(kCreateSums); !made)
        return made;
    for (const auto& [name, create] : kTriggers) {
        std::string query = "SELECT 1 FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                            "'" CORVANE_DB "' AND TRIGGER_NAME = '";
        query += name;
        query += "'";
        if (m_database.has(query.c_str())) {
            if (Status kept = leaveBatchesToSession(name); !kept)
                return kept;
            continue;
        }
        // Rows may have come and gone while the trigger was not there.
        rebuild = true;
        if (Status made = m_database.run(create); !made)
            return made;
    }
    // Summed only once all the triggers stand, so that later changes to the rows reach the sums.
    // The local flag hides the method's name, hence this->.
    return rebuild ? this->rebuild() : Status();
}

// An insert trigger made before batches were summed apart is replaced where the server can do
// so in one step (MariaDB): no row can slip by between the two. Elsewhere it stays, and the
// sums of batches are kept by it, row by row.
Status RevenueSums::leaveBatchesToSession(const char* trigger)
{
    // The delete and update triggers do not look at the session's variable, so they need no
    // replacement.
    if (std::strcmp(trigger, "revenue_sums_insert") != 0 || !m_database.isMariaDb())
        return {};
    if (m_database.has("SELECT 1 FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '" CORVANE_DB "' "
                       "AND TRIGGER_NAME = 'revenue_sums_insert' AND ACTION_STATEMENT LIKE "
                       "'%" CORVANE_BATCH_SUMS " IS NULL%'"))
        return {};
    return m_database.run("CREATE OR REPLACE" CORVANE_INSERT_TRIGGER);
}

// True only when the revenues table has exactly one insert trigger and it is the one that heeds
// the session's variable. No trigger, a second one or an older form gives false, and
// AskBulkConditions then leaves the sums to the triggers.
bool RevenueSums::leavesBatchesToSession()
{
    return m_database.has("SELECT 1 FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '" CORVANE_DB "' "
                          "AND EVENT_OBJECT_TABLE = 'revenues' AND EVENT_MANIPULATION = 'INSERT' "
                          "HAVING COUNT(*) = 1 AND SUM(TRIGGER_NAME = 'revenue_sums_insert' AND "
                          "ACTION_STATEMENT LIKE '%" CORVANE_BATCH_SUMS " IS NULL%') = 1");
}

// The setting lives as long as the connection; after a reconnection it is NULL again. While it is
// set, rows inserted without lastInsertedStatement after them are missing from the sums.
Status RevenueSums::sumBatchesApart(bool apart)
{
    return m_database.run(apart ? "SET " CORVANE_BATCH_SUMS " = 1" : "SET " CORVANE_BATCH_SUMS " = NULL");
}

std::string RevenueSums::lastInsertedStatement(std::size_t rows)
{
    // After a multi-row INSERT, LAST_INSERT_ID() is the ID of its first row: 3 rows from ID 500
    // give BETWEEN 500 AND 502. So this must run on the same connection, before another insert
    // generates an ID. Zero rows are treated as one, which keeps the unsigned subtraction from
    // wrapping.
    std::string statement = kRebuildSlice;
    statement += "LAST_INSERT_ID() AND LAST_INSERT_ID() + ";
    statement += std::to_string(rows > 0 ? rows - 1 : 0);
    statement += kRebuildSliceEnd;
    return statement;
}

Status RevenueSums::rebuild()
{
    // The slices add to existing sums, so they must start from an empty table.
    if (Status emptied = m_database.run("DELETE FROM " CORVANE_DB ".revenue_sums"); !emptied)
        return emptied;
    Result<QueryResult> range = m_database.query("SELECT MIN(ID), MAX(ID) FROM " CORVANE_DB ".revenues");
    if (!range)
        return range.error();
    const QueryRow row = range->next();
    // Without revenue rows MIN and MAX are NULL, both ends become 0 and the loop does not run.
    const long long first = row ? toInteger(row[0]) : 0;
    const long long last = row ? toInteger(row[1]) : 0;
    // BETWEEN includes both ends: from ID 1 the first slice is 1 to 250000 and the next starts at
    // 250001. Gaps in the IDs only make a slice smaller.
    for (long long from = first; from <= last && last > 0; from += kRebuildSliceRows) {
        Statement slice(m_database);
        slice.sql(kRebuildSlice).number(from).sql(" AND ").number(from + kRebuildSliceRows - 1)
            .sql(kRebuildSliceEnd);
        if (Status done = m_database.run(slice); !done)
            return done;
    }
    return {};
}

Status RevenueSums::convertAmounts(bool rowsChanged)
{
    if (!m_database.has("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                        "'" CORVANE_DB "' AND TABLE_NAME = 'revenue_sums'"))
        return {};
    const bool inexact = m_database.has("SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                        "'" CORVANE_DB "' AND TABLE_NAME = 'revenue_sums' AND "
                                        "COLUMN_NAME = 'AMOUNT' AND DATA_TYPE IN ('float', 'double')");
    if (!inexact && !rowsChanged)
        return {};
    // Made afresh, in decimal, from the rows as they now are.
    for (const auto& [name, create] : kTriggers) {
        (void)create;
        // The triggers go before the table: one left behind would make changes to the revenue rows
        // fail for want of the table it writes to.
        std::string drop = "DROP TRIGGER IF EXISTS " CORVANE_DB ".";
        drop += name;
        if (Status dropped = m_database.run(drop.c_str()); !dropped)
            return dropped;
    }
    if (Status dropped = m_database.run("DROP TABLE IF EXISTS " CORVANE_DB ".revenue_sums"); !dropped)
        return dropped;
    // With table and triggers gone, prepare finds them missing, creates them and sums all the rows
    // again.
    return prepare();
}

// Columns are taken by position, so each query must give month, product, country, currency, units,
// amount and row count in this order.
Result<std::vector<RevenueSum>> RevenueSums::readSums(const char* query)
{
    Result<QueryResult> result = m_database.query(query);
    if (!result)
        return result.error();
    std::vector<RevenueSum> sums;
    sums.reserve(std::size_t(result->rowCount()));
    for (const QueryRow& row : *result) {
        RevenueSum sum;
        sum.month = row.text(0);
        sum.product = row.text(1);
        sum.country = row.text(2);
        sum.currency = row.text(3);
        sum.units = toInteger(row[4]);
        // Read from the text as a decimal, so that no cents are lost by way of a double.
        sum.amount = ExactDecimal::leading(row.text(5));
        sum.rows = toInteger(row[6]);
        sums.push_back(std::move(sum));
    }
    return sums;
}

Result<std::vector<RevenueSum>> RevenueSums::read()
{
    // Sums whose rows have all been deleted are still in the table and are left out here.
    return readSums("SELECT MONTH, VENDOR_IDENTIFIER, COUNTRY, CURRENCY, UNITS, AMOUNT, ROWS_COUNT "
                    "FROM " CORVANE_DB ".revenue_sums WHERE ROWS_COUNT <> 0");
}

Result<std::vector<RevenueSum>> RevenueSums::readByProduct()
{
    // The empty text holds the country's place, so that readSums finds the other columns where it
    // expects them.
    return readSums("SELECT MONTH, VENDOR_IDENTIFIER, '', CURRENCY, SUM(UNITS), SUM(AMOUNT), "
                    "SUM(ROWS_COUNT) FROM " CORVANE_DB ".revenue_sums WHERE ROWS_COUNT <> 0 "
                    "GROUP BY MONTH, VENDOR_IDENTIFIER, CURRENCY");
}

// A product's rows are all counted, but only amounts with a rate enter its value. With 3 rows in a
// currency that has a rate and 2 in one that has none, PIECES is 5, the value covers the 3, and
// the other 2 are listed under their currency as unpriced.
PricedTotals PriceSums(const std::vector<RevenueSum>& sums, const RateBook& book)
{
    struct Product
    {
        long long rows = 0;
        ExactDecimal value;
        // Tells a product with no rate at all, shown as "(null)", from one whose value comes to
        // zero.
        bool priced = false;
    };
    std::map<std::string, Product> products;
    std::map<std::string, long long> unpriced;
    // Each month and currency is looked up once.
    std::map<std::pair<std::string, std::string>, RateBook::Choice> rates;
    for (const RevenueSum& sum : sums) {
        Product& product = products[sum.product];
        product.rows += sum.rows;
        // Inserts an empty choice only if the pair is new; the book is then asked once and the
        // answer serves the other products too.
        auto [known, added] = rates.try_emplace({sum.currency, sum.month});
        if (added)
            known->second = book.find(sum.currency, sum.month);
        const RateBook::Choice& rate = known->second;
        if (rate.found()) {
            product.value += sum.amount * ExactDecimal::fromDouble(rate.rate);
            product.priced = true;
        } else {
            unpriced[sum.currency] += sum.rows;
        }
    }
    PricedTotals priced;
    // In dollars the header stays as it always was.
    priced.totals.header = {"IDENTIFIER", "PIECES",
                            book.base() == "USD" ? std::string("TOT ($)") : "TOT (" + book.base() + ")"};
    // The maps are ordered by key, so products and unpriced currencies come out sorted by their
    // bytes, whatever the order of the sums.
    for (const auto& [name, product] : products)
        priced.totals.rows.push_back({name, std::to_string(product.rows),
                                      product.priced ? product.value.fullText() : "(null)"});
    for (const auto& [currency, rows] : unpriced)
        priced.unpriced.push_back({currency, rows});
    return priced;
}
