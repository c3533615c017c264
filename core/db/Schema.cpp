#include "Schema.h"

#include "Database.h"
#include "Prefs.h"
#include "RevenueSums.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

namespace {

// The revenues table, as the server describes it, keeps identifiers as written.
bool identifiersAsWritten = false;
// An amount or rate column of the revenues or currency table is FLOAT (made before amounts were
// kept exact).
bool moneyInexact = false;

constexpr const char* kCreateDatabase = "CREATE DATABASE IF NOT EXISTS " CORVANE_DB ";";
constexpr const char* kDropRevenues = "DROP TABLE IF EXISTS " CORVANE_DB ".revenues;";
constexpr const char* kDropCurrencies = "DROP TABLE IF EXISTS " CORVANE_DB ".currencies;";
// QUANTITY is signed: the store reports refunds as negative quantities. Amounts and rates are
// decimals: the store writes a share with two decimals (some currencies none) and always
// positive, and we write rates with six; a FLOAT column kept 0.70 as 0.69999998.
constexpr const char* kCreateRevenues =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".revenues(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER "
    "int(10) unsigned DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE decimal(18,4) "
    "unsigned DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER "
    "int(10) unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME "
    "char(30) DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED "
    "decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; ";
// The same table keeping product identifiers as the store writes them: SKUs are text, and
// Apple identifiers have outgrown 32 bits.
constexpr const char* kCreateRevenuesAsWritten =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".revenues(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, START_DATE date DEFAULT NULL, END_DATE date DEFAULT NULL, VENDOR_IDENTIFIER "
    "varchar(100) DEFAULT NULL, QUANTITY int(10) DEFAULT NULL, PARTNER_SHARE decimal(18,4) "
    "unsigned DEFAULT NULL, PARTNER_SHARE_CURRENCY char(3) DEFAULT NULL, APPLE_IDENTIFIER "
    "bigint unsigned DEFAULT NULL, COUNTRY_OF_SHARE varchar(30) DEFAULT NULL, REPORT_NAME "
    "char(30) DEFAULT NULL, DATE_OF_INSERT date DEFAULT NULL, VALUE_IN_USD_WHEN_INSERTED "
    "decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; ";
constexpr const char* kCreateCurrencies =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".currencies(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, CURRENCY CHAR(3), VALUE_IN_USD decimal(20,10) DEFAULT 0, PRIMARY KEY (ID) ) ; ";

// One row per report read to its end, so that a report can be recognised by its bytes.
constexpr const char* kDropImported = "DROP TABLE IF EXISTS " CORVANE_DB ".imported_reports;";
constexpr const char* kCreateImported =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".imported_reports(ID int(10) unsigned NOT NULL "
    "AUTO_INCREMENT, REPORT_NAME varchar(255) DEFAULT NULL, SHA256 char(64) NOT NULL, "
    "ROWS_STORED int(10) DEFAULT NULL, IMPORTED_AT datetime DEFAULT NULL, PRIMARY KEY (ID), "
    "KEY SHA256 (SHA256) ) ; ";
// Tables made before a report's revenue month and region, and whether it tied out with its own
// sums (1, 0; NULL when it states none), were noted gain the columns.
constexpr const char* kImportedScope =
    "ALTER TABLE " CORVANE_DB ".imported_reports ADD COLUMN IF NOT EXISTS REVENUE_MONTH "
    "char(7) DEFAULT NULL, ADD COLUMN IF NOT EXISTS REGION_CODE varchar(4) DEFAULT NULL, "
    "ADD COLUMN IF NOT EXISTS TIED_OUT tinyint(1) DEFAULT NULL";

// The products by the identifier the store writes, with their names; emptied with the revenues
// table, like the import records.
constexpr const char* kDropProducts = "DROP TABLE IF EXISTS " CORVANE_DB ".products;";
constexpr const char* kCreateProducts =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".products(VENDOR_IDENTIFIER varchar(100) NOT "
    "NULL, APPLE_IDENTIFIER bigint unsigned DEFAULT NULL, TITLE varchar(255) DEFAULT NULL, "
    "PRODUCT_TYPE varchar(20) DEFAULT NULL, LAST_SEEN date DEFAULT NULL, PRIMARY KEY "
    "(VENDOR_IDENTIFIER) ) ; ";


// The server's error for a table that is not there.
constexpr unsigned kNoSuchTable = 1146;

} // namespace

