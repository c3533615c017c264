#include "RevenueImport.h"

#include "FetchRun.h"
#include "FilePtr.h"
#include "Folders.h"
#include "ImportRecords.h"
#include "ImportRun.h"
#include "ImportStop.h"
#include "KeychainCredentialStore.h"
#include "MiscFunctions.h"
#include "MonthlyMoney.h"
#include "MonthlyRates.h"
#include "MonthlyTable.h"
#include "NumberText.h"
#include "Prefs.h"
#include "QuitOnSignals.h"
#include "RateSources.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "SecretWipe.h"
#include "Schema.h"
#include "ServerAddress.h"
#include "UrlFetch.h"
#include "Session.h"
#include "StoreToken.h"
#include "StoreTransport.h"

#include <QCoreApplication>
#include <QFile>

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: revenue-import [--help] [--version] [--transaction-per-report] [--skip-imported]\n"
    "                      [--rate CODE=VALUE]... [--monthly-csv FILE] [--price-by-month]\n"
    "                      [--base-currency CODE] [--ecb-rates FILE|URL] [--payment-rates FILE]\n"
    "                      [--currency-csv FILE] [--convert-money-columns] PATH...\n"
    "       revenue-import --monthly-csv FILE\n"
    "       revenue-import --convert-money-columns\n"
    "       revenue-import [OPTION]... --fetch YYYY-MM[..YYYY-MM] | --fetch-missing [PATH]...\n";

constexpr const char* kHelp =
    "\n"
    "Imports iTunes Store sales reports into the database itunesstorerevenues, prices every\n"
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
    "  --transaction-per-report  import each report as one transaction: stored whole or\n"
    "                            not at all (also on with bTransactionPerReport=1)\n"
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
    "  --fetch YYYY-MM[..YYYY-MM]\n"
    "                            fetch the month's (or each month's) financial report for all\n"
    "                            regions from the store's API, save it in the reports folder as\n"
    "                            VENDOR_MMYY_ZZ.txt.gz, then import what was fetched, reports\n"
    "                            imported before skipped (storeIssuerId, storeKeyId,\n"
    "                            storeVendorNumber, storeApiUrl, reportsFolder and storeKeyFile\n"
    "                            in the settings file; the key from the keyring otherwise)\n"
    "  --fetch-missing           the same for every ended fiscal month without an imported\n"
    "                            report, from the first month imported (else the last 12)\n"
    "  --rate CODE=VALUE         store VALUE US dollars per unit as the rate of currency CODE\n"
    "                            (three capital letters, VALUE from 0.000001 to 1e30) before\n"
    "                            pricing; repeatable\n"
    "  --price-by-month          price each row at the rate of its revenue month (the month\n"
    "                            holding the midpoint of its dates) from the table monthly_rates,\n"
    "                            in the base currency, from sums kept beside the rows (also on\n"
    "                            with bPriceByMonth=1); the options below need it\n"
    "  --base-currency CODE      the currency of the totals and tables (baseCurrency, USD)\n"
    "  --ecb-rates FILE|URL      store the month means of the ECB's euro reference rates\n"
    "                            (eurofxref-daily.xml, eurofxref-hist.xml or eurofxref-hist.zip)\n"
    "                            as 'ecb' rates; they never replace payment or manual rates\n"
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
    "  --help                    show this help and exit\n"
    "  --version                 show the version and exit\n"
    "\n"
    "Exit status: 0 every file was read and every data row stored and logged (a month the\n"
    "store has no report for yet counts as read); 2 a file could not be opened or read to its\n"
    "end, is not a financial report, a path does not exist, or a month could not be fetched;\n"
    "3 every file was read but rows were rejected or the SQL log could not be written; 73 the\n"
    "CSV file could not be written, or an output is not a regular file (a FIFO, a device or a\n"
    "folder; itunes.sql may be a device): refused before anything is done; 1 the settings are\n"
    "wrong, the database could not be opened or the connection was lost, or the store refused\n"
    "the key; 64 bad usage; 65 a rate source is malformed (nothing of it is stored); 66 a rate\n"
    "source could not be read or fetched; 130 interrupted (Ctrl+C or SIGTERM: the row in\n"
    "flight is finished and logged first; where nothing is in flight, at once). When several\n"
    "apply, the first of 1, 130, 2, 3, 73 wins.\n";

