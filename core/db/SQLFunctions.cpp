// The old entry points of the database layer: each a thin call on the one database the process
// opened and the table classes over it, keeping the names, ints and buffers the rest of the
// program and the tests call.
#include "SQLFunctions.h"

#include "MonthlyRates.h"
#include "Prefs.h"
#include "RevenueSums.h"

#include <cstdio>
#include <errmsg.h>

namespace {

// The server's reason for the table statement the last start could not run.
std::string schemaFailure;

// Hands out the process's one database. The entry points below build their table objects over it
// afresh for each call, so nothing kept in such an object lasts from one call to the next.
Database& db()
{
    return ProcessDatabase();
}

// Uses fputs, not printf, because the text can hold a server message, and a percent sign in it
// must come out as it is.
void writeText(const char* text)
{
    std::fputs(text, stdout);
}

// Prints "<what>: Error: <why>" and copies it into errText, as a failed connect says.
void tellFailure(const char* what, const std::string& why, char* errText)
{
    // Printed text and errText are cut at the same length, so both say the same. A caller that
    // passes errText must give it kErrorTextBuffer bytes.
    char message[kErrorTextBuffer];
    std::snprintf(message, sizeof message, "%s: Error: %s\n", what, why.c_str());
    writeText(message);
    if (errText != nullptr)
        std::snprintf(errText, kErrorTextBuffer, "%s", message);
}

// The value into *out (when ok); 1 or 0.
template <class T>
int giveOr(Result<T> result, T* out)
{
    // A failure leaves *out as it was. The callers clear their vector first, so that a failed read
    // gives an empty list and not the one from an earlier call.
    if (!result)
        return 0;
    *out = std::move(*result);
    return 1;
}

// The day of a found record into importedOn: 1 found, 0 not found, failed for a failure.
int dayFound(const Result<std::optional<std::string>>& day, char* importedOn, int failed)
{
    // Emptied before anything else, so both "not found" and a failure leave an empty string and no
    // old day.
    importedOn[0] = '\0';
    // Two questions in a row: day itself says whether the server answered, and the optional inside
    // it whether a record was there.
    if (!day)
        return failed;
    if (!day->has_value())
        return 0;
    std::snprintf(importedOn, kDateText, "%s", (*day)->c_str());
    return 1;
}

// PrepareSchema on database.
int prepareSchema(Database& database, const _TPrefs& prefs, const DropQuestion& ask,
                  DropOutcome* outcome)
{
    // Emptied first because ConnectDatabase tells the failures apart by it: still empty after a 0
    // means createDatabase failed, any text means the tables could not be prepared.
    schemaFailure.clear();
    Schema schema(database);
    if (!schema.createDatabase())
        return 0;
    if (Status prepared = schema.prepareTables(prefs, ask, outcome); !prepared) {
        schemaFailure = prepared.error().text;
        // A refusal without a text still needs one here, since an empty schemaFailure would read
        // as a failed createDatabase and ConnectDatabase would not report it.
        if (schemaFailure.empty())
            schemaFailure = "a statement was refused";
        return 0;
    }
    return 1;
}

} // namespace

Database& ProcessDatabase()
{
    // Constructed at the first call and the same object from then on, so it does not depend on the
    // order in which other files' globals are initialised.
    static Database database;
    return database;
}

// The connection.

int ConnectDatabase(Database& database, const _TPrefs* prefs, FILE* log, char* errText,
                    const DropQuestion& ask, DropOutcome* outcome)
{
    // A caller that uses one buffer for several attempts must not find the last attempt's reason
    // in it.
    if (errText != nullptr)
        errText[0] = '\0';
    // A static call, tied to no one Database: what is remembered of the revenues table may not
    // hold for the server about to be opened, so it goes before the attempt, whether that succeeds
    // or not.
    Schema::forgetRevenuesForm();
    if (Status opened = database.open(*prefs, log); !opened) {
        tellFailure("Failed to connect to database", opened.error().text, errText);
        return 0;
    }
    writeText("connected to sql server\n");
    // Runs only on an open connection. When it fails, the function returns 0 without closing the
    // database, so a 0 does not by itself mean that there is no connection.
    if (prepareSchema(database, *prefs, ask, outcome))
        return 1;
    if (schemaFailure.empty())
        return 0; // the database could not be created: the client library has said so
    // Connected, but without the tables to import into: a failure like any other at connect.
    tellFailure("Failed to prepare the database", schemaFailure, errText);
    return 0;
}

