#pragma once

#include "FilePtr.h"
#include "SQLFunctions.h"

#include <string>
#include <string_view>
#include <vector>

struct _TPrefs;

// The start and the end of a session's runs, the same for the window and the command line.

// The SQL log's path in the Documents folder: "<folder>/itunes.sql"; empty when it would be
// longer than 255 characters (a cut path would name another file).
std::string SQLLogPath(std::string_view documentsFolder);
// Opens the SQL log, emptied: every session starts an empty log. Null when it cannot.
FilePtr OpenSQLLog(const std::string& path);

// What the start of a session did to the tables.
struct SessionStart
{
    DropOutcome drop;         // what the "create afresh" switches dropped, or kept when asked
    bool filledEmpty = false; // the currency table held no rows: the default rates were stored
};

struct RunEnd;

// A session on a database (the process's unless given): it connects, prepares the tables and
// ends runs, handing the database down to the table classes. What each does is said at the
// free function of its name below, which is a thin call on the process's session.
class Session
{
public:
    Session() : Session(ProcessDatabase()) {}
    explicit Session(Database& database) : m_database(database) {}

    Database& database() { return m_database; }

    int start(const _TPrefs& prefs, FILE* log, char* errText, SessionStart* start = nullptr,
              const DropQuestion& ask = {});
    Status prepareRates(const _TPrefs& prefs, SessionStart* start = nullptr);
    RunEnd finishRun(const _TPrefs* prefs = nullptr);

private:
    // The month rates and the kept sums, for pricing by month.
    Status preparePricingByMonth(const _TPrefs& prefs);

    Database& m_database;
};

// Connects with the settings, logging to log: the database and tables are made (dropped
// first where the "create afresh" switches say, after ask agreed when the tables hold rows);
// with bPriceByMonth also the month rates and the kept sums. errText as for Connect. 1 when
// connected and ready.
int StartSession(const _TPrefs& prefs, FILE* log, char* errText, SessionStart* start = nullptr,
                 const DropQuestion& ask = {});
// After connecting: with a currency table made afresh, or one that holds no rows, stores the
// default rates (noted in start). 0 when they could not be stored.
int PrepareRates(const _TPrefs& prefs, SessionStart* start = nullptr);
// What the switches dropped, for standard error: "dropped 98535 revenue rows and 6 rates
// (bCreateRevenuesTable, bCreateCurrencyTable)"; empty when no table that held rows was dropped.
std::string DroppedText(const DropOutcome& drop);

// What the end of a run that was not halted reads back.
struct RunEnd
{
    TotalsTable totals;                // per product
    TotalsSum sum;                     // the total row
    std::vector<UnpricedRows> unpriced; // rows left out of the totals, per currency
    std::string unpricedNote;          // "Not in the totals: …"; empty when none
};
// The end of a run: prices every row, then reads the totals and the rows left unpriced. With
// bPriceByMonth the kept sums are priced at each month's rate in the base currency instead,
// and no statement touches the revenue rows.
RunEnd FinishRun(const _TPrefs* prefs = nullptr);