void out(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
}

void err(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}

int badUsage(const std::string& problem)
{
    err("revenue-import: " + problem + "\n");
    err(kUsage);
    return kExitUsage;
}

// What a stop signal looks at (see onStopSignal).
volatile std::sig_atomic_t g_endAtOnce = 0; // the main thread waits with nothing in flight
volatile std::sig_atomic_t g_starting = 0;  // start-up: a wait for the server holds no row
FILE* volatile g_log = nullptr;             // the SQL log, flushed before ending at once

// However the run ends: the connection is closed, then the log, which is then complete.
class Session
{
public:
    ~Session()
    {
        g_log = nullptr;
        std::fflush(stdout);
        CloseConnection();
    }
    FilePtr log;
};

// Ctrl+C and SIGTERM stop the import after the row in flight; a second one ends the process
// at once. Where the program waits with nothing in flight (reading the settings and the
// keyring, connecting to the server at start-up, a download), the first one ends it at once
// with the same status, the SQL log flushed whole: no wait can outlast a stop. A file-size
// limit makes log writes fail instead of killing the process.
void onStopSignal(int)
{
    RequestStop();
    if (g_endAtOnce || (g_starting && WaitingForServer())) {
        // The main thread is in the client library or an event loop, not in these streams.
        if (g_log != nullptr)
            std::fflush(g_log);
        std::fflush(stdout);
        ::_exit(kExitInterrupted);
    }
}

// Marks a wait with nothing in flight for as long as it lives.
struct EndAtOnce
{
    EndAtOnce() { g_endAtOnce = 1; }
    ~EndAtOnce() { g_endAtOnce = 0; }
    EndAtOnce(const EndAtOnce&) = delete;
    EndAtOnce& operator=(const EndAtOnce&) = delete;
};

void handleSignals()
{
    platform::StopSignals actions;
    actions.inHandler = onStopSignal;
    actions.secondEndsProcess = true;
    actions.ignoreFileSizeLimit = true;
    platform::handleStopSignals(std::move(actions));
}

// An output must be a regular file or a new one: a FIFO would hang the run in open() until a
// reader came, a device would swallow the table. Empty when path may be written.
std::string outputProblem(const std::string& path, bool devicesAllowed = false)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return {}; // a new file (or one that cannot be made: writing it says why)
    if (S_ISREG(info.st_mode) || (devicesAllowed && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))))
        return {};
    return "not a regular file";
}

// The outputs named on the command line, checked before any work is done.
bool outputsWritable(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        if (const std::string problem = outputProblem(path); !problem.empty()) {
            err("revenue-import: " + path + ": " + problem + "\n");
            return false;
        }
    }
    return true;
}

// A password= line in the settings file is used, as it always was, but said once: it is kept
// in plain text there, while Revenue Importer keeps it in the keyring.
void warnOfPasswordInFile()
{
    if (PrefsFileHoldsPassword() == 0)
        return;
    err("revenue-import: warning: " + PrefsFilePath()
        + " holds the database password in plain text (a password= line): open Revenue "
          "Importer's Settings and press OK to move it to the keyring, or store it there and "
          "delete the line\n");
}

struct PathsResult
{
    bool allFound = true; // every PATH exists and is a regular file or a folder
    bool allOpened = true;
};