int Connect(const _TPrefs* prefs, FILE* log, char* errText, const DropQuestion& ask,
            DropOutcome* outcome)
{
    return ConnectDatabase(db(), prefs, log, errText, ask, outcome);
}

// Closes the connection and opens it again with the same log. 1 says that the connection and the
// tables are there again; the fate of the row in flight is settled but not returned.
int ReconnectDatabase(Database& database, const _TPrefs* prefs, char* errText)
{
    // Read before close(), so the new connection gets the same log whatever close() does with it.
    FILE* log = database.log();
    database.close();
    // The create flags are cleared on a copy: a reconnect in the middle of the work must not ask
    // for the tables to be created anew, and the caller's own preferences stay as they were.
    _TPrefs again = *prefs;
    again.bCreateRevenuesTable = 0;
    again.bCreateCurrencyTable = 0;
    if (!ConnectDatabase(database, &again, log, errText))
        return 0;
    // Has to come after the connect, because it works over the new connection.
    RevenueRows(database).settleRowInFlight();
    return 1;
}

int Reconnect(const _TPrefs* prefs, char* errText)
{
    return ReconnectDatabase(db(), prefs, errText);
}

// release() takes the result out of its owner, so the caller must free it with mysql_free_result.
// success is written on every call and may not be null.
MYSQL_RES* DoQuery(const char* statement, signed char* success)
{
    Result<QueryResult> result = db().query(statement);
    *success = result.ok() ? 1 : 0;
    return result ? result->release() : nullptr;
}

int RunStatement(const char* statement) { return db().run(statement).asInt(); }
// Has no success flag: a failed question gives null. As with DoQuery, the caller frees the result.
MYSQL_RES* AskCatalogue(const char* query)
{
    Result<QueryResult> result = db().ask(query);
    return result ? result->release() : nullptr;
}
bool CatalogueHas(const char* query) { return db().has(query); }
void Disconnect() { db().forget(); }
void mysqldebug(char* buffer) { db().describe(buffer); }
MYSQL* CurrentConnection() { return db().connection(); }
void CloseConnection() { db().close(); }
int FlushSQLLog() { return db().flushLog().asInt(); }
bool ConnectionLost() { return db().lost(); }
bool IsConnectionLossError(unsigned number) { return Database::isConnectionLossError(number); }
bool WaitingForServer() { return Database::waitingForServer(); }
unsigned LastErrorNumber() { return db().lastError().code; }
const char* LastErrorText() { return db().lastError().text.c_str(); }
void NoteFailure(unsigned number, const char* text) { db().noteFailure(number, text); }
bool SQLLogFailed() { return db().logFailed(); }
int SQLLogErrno() { return db().logErrno(); }
void ClearSQLLogFailure() { db().clearLogFailure(); }
unsigned long long LastInsertId() { return db().lastInsertId(); }
void AppendToSQLLog(const char* statement) { db().appendToLog(statement); }
MYSQL* EscapingHandle() { return db().escapingHandle(); }
int DescribeConnection(ConnectionSummary* summary) { return db().summarize(summary) ? 1 : 0; }

// The schema.

int PrepareSchema(const _TPrefs& prefs, const DropQuestion& ask, DropOutcome* outcome)
{
    return prepareSchema(db(), prefs, ask, outcome);
}