// Every statement in order; the first the server refused ends it, the rest not sent.
Status Schema::runAll(std::initializer_list<const char*> statements)
{
    for (const char* statement : statements) {
        if (statement == nullptr)
            continue;
        if (Status done = m_database.run(statement); !done)
            return done;
    }
    return {};
}

// Asks the server which form the revenues table has.
Status Schema::learnRevenuesForm()
{
    identifiersAsWritten = false;
    Result<QueryResult> result = m_database.ask(
        "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
        "'" CORVANE_DB "' AND TABLE_NAME = 'revenues' AND COLUMN_NAME = 'VENDOR_IDENTIFIER'");
    if (!result)
        return result.error();
    if (QueryRow row = result->next()) {
        const std::string type = row.text(0);
        identifiersAsWritten = type.find("char") != std::string::npos
            || type.find("text") != std::string::npos;
    }
    return {};
}

// Asks the server whether an amount or rate column is still FLOAT or DOUBLE.
Status Schema::learnMoneyForm()
{
    moneyInexact = false;
    Result<QueryResult> result = m_database.ask(
        "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" CORVANE_DB "' "
        "AND ((TABLE_NAME = 'revenues' AND COLUMN_NAME IN ('PARTNER_SHARE', "
        "'VALUE_IN_USD_WHEN_INSERTED')) OR (TABLE_NAME = 'currencies' AND COLUMN_NAME = "
        "'VALUE_IN_USD')) AND DATA_TYPE IN ('float', 'double')");
    if (!result)
        return result.error();
    if (QueryRow row = result->next(); row && row[0] != nullptr)
        moneyInexact = row.integer(0) > 0;
    return {};
}

Status Schema::prepare(const _TPrefs& prefs, const DropQuestion& ask, DropOutcome* outcome)
{
    if (Status made = createDatabase(); !made)
        return made;
    return prepareTables(prefs, ask, outcome);
}

Status Schema::createDatabase()
{
    return m_database.run(kCreateDatabase);
}

