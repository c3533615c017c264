#include "ImportRecords.h"

#include "Connection.h"
#include "Limits.h"
#include "Statement.h"

#include <cstdio>
#include <cstring>
#include <string>

int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored,
                         const char* revenueMonth, const char* regionCode, int tiedOut)
{
    std::string name(reportName);
    CutToWidth(name, kImportedNameWidth);
    std::string month(revenueMonth);
    std::string region(regionCode);
    CutToWidth(month, 7);
    CutToWidth(region, 4);
    Statement statement;
    statement
        .sql("INSERT INTO itunesstorerevenues.imported_reports (REPORT_NAME, SHA256, ROWS_STORED, "
             "IMPORTED_AT, REVENUE_MONTH, REGION_CODE, TIED_OUT) VALUES (")
        .quoted(name)
        .sql(", ")
        .quoted(sha256)
        .sql(", ")
        .number(rowsStored)
        .sql(", NOW(), ");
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
    if (tiedOut < 0)
        statement.sql("NULL");
    else
        statement.number(tiedOut > 0 ? 1 : 0);
    return statement.sql(")").run();
}

int ReadImportedForMonth(const char* revenueMonth, std::vector<ImportedScope>* reports)
{
    reports->clear();
    Statement query;
    query.sql("SELECT REPORT_NAME, REGION_CODE FROM itunesstorerevenues.imported_reports WHERE "
              "REVENUE_MONTH = ")
        .quoted(revenueMonth)
        .sql(" ORDER BY ID");
    if (!query.fits())
        return 0;
    signed char success = 0;
    MYSQL_RES* result = DoQuery(query.text(), &success);
    if (result == nullptr)
        return 0;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const std::string name = row[0] != nullptr ? row[0] : "";
        bool known = false;
        for (ImportedScope& report : *reports) {
            if (report.reportName == name) {
                known = true;
                ++report.times;
            }
        }
        if (!known)
            reports->push_back({name, row[1] != nullptr ? row[1] : "", 1});
    }
    mysql_free_result(result);
    return 1;
}

namespace {

// The day of the first import among the records the query selects: 1 found, 0 not found,
// -1 the query failed.
int firstImportDay(const Statement& query, char* importedOn)
{
    importedOn[0] = '\0';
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

} // namespace

int FindImportedReport(const char* sha256, char* importedOn, const char* fileSha256)
{
    Statement query;
    query.sql("SELECT DATE(IMPORTED_AT) FROM itunesstorerevenues.imported_reports WHERE SHA256 = ")
        .quoted(sha256);
    if (fileSha256 != nullptr && *fileSha256 != '\0' && std::strcmp(fileSha256, sha256) != 0)
        query.sql(" OR SHA256 = ").quoted(fileSha256);
    query.sql(" ORDER BY ID LIMIT 1");
    return firstImportDay(query, importedOn);
}

int FirstImportOfName(const char* reportName, const char* revenueMonth, char* importedOn)
{
    std::string name(reportName);
    CutToWidth(name, kImportedNameWidth);
    Statement query;
    query.sql("SELECT DATE(IMPORTED_AT) FROM itunesstorerevenues.imported_reports WHERE REPORT_NAME = ")
        .quoted(name)
        .sql(" AND REVENUE_MONTH = ")
        .quoted(revenueMonth)
        .sql(" ORDER BY ID LIMIT 1");
    return firstImportDay(query, importedOn) == 1 ? 1 : 0;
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

int ImportedReportNames(std::vector<std::string>* names)
{
    names->clear();
    signed char success = 0;
    MYSQL_RES* result = DoQuery(
        "SELECT REPORT_NAME FROM itunesstorerevenues.imported_reports ORDER BY ID", &success);
    if (result == nullptr)
        return success ? 1 : 0;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        if (row[0] != nullptr)
            names->emplace_back(row[0]);
    }
    mysql_free_result(result);
    return 1;
}
