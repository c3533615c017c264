/*
 * Stores the rows of Sales and Trends reports in the sales_trends table and the parent identifiers
 * they give in the products table. prepare() makes the table and the column the writers need, so
 * it comes before them. SalesTrendsInserts gathers rows into one INSERT up to
 * kSalesStatementBytes, and flush() sends what has been gathered; a batch the server refuses is
 * sent again row by row. Free text goes through appendQuoted, which needs a connection to escape
 * with, while days and decimals are checked and go in without escaping. A lost connection ends the
 * work, but other refusals are remembered and the writing goes on.
 */
#include "SalesTrends.h"

#include "Database.h"
#include "Days.h"
#include "Limits.h"
#include "Statement.h"

#include <mysql.h>

namespace {

// The server's error for a table that is not there.
constexpr unsigned kNoSuchTable = 1146;

// The widths of sales_trends' text columns, in characters.
constexpr std::size_t kNameWidth = 255;
// Cuts the vendor identifier in writeProducts too, so a long SKU is shortened alike in
// sales_trends and in products.
constexpr std::size_t kSkuWidth = 100;
constexpr std::size_t kCountryWidth = 2;
constexpr std::size_t kParentWidth = 100;
constexpr std::size_t kPromoCodeWidth = 30;
constexpr std::size_t kDeviceWidth = 30;
constexpr std::size_t kOrderTypeWidth = 30;

// Only ID is unique, so storing a report twice doubles its rows unless removeReport() runs first.
// The REPORT_NAME key serves removeReport() and reportDays(), the FREQUENCY_DATE key
// importedDays().
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".sales_trends(ID bigint unsigned NOT NULL "
    "AUTO_INCREMENT, REPORT_NAME varchar(255) NOT NULL, FREQUENCY char(1) NOT NULL, REPORT_DATE "
    "date NOT NULL, BEGIN_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, SKU varchar(100) "
    "DEFAULT NULL, TITLE varchar(255) DEFAULT NULL, PRODUCT_TYPE varchar(20) DEFAULT NULL, UNITS "
    "int DEFAULT NULL, DEVELOPER_PROCEEDS decimal(18,4) DEFAULT NULL, PROCEEDS_CURRENCY char(3) "
    "DEFAULT NULL, CUSTOMER_PRICE decimal(18,4) DEFAULT NULL, CUSTOMER_CURRENCY char(3) DEFAULT "
    "NULL, COUNTRY_CODE char(2) DEFAULT NULL, APPLE_IDENTIFIER bigint unsigned DEFAULT NULL, "
    "PARENT_IDENTIFIER varchar(100) DEFAULT NULL, PROMO_CODE varchar(30) DEFAULT NULL, DEVICE "
    "varchar(30) DEFAULT NULL, ORDER_TYPE varchar(30) DEFAULT NULL, PRIMARY KEY (ID), KEY "
    "REPORT_NAME (REPORT_NAME), KEY FREQUENCY_DATE (FREQUENCY, REPORT_DATE) )";
// IF NOT EXISTS keeps this from failing when another session has added the column since prepare()
// looked.
constexpr const char* kAddParent =
    "ALTER TABLE " CORVANE_DB ".products ADD COLUMN IF NOT EXISTS PARENT_IDENTIFIER varchar(100) "
    "DEFAULT NULL";
// The order of the columns is the order in which add() and rowValues() write the values: the
// report name from add(), the rest from rowValues(). Change them together. sendAlone() uses the
// same text in front of a single row.
constexpr const char* kInsertRows =
    "INSERT INTO " CORVANE_DB ".sales_trends (REPORT_NAME, FREQUENCY, REPORT_DATE, BEGIN_DATE, "
    "END_DATE, SKU, TITLE, PRODUCT_TYPE, UNITS, DEVELOPER_PROCEEDS, PROCEEDS_CURRENCY, "
    "CUSTOMER_PRICE, CUSTOMER_CURRENCY, COUNTRY_CODE, APPLE_IDENTIFIER, PARENT_IDENTIFIER, "
    "PROMO_CODE, DEVICE, ORDER_TYPE) VALUES ";
// writeProducts() writes its five values in this order.
constexpr const char* kInsertProducts =
    "INSERT INTO " CORVANE_DB ".products (VENDOR_IDENTIFIER, APPLE_IDENTIFIER, TITLE, "
    "PRODUCT_TYPE, PARENT_IDENTIFIER) VALUES ";
// A known product keeps what the financial reports said of it; only the parent is the Sales and
// Trends reports' own.
constexpr const char* kUpdateProducts =
    " ON DUPLICATE KEY UPDATE PARENT_IDENTIFIER = IF(VALUES(PARENT_IDENTIFIER) <> '', "
    "VALUES(PARENT_IDENTIFIER), COALESCE(PARENT_IDENTIFIER, '')), APPLE_IDENTIFIER = "
    "COALESCE(APPLE_IDENTIFIER, VALUES(APPLE_IDENTIFIER))";

// 2006 is the client library's number for a server that has gone away, so a missing handle looks
// to callers like a lost connection.
const Error kNotConnected{2006, "not connected"};

// Appends value, made valid UTF-8 and cut to width characters, escaped by the connection and
// between quotes; false when there is no connection to escape it with.
bool appendQuoted(Database& database, std::string& out, std::string_view value, std::size_t width)
{
    // Checked before anything is appended, so out is unchanged when this returns false.
    MYSQL* handle = database.escapingHandle();
    if (handle == nullptr)
        return false;
    std::string text(value);
    // The order matters: invalid bytes are replaced before characters are counted, and the cut
    // comes before the escaping. A cut afterwards could split \' and leave a backslash that
    // swallows the closing quote.
    ReplaceInvalidUtf8(text);
    CutToWidth(text, width);
    // The size mysql_real_escape_string asks for: each byte may become two, plus the closing zero,
    // so 3 bytes need 7. The resize then drops what was not used.
    std::string escaped(text.size() * 2 + 1, '\0');
    escaped.resize(mysql_real_escape_string(handle, escaped.data(), text.data(), text.size()));
    out += '\'';
    out += escaped;
    out += '\'';
    return true;
}

// A day as the table takes it, or NULL.
void appendDay(std::string& out, std::string_view day)
{
    // The check is what allows the day into the statement without escaping.
    if (IsDay(day)) {
        out += '\'';
        out += day;
        out += '\'';
    } else {
        out += "NULL";
    }
}

// A decimal as the reader wrote it (a sign, digits, a point, digits), or NULL for anything else.
void appendDecimal(std::string& out, std::string_view number)
{
    // The sign is set aside only for the check; number itself is written, so "-12.50" goes in as
    // -12.50. Empty text, "-", ".5", "5." and "1e3" all become NULL.
    std::string_view digits = number;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    bool valid = !digits.empty() && digits.front() != '.' && digits.back() != '.';
    // Counted because "1.2.3" passes the test of each character and is only caught by its two
    // points.
    int points = 0;
    for (const char c : digits) {
        points += c == '.' ? 1 : 0;
        valid = valid && ((c >= '0' && c <= '9') || c == '.');
    }
    if (valid && points <= 1)
        out += number;
    else
        out += "NULL";
}

// Zero means no identifier. Stored as 0 in products, it would stay for good, since the update
// there fills the Apple identifier only while it is NULL.
void appendUnsigned(std::string& out, unsigned long long value)
{
    if (value == 0)
        out += "NULL";
    else
        out += std::to_string(value);
}

bool rowValues(Database& database, const SalesTrendsRow& row, std::string& out)
{
    const char frequency = row.frequency;
    // A letter other than these four is stored as 'D', so importedDays() counts that row among the
    // daily ones.
    const bool knownFrequency = frequency == 'D' || frequency == 'W' || frequency == 'M' || frequency == 'Y';
    out += ", '";
    out += knownFrequency ? frequency : 'D';
    out += "', ";
    appendDay(out, row.reportDate);
    out += ", ";
    appendDay(out, row.beginDate);
    out += ", ";
    appendDay(out, row.endDate);
    out += ", ";
    // Only this first quoted value is checked. appendQuoted fails solely for want of a handle, and
    // nothing is sent to the server while the row is being built, so the later ones fare the same.
    if (!appendQuoted(database, out, row.sku, kSkuWidth))
        return false;
    out += ", ";
    (void)appendQuoted(database, out, row.title, kTitleWidth);
    out += ", ";
    (void)appendQuoted(database, out, row.productType, kProductTypeWidth);
    out += ", " + std::to_string(row.units) + ", ";
    appendDecimal(out, row.developerProceeds);
    out += ", ";
    (void)appendQuoted(database, out, row.proceedsCurrency, kCurrencyWidth);
    out += ", ";
    if (row.customerPrice.empty())
        out += "NULL";
    else
        appendDecimal(out, row.customerPrice);
    out += ", ";
    (void)appendQuoted(database, out, row.customerCurrency, kCurrencyWidth);
    out += ", ";
    (void)appendQuoted(database, out, row.countryCode, kCountryWidth);
    out += ", ";
    appendUnsigned(out, row.appleIdentifier);
    out += ", ";
    (void)appendQuoted(database, out, row.parentIdentifier, kParentWidth);
    out += ", ";
    (void)appendQuoted(database, out, row.promoCode, kPromoCodeWidth);
    out += ", ";
    (void)appendQuoted(database, out, row.device, kDeviceWidth);
    out += ", ";
    (void)appendQuoted(database, out, row.orderType, kOrderTypeWidth);
    out += ")";
    return true;
}

// Tells the failure after which further statements are pointless from a refusal of one statement,
// after which the rest can still be tried.
bool lostWith(const Status& status)
{
    return !status && Database::isConnectionLossError(status.error().code);
}

} // namespace