// Empty after a successful preparation, and also when the database itself could not be created.
const std::string& SchemaFailure() { return schemaFailure; }
// -1 stands for a count that failed, so 0 can be taken as an empty table.
long long CountTableRows(const char* table) { return Schema(db()).countRows(table).valueOr(-1); }
bool RevenuesKeepIdentifiersAsWritten() { return Schema::revenuesKeepIdentifiersAsWritten(); }
void ForgetRevenuesForm() { Schema::forgetRevenuesForm(); }
bool MoneyColumnsInexact() { return Schema::moneyColumnsInexact(); }
MoneyConversion ConvertMoneyColumns() { return Schema(db()).convertMoneyColumns(); }

// The revenue rows.

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName)
{
    return RevenueRows(db())
        .insert(startDate, endDate, vendorIdentifier, quantity, partnerShare, currency,
                appleIdentifier, country, reportName)
        .asInt();
}

// Takes the vendor identifier as text, so that "00123" keeps its zeros and letters are possible;
// the int of InsertRevenue could only hold 123. The Apple identifier is wider here too, for
// numbers above 2147483647.
int InsertRevenueAsWritten(const char* startDate, const char* endDate, const char* vendorIdentifier,
                           int quantity, double partnerShare, const char* currency,
                           unsigned long long appleIdentifier, const char* country,
                           const char* reportName)
{
    return RevenueRows(db())
        .insertAsWritten(startDate, endDate, vendorIdentifier, quantity, partnerShare, currency,
                         appleIdentifier, country, reportName)
        .asInt();
}

// Each of these three calls makes its own RevenueRows, so no object ties a begin to its commit or
// rollback. The caller has to keep the order, on the same connection.
int BeginReport() { return RevenueRows(db()).beginReport().asInt(); }
int CommitReport() { return RevenueRows(db()).commitReport().asInt(); }
int RollbackReport() { return RevenueRows(db()).rollbackReport().asInt(); }
RowFate RowInFlightFate() { return RevenueRows::rowInFlightFate(); }
RowFate SettleRowInFlight() { return RevenueRows(db()).settleRowInFlight(); }
void ForgetRowInFlight() { RevenueRows::forgetRowInFlight(); }

// The currency table.

int InsertCurrency(const char* currency, double rate)
{
    return Rates(db()).insertCurrency(currency, rate).asInt();
}

int UpdateCurrency(const char* currency, double rate)
{
    return Rates(db()).updateCurrency(currency, rate).asInt();
}

int AddCurrencies(double aud, double cad, double eur, double jpy, double gbp)
{
    // The five rates are matched by position only. All are doubles, so two swapped ones would
    // still compile.
    return Rates(db()).addCurrencies({aud, cad, eur, jpy, gbp}).asInt();
}

void UpdateCurrencies(double aud, double cad, double eur, double jpy, double gbp)
{
    // The Part's form tells nothing: each refusal is printed and kept as the last error.
    (void)Rates(db()).updateCurrencies({aud, cad, eur, jpy, gbp});
}

int FillCurrencyTable() { return Rates(db()).fillCurrencyTable().asInt(); }
int UpdateExchangeRates() { return Rates(db()).updateExchangeRates().asInt(); }

void getCurrenciesfromDB(double* aud, double* cad, double* eur, double* jpy, double* gbp)
{
    // A failed read becomes a default FixedRates, so all five outputs are written in either case
    // and the caller gets no sign of the failure.
    const FixedRates rates = Rates(db()).fixedRates().valueOr({});
    *aud = rates.aud;
    *cad = rates.cad;
    *eur = rates.eur;
    *jpy = rates.jpy;
    *gbp = rates.gbp;
}

int getUnpricedFromDB(std::vector<UnpricedRows>* rows)
{
    rows->clear();
    return giveOr(Rates(db()).unpriced(), rows);
}

int getOtherCurrenciesfromDB(std::vector<CurrencyRate>* rates)
{
    rates->clear();
    return giveOr(Rates(db()).otherCurrencies(), rates);
}

int SaveCurrencyRate(const char* currency, double rate)
{
    return Rates(db()).saveCurrencyRate(currency, rate).asInt();
}

int ClearCurrencyRate(const char* currency) { return Rates(db()).clearCurrencyRate(currency).asInt(); }