Status Schema::prepareTables(const _TPrefs& prefs, const DropQuestion& ask, DropOutcome* outcome)
{
    DropOutcome drop;
    drop.revenuesDropped = prefs.bCreateRevenuesTable != 0;
    drop.currenciesDropped = prefs.bCreateCurrencyTable != 0;
    // Rows that cannot be counted are not dropped unasked: a table that is not there holds none.
    const auto rowsBeforeDrop = [this](bool dropped, const char* table) -> Result<long long> {
        if (!dropped)
            return 0LL;
        Result<long long> rows = countRows(table);
        if (!rows && rows.error().code == kNoSuchTable)
            return 0LL;
        return rows;
    };
    const Result<long long> revenueRows = rowsBeforeDrop(drop.revenuesDropped, "revenues");
    const Result<long long> rateRows = rowsBeforeDrop(drop.currenciesDropped, "currencies");
    if (!revenueRows || !rateRows)
        return !revenueRows ? revenueRows.error() : rateRows.error();
    drop.revenueRows = std::max(0LL, *revenueRows);
    drop.rateRows = std::max(0LL, *rateRows);
    // Rows are never dropped unasked when someone can be asked.
    if ((drop.revenueRows > 0 || drop.rateRows > 0) && ask && !ask(drop)) {
        drop.declined = true;
        drop.revenuesDropped = drop.currenciesDropped = false;
    }
    if (outcome != nullptr)
        *outcome = drop;
    // A table the server would not make or change is no table to import into: the first
    // refusal ends the start, with the server's reason.
    if (Status made = runAll({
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
        !made)
        return made;
    if (Status learnt = learnRevenuesForm(); !learnt)
        return learnt;
    return learnMoneyForm();
}

Result<long long> Schema::countRows(const char* table)
{
    char query[128];
    std::snprintf(query, sizeof query, "SELECT COUNT(*) FROM " CORVANE_DB ".%s", table);
    Result<QueryResult> result = m_database.ask(query);
    if (!result)
        return result.error();
    QueryRow row = result->next();
    if (!row || row[0] == nullptr)
        return Error{0, "no row count"};
    return row.integer(0);
}

bool Schema::revenuesKeepIdentifiersAsWritten()
{
    return identifiersAsWritten;
}

void Schema::forgetRevenuesForm()
{
    identifiersAsWritten = false;
    moneyInexact = false;
}

bool Schema::moneyColumnsInexact()
{
    return moneyInexact;
}

namespace {

// A FLOAT column's values are first made DOUBLE (exactly the same numbers), rounded there to the
// decimals they were written with, and only then made decimal: straight from FLOAT, 12345.67
// (kept as 12345.669921875) would become 12345.6699. Shares have the store's two decimals (none
// in yen), rates the six we write.
constexpr const char* kRevenuesToDouble =
    "ALTER TABLE " CORVANE_DB ".revenues MODIFY PARTNER_SHARE double unsigned DEFAULT NULL, "
    "MODIFY VALUE_IN_USD_WHEN_INSERTED double DEFAULT 0";
constexpr const char* kRevenuesRound =
    "UPDATE " CORVANE_DB ".revenues SET PARTNER_SHARE = ROUND(PARTNER_SHARE, 2), "
    "VALUE_IN_USD_WHEN_INSERTED = ROUND(VALUE_IN_USD_WHEN_INSERTED, 6)";
constexpr const char* kRevenuesToDecimal =
    "ALTER TABLE " CORVANE_DB ".revenues MODIFY PARTNER_SHARE decimal(18,4) unsigned DEFAULT "
    "NULL, MODIFY VALUE_IN_USD_WHEN_INSERTED decimal(20,10) DEFAULT 0";
constexpr const char* kCurrenciesToDouble =
    "ALTER TABLE " CORVANE_DB ".currencies MODIFY VALUE_IN_USD double DEFAULT 0";
constexpr const char* kCurrenciesRound =
    "UPDATE " CORVANE_DB ".currencies SET VALUE_IN_USD = ROUND(VALUE_IN_USD, 6)";
constexpr const char* kCurrenciesToDecimal =
    "ALTER TABLE " CORVANE_DB ".currencies MODIFY VALUE_IN_USD decimal(20,10) DEFAULT 0";

} // namespace

bool Schema::columnIsInexact(const char* table, const char* column)
{
    char query[512];
    std::snprintf(query, sizeof query,
                  "SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                  "'" CORVANE_DB "' AND TABLE_NAME = '%s' AND COLUMN_NAME = '%s' AND "
                  "DATA_TYPE IN ('float', 'double')",
                  table, column);
    return m_database.has(query);
}

MoneyConversion Schema::convertMoneyColumns()
{
    MoneyConversion done;
    const bool revenues = columnIsInexact("revenues", "PARTNER_SHARE")
        || columnIsInexact("revenues", "VALUE_IN_USD_WHEN_INSERTED");
    const bool currencies = columnIsInexact("currencies", "VALUE_IN_USD");
    Status converted;
    if (revenues) {
        done.revenueRows = std::max(0LL, countRows("revenues").valueOr(0));
        converted = runAll({kRevenuesToDouble, kRevenuesRound, kRevenuesToDecimal});
    }
    if (converted && currencies)
        converted = runAll({kCurrenciesToDouble, kCurrenciesRound, kCurrenciesToDecimal});
    if (converted)
        converted = RevenueSums(m_database).convertAmounts(revenues);
    // The form is learnt afresh also after a failure: some columns may have been converted.
    const Status learnt = learnMoneyForm();
    if (converted && !learnt)
        converted = learnt;
    if (!converted) {
        done.error = converted.error().text;
        return done;
    }
    done.converted = revenues || currencies;
    done.ok = true;
    return done;
}
