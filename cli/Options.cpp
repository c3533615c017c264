/*
 * Turns the command line of revenue-import into a RevenueImportOptions and then lays those options
 * over the settings. ParseArguments walks argv once: an argument that starts with two dashes is
 * offered to three helpers for options with values, and what they leave is a plain switch, a path
 * or an error. The helpers share the loop's index, so a value given as a separate argument is
 * consumed with its option. ParseArguments and SettleWithSettings both answer nullopt to go on, or
 * an exit status to stop with. SettleWithSettings comes second and needs preferences that already
 * hold the settings, because it overwrites them.
 */
#include "Options.h"

#include "Database.h"
#include "Days.h"
#include "FetchDays.h"
#include "NumberText.h"
#include "Prefs.h"
#include "RateSources.h"
#include "RevenueImport.h"
#include "ServerAddress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

namespace cli {
namespace {

// Goes to standard error after a usage mistake and to standard output for --help, where kHelp
// follows it. A new option has to be added here, in kHelp and in the branch that parses it;
// nothing ties the three together.
constexpr const char* kUsage =
    "usage: revenue-import [--help] [--version] [--transaction-per-report] [--bulk]\n"
    "                      [--skip-imported] [--rate CODE=VALUE]... [--monthly-csv FILE]\n"
    "                      [--price-by-month] [--base-currency CODE] [--ecb-rates FILE|URL]\n"
    "                      [--payment-rates FILE] [--currency-csv FILE] [--convert-money-columns]\n"
    "                      [--private] [--period PERIOD [--period-csv FILE]]\n"
    "                      [--daily-csv FILE [--days DAY[..DAY]]] [--estimates-csv FILE] PATH...\n"
    "       revenue-import --monthly-csv FILE | --period PERIOD [--period-csv FILE]\n"
    "       revenue-import --daily-csv FILE [--days DAY[..DAY]] | --estimates-csv FILE\n"
    "       revenue-import --convert-money-columns\n"
    "       revenue-import [OPTION]... --export-sql FILE [PATH]...\n"
    "       revenue-import [OPTION]... --fetch YYYY-MM[..YYYY-MM] | --fetch-missing [PATH]...\n"
    "       revenue-import [OPTION]... --fetch-daily [YYYY-MM-DD[..YYYY-MM-DD]]\n"
    "                      | --fetch-daily-missing [PATH]...\n";

// Starts with an empty line because it is printed straight after kUsage. CORVANE_DB is joined in
// by the compiler as a neighbouring literal, so it has to stay a string literal macro.
constexpr const char* kHelp =
    "\n"
    "Imports iTunes Store sales reports into the database " CORVANE_DB ", prices every\n"
    "revenue row in US dollars from the currency table and prints the totals per vendor\n"
    "identifier, as one Calculate run of Revenue Importer does.\n"
    "\n"
    "Each PATH is a report file or a folder; folders are searched to any depth for files\n"
    "ending in .txt or .txt.gz, in any case (gzipped reports are read as they are); only\n"
    "regular files are read. A file named as PATH is always answered: one whose name ends\n"
    "otherwise gets \"∄ PATH<TAB>not a report file (not .txt or .txt.gz)\", or the refusal\n"
    "below when its header is that of a Sales and Trends report, whatever its name.\n"
    "After each file one line: the mark, the path, a tab and the rows\n"
    "stored: \"√ PATH<TAB>7 rows\" (read to its end; \"5 of 7 rows; 2 rejected by the server\"\n"
    "when the server refused some), \"✗ PATH<TAB>…\" (cut short by a lost connection, Ctrl+C\n"
    "or a damaged archive; \"; 1 more may be stored\" when the row in flight at a loss could\n"
    "not be looked up), \"∄ PATH<TAB>permission denied\" (could not be opened, and why;\n"
    "\"∄ PATH<TAB>not a financial report (Sales and Trends layout)\": a layout that is not\n"
    "read). Then the totals, one row a line, cells separated by tabs. Rows left out of the\n"
    "totals for want of an exchange rate, rows whose text product identifiers were counted\n"
    "under 0, rejected rows, SQL log failures and a report name stored again for its month\n"
    "(\"80012345_0914_EU.txt is now stored twice (imported before on 2026-12-17)\") are\n"
    "summed up on standard error.\n"
    "\n"
    "The server, user and table switches come from the settings file ($CORVANE_CONF, else\n"
    "~/.config/Corvane.conf), the password from the keyring (an old password= line in the file\n"
    "is used, with a warning). Every statement the server accepts is written to itunes.sql in\n"
    "the Documents folder.\n"
    "\n"
    "  --private                 use this user's private database for this run (as with\n"
    "                            serverName=private): MariaDB's server program started on\n"
    "                            demand, its data in $XDG_DATA_HOME/revenue-importer/database,\n"
    "                            reached only by a socket in $XDG_RUNTIME_DIR/revenue-importer;\n"
    "                            stopped at the end unless another program of ours uses it\n"
    "  --transaction-per-report  import each report as one transaction: stored whole or\n"
    "                            not at all (also on with bTransactionPerReport=1)\n"
    "  --bulk                    import large reports in bulk: a report's rows go to the server\n"
    "                            many at a time, in statements of up to 256 KB (less when the\n"
    "                            server's max_allowed_packet is smaller), inside one\n"
    "                            transaction per report; a row the server refuses is refused\n"
    "                            alone (also on with bBulkInsert=1)\n"
    "  --skip-imported           skip reports whose text was imported before, gzipped or\n"
    "                            not: \"= PATH<TAB>0 rows; already imported on YYYY-MM-DD\"\n"
    "                            (a .txt and its .txt.gz are one report), or that another run\n"
    "                            is importing: \"= PATH<TAB>0 rows; being imported by another\n"
    "                            run\" (also on with bSkipImportedReports=1)\n"
    "  --monthly-csv FILE        after the run, write the revenue per month and product to FILE\n"
    "                            as CSV: a header line, then one line per month (YYYY-MM), one\n"
    "                            column per vendor identifier with US dollars to two decimals,\n"
    "                            and a total column. Rows without an exchange rate are left out\n"
    "                            (a note on standard error says how many). Without PATH nothing\n"
    "                            is imported or priced: only the table is written.\n"
    "  --period PERIOD           after the totals, print those of PERIOD by revenue month: a\n"
    "                            line naming the period and the two it is compared with, then\n"
    "                            per vendor identifier the rows, the net units, the value and\n"
    "                            its change against the period just before and against the\n"
    "                            same months a year before (\"+12.4%\"; \"n/a\" when that one is\n"
    "                            empty or zero), then the TOT: line. PERIOD is YYYY-MM,\n"
    "                            YYYY-MM..YYYY-MM (the first month not after the last), all,\n"
    "                            this-month, last-month, this-quarter (the whole calendar\n"
    "                            quarter), year-to-date or last-12-months (the last four as of\n"
    "                            today's month). Priced as the totals are; read without a line\n"
    "                            in the SQL log. Without PATH nothing is imported or priced:\n"
    "                            only the period is printed.\n"
    "  --period-csv FILE         with --period, write its table to FILE as CSV as well: a line\n"
    "                            identifier,title,rows,units,value,previous,year_before,\n"
    "                            change_previous,change_year_before, a line per product, then\n"
    "                            the total (title \"total\"); changes in percent, a cell empty\n"
    "                            where there is none\n"
    "  --daily-csv FILE          after the run, write the daily Sales and Trends reports'\n"
    "                            sales to FILE as CSV: a header line\n"
    "                            date,app,product,kind,country,units,proceeds, then a line per\n"
    "                            day, product, kind and country: the app's and the product's\n"
    "                            SKU, the kind (download, redownload, update, in-app,\n"
    "                            subscription, other; re-downloads and updates are no sales),\n"
    "                            the net units and the store's estimated proceeds priced as the\n"
    "                            totals are, to two decimals (empty without a rate). Every\n"
    "                            imported day unless --days says which. Estimates: never part\n"
    "                            of the totals. Without PATH only that is done\n"
    "  --days DAY[..DAY]         with --daily-csv, only these days (YYYY-MM-DD, the first not\n"
    "                            after the last)\n"
    "  --estimates-csv FILE      after the run, write for each fiscal month that has both daily\n"
    "                            reports and financial rows the daily estimates summed over its\n"
    "                            days beside what its financial rows say was paid, per proceeds\n"
    "                            currency: month,currency,estimated,paid,estimated_base,\n"
    "                            paid_base,difference (in the currency, then both in the totals'\n"
    "                            currency, and paid less estimated), then the month's total\n"
    "                            (currency empty); empty where there is no rate. Without PATH\n"
    "                            only that is done\n"
    "  --fetch YYYY-MM[..YYYY-MM]\n"
    "                            fetch the month's (or each month's) financial report for all\n"
    "                            regions from the store's API, save it in the reports folder as\n"
    "                            VENDOR_MMYY_ZZ.txt.gz, then import what was fetched, reports\n"
    "                            imported before skipped (storeIssuerId, storeKeyId,\n"
    "                            storeVendorNumber, storeApiUrl, reportsFolder and storeKeyFile\n"
    "                            in the settings file; the key from the keyring otherwise)\n"
    "  --fetch-missing           the same for every ended fiscal month without an imported\n"
    "                            report, from the first month imported (else the last 12)\n"
    "  --fetch-daily [YYYY-MM-DD[..YYYY-MM-DD]]\n"
    "                            fetch the day's (or each day's) Sales and Trends summary,\n"
    "                            yesterday's in Pacific time when no day is given, save it in\n"
    "                            the reports folder as S_D_VENDOR_YYYYMMDD.txt.gz, then import\n"
    "                            what was fetched as --fetch does. The store keeps a day for\n"
    "                            365 days and has it the next morning: older days and days not\n"
    "                            ended in Pacific time are refused; a day not out yet, or\n"
    "                            without sales, is no failure. A PATH that reads as a day\n"
    "                            follows --, or is written ./2024-01-15\n"
    "  --fetch-daily-missing     the same for every day of the last 365, up to yesterday, whose\n"
    "                            daily report was not imported\n"
    "  --rate CODE=VALUE         store VALUE US dollars per unit as the rate of currency CODE\n"
    "                            (three capital letters, VALUE from 0.000001 to 1e30) before\n"
    "                            pricing; repeatable\n"
    "  --price-by-month          price each row at the rate of its revenue month (the month\n"
    "                            holding the midpoint of its dates) from the table monthly_rates,\n"
    "                            in the base currency, from sums kept beside the rows (also on\n"
    "                            with bPriceByMonth=1); --base-currency, --payment-rates and\n"
    "                            --currency-csv need it\n"
    "  --base-currency CODE      the currency of the totals and tables (baseCurrency, USD)\n"
    "  --ecb-rates FILE|URL      store the ECB's euro reference rates (eurofxref-daily.xml,\n"
    "                            eurofxref-hist.xml or eurofxref-hist.zip): priced by month,\n"
    "                            each month's means as 'ecb' rates, which never replace payment\n"
    "                            or manual rates; otherwise the newest day's rates crossed to US\n"
    "                            dollars into the currency table, for every currency the ECB\n"
    "                            publishes (a --rate given too wins)\n"
    "  --payment-rates FILE      store the rates of Apple's payments, lines month,currency,rate\n"
    "                            (units of the base per unit), as 'payment' rates\n"
    "  --currency-csv FILE       after the run, write per month and currency the units, the\n"
    "                            amount, the rate used, its source and the amount in the base:\n"
    "                            month,currency,units,amount,rate,source,amount_base\n"
    "  --convert-money-columns   convert amounts and rates kept in FLOAT columns (tables made by\n"
    "                            earlier versions) to exact decimals, each value rounded to the\n"
    "                            decimals it was written with (shares two, rates six); without\n"
    "                            PATH only that is done. Until then the totals round every\n"
    "                            share to two decimals and every rate to six before pricing\n"
    "  --export-sql FILE         after the run, write the whole database (every table of\n"
    "                            " CORVANE_DB " with its rows and triggers) to FILE as SQL\n"
    "                            that 'mariadb < FILE' loads into an empty server: a move to\n"
    "                            another server, or a copy to keep. Read in one snapshot,\n"
    "                            written whole or not at all, readable by its owner only.\n"
    "                            Without PATH only that is done, and the settings' \"create\n"
    "                            afresh\" switches are left alone\n"
    "  --help                    show this help and exit\n"
    "  --version                 show the version and exit\n"
    "\n"
    "Exit status: 0 every file was read and every data row stored and logged (a month or day\n"
    "the store has no report for yet counts as read); 2 a file could not be opened or read to\n"
    "its end, is not a financial report, a path does not exist, or a month or day could not be\n"
    "fetched;\n"
    "3 every file was read but rows were rejected or the SQL log could not be written; 73 the\n"
    "CSV or SQL file could not be written, or an output is not a regular file (a FIFO, a\n"
    "device or a folder; itunes.sql may be a device): refused before anything is done; 1 the\n"
    "settings are wrong, the database could not be opened or read or the connection was lost,\n"
    "or the store refused the key; 64 bad usage; 65 a rate source is malformed (nothing of it is stored); 66 a rate\n"
    "source could not be read or fetched; 130 interrupted (Ctrl+C or SIGTERM: the row in\n"
    "flight is finished and logged first; where nothing is in flight, at once). When several\n"
    "apply, the first of 1, 130, 2, 3, 73 wins.\n";

// True when argument is the option name, given as "--name VALUE" or "--name=VALUE"; value
// gets its value, empty when there is none.
bool takeOption(const std::string& argument, std::string_view name, int& i, int argc,
                char* argv[], std::string* value)
{
    // Cleared even when the option is another one: callers try several names with the same string,
    // and an empty value is how they learn that none was given.
    value->clear();
    if (argument == name) {
        // The next argument is taken whatever it starts with, so a FILE may begin with a dash. As
        // the last argument the option still counts as recognised, with an empty value, so the
        // caller can say what is missing and not "unknown option".
        if (i + 1 < argc)
            *value = argv[++i];
        return true;
    }
    // The character after the name must be '=', which keeps names that begin alike apart:
    // "--period-csv=x" is not taken for "--period", since a '-' follows there.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        *value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

// The value of argument, an option given as "--name=VALUE" or "--name VALUE"; false when
// the value is missing.
bool valueOf(const std::string& argument, std::string_view name, int& i, int argc, char* argv[],
             std::string* value)
{
    // The caller has already checked that argument is either the name itself or the name followed
    // by '='. So for "--rate=EUR=1.08" the value starts at 6 + 1 = 7 and is "EUR=1.08", its own
    // equals sign kept. "--rate=" gives an empty value and true; refusing that is left to the
    // parser of the value.
    if (argument != name) {
        *value = argument.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= argc)
        return false;
    *value = argv[++i];
    return true;
}

// The month that holds today, in local time.
MonthKey todaysMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // 0 is no month; it stands for a local time that could not be worked out.
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    // tm_year counts from 1900 and tm_mon from 0, so January 2024 is (124 + 1900) * 100 + 0 + 1 =
    // 202401.
    return (local.tm_year + 1900) * 100 + local.tm_mon + 1;
}

// The argument after --fetch-daily is its day or range when it starts as a day does: YYYY-.
bool readsAsDay(std::string_view argument)
{
    // Only the first five characters are looked at, so "2024-13-99" also reads as a day and is
    // then left to ParseDayRange to judge, while "reports" stays a path. The length is tested
    // first because the fifth character and the four before it are read without further checks.
    return argument.size() >= 5 && argument[4] == '-'
        && std::all_of(argument.begin(), argument.begin() + 4,
                       [](char c) { return c >= '0' && c <= '9'; });
}

// How an option with a value was taken.
enum class Taken { notThis, taken, failed };

// Prints the problem with the usage text, puts the exit status where ParseArguments will return it
// from, and hands back failed so that a caller can refuse in a single return statement.
Taken fail(int* status, const std::string& problem)
{
    *status = badUsage(problem);
    return Taken::failed;
}

// The rate sources, the currency table, the SQL export and the base currency.
Taken takeRateOption(const std::string& argument, int& i, int argc, char* argv[],
                     RevenueImportOptions& options, int* status)
{
    // One string serves the whole chain, as takeOption empties it at each try. An option given
    // with nothing after it and one written "--name=" both end up empty and get the same message.
    std::string value;
    if (takeOption(argument, "--ecb-rates", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--ecb-rates needs a FILE or URL");
        // The flag tells the two kinds of source apart: true for ECB rates, false for payment
        // rates. SettleWithSettings relies on it. Sources add up in the order given, whereas of a
        // repeated --currency-csv, --period-csv, --export-sql or --base-currency the last one
        // counts.
        options.rateSources.emplace_back(value, true);
    } else if (takeOption(argument, "--payment-rates", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--payment-rates needs a FILE");
        options.rateSources.emplace_back(value, false);
    } else if (takeOption(argument, "--currency-csv", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--currency-csv needs a FILE");
        options.currencyCsv = value;
    } else if (takeOption(argument, "--period-csv", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--period-csv needs a FILE");
        options.periodCsv = value;
    } else if (takeOption(argument, "--export-sql", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--export-sql needs a FILE");
        options.exportSql = value;
    } else if (takeOption(argument, "--base-currency", i, argc, argv, &value)) {
        // The code is checked here, before SettleWithSettings copies it into a fixed buffer of the
        // preferences. A missing value needs no test of its own, since it arrives as an empty
        // string.
        if (!IsCurrencyCodeText(value))
            return fail(status, "--base-currency wants three capital letters: " + value);
        options.baseCurrency = value;
    } else {
        // The index has not moved when nothing matched, so the next helper sees the same argument.
        return Taken::notThis;
    }
    return Taken::taken;
}

// --monthly-csv, --rate, --period, --fetch and --fetch-daily.
Taken takeRunOption(const std::string& argument, int& i, int argc, char* argv[],
                    RevenueImportOptions& options, int* status)
{
    if (argument == "--monthly-csv" || argument.rfind("--monthly-csv=", 0) == 0) {
        // The condition above lets through only the bare name or the name with '=', so anything
        // longer than the name is the joined form. "--monthly-csv=out.csv" gives "out.csv";
        // otherwise the next argument is consumed.
        const bool joined = argument.size() > std::strlen("--monthly-csv");
        if (!joined && i + 1 >= argc)
            return fail(status, "--monthly-csv needs a FILE");
        options.monthlyCsv = joined ? argument.substr(std::strlen("--monthly-csv=")) : std::string(argv[++i]);
        // Catches "--monthly-csv=" as well as an empty separate argument, which the test for a
        // missing argument lets through. An empty name would later look as if the option had not
        // been given.
        if (options.monthlyCsv.empty())
            return fail(status, "--monthly-csv needs a FILE");
    } else if (argument == "--rate" || argument.starts_with("--rate=")) {
        std::string value;
        if (!valueOf(argument, "--rate", i, argc, argv, &value))
            return fail(status, "--rate wants CODE=VALUE");
        // The entry is added first and filled in place. A value that is refused leaves it
        // incomplete in the list, but the failure also makes ParseArguments return a status and
        // not nullopt, so the options are not to be used then.
        CurrencyRate& rate = options.rates.emplace_back();
        if (!ParseRateAssignment(value, &rate.code, &rate.rate))
            return fail(status, "--rate wants CODE=VALUE, CODE three capital letters and VALUE a "
                                "positive number: " + value);
        // A second test, for a rate that reads as a number but cannot be kept; an empty reason
        // means it can. The message names the value, so with several --rate options it is clear
        // which one was refused.
        if (const std::string problem = UnstorableRateReason(rate.rate); !problem.empty())
            return fail(status, "--rate " + value + ": " + problem);
    } else if (argument == "--period" || argument.starts_with("--period=")) {
        std::string value;
        if (!valueOf(argument, "--period", i, argc, argv, &value))
            return fail(status, "--period wants YYYY-MM, YYYY-MM..YYYY-MM or a named period");
        // Named periods are settled against today's month while parsing, so a run that goes on
        // past the end of a month keeps the period it started with.
        Result<Period> period = ParsePeriod(value, todaysMonth());
        if (!period)
            return fail(status, "--period: " + period.error().text);
        options.period = *period;
    } else if (argument == "--fetch" || argument.starts_with("--fetch=")) {
        std::string value;
        if (!valueOf(argument, "--fetch", i, argc, argv, &value))
            return fail(status, "--fetch wants YYYY-MM or YYYY-MM..YYYY-MM");
        std::vector<CalendarMonth> range;
        if (!ParseMonthRange(value, &range))
            return fail(status, "--fetch wants YYYY-MM or YYYY-MM..YYYY-MM, the first month not "
                                "after the last: " + value);
        // Months are appended, so --fetch can be repeated and the ranges add up in the order
        // given; nothing here removes a month named twice.
        options.fetchList.insert(options.fetchList.end(), range.begin(), range.end());
        options.fetchGiven = true;
    } else if (argument == "--fetch-daily" || argument.starts_with("--fetch-daily=")) {
        // The store's days end in Pacific time; its latest daily report is of yesterday there.
        const std::string latest = PacificYesterday(std::time(nullptr));
        // The condition above admits just the bare name and the joined form, so being unequal to
        // the bare name means that a value follows the '='.
        const bool joined = argument != "--fetch-daily";
        // The value is optional here, unlike that of --fetch. After "--fetch-daily reports" the
        // index stays on the option, the newest day is added, and "reports" is handled in the next
        // turn of the loop as a path. With "--fetch-daily 2024-01-15" the day is consumed as the
        // value.
        if (!joined && !(i + 1 < argc && readsAsDay(argv[i + 1]))) {
            options.fetchDays.push_back(latest);
            return Taken::taken;
        }
        const std::string value =
            joined ? argument.substr(std::strlen("--fetch-daily=")) : std::string(argv[++i]);
        // The newest day goes in as the limit, as days that have not ended in Pacific time are to
        // be refused. The joined form comes here even when it is empty, so "--fetch-daily=" is not
        // read as a request for yesterday.
        Result<std::vector<std::string>> days = ParseDayRange(value, latest);
        if (!days)
            return fail(status, "--fetch-daily: " + days.error().text);
        options.fetchDays.insert(options.fetchDays.end(), days->begin(), days->end());
    } else {
        return Taken::notThis;
    }
    return Taken::taken;
}

// --daily-csv, --days and --estimates-csv.
Taken takeDailyOption(const std::string& argument, int& i, int argc, char* argv[],
                      RevenueImportOptions& options, int* status)
{
    std::string value;
    if (takeOption(argument, "--daily-csv", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--daily-csv needs a FILE");
        // Only recorded here. Whether --days has its --daily-csv is tested once all arguments are
        // read, so the two may come in either order.
        options.dailyCsv = value;
    } else if (takeOption(argument, "--estimates-csv", i, argc, argv, &value)) {
        if (value.empty())
            return fail(status, "--estimates-csv needs a FILE");
        options.estimatesCsv = value;
    } else if (takeOption(argument, "--days", i, argc, argv, &value)) {
        // For "2024-01-01..2024-01-31" the dots are at 10, so the first day is characters 0 to 9
        // and the last starts at 12. Without dots substr takes the whole text and the same text
        // serves as the last day: a single day is a range from itself to itself.
        const std::size_t dots = value.find("..");
        DayRange days{value.substr(0, dots), dots == std::string::npos ? value : value.substr(dots + 2)};
        // Both ends are checked to be days before they are compared. With the year first and fixed
        // widths, the order of the texts is the order of the dates. A missing value is empty and
        // fails the first test.
        if (!IsDay(days.first) || !IsDay(days.last) || days.last < days.first)
            return fail(status, "--days wants YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD, the first day "
                                "not after the last: " + value);
        options.dailyDays = days;
    } else {
        return Taken::notThis;
    }
    return Taken::taken;
}

} // namespace

// Adds no line end: callers bring their own, as with err.
void out(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
}

void err(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}

// Prints the problem before the usage text and returns the status for bad usage, so callers can
// write "return badUsage(...)". It only reports; ending the program is left to whoever receives
// the status.
int badUsage(const std::string& problem)
{
    err("revenue-import: " + problem + "\n");
    err(kUsage);
    return kExitUsage;
}

// Fills options from argv and returns nullopt when the run can go on, kExitOk after --help or
// --version, or a usage status after the first mistake. Options keep what was filled in before a
// mistake, so they count only when nullopt comes back. It reads neither the settings nor the
// database.
std::optional<int> ParseArguments(int argc, char* argv[], RevenueImportOptions& options)
{
    // Set by a bare "--". From then on each argument is a path, even one that looks like an
    // option.
    bool optionsEnded = false;
    // The index is also advanced inside the helpers, by one when an option takes the next argument
    // as its value; the loop's own step then moves past that value.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Overwritten by fail in the helpers; it is read only after one of them has answered
        // failed.
        int status = kExitUsage;
        // Options with a value; none of them is a path, "-" or "--".
        if (!optionsEnded && argument.starts_with("--")) {
            // The order of the three helpers does not matter, as each matches full names and no
            // name is in two of them. Switches such as "--bulk", and "--" itself, come back as
            // notThis from all three and fall through to the chain below.
            Taken taken = takeRateOption(argument, i, argc, argv, options, &status);
            if (taken == Taken::notThis)
                taken = takeRunOption(argument, i, argc, argv, options, &status);
            if (taken == Taken::notThis)
                taken = takeDailyOption(argument, i, argc, argv, options, &status);
            if (taken == Taken::failed)
                return status;
            // Without this the option, already dealt with, would go on to the chain below and be
            // refused there as unknown.
            if (taken == Taken::taken)
                continue;
        }
        // This branch and the next stand before the one for paths, so they test optionsEnded
        // themselves. The branches after it need no such test, because once options have ended the
        // path branch takes everything.
        if (!optionsEnded && argument == "--price-by-month") {
            options.priceByMonth = true;
        } else if (!optionsEnded && argument == "--convert-money-columns") {
            options.convertMoney = true;
        } else if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            // A lone "-" and an empty argument count as paths too, so they are kept in the list
            // and not reported as unknown options. The empty test also comes before argument[0] is
            // looked at.
            options.paths.push_back(argument);
        } else if (argument == "--") {
            // The first "--" is swallowed; a second one is a path, since the branch above takes it
            // by then.
            optionsEnded = true;
        } else if (argument == "--help") {
            // Ends parsing at once: a mistake before --help is reported in its place, while
            // arguments after it are not looked at. The text goes to standard output because it
            // was asked for.
            out(kUsage);
            out(kHelp);
            return kExitOk;
        } else if (argument == "--private") {
            options.privateServer = true;
        } else if (argument == "--transaction-per-report") {
            options.transactionPerReport = true;
        } else if (argument == "--bulk") {
            options.bulkInsert = true;
        } else if (argument == "--skip-imported") {
            options.skipImported = true;
        } else if (argument == "--fetch-missing") {
            options.fetchMissing = true;
        } else if (argument == "--fetch-daily-missing") {
            options.fetchDailyMissing = true;
        } else if (argument == "--version") {
            out("revenue-import " CORVANE_VERSION "\n");
            return kExitOk;
        } else {
            // Reached by single-dash words such as "-x", by misspelt names and by a switch given a
            // value, as in "--bulk=1", since switches are compared whole.
            return badUsage("unknown option: " + argument);
        }
    }
    // Rules between options wait until the loop is done, so "--period-csv t.csv --period all" is
    // as good as the other order.
    if (!options.periodCsv.empty() && !options.period)
        return badUsage("--period-csv needs --period");
    if (options.dailyDays && options.dailyCsv.empty())
        return badUsage("--days needs --daily-csv");
    // A run without a path is accepted when something else gives it work: a file to write, a
    // period to print, rates to load, reports to fetch or columns to convert. --rate, --bulk,
    // --skip-imported and --price-by-month only change how a run is done, so alone they end here.
    // A new option that can stand by itself has to join this condition.
    if (options.paths.empty() && options.monthlyCsv.empty() && options.currencyCsv.empty()
        && options.exportSql.empty() && !options.period && options.dailyCsv.empty()
        && options.estimatesCsv.empty()
        && options.rateSources.empty() && !options.fetching() && !options.convertMoney)
        return badUsage("no PATH given");
    return std::nullopt;
}

// Carries the options that stand for a setting into prefs, for this run, and then checks what can
// be judged only with both known. Options not given leave the setting as it was. prefs is changed
// before the check, so after a returned status it may already hold some of the options.
std::optional<int> SettleWithSettings(const RevenueImportOptions& options, _TPrefs& prefs)
{
    if (options.privateServer) {
        // Replaces the server named in the settings. The password is emptied with it, so the one
        // meant for that other server is not carried over to the private one.
        std::snprintf(prefs.serverName, sizeof prefs.serverName, "%s", kPrivateServerName);
        prefs.password[0] = '\0';
    }
    // The option can only switch this on: without it the setting stands, and no option here
    // switches it off.
    if (options.priceByMonth)
        prefs.bPriceByMonth = 1;
    // snprintf keeps within the buffer and ends the text with a zero. The code was checked in
    // takeRateOption, so it is three letters long.
    if (!options.baseCurrency.empty())
        std::snprintf(prefs.baseCurrency, sizeof prefs.baseCurrency, "%s", options.baseCurrency.c_str());
    // The ECB's rates go to the currency table without it; payment rates are a month's.
    const bool paymentRates = std::any_of(options.rateSources.begin(), options.rateSources.end(),
                                          [](const auto& source) { return !source.second; });
    // Comes after the option has been merged, so either --price-by-month or the setting satisfies
    // it. Of the base currency only the option is looked at: one standing in the settings file is
    // no error when pricing is not by month. "--ecb-rates FILE" alone passes, while
    // "--payment-rates FILE" alone is refused.
    if (!prefs.bPriceByMonth && (paymentRates || !options.currencyCsv.empty() || !options.baseCurrency.empty()))
        return badUsage("rates by month and the currency table need --price-by-month (or "
                        "bPriceByMonth=1 in the settings)");
    return std::nullopt;
}

} // namespace cli