// The import records.

int RecordImportedReport(const char* reportName, const char* sha256, int rowsStored,
                         const char* revenueMonth, const char* regionCode, int tiedOut)
{
    return ImportRecords(db())
        .record(reportName, sha256, rowsStored, revenueMonth, regionCode, tiedOut)
        .asInt();
}

// 1 when found, 0 when not, -1 when the question failed. Compare with 1: a plain truth test would
// take -1 for a found report.
int FindImportedReport(const char* sha256, char* importedOn, const char* fileSha256)
{
    return dayFound(ImportRecords(db()).find(sha256, fileSha256), importedOn, -1);
}

int FirstImportOfName(const char* reportName, const char* revenueMonth, char* importedOn)
{
    // A failure is passed on as 0 here, so it reads like "no earlier import", where
    // FindImportedReport keeps the two apart.
    return dayFound(ImportRecords(db()).firstImportOfName(reportName, revenueMonth), importedOn, 0);
}

int ClaimReport(const char* sha256)
{
    const Result<bool> claimed = ImportRecords(db()).claim(sha256);
    // The first test asks whether the server answered, the second what it answered: 1 claimed, 0
    // not claimed, -1 failed. As -1 counts as true, callers must compare with 1.
    return claimed ? (*claimed ? 1 : 0) : -1;
}

void ReleaseReport(const char* sha256)
{
    // The server frees the claim with the connection anyway: a refusal is printed, no more.
    (void)ImportRecords(db()).release(sha256);
}

int ReadImportedForMonth(const char* revenueMonth, std::vector<ImportedScope>* reports)
{
    reports->clear();
    return giveOr(ImportRecords(db()).readForMonth(revenueMonth), reports);
}

int ImportedReportNames(std::vector<std::string>* names)
{
    names->clear();
    return giveOr(ImportRecords(db()).reportNames(), names);
}

// The products.

int WriteProducts(const std::vector<ProductSeen>& products)
{
    return Products(db()).write(products).asInt();
}

int ReadProductTitles(std::vector<ProductTitle>* titles)
{
    titles->clear();
    return giveOr(Products(db()).titles(), titles);
}

// The month rates and the kept sums.

int CreateMonthlyRatesTable() { return MonthlyRates(db()).createTable().asInt(); }

int StoreMonthlyRates(const std::vector<MonthlyRate>& rates, const char* source)
{
    return MonthlyRates(db()).store(rates, source).asInt();
}

int ReadRateBook(RateBook* book) { return MonthlyRates(db()).readRateBook(book).asInt(); }
int PrepareRevenueSums() { return RevenueSums(db()).prepare().asInt(); }

int ConvertRevenueSumsAmounts(bool rowsChanged)
{
    return RevenueSums(db()).convertAmounts(rowsChanged).asInt();
}

int ReadRevenueSums(std::vector<RevenueSum>* sums)
{
    sums->clear();
    return giveOr(RevenueSums(db()).read(), sums);
}

int ReadRevenueSumsByProduct(std::vector<RevenueSum>* sums)
{
    sums->clear();
    return giveOr(RevenueSums(db()).readByProduct(), sums);
}

// The totals.

int ReadTotals(TotalsTable* totals)
{
    // On failure the caller's table is replaced by EmptyTotals(), not left alone, so old totals
    // cannot pass for fresh ones.
    Result<TotalsTable> read = Totals(db()).read();
    if (read) {
        *totals = std::move(*read);
        return 1;
    }
    *totals = EmptyTotals();
    return 0;
}

void AddProductTitles(TotalsTable* totals)
{
    // Untitled when the products cannot be read: the totals stand without their names.
    (void)Totals(db()).addProductTitles(totals);
}

void getTotalfromDB(char* buffer)
{
    // Stays an empty string when the rows cannot be read. This goes through readRows(), while
    // ReadTotals uses read().
    buffer[0] = '\0';
    if (Result<TotalsTable> totals = Totals(db()).readRows())
        RenderTotals(*totals, buffer);
}