// Imports every report file that path stands for, printing a mark line per file.
void importPath(const std::string& path, ImportRun& run, PathsResult& result)
{
    if (run.halted())
        return;
    if (!IsRegularFileOrFolder(path)) {
        std::error_code error;
        err((std::filesystem::exists(path, error) ? "not a regular file or folder: "
                                                  : "no such file or folder: ")
            + path + "\n");
        result.allFound = false;
        return;
    }
    // A file named on its own is answered whatever its name; only folders pick their reports.
    std::error_code folderError;
    if (!std::filesystem::is_directory(path, folderError)) {
        if (const NamedFileKind kind = KindOfNamedFile(path.c_str()); kind != NamedFileKind::report) {
            result.allOpened = false;
            out("\u2204 " + path + "\t" + NamedFileRefusal(kind) + "\n"); // ∄
            std::fflush(stdout);
            return;
        }
    }
    ExpandReportPath(path, [&](const std::string& file, std::int64_t) {
        if (run.halted())
            return;
        const ImportOutcome outcome = run.importReport(file);
        result.allOpened = result.allOpened && outcome.opened && outcome.readError.empty()
            && outcome.refusal.empty();
        std::string line = MarkFor(outcome) + " " + file;
        if (outcome.opened) {
            line += "\t" + RowsText(outcome);
        } else if (!outcome.openError.empty()) {
            // The system's reason as a line goes on: "permission denied".
            std::string reason = outcome.openError;
            if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0]))
                && std::islower(static_cast<unsigned char>(reason[1])))
                reason[0] = char(std::tolower(static_cast<unsigned char>(reason[0])));
            line += "\t" + reason;
        }
        out(line + "\n");
        std::fflush(stdout); // progress, also when standard output is a pipe
    });
}

// True when argument is the option name, given as "--name VALUE" or "--name=VALUE"; value
// gets its value, empty when there is none.
bool takeOption(const std::string& argument, std::string_view name, int& i, int argc,
                char* argv[], std::string* value)
{
    value->clear();
    if (argument == name) {
        if (i + 1 < argc)
            *value = argv[++i];
        return true;
    }
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        *value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

// A rate source's bytes: a file, or a URL fetched with the silence time-out. Empty with the
// reason when it cannot be had.
bool readSource(const std::string& source, QByteArray* bytes, std::string* error)
{
    if (source.starts_with("http://") || source.starts_with("https://")) {
        const EndAtOnce waiting;
        const platform::Download got = platform::download(QUrl(QString::fromStdString(source)));
        if (!got.error.isEmpty()) {
            *error = got.error.toStdString();
            return false;
        }
        *bytes = got.body;
        return true;
    }
    QFile file(QFile::decodeName(QByteArray::fromStdString(source)));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString().toStdString();
        return false;
    }
    // The ECB's whole history is a few megabytes.
    constexpr qint64 kMaxSource = 256 * 1024 * 1024;
    *bytes = file.read(kMaxSource + 1);
    if (bytes->size() > kMaxSource) {
        *error = "larger than any rate source";
        return false;
    }
    return true;
}

// Reads, checks and stores one rate source; the exit status it calls for, kExitOk when stored.
int loadRates(const std::string& source, bool ecb, const std::string& base)
{
    QByteArray bytes;
    std::string error;
    if (!readSource(source, &bytes, &error)) {
        err("revenue-import: " + source + ": " + error + "\n");
        return kExitNoSource;
    }
    const RateSourceKind kind = ecb ? RateSourceKind::ecb : RateSourceKind::payment;
    const Result<std::vector<MonthlyRate>> rates =
        LoadRateSource(kind, std::string_view(bytes.constData(), std::size_t(bytes.size())), base);
    if (!rates) {
        err("revenue-import: " + source + ": " + rates.error().text + "\n");
        return kExitBadSource;
    }
    if (StoreMonthlyRates(*rates, RateSourceName(kind)) == 0) {
        err("revenue-import: cannot store the rates of " + source + "\n");
        return kExitNoDatabase;
    }
    return kExitOk;
}

