#include "RevenueImport.h"

#include "Options.h"

#include "ConnectProblem.h"
#include "DailySales.h"
#include "DatabaseCopy.h"
#include "Days.h"
#include "FetchDays.h"
#include "FetchRun.h"
#include "FilePtr.h"
#include "FileWrite.h"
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
#include "PeriodTotals.h"
#include "Prefs.h"
#include "PrivateServer.h"
#include "QuitOnSignals.h"
#include "RateActions.h"
#include "RateSources.h"
#include "RatesSummary.h"
#include "SalesTrends.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "SQLLog.h"
#include "SecretWipe.h"
#include "Schema.h"
#include "ServerAddress.h"
#include "UrlFetch.h"
#include "Session.h"
#include "StoreToken.h"
#include "TerminalProgress.h"
#include "StoreTransport.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// What a stop signal looks at (see onStopSignal).
volatile std::sig_atomic_t g_endAtOnce = 0; // the main thread waits with nothing in flight
volatile std::sig_atomic_t g_starting = 0;  // start-up: a wait for the server holds no row
FILE* volatile g_log = nullptr;             // the SQL log's stream, borrowed from the session
                                            // to be flushed before ending at once

// However the run ends: the connection is closed, then the log, which is then complete; the
// private database is left (and stopped when no other program of ours uses it).
class Session
{
public:
    ~Session()
    {
        g_log = nullptr;
        std::fflush(stdout);
        CloseConnection();
        ReleasePrivateServer();
    }
    SQLLog log;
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
void importPath(const std::string& path, ImportRun& run, PathsResult& result, TerminalProgress& progress)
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
        progress.startReport(file);
        const ImportOutcome outcome = run.importReport(file);
        progress.endReport();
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

// Stores the ECB's newest reference rates, crossed to US dollars, in the currency table and
// says what was stored; the exit status it calls for.
int storeLatestEcbRates(const std::string& source, const QByteArray& bytes)
{
    const Result<DollarRates> latest =
        LoadLatestEcbRates(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!latest) {
        err("revenue-import: " + source + ": " + latest.error().text + "\n");
        return kExitBadSource;
    }
    const DollarRatesOutcome saved = StoreDollarRates(*latest);
    if (!saved.refused.empty()) {
        std::string codes;
        for (const std::string& code : saved.refused)
            codes += (codes.empty() ? "" : ", ") + code;
        err("revenue-import: cannot store the ECB's rates of " + codes + "\n");
        return kExitNoDatabase;
    }
    err("ECB reference rates of " + latest->date + " stored for " + std::to_string(saved.stored.size())
        + (saved.stored.size() == 1 ? " currency" : " currencies") + " in US dollars\n");
    for (const DollarRate& rate : saved.unstorable)
        err("ECB rate of " + rate.currency + " not stored: " + UnstorableRateReason(rate.dollarsPerUnit) + "\n");
    return kExitOk;
}

// Reads, checks and stores one rate source; the exit status it calls for, kExitOk when stored.
// By month, the ECB's month means and payment rates go to the month rates; otherwise the ECB's
// newest day goes to the currency table.
int loadRates(const std::string& source, bool ecb, const _TPrefs& prefs)
{
    QByteArray bytes;
    std::string error;
    if (!readSource(source, &bytes, &error)) {
        err("revenue-import: " + source + ": " + error + "\n");
        return kExitNoSource;
    }
    if (ecb && !prefs.bPriceByMonth)
        return storeLatestEcbRates(source, bytes);
    const std::string base = prefs.baseCurrency;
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
    if (!ecb)
        err("payment rates stored: " + RatesSummaryText(SummarizeRates(*rates)) + "\n");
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

// Writes the database to path as SQL; the run's status stands unless the export fails.
int exportDatabase(const std::string& path, int status)
{
    const CopyOutcome done = ExportDatabaseSql(ProcessDatabase(), path,
                                               [](const CopyProgress&) { return !StopRequested(); });
    switch (done.problem) {
    case CopyProblem::none:
        err("database written to " + path + ": " + std::to_string(done.counts.size()) + " tables, "
            + std::to_string(done.rows) + " rows\n");
        return status;
    case CopyProblem::stopped:
        return kExitInterrupted;
    case CopyProblem::readFailed:
        err("revenue-import: cannot read the database" + (done.table.empty() ? "" : " (table " + done.table + ")")
            + ": " + done.error + "\n");
        return kExitNoDatabase;
    default:
        err("revenue-import: " + done.error + "\n");
        return kExitCsvFailed;
    }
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

// Prints the period's totals and their changes after the run's totals, in the same form: a line
// naming the periods, the header, a row per product, the TOT: line; the rows the period left
// without a price on standard error; written to csvPath as CSV as well unless it is empty. The
// run's status stands unless the reading or the writing fails.
int printPeriodTotals(const Period& period, const std::string& csvPath, int status,
                      const _TPrefs& prefs)
{
    Result<PeriodTotals> read =
        ReadPeriodTotals(ProcessDatabase(), period, prefs.bPriceByMonth != 0, prefs.baseCurrency);
    if (!read) {
        err("revenue-import: cannot read the totals of " + PeriodText(period) + ": "
            + read.error().text + "\n");
        return kExitNoDatabase;
    }
    const PeriodTotals& totals = *read;
    std::string named = "period " + PeriodText(totals.period);
    if (!totals.period.all())
        named += ", previous " + PeriodText(totals.previous) + ", year before "
            + PeriodText(totals.yearBefore);
    out(named + "\n");
    const std::string value = totals.currency == "USD" ? "TOT ($)" : "TOT (" + totals.currency + ")";
    out("IDENTIFIER\tPIECES\tUNITS\t" + value + "\tVS PREVIOUS\tVS YEAR BEFORE\n");
    const auto cells = [](const PeriodProductTotals& product) {
        // No priced row: nothing to sum when there is no row either, else as the totals say it.
        const std::string shown = product.value ? FormatValue(*product.value)
                                  : product.rows == 0 ? FormatValue(ExactDecimal()) : "(null)";
        return std::to_string(product.rows) + "\t" + std::to_string(product.units) + "\t" + shown
            + "\t" + FormatChange(PercentChange(product.value, product.previous)) + "\t"
            + FormatChange(PercentChange(product.value, product.yearBefore)) + "\n";
    };
    for (const PeriodProductTotals& product : totals.products)
        out(product.identifier + "\t" + cells(product));
    PeriodProductTotals total = totals.total;
    if (!total.value)
        total.value = ExactDecimal();
    out("TOT: \t" + cells(total));
    std::vector<UnpricedRows> unpriced;
    for (const PeriodTotals::Unpriced& entry : totals.unpriced)
        unpriced.push_back({entry.currency, entry.rows});
    if (const std::string note = UnpricedText(unpriced); !note.empty())
        err("period " + PeriodText(totals.period) + ": " + note + "\n");
    if (!csvPath.empty()) {
        if (Status written = WriteFileWhole(csvPath, PeriodCsv(totals)); !written) {
            err(written.error().text + "\n");
            return kExitCsvFailed;
        }
    }
    return status;
}

// Writes the daily sales and the estimates beside what was paid as CSV, where asked. The run's
// status stands unless the reading or the writing fails.
int writeDailyTables(const RevenueImportOptions& options, int status, const _TPrefs& prefs)
{
    const bool byMonth = prefs.bPriceByMonth != 0;
    if (!options.dailyCsv.empty()) {
        // Every day a date column holds.
        const DayRange days = options.dailyDays.value_or(DayRange{"1000-01-01", "9999-12-31"});
        Result<std::string> csv = DailyCsv(ProcessDatabase(), days, byMonth, prefs.baseCurrency);
        if (!csv) {
            err("revenue-import: cannot read the daily sales: " + csv.error().text + "\n");
            return kExitNoDatabase;
        }
        if (Status written = WriteFileWhole(options.dailyCsv, *csv); !written) {
            err(written.error().text + "\n");
            return kExitCsvFailed;
        }
    }
    if (!options.estimatesCsv.empty()) {
        Result<EstimatesBesidePaid> estimates =
            ReadEstimatesBesidePaid(ProcessDatabase(), byMonth, prefs.baseCurrency);
        if (!estimates) {
            err("revenue-import: cannot read the estimates beside what was paid: "
                + estimates.error().text + "\n");
            return kExitNoDatabase;
        }
        if (Status written = WriteFileWhole(options.estimatesCsv, EstimatesCsv(*estimates)); !written) {
            err(written.error().text + "\n");
            return kExitCsvFailed;
        }
    }
    return status;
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

// What the command line says of a month's or a day's fetch.
void printFetchOutcome(const FetchOutcome& outcome)
{
    const std::string name = outcome.day.empty() ? MonthName(outcome.month) : DayName(outcome.day);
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
}

// Fetches the months' financial reports, then the days' sales, printing a line for each; the
// saved reports are added to paths. Returns the exit status the fetch calls for.
int fetchReports(const std::vector<CalendarMonth>& months, const std::vector<std::string>& days,
                 const StoreAccount& account, StoreToken& token, std::vector<std::string>& paths)
{
    platform::StoreTransport transport;
    transport.setStopCheck([] { return StopRequested(); });
    StoreFetcher fetcher(account, token, transport);
    fetcher.setSleeper(sleepUnlessStopped);
    fetcher.setNotice([](const std::string& text) { err(text + "\n"); });
    FetchRun fetch(fetcher);
    fetch.run(months, printFetchOutcome, [] { return StopRequested(); });
    if (!fetch.keyRefused() && !fetch.stopped())
        fetch.runDays(days, printFetchOutcome, [] { return StopRequested(); });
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

// The store's account and the signer's key, from the settings and the keyring; false (said
// why) when they cannot be had.
bool readStoreKey(const _TPrefs& prefs, CredentialStore* keychain, StoreAccount* account, StoreToken* token)
{
    std::string problem;
    std::string pem;
    const std::string documents = QFile::encodeName(platform::documentsFolder()).toStdString();
    const bool keyed = StoreAccountFromPrefs(prefs, documents, account, &problem)
        && LoadStoreKey(prefs, keychain, &pem, &problem) && token->setKey(pem, &problem);
    WipeSecret(pem); // the signer holds the key from here on
    if (!keyed) {
        err("revenue-import: settings: " + problem + "\n");
        return false;
    }
    token->setIds(prefs.storeIssuerId, prefs.storeKeyId);
    return true;
}

// A first run with no server on this computer: how to choose the private database instead.
void adviseWithoutServer(const _TPrefs& prefs)
{
    ServerAddress address;
    if (!prefs.bFirstRun || CurrentConnection() != nullptr
        || !ParseServerAddress(prefs.serverName, address) || !IsLocalServer(address)
        || ClassifyConnectFailure(LastErrorNumber(), LastErrorText()) != ConnectFailure::NoServer)
        return;
    const std::string server =
        address.host.empty() ? std::string("localhost") : std::string(prefs.serverName);
    // The switches the application's set-up recommends: without them today's text SKUs would be
    // counted under 0 in the revenues table the first run makes.
    err("No MySQL or MariaDB server answers at " + server + ". Use a private database: put serverName="
        + std::string(kPrivateServerName) + " in " + PrefsFilePath()
        + ", with bStoreIdentifiersAsWritten=1 and bSkipImportedReports=1 as recommended for today's "
          "reports (text SKUs kept as written, no report imported twice), or run revenue-import "
          "--private PATH...; or set serverName and userName of a server there.\n");
}

// Connects and prepares the tables, then stores the rates the command line gives; the exit
// status that ends the program, kExitOk to go on.
int startSession(const _TPrefs& prefs, FILE* log, const RevenueImportOptions& options)
{
    char errText[kErrorTextBuffer];
    // The switches act as the settings say, unasked; what they dropped is told.
    SessionStart start;
    g_starting = 1;
    const int started = StartSession(prefs, log, errText, &start);
    g_starting = 0;
    if (const std::string dropped = DroppedText(start.drop); !dropped.empty())
        err(dropped + "\n");
    if (started == 0) {
        // An empty text means the server refused to create the database.
        err(errText[0] != '\0' ? std::string(errText)
                               : "cannot create the database " + std::string(kDatabaseName) + "\n");
        adviseWithoutServer(prefs);
        return kExitNoDatabase;
    }
    if (PrepareRates(prefs, &start) == 0) {
        err("cannot fill the currency table with the default rates\n");
        return kExitNoDatabase;
    }
    if (start.filledEmpty)
        err("the currency table held no rates: the default rates were stored\n");
    if (options.convertMoney) {
        if (const int status = convertMoneyColumns(); status != kExitOk)
            return status;
    } else if (MoneyColumnsInexact() && CountTableRows("revenues") > 0) {
        err("the amounts and rates are kept in FLOAT columns: shares are rounded to two decimals "
            "and rates to six before pricing; --convert-money-columns keeps them exact\n");
    }

    // A rate given with --rate wins over the ECB's of the same currency.
    for (const auto& [source, ecb] : options.rateSources) {
        if (const int status = loadRates(source, ecb, prefs); status != kExitOk)
            return status;
    }

    for (const CurrencyRate& rate : options.rates) {
        if (SaveCurrencyRate(rate.code.c_str(), rate.rate) == 0) {
            err("cannot store the rate of " + rate.code + "\n");
            return kExitNoDatabase;
        }
    }
    return kExitOk;
}

// Fetches the months and days asked for, adding the saved reports to paths; the exit status
// the fetch calls for.
int fetchAsked(RevenueImportOptions& options, const StoreAccount& account, StoreToken& token)
{
    if (options.fetchMissing) {
        std::vector<CalendarMonth> missing;
        if (!missingMonths(&missing)) {
            err("revenue-import: cannot read which reports were imported\n");
            return kExitNoDatabase;
        }
        options.fetchList.insert(options.fetchList.end(), missing.begin(), missing.end());
    }
    std::vector<std::string> days = options.fetchDays;
    if (options.fetchDailyMissing) {
        const std::string latest = PacificYesterday(std::time(nullptr));
        const std::string oldest = OldestKeptDay(latest);
        const Result<std::vector<std::string>> imported =
            SalesTrends(ProcessDatabase()).importedDays(oldest, latest);
        if (!imported) {
            err("revenue-import: cannot read which days' sales were imported: "
                + imported.error().text + "\n");
            return kExitNoDatabase;
        }
        const std::vector<std::string> missing = DaysNotAmong(oldest, latest, *imported);
        days.insert(days.end(), missing.begin(), missing.end());
    }
    // Each day once, in order, however often it was named.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return fetchReports(options.fetchList, days, account, token, options.paths);
}

// The tables of what is stored, for scheduled reports: nothing imported or priced.
int writeTablesOnly(const RevenueImportOptions& options, const _TPrefs& prefs)
{
    int status = options.monthlyCsv.empty() ? kExitOk : writeMonthlyTable(options.monthlyCsv, kExitOk, prefs);
    if (options.period)
        status = printPeriodTotals(*options.period, options.periodCsv, status, prefs);
    if (!options.currencyCsv.empty())
        status = writeCurrencyTable(options.currencyCsv, status, prefs);
    status = writeDailyTables(options, status, prefs);
    if (!options.exportSql.empty())
        status = exportDatabase(options.exportSql, status);
    return status;
}

// The Calculate run over the paths, then the tables asked for; the exit status of it all.
int importPaths(const RevenueImportOptions& options, const _TPrefs& prefs, const std::string& logPath,
                int fetchStatus)
{
    ImportControl control;
    control.transactionPerReport = options.transactionPerReport || prefs.bTransactionPerReport;
    control.bulkInsert = options.bulkInsert || prefs.bBulkInsert;
    // A fetched month may be one imported before, from the web portal or an earlier fetch.
    control.skipImported = options.skipImported || prefs.bSkipImportedReports || options.fetching();
    control.reconnect = [&prefs] { return reconnectOnce(prefs); };
    TerminalProgress progress;
    control.progress = [&progress](const ImportProgress& step) { progress.step(step); };
    ImportRun run(control);
    PathsResult result;
    for (const std::string& path : options.paths)
        importPath(path, run, result, progress);
    if (!run.halted()) {
        const RunEnd end = FinishRun(&prefs);
        printTotals(end);
        if (!end.unpricedNote.empty())
            err(end.unpricedNote + "\n");
    }
    int status = kExitOk;
    if (!run.halted() && options.period)
        status = printPeriodTotals(*options.period, options.periodCsv, status, prefs);
    if (!run.halted() && !options.monthlyCsv.empty())
        status = writeMonthlyTable(options.monthlyCsv, status, prefs);
    if (!run.halted() && !options.currencyCsv.empty())
        status = writeCurrencyTable(options.currencyCsv, status, prefs);
    if (!run.halted())
        status = writeDailyTables(options, status, prefs);
    if (!run.halted() && !options.exportSql.empty())
        status = exportDatabase(options.exportSql, status);
    run.finish();
    const std::string problems = run.problemsText(logPath);
    if (!problems.empty())
        err(problems + "\n");

    if (run.connectionLost() || fetchStatus == kExitNoDatabase || status == kExitNoDatabase)
        return kExitNoDatabase;
    if (run.stopped() || StopRequested())
        return kExitInterrupted;
    if (!result.allFound || !result.allOpened || fetchStatus == kExitFileFailed)
        return kExitFileFailed;
    if (run.rejected() > 0 || run.logFailed())
        return kExitRowsLost;
    return status;
}

// Everything after the command line was read: the settings, the session, the run.
int runImport(RevenueImportOptions& options, char* argv[])
{
    if (!outputsWritable(
            {options.monthlyCsv, options.currencyCsv, options.periodCsv, options.exportSql,
             options.dailyCsv, options.estimatesCsv}))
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
    // The private database takes no password: the keyring is not asked for one.
    SetCredentialStore(options.privateServer ? nullptr : &keychain);
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    SetCredentialStore(nullptr); // nothing is written back
    warnOfPasswordInFile();
    if (const std::optional<int> usage = SettleWithSettings(options, prefs))
        return *usage;
    // A copy of the database is taken as it is: never dropped first by switches meant for a
    // start of importing.
    if (!options.exportSql.empty() && options.paths.empty() && !options.fetching())
        prefs.bCreateRevenuesTable = prefs.bCreateCurrencyTable = 0;
    // The store's settings and key, checked before anything is emptied or fetched.
    StoreAccount account;
    StoreToken token;
    if (options.fetching() && !readStoreKey(prefs, &keychain, &account, &token))
        return kExitNoDatabase;
    // A settings error, told before the SQL log is emptied.
    ServerAddress address;
    if (std::string problem; !ParseServerAddress(prefs.serverName, address, &problem)) {
        err("revenue-import: settings: " + problem + "\n");
        return kExitNoDatabase;
    }

    Session session;
    if (!session.log.open(logPath).ok()) {
        err("cannot create the SQL log: " + folder + "/itunes.sql\n");
        return kExitNoDatabase;
    }
    g_log = session.log.stream();
    nothingInFlight.reset();
    if (const int status = startSession(prefs, session.log.stream(), options); status != kExitOk)
        return status;

    if (StopRequested())
        return kExitInterrupted;
    int fetchStatus = kExitOk;
    if (options.fetching()) {
        fetchStatus = fetchAsked(options, account, token);
        if (fetchStatus == kExitInterrupted)
            return kExitInterrupted;
    } else if (options.paths.empty()) {
        return writeTablesOnly(options, prefs);
    }
    return importPaths(options, prefs, logPath, fetchStatus);
}

} // namespace

int runRevenueImport(int argc, char* argv[])
{
    RevenueImportOptions options;
    if (const std::optional<int> end = ParseArguments(argc, argv, options))
        return *end;
    return runImport(options, argv);
}

} // namespace cli
