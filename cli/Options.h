#pragma once

#include "DailySales.h"
#include "FiscalCalendar.h"
#include "Periods.h"
#include "Rates.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _TPrefs;

namespace cli {

// What the command line asks of revenue-import, read once from argv (and, for what the
// settings file may also switch on, settled with the settings by SettleWithSettings).
struct RevenueImportOptions
{
    std::vector<std::string> paths;
    std::string monthlyCsv;
    std::string currencyCsv;
    std::string exportSql; // the file the whole database is written to as SQL
    bool transactionPerReport = false;
    bool bulkInsert = false; // --bulk: many rows a statement, one transaction a report
    bool skipImported = false;
    std::vector<CurrencyRate> rates;
    bool priceByMonth = false;
    std::string baseCurrency;
    std::vector<std::pair<std::string, bool>> rateSources; // the source, and whether it is the ECB's
    std::vector<CalendarMonth> fetchList;
    bool fetchGiven = false;
    bool fetchMissing = false;
    std::vector<std::string> fetchDays; // --fetch-daily: days' sales, YYYY-MM-DD, in order
    bool fetchDailyMissing = false;
    bool convertMoney = false;
    bool privateServer = false; // this run on the private database, whatever the settings say
    std::optional<Period> period; // --period: the totals of these months and their changes
    std::string periodCsv;        // --period-csv: the same as CSV
    std::string dailyCsv;         // --daily-csv: the daily sales as CSV
    std::optional<DayRange> dailyDays; // --days: the days of it; every imported day when none
    std::string estimatesCsv;     // --estimates-csv: the estimates beside what was paid

    bool fetching() const
    {
        return fetchGiven || fetchMissing || !fetchDays.empty() || fetchDailyMissing;
    }
};

// Reads argv into options. The exit status when the command line ends the program here
// (--help, --version, bad usage: said on standard output or error); nullopt to run.
std::optional<int> ParseArguments(int argc, char* argv[], RevenueImportOptions& options);

// Applies the options the settings also hold (pricing by month, the base currency) to prefs;
// the usage status when the options need a setting that is off, nullopt to run.
std::optional<int> SettleWithSettings(const RevenueImportOptions& options, _TPrefs& prefs);

// Standard output and error, as they are.
void out(const std::string& text);
void err(const std::string& text);
// Says the problem and the usage on standard error; returns kExitUsage.
int badUsage(const std::string& problem);

} // namespace cli