Status SalesTrends::prepare()
{
    // Looks first, so that a start with everything in place changes nothing. CREATE and ALTER
    // commit an open transaction implicitly, so this should not be called inside one.
    Result<QueryResult> asked = m_database.ask(
        "SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" CORVANE_DB "' "
        "AND TABLE_NAME = 'sales_trends'), (SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
        "TABLE_SCHEMA = '" CORVANE_DB "' AND TABLE_NAME = 'products' AND COLUMN_NAME = "
        "'PARENT_IDENTIFIER')");
    if (!asked)
        return asked.error();
    const QueryRow row = asked->next();
    // Without a row both statements are run; their IF NOT EXISTS makes that harmless.
    if (!row || row.integer(0) == 0) {
        if (Status made = m_database.run(kCreateTable); !made)
            return made;
    }
    if (!row || row.integer(1) == 0) {
        if (Status added = m_database.run(kAddParent); !added)
            return added;
    }
    return {};
}

Status SalesTrends::removeReport(std::string_view reportName)
{
    std::string statement = "DELETE FROM " CORVANE_DB ".sales_trends WHERE REPORT_NAME = ";
    // Cut to the same width as in the SalesTrendsInserts constructor. A name of 300 characters is
    // stored as its first 255, and only the same cut finds it again.
    if (!appendQuoted(m_database, statement, reportName, kNameWidth))
        return kNotConnected;
    return m_database.run(statement.c_str());
}