// After a lost connection, one reconnect, so that the row in flight can be looked up: a
// restarting server is given as long as a connect may take, tried every two seconds.
// Converts FLOAT amount and rate columns to decimals, saying what was done.
int convertMoneyColumns()
{
    const MoneyConversion done = ConvertMoneyColumns();
    if (!done.ok) {
        err("cannot convert the amount and rate columns to decimals: " + done.error + "\n");
        return kExitNoDatabase;
    }
    if (done.converted)
        err("amounts and rates converted to decimals (" + std::to_string(done.revenueRows)
            + " revenue rows)\n");
    return kExitOk;
}

bool reconnectOnce(const _TPrefs& prefs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kConnectTimeoutSeconds);
    for (;;) {
        char errText[kErrorTextBuffer];
        if (Reconnect(&prefs, errText))
            return true;
        if (StopRequested() || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
}

// Writes the monthly table after the run; the run's status stands unless the table fails.
int writeMonthlyTable(const std::string& path, int status, const _TPrefs& prefs)
{
    std::string error;
    LeftOutRows leftOut;
    const int written = prefs.bPriceByMonth
        ? WriteMonthlyCsvByMonth(path.c_str(), prefs.baseCurrency, &error, &leftOut)
        : WriteMonthlyCsv(path.c_str(), &error, &leftOut);
    if (written == 0) {
        err(error + "\n");
        return kExitCsvFailed;
    }
    const std::string note = LeftOutText(leftOut);
    if (!note.empty())
        err("monthly table: " + note + "\n");
    return status;
}

// Writes the table by month and currency; the run's status stands unless the table fails.
int writeCurrencyTable(const std::string& path, int status, const _TPrefs& prefs)
{
    std::string error;
    if (WriteCurrencyCsv(path.c_str(), prefs.baseCurrency, &error) == 0) {
        err(error + "\n");
        return kExitCsvFailed;
    }
    return status;
}

void printTotals(const RunEnd& end)
{
    const auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i == 0 ? "" : "\t") + cells[i];
        return text + "\n";
    };
    out(line(TotalsCellsWithoutTitle(end.totals.header)));
    for (const auto& row : end.totals.rows)
        out(line(TotalsCellsWithoutTitle(row)));
    out("TOT: \t" + FormatPieces(end.sum.pieces) + "\t" + FormatValue(end.sum.value) + "\n");
}

// A wait the store asked for, cut short by Ctrl+C.
bool sleepUnlessStopped(int seconds)
{
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        if (StopRequested())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !StopRequested();
}

// Fetches the months, printing a line for each; the saved reports are added to paths.
// Returns the exit status the fetch calls for.
int fetchMonths(const std::vector<CalendarMonth>& months, const StoreAccount& account,
                StoreToken& token, std::vector<std::string>& paths)
{
    platform::StoreTransport transport;
    transport.setStopCheck([] { return StopRequested(); });
    StoreFetcher fetcher(account, token, transport);
    fetcher.setSleeper(sleepUnlessStopped);
    fetcher.setNotice([](const std::string& text) { err(text + "\n"); });
    FetchRun fetch(fetcher);
    fetch.run(months, [](const FetchOutcome& outcome) {
        const std::string name = MonthName(outcome.month);
        switch (outcome.status) {
        case FetchStatus::Saved:
            out(name + ": fetched " + outcome.path + (outcome.existed ? " (the same as before)" : "")
                + "\n");
            break;
        case FetchStatus::NoReport:
            out(outcome.text + "\n");
            break;
        case FetchStatus::KeyRefused:
            err("revenue-import: " + outcome.text + "\n");
            break;
        case FetchStatus::Failed:
            err("revenue-import: " + name + ": " + outcome.text + "\n");
            break;
        case FetchStatus::Stopped:
            break;
        }
        std::fflush(stdout);
    }, [] { return StopRequested(); });
    paths.insert(paths.end(), fetch.savedPaths().begin(), fetch.savedPaths().end());
    if (fetch.keyRefused())
        return kExitNoDatabase;
    if (fetch.stopped())
        return kExitInterrupted;
    return fetch.failed() > 0 ? kExitFileFailed : kExitOk;
}

