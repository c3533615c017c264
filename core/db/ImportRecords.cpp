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
