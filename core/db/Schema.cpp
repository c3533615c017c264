#include "Schema.h"

#include "Connection.h"
#include "Prefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The revenues table, as the server describes it, keeps identifiers as written.
bool identifiersAsWritten = false;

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
constexpr const char* kCreateImported =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.imported_reports(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, REPORT_NAME varchar(255) DEFAULT NULL, SHA256 char(64) NOT NULL, "
    "ROWS_STORED int(10) DEFAULT NULL, IMPORTED_AT datetime DEFAULT NULL, PRIMARY KEY (ID), "
    "KEY SHA256 (SHA256) ) ; ";
// Tables made before a report's revenue month and region, and whether it tied out with its own
// sums (1, 0; NULL when it states none), were noted gain the columns.
constexpr const char* kImportedScope =
    "ALTER TABLE itunesstorerevenues.imported_reports ADD COLUMN IF NOT EXISTS REVENUE_MONTH "
    "char(7) DEFAULT NULL, ADD COLUMN IF NOT EXISTS REGION_CODE varchar(4) DEFAULT NULL, "
    "ADD COLUMN IF NOT EXISTS TIED_OUT tinyint(1) DEFAULT NULL";

// The products by the identifier the store writes, with their names; emptied with the revenues
// table, like the import records.
constexpr const char* kDropProducts = "DROP TABLE IF EXISTS itunesstorerevenues.products;";
constexpr const char* kCreateProducts =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.products(VENDOR_IDENTIFIER varchar(100) NOT "
    "NULL, APPLE_IDENTIFIER bigint unsigned DEFAULT NULL, TITLE varchar(255) DEFAULT NULL, "
    "PRODUCT_TYPE varchar(20) DEFAULT NULL, LAST_SEEN date DEFAULT NULL, PRIMARY KEY "
    "(VENDOR_IDENTIFIER) ) ; ";

// Asks the server which form the revenues table has.
void learnRevenuesForm()
{
    identifiersAsWritten = false;
    MYSQL_RES* result = AskCatalogue(
        "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
        "'itunesstorerevenues' AND TABLE_NAME = 'revenues' AND COLUMN_NAME = 'VENDOR_IDENTIFIER'");
    if (result == nullptr)
        return;
    if (MYSQL_ROW row = mysql_fetch_row(result)) {
        const std::string type = row[0] != nullptr ? row[0] : "";
        identifiersAsWritten = type.find("char") != std::string::npos
            || type.find("text") != std::string::npos;
    }
    mysql_free_result(result);
}

} // namespace

int PrepareSchema(const _TPrefs& prefs, const DropQuestion& ask, DropOutcome* outcome)
{
    if (!RunStatement(kCreateDatabase))
        return 0;
    DropOutcome drop;
    drop.revenuesDropped = prefs.bCreateRevenuesTable != 0;
    drop.currenciesDropped = prefs.bCreateCurrencyTable != 0;
    if (drop.revenuesDropped)
        drop.revenueRows = std::max(0LL, CountTableRows("revenues"));
    if (drop.currenciesDropped)
        drop.rateRows = std::max(0LL, CountTableRows("currencies"));
    // Rows are never dropped unasked when someone can be asked.
    if ((drop.revenueRows > 0 || drop.rateRows > 0) && ask && !ask(drop)) {
        drop.declined = true;
        drop.revenuesDropped = drop.currenciesDropped = false;
    }
    if (outcome != nullptr)
        *outcome = drop;
    if (drop.revenuesDropped)
        RunStatement(kDropRevenues);
    if (drop.currenciesDropped)
        RunStatement(kDropCurrencies);
    // Acts only on a table created now: an existing one keeps its form.
    RunStatement(prefs.bStoreIdentifiersAsWritten ? kCreateRevenuesAsWritten : kCreateRevenues);
    RunStatement(kCreateCurrencies);
    if (drop.revenuesDropped)
        RunStatement(kDropImported);
    RunStatement(kCreateImported);
    RunStatement(kImportedScope);
    if (drop.revenuesDropped)
        RunStatement(kDropProducts);
    RunStatement(kCreateProducts);
    learnRevenuesForm();
    return 1;
}

long long CountTableRows(const char* table)
{
    char query[128];
    std::snprintf(query, sizeof query, "SELECT COUNT(*) FROM itunesstorerevenues.%s", table);
    MYSQL_RES* result = AskCatalogue(query);
    if (result == nullptr)
        return -1;
    long long rows = -1;
    if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr)
        rows = std::strtoll(row[0], nullptr, 10);
    mysql_free_result(result);
    return rows;
}

bool RevenuesKeepIdentifiersAsWritten()
{
    return identifiersAsWritten;
}

void ForgetRevenuesForm()
{
    identifiersAsWritten = false;
}
