#include "Schema.h"

#include "Connection.h"
#include "Prefs.h"
#include "RevenueSums.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// The revenues table, as the server describes it, keeps identifiers as written.
bool identifiersAsWritten = false;
// An amount or rate column of the revenues or currency table is FLOAT (made before amounts were
// kept exact).
bool moneyColumnsInexact = false;
// The server's reason for the table statement the last start could not run.
std::string schemaFailure;

constexpr const char* kCreateDatabase = "CREATE DATABASE IF NOT EXISTS itunesstorerevenues;";
constexpr const char* kDropRevenues = "DROP TABLE IF EXISTS itunesstorerevenues.revenues;";
constexpr const char* kDropCurrencies = "DROP TABLE IF EXISTS itunesstorerevenues.currencies;";
// QUANTITY is signed: the store reports refunds as negative quantities. Amounts and rates are
// decimals: the store writes a share with two decimals (some currencies none) and always
// positive, and we write rates with six; a FLOAT column kept 0.70 as 0.69999998.
constexpr const char* kCreateRevenues =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER "
    "int(10) unsigned DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE decimal(18,4) "
    "unsigned DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER "
    "int(10) unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME "
    "char(30) DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED "
    "decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; ";
// The same table keeping product identifiers as the store writes them: SKUs are text, and
// Apple identifiers have outgrown 32 bits.
constexpr const char* kCreateRevenuesAsWritten =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.revenues(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER "
    "varchar(100) DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE decimal(18,4) "
    "unsigned DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER "
    "bigint unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME "
    "char(30) DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED "
    "decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; ";
constexpr const char* kCreateCurrencies =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.currencies(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, CURRENCY CHAR(3), VALUE_IN_USD decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; ";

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

// Asks the server whether an amount or rate column is still FLOAT or DOUBLE.
void learnMoneyForm()
{
    moneyColumnsInexact = false;
    MYSQL_RES* result = AskCatalogue(
        "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'itunesstorerevenues' "
        "AND ((TABLE_NAME = 'revenues' AND COLUMN_NAME IN ('PARTNER_SHARE', "
        "'VALUE_IN_USD_WHEN_INSERTED')) OR (TABLE_NAME = 'currencies' AND COLUMN_NAME = "
        "'VALUE_IN_USD')) AND DATA_TYPE IN ('float', 'double')");
    if (result == nullptr)
        return;
    if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr)
        moneyColumnsInexact = std::strtoll(row[0], nullptr, 10) > 0;
    mysql_free_result(result);
}

// Every statement in order; false at the first the server refused (its error kept as the last
// error), the rest not sent.
bool runAll(std::initializer_list<const char*> statements)
{
    for (const char* statement : statements) {
        if (statement != nullptr && !RunStatement(statement))
            return false;
    }
    return true;
}

} // namespace

int PrepareSchema(const _TPrefs& prefs, const DropQuestion& ask, DropOutcome* outcome)
{
    schemaFailure.clear();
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
    // A table the server would not make or change is no table to import into: the first
    // refusal ends the start, with the server's reason as the last error.
    const bool made = runAll({
        drop.revenuesDropped ? kDropRevenues : nullptr,
        drop.currenciesDropped ? kDropCurrencies : nullptr,
        // Acts only on a table created now: an existing one keeps its form.
        prefs.bStoreIdentifiersAsWritten ? kCreateRevenuesAsWritten : kCreateRevenues,
        kCreateCurrencies,
        drop.revenuesDropped ? kDropImported : nullptr,
        kCreateImported,
        kImportedScope,
        drop.revenuesDropped ? kDropProducts : nullptr,
        kCreateProducts,
    });
    if (!made) {
        schemaFailure = LastErrorText();
        if (schemaFailure.empty())
            schemaFailure = "a statement was refused";
        return 0;
    }
    learnRevenuesForm();
    learnMoneyForm();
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
    moneyColumnsInexact = false;
}

const std::string& SchemaFailure()
{
    return schemaFailure;
}

bool MoneyColumnsInexact()
{
    return moneyColumnsInexact;
}

namespace {

// A FLOAT column's values are first made DOUBLE (exactly the same numbers), rounded there to the
// decimals they were written with, and only then made decimal: straight from FLOAT, 12345.67
// (kept as 12345.669921875) would become 12345.6699. Shares have the store's two decimals (none
// in yen), rates the six we write.
constexpr const char* kRevenuesToDouble =
    "ALTER TABLE itunesstorerevenues.revenues MODIFY PARTNER_SHARE double unsigned DEFAULT NULL, "
    "MODIFY VALUE_IN_USD_WHEN_INSERTED double DEFAULT 0";
constexpr const char* kRevenuesRound =
    "UPDATE itunesstorerevenues.revenues SET PARTNER_SHARE = ROUND(PARTNER_SHARE, 2), "
    "VALUE_IN_USD_WHEN_INSERTED = ROUND(VALUE_IN_USD_WHEN_INSERTED, 6)";
constexpr const char* kRevenuesToDecimal =
    "ALTER TABLE itunesstorerevenues.revenues MODIFY PARTNER_SHARE decimal(18,4) unsigned DEFAULT "
    "NULL, MODIFY VALUE_IN_USD_WHEN_INSERTED decimal(20,10) DEFAULT 0";
constexpr const char* kCurrenciesToDouble =
    "ALTER TABLE itunesstorerevenues.currencies MODIFY VALUE_IN_USD double DEFAULT 0";
constexpr const char* kCurrenciesRound =
    "UPDATE itunesstorerevenues.currencies SET VALUE_IN_USD = ROUND(VALUE_IN_USD, 6)";
constexpr const char* kCurrenciesToDecimal =
    "ALTER TABLE itunesstorerevenues.currencies MODIFY VALUE_IN_USD decimal(20,10) DEFAULT 0";

bool columnIsInexact(const char* table, const char* column)
{
    char query[512];
    std::snprintf(query, sizeof query,
                  "SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                  "'itunesstorerevenues' AND TABLE_NAME = '%s' AND COLUMN_NAME = '%s' AND "
                  "DATA_TYPE IN ('float', 'double')",
                  table, column);
    return CatalogueHas(query);
}

} // namespace

MoneyConversion ConvertMoneyColumns()
{
    MoneyConversion done;
    const bool revenues = columnIsInexact("revenues", "PARTNER_SHARE")
        || columnIsInexact("revenues", "VALUE_IN_USD_WHEN_INSERTED");
    const bool currencies = columnIsInexact("currencies", "VALUE_IN_USD");
    if (revenues) {
        done.revenueRows = std::max(0LL, CountTableRows("revenues"));
        if (!runAll({kRevenuesToDouble, kRevenuesRound, kRevenuesToDecimal})) {
            done.error = LastErrorText();
            learnMoneyForm();
            return done;
        }
    }
    if (currencies && !runAll({kCurrenciesToDouble, kCurrenciesRound, kCurrenciesToDecimal})) {
        done.error = LastErrorText();
        learnMoneyForm();
        return done;
    }
    if (!ConvertRevenueSumsAmounts(revenues)) {
        done.error = LastErrorText();
        learnMoneyForm();
        return done;
    }
    done.converted = revenues || currencies;
    learnMoneyForm();
    done.ok = true;
    return done;
}