Result<std::pair<std::string, std::string>> SalesTrends::reportDays(std::string_view reportName)
{
    // MIN and MAX without GROUP BY give one row even for a report that has none stored, with NULL
    // for both days.
    std::string question = "SELECT MIN(BEGIN_DATE), MAX(END_DATE) FROM " CORVANE_DB ".sales_trends WHERE REPORT_NAME = ";
    if (!appendQuoted(m_database, question, reportName, kNameWidth))
        return kNotConnected;
    Result<QueryResult> asked = m_database.ask(question.c_str());
    if (!asked)
        return asked.error();
    std::pair<std::string, std::string> days;
    if (const QueryRow row = asked->next()) {
        days.first = row.text(0);
        days.second = row.text(1);
    }
    return days;
}

Status SalesTrends::writeProducts(const std::vector<SalesProduct>& products)
{
    std::string statement;
    // Completes the statement and sends it. The text is cleared even after a refusal, so the next
    // product starts a new batch and the refused one is not repeated.
    const auto send = [this, &statement]() -> Status {
        if (statement.empty())
            return {};
        // With this clause an empty parent leaves the stored one alone, and a known Apple
        // identifier is never replaced.
        statement += kUpdateProducts;
        Status sent = m_database.run(statement.c_str());
        statement.clear();
        return sent;
    };
    // Holds the first refusal that was not a lost connection; later batches are still sent.
    Status written;
    std::string values;
    for (const SalesProduct& product : products) {
        values = "(";
        if (!appendQuoted(m_database, values, product.vendorIdentifier, kSkuWidth))
            return kNotConnected;
        values += ", ";
        appendUnsigned(values, product.appleIdentifier);
        values += ", ";
        (void)appendQuoted(m_database, values, product.title, kTitleWidth);
        values += ", ";
        (void)appendQuoted(m_database, values, product.productType, kProductTypeWidth);
        values += ", ";
        (void)appendQuoted(m_database, values, product.parentIdentifier, kParentWidth);
        values += ")";
        // Counts the separator and the update clause that send() adds at the end: 1000 bytes
        // gathered, a row of 100 and a clause of 200 make 1302. A product too long on its own is
        // still sent, as a batch of one.
        if (!statement.empty()
            && statement.size() + 2 + values.size() + std::string_view(kUpdateProducts).size() > kSalesStatementBytes) {
            if (Status sent = send(); !sent) {
                if (lostWith(sent))
                    return sent;
                if (written)
                    written = sent;
            }
        }
        statement += statement.empty() ? kInsertProducts : ", ";
        statement += values;
    }
    // A lost connection is returned at once. Any other refusal counts only if none came before it,
    // otherwise the first one is returned below.
    if (Status sent = send(); !sent && (lostWith(sent) || written))
        return sent;
    return written;
}