// The ended fiscal months that no imported report is named for.
bool missingMonths(std::vector<CalendarMonth>* months)
{
    std::vector<std::string> names;
    if (ImportedReportNames(&names) == 0)
        return false;
    std::vector<CalendarMonth> imported;
    for (const std::string& name : names) {
        CalendarMonth month;
        if (MonthOfReportName(name, &month))
            imported.push_back(month);
    }
    *months = MissingMonths(imported, LocalToday());
    return true;
}

} // namespace

int runRevenueImport(int argc, char* argv[])
{
    std::vector<std::string> paths;
    std::string monthlyCsv;
    bool optionsEnded = false;
    bool transactionPerReport = false;
    bool skipImported = false;
    std::vector<CurrencyRate> rates;
    bool priceByMonth = false;
    std::string baseCurrency;
    std::vector<std::pair<std::string, bool>> rateSources; // the source, and whether it is the ECB's
    std::string currencyCsv;
    std::vector<CalendarMonth> fetchList;
    bool fetchGiven = false;
    bool fetchMissing = false;
    bool convertMoney = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (!optionsEnded && takeOption(argument, "--ecb-rates", i, argc, argv, &value)) {
            if (value.empty())
                return badUsage("--ecb-rates needs a FILE or URL");
            rateSources.emplace_back(value, true);
        } else if (!optionsEnded && takeOption(argument, "--payment-rates", i, argc, argv, &value)) {
            if (value.empty())
                return badUsage("--payment-rates needs a FILE");
            rateSources.emplace_back(value, false);
        } else if (!optionsEnded && takeOption(argument, "--currency-csv", i, argc, argv, &value)) {
            if (value.empty())
                return badUsage("--currency-csv needs a FILE");
            currencyCsv = value;
        } else if (!optionsEnded && takeOption(argument, "--base-currency", i, argc, argv, &value)) {
            if (!IsCurrencyCodeText(value))
                return badUsage("--base-currency wants three capital letters: " + value);
            baseCurrency = value;
        } else if (!optionsEnded && argument == "--price-by-month") {
            priceByMonth = true;
        } else if (!optionsEnded && argument == "--convert-money-columns") {
            convertMoney = true;
        } else if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            out(kUsage);
            out(kHelp);
            return kExitOk;
        } else if (argument == "--transaction-per-report") {
            transactionPerReport = true;
        } else if (argument == "--skip-imported") {
            skipImported = true;
        } else if (argument == "--monthly-csv" || argument.rfind("--monthly-csv=", 0) == 0) {
            const bool joined = argument.size() > std::strlen("--monthly-csv");
            if (!joined && i + 1 >= argc)
                return badUsage("--monthly-csv needs a FILE");
            monthlyCsv = joined ? argument.substr(std::strlen("--monthly-csv=")) : std::string(argv[++i]);
            if (monthlyCsv.empty())
                return badUsage("--monthly-csv needs a FILE");
        } else if (argument == "--rate" || argument.starts_with("--rate=")) {
            std::string value;
            if (argument != "--rate")
                value = argument.substr(7);
            else if (i + 1 < argc)
                value = argv[++i];
            else
                return badUsage("--rate wants CODE=VALUE");
            CurrencyRate& rate = rates.emplace_back();
            if (!ParseRateAssignment(value, &rate.code, &rate.rate))
                return badUsage("--rate wants CODE=VALUE, CODE three capital letters and VALUE a "
                                "positive number: " + value);
            if (const std::string problem = UnstorableRateReason(rate.rate); !problem.empty())
                return badUsage("--rate " + value + ": " + problem);
        } else if (argument == "--fetch" || argument.starts_with("--fetch=")) {
            std::string value;
            if (argument != "--fetch")
                value = argument.substr(8);
            else if (i + 1 < argc)
                value = argv[++i];
            else
                return badUsage("--fetch wants YYYY-MM or YYYY-MM..YYYY-MM");
            std::vector<CalendarMonth> range;
            if (!ParseMonthRange(value, &range))
                return badUsage("--fetch wants YYYY-MM or YYYY-MM..YYYY-MM, the first month not "
                                "after the last: " + value);
            fetchList.insert(fetchList.end(), range.begin(), range.end());
            fetchGiven = true;
        } else if (argument == "--fetch-missing") {
            fetchMissing = true;
        } else if (argument == "--version") {
            out("revenue-import " CORVANE_VERSION "\n");
            return kExitOk;
        } else {
            return badUsage("unknown option: " + argument);
        }
    }
    const bool fetching = fetchGiven || fetchMissing;
    if (paths.empty() && monthlyCsv.empty() && currencyCsv.empty() && rateSources.empty() && !fetching
        && !convertMoney)
        return badUsage("no PATH given");
    if (!outputsWritable({monthlyCsv, currencyCsv}))
        return kExitCsvFailed;
    // Until the SQL log is open nothing is in flight: a stop ends the program at once.
    std::optional<EndAtOnce> nothingInFlight(std::in_place);
    handleSignals();

    // Only the program name goes to Qt: the paths are ours, byte for byte. The keychain's
    // jobs need the application's event loop.
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    // The SQL log too: it may be a device (/dev/null keeps no log), never a FIFO.
    const std::string folder = QFile::encodeName(platform::documentsFolder()).toStdString();
    const std::string logPath = SQLLogPath(folder);
    if (const std::string problem = outputProblem(logPath, true); !logPath.empty() && !problem.empty()) {
        err("revenue-import: " + logPath + ": " + problem + "\n");
        return kExitCsvFailed;
    }

    platform::KeychainCredentialStore keychain;
    SetCredentialStore(&keychain);
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    SetCredentialStore(nullptr); // nothing is written back
    warnOfPasswordInFile();
    if (priceByMonth)
        prefs.bPriceByMonth = 1;
    if (!baseCurrency.empty())
        std::snprintf(prefs.baseCurrency, sizeof prefs.baseCurrency, "%s", baseCurrency.c_str());
    if (!prefs.bPriceByMonth && (!rateSources.empty() || !currencyCsv.empty() || !baseCurrency.empty()))
        return badUsage("rates by month and the currency table need --price-by-month (or "
                        "bPriceByMonth=1 in the settings)");
    // The store's settings and key, checked before anything is emptied or fetched.
    StoreAccount account;
    StoreToken token;
    if (fetching) {
        std::string problem;
        std::string pem;
        const std::string documents = QFile::encodeName(platform::documentsFolder()).toStdString();
        const bool keyed = StoreAccountFromPrefs(prefs, documents, &account, &problem)
            && LoadStoreKey(prefs, &keychain, &pem, &problem) && token.setKey(pem, &problem);
        WipeSecret(pem); // the signer holds the key from here on
        if (!keyed) {
            err("revenue-import: settings: " + problem + "\n");
            return kExitNoDatabase;
        }
        token.setIds(prefs.storeIssuerId, prefs.storeKeyId);
    }
    // A settings error, told before the SQL log is emptied.
    ServerAddress address;
    if (std::string problem; !ParseServerAddress(prefs.serverName, address, &problem)) {
        err("revenue-import: settings: " + problem + "\n");
        return kExitNoDatabase;
    }

    Session session;
    session.log = OpenSQLLog(logPath);
    if (!session.log) {
        err("cannot create the SQL log: " + folder + "/itunes.sql\n");
        return kExitNoDatabase;
    }
    g_log = session.log.get();
    nothingInFlight.reset();

    char errText[kErrorTextBuffer];
    // The switches act as the settings say, unasked; what they dropped is told.
    SessionStart start;
    g_starting = 1;
    const int started = StartSession(prefs, session.log.get(), errText, &start);
    g_starting = 0;
    if (const std::string dropped = DroppedText(start.drop); !dropped.empty())
        err(dropped + "\n");
    if (started == 0) {
        // An empty text means the server refused to create the database.
        err(errText[0] != '\0' ? std::string(errText)
                               : std::string("cannot create the database itunesstorerevenues\n"));
        return kExitNoDatabase;
    }
    if (PrepareRates(prefs, &start) == 0) {
        err("cannot fill the currency table with the default rates\n");
        return kExitNoDatabase;
    }
    if (start.filledEmpty)
        err("the currency table held no rates: the default rates were stored\n");
    if (convertMoney) {
        if (const int status = convertMoneyColumns(); status != kExitOk)
            return status;
    } else if (MoneyColumnsInexact() && CountTableRows("revenues") > 0) {
        err("the amounts and rates are kept in FLOAT columns: shares are rounded to two decimals "
            "and rates to six before pricing; --convert-money-columns keeps them exact\n");
    }

    for (const CurrencyRate& rate : rates) {
        if (SaveCurrencyRate(rate.code.c_str(), rate.rate) == 0) {
            err("cannot store the rate of " + rate.code + "\n");
            return kExitNoDatabase;
        }
    }

    for (const auto& [source, ecb] : rateSources) {
        if (const int status = loadRates(source, ecb, prefs.baseCurrency); status != kExitOk)
            return status;
    }

    if (StopRequested())
        return kExitInterrupted;
    int fetchStatus = kExitOk;
    if (fetching) {
        if (fetchMissing) {
            std::vector<CalendarMonth> missing;
            if (!missingMonths(&missing)) {
                err("revenue-import: cannot read which reports were imported\n");
                return kExitNoDatabase;
            }
            fetchList.insert(fetchList.end(), missing.begin(), missing.end());
        }
        fetchStatus = fetchMonths(fetchList, account, token, paths);
        if (fetchStatus == kExitInterrupted)
            return kExitInterrupted;
    } else if (paths.empty()) { // the tables of what is stored, for scheduled reports
        int status = monthlyCsv.empty() ? kExitOk : writeMonthlyTable(monthlyCsv, kExitOk, prefs);
        if (!currencyCsv.empty())
            status = writeCurrencyTable(currencyCsv, status, prefs);
        return status;
    }

    ImportControl control;
    control.transactionPerReport = transactionPerReport || prefs.bTransactionPerReport;
    // A fetched month may be one imported before, from the web portal or an earlier fetch.
    control.skipImported = skipImported || prefs.bSkipImportedReports || fetching;
    control.reconnect = [&prefs] { return reconnectOnce(prefs); };
    ImportRun run(control);
    PathsResult result;
    for (const std::string& path : paths)
        importPath(path, run, result);
    if (!run.halted()) {
        const RunEnd end = FinishRun(&prefs);
        printTotals(end);
        if (!end.unpricedNote.empty())
            err(end.unpricedNote + "\n");
    }
    int status = kExitOk;
    if (!run.halted() && !monthlyCsv.empty())
        status = writeMonthlyTable(monthlyCsv, kExitOk, prefs);
    if (!run.halted() && !currencyCsv.empty())
        status = writeCurrencyTable(currencyCsv, status, prefs);
    run.finish();
    const std::string problems = run.problemsText(logPath);
    if (!problems.empty())
        err(problems + "\n");

    if (run.connectionLost() || fetchStatus == kExitNoDatabase)
        return kExitNoDatabase;
    if (run.stopped() || StopRequested())
        return kExitInterrupted;
    if (!result.allFound || !result.allOpened || fetchStatus == kExitFileFailed)
        return kExitFileFailed;
    if (run.rejected() > 0 || run.logFailed())
        return kExitRowsLost;
    return status;
}

} // namespace cli
