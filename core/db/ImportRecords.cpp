#include "ImportRecords.h"

#include "Connection.h"
#include "Limits.h"
#include "Statement.h"

#include <cstdio>
#include <string>

int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored)
{
    std::string name(reportName);
    CutToWidth(name, kImportedNameWidth);
    return Statement()
        .sql("INSERT INTO itunesstorerevenues.imported_reports (REPORT_NAME, SHA256, ROWS_STORED, "
             "IMPORTED_AT) VALUES (")
        .quoted(name)
        .sql(", ")
        .quoted(sha256)
        .sql(", ")
        .number(rowsStored)
        .sql(", NOW())")
        .run();
}

int FindImportedReport(const char* sha256, char* importedOn)
{
    importedOn[0] = '\0';
    Statement query;
    query.sql("SELECT DATE(IMPORTED_AT) FROM itunesstorerevenues.imported_reports WHERE SHA256 = ")
        .quoted(sha256)
        .sql(" ORDER BY ID LIMIT 1");
    if (!query.fits())
        return 0;
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query.text(), &success);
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

namespace {

// A named lock of the server, so that the claim ends with the connection that holds it. Lock
// names are server-wide and at most 64 characters: our database's name and 176 bits of the
// digest.
Statement& lockName(Statement& statement, const char* sha256)
{
    return statement.quoted("itunesstorerevenues:" + std::string(sha256).substr(0, 44));
}

} // namespace

int ClaimReport(const char* sha256)
{
    Statement query;
    query.sql("SELECT GET_LOCK(");
    lockName(query, sha256).sql(", 0)");
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query.text(), &success);
    if (result == nullptr)
        return -1;
    int claimed = -1;
    if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr)
        claimed = row[0][0] == '1' ? 1 : 0;
    mysql_free_result(result);
    return claimed;
}

void ReleaseReport(const char* sha256)
{
    Statement query;
    query.sql("SELECT RELEASE_LOCK(");
    lockName(query, sha256).sql(")");
    signed char success = 0;
    if (MYSQL_RES* result = DoQuery(query.text(), &success))
        mysql_free_result(result);
}