Result<std::vector<std::string>> SalesTrends::importedDays(const std::string& first, const std::string& last)
{
    // Both days go into the query unescaped, so both must pass. The message names first if that is
    // the bad one, otherwise last.
    if (!IsDay(first) || !IsDay(last))
        return Error{0, "not a day: " + (IsDay(first) ? last : first)};
    const std::string question = "SELECT DISTINCT REPORT_DATE FROM " CORVANE_DB ".sales_trends WHERE "
                                 "FREQUENCY = 'D' AND REPORT_DATE BETWEEN '"
        + first + "' AND '" + last + "' ORDER BY REPORT_DATE";
    Result<QueryResult> asked = m_database.ask(question.c_str());
    if (!asked) {
        // Without the table nothing has been imported, so the answer is an empty list and the
        // question can be asked before prepare().
        if (asked.error().code == kNoSuchTable)
            return std::vector<std::string>{};
        return asked.error();
    }
    std::vector<std::string> days;
    for (const QueryRow& row : *asked) {
        if (row[0] != nullptr)
            days.emplace_back(row[0]);
    }
    return days;
}

SalesTrendsInserts::SalesTrendsInserts(Database& database, std::string_view reportName)
    : m_database(database)
{
    // Quoted once and used for every row. Even an empty name becomes two quotes, so an empty
    // m_reportName can only mean that there was no connection, and add() then refuses.
    if (!appendQuoted(m_database, m_reportName, reportName, kNameWidth))
        m_reportName.clear();
}

Status SalesTrendsInserts::add(const SalesTrendsRow& row)
{
    if (m_reportName.empty())
        return kNotConnected;
    std::string values = "(" + m_reportName;
    if (!rowValues(m_database, row, values))
        return kNotConnected;
    // The 2 is for the ", " between rows. The check comes before the row is added, so a single row
    // over the limit still goes out alone.
    if (!m_rowStarts.empty() && m_statement.size() + 2 + values.size() > kSalesStatementBytes) {
        // When this fails the new row has not been taken in, and the caller must not count it as
        // pending.
        if (Status sent = flush(); !sent)
            return sent;
    }
    m_statement += m_rowStarts.empty() ? kInsertRows : ", ";
    // Noted after the separator, so each start points at the row's opening parenthesis;
    // sendAlone() cuts the rows out by these positions.
    m_rowStarts.push_back(m_statement.size());
    m_statement += values;
    return {};
}

Status SalesTrendsInserts::flush()
{
    if (m_rowStarts.empty())
        return {};
    // Not printed whole when refused: each row is sent again alone, and a refused row is said.
    const Status sent = m_database.runQuietly(m_statement);
    Status result;
    if (sent) {
        m_stored += int(m_rowStarts.size());
    } else if (lostWith(sent)) {
        // The rows of a batch lost with the connection are counted neither as stored nor as
        // rejected.
        Database::printRefusedRows(sent.error(), kInsertRows, m_rowStarts.size());
        result = sent;
    } else {
        result = sendAlone();
    }
    // Cleared whatever the outcome, so a later flush() does not send the same rows again.
    // sendAlone() still needs both, so this comes last.
    m_statement.clear();
    m_rowStarts.clear();
    return result;
}

// After the server refused a statement of many rows: each row on its own.
Status SalesTrendsInserts::sendAlone()
{
    // Sending the rows again relies on a refused INSERT leaving none of its rows behind, as with a
    // transactional engine.
    for (std::size_t i = 0; i < m_rowStarts.size(); ++i) {
        const std::size_t start = m_rowStarts[i];
        // Leaves out the ", " before the next row: with starts at 300 and 352, the first row is
        // characters 300 to 349.
        const std::size_t end = i + 1 < m_rowStarts.size() ? m_rowStarts[i + 1] - 2 : m_statement.size();
        const std::string statement = kInsertRows + m_statement.substr(start, end - start);
        const Status sent = m_database.run(statement.c_str());
        if (sent) {
            ++m_stored;
        } else if (lostWith(sent)) {
            return sent;
        } else {
            // A refused row does not make the result a failure: flush() still succeeds, and only
            // the count and the first error tell of it.
            ++m_rejected;
            if (m_firstError.empty())
                m_firstError = sent.error().text;
        }
    }
    return {};
}
