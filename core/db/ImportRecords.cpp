/*
 * Keeps the record of imported reports in imported_reports and looks reports up by digest, by name
 * and month, or by month alone. Each method writes its SQL and runs it on the one connection in
 * m_database. The lookups by digest and by name both end in firstImportDay, which turns their
 * query into a day or nothing. Claims stand apart from the rows: claim and release take and free a
 * lock on the server and do not touch the table, so both must run on the same connection.
 */
#include "ImportRecords.h"

#include "Database.h"
#include "Limits.h"
#include "Statement.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

Status ImportRecords::record(const char* reportName, const char* sha256, int rowsStored,
                            const char* revenueMonth, const char* regionCode, int tiedOut)
{
    std::string name(reportName);
    // The stored name is cut to the column's width; firstImportOfName makes the same cut before
    // comparing, so a long name still finds its own record. Change both together.
    CutToWidth(name, kImportedNameWidth);
    std::string month(revenueMonth);
    std::string region(regionCode);
    CutToWidth(month, 7);
    CutToWidth(region, 4);
    Statement statement(m_database);
    statement
        .sql("INSERT INTO " CORVANE_DB ".imported_reports (REPORT_NAME, SHA256, ROWS_STORED, "
             "IMPORTED_AT, REVENUE_MONTH, REGION_CODE, TIED_OUT) VALUES (")
        .quoted(name)
        .sql(", ")
        .quoted(sha256)
        .sql(", ")
        .number(rowsStored)
        .sql(", NOW(), ");
    // An empty month or region is stored as NULL, not as an empty text.
    const auto textOrNull = [&statement](const std::string& text) {
        if (text.empty())
            statement.sql("NULL");
        else
            statement.quoted(text);
    };
    textOrNull(month);
    statement.sql(", ");
    textOrNull(region);
    statement.sql(", ");
    // Three states go into one column: -1 becomes NULL (the report states no sums), 0 stays 0, and
    // a positive value becomes 1.
    if (tiedOut < 0)
        statement.sql("NULL");
    else
        statement.number(tiedOut > 0 ? 1 : 0);
    return m_database.run(statement.sql(")"));
}

Result<std::vector<ImportedScope>> ImportRecords::readForMonth(const char* revenueMonth)
{
    Statement query(m_database);
    query.sql("SELECT REPORT_NAME, REGION_CODE FROM " CORVANE_DB ".imported_reports WHERE "
              "REVENUE_MONTH = ")
        .quoted(revenueMonth)
        .sql(" ORDER BY ID");
    Result<QueryResult> result = m_database.query(query);
    if (!result)
        return result.error();
    std::vector<ImportedScope> reports;
    // Folds repeated names into the first entry, in ID order: records A, B, A give A with times 2,
    // then B with times 1. The region code kept is that of the name's first record.
    for (const QueryRow& row : *result) {
        const std::string name = row.text(0);
        bool known = false;
        for (ImportedScope& report : reports) {
            if (report.reportName == name) {
                known = true;
                ++report.times;
            }
        }
        if (!known)
            reports.push_back({name, row.text(1), 1});
    }
    return reports;
}

Result<std::optional<std::string>> ImportRecords::firstImportDay(const Statement& query)
{
    if (!query.fits())
        return std::optional<std::string>();
    Result<QueryResult> result = m_database.query(query.text());
    if (!result)
        return result.error();
    // Only the first row is read, so the query itself has to put the oldest record first; both
    // callers end theirs with ORDER BY ID LIMIT 1.
    if (QueryRow row = result->next())
        return std::optional<std::string>(row.text(0));
    return std::optional<std::string>();
}

Result<std::optional<std::string>> ImportRecords::find(const char* sha256, const char* fileSha256)
{
    Statement query(m_database);
    query.sql("SELECT DATE(IMPORTED_AT) FROM " CORVANE_DB ".imported_reports WHERE SHA256 = ")
        .quoted(sha256);
    // The second digest joins the condition only when it is given and differs from the first, as
    // it would otherwise select the same records again.
    if (fileSha256 != nullptr && *fileSha256 != '\0' && std::strcmp(fileSha256, sha256) != 0)
        query.sql(" OR SHA256 = ").quoted(fileSha256);
    query.sql(" ORDER BY ID LIMIT 1");
    return firstImportDay(query);
}

Result<std::optional<std::string>> ImportRecords::firstImportOfName(const char* reportName,
                                                                   const char* revenueMonth)
{
    std::string name(reportName);
    CutToWidth(name, kImportedNameWidth);
    Statement query(m_database);
    query.sql("SELECT DATE(IMPORTED_AT) FROM " CORVANE_DB ".imported_reports WHERE REPORT_NAME = ")
        .quoted(name)
        .sql(" AND REVENUE_MONTH = ")
        .quoted(revenueMonth)
        .sql(" ORDER BY ID LIMIT 1");
    return firstImportDay(query);
}

namespace {

// A named lock of the server, so that the claim ends with the connection that holds it. Lock
// names are server-wide and at most 64 characters: our database's name and 176 bits of the
// digest.
Statement& lockName(Statement& statement, const char* sha256)
{
    return statement.quoted(CORVANE_DB ":" + std::string(sha256).substr(0, 44));
}

} // namespace

Result<bool> ImportRecords::claim(const char* sha256)
{
    Statement query(m_database);
    query.sql("SELECT GET_LOCK(");
    // The timeout of 0 makes the server answer at once instead of waiting for another connection
    // to let go.
    lockName(query, sha256).sql(", 0)");
    Result<QueryResult> result = m_database.query(query.text());
    if (!result)
        return result.error();
    const QueryRow row = result->next();
    // GET_LOCK answers 1 when the lock was taken, 0 when another connection has it and NULL on an
    // error, so NULL must not be read as a claim held elsewhere.
    if (!row || row[0] == nullptr)
        return Error{0, "the server did not answer the claim"};
    return row[0][0] == '1';
}

Status ImportRecords::release(const char* sha256)
{
    Statement query(m_database);
    query.sql("SELECT RELEASE_LOCK(");
    // The name has to be the one claim built, hence the shared lockName.
    lockName(query, sha256).sql(")");
    return m_database.run(query.text());
}

Result<std::vector<std::string>> ImportRecords::reportNames()
{
    Result<QueryResult> result =
        m_database.query("SELECT REPORT_NAME FROM " CORVANE_DB ".imported_reports ORDER BY ID");
    if (!result)
        return result.error();
    std::vector<std::string> names;
    for (const QueryRow& row : *result) {
        // A report recorded twice is listed twice; names are not merged here as in readForMonth.
        if (row[0] != nullptr)
            names.emplace_back(row[0]);
    }
    return names;
}
