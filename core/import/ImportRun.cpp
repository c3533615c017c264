/*
 * Imports report files one at a time and gathers what went wrong over the whole run, as facts and
 * as sentences. Building an ImportRun clears what an earlier run left behind; importReport then
 * adds each file's outcome to the run's counters, finish flushes the SQL log and keeps its
 * failure, and problems and problemsText read what was gathered, so they belong after finish. When
 * a report was read to its end, the import records are asked whether its month or its name is now
 * stored twice. The free functions word a single outcome, month or list and keep no state.
 */
#include "ImportRun.h"

#include "ImportStop.h"
#include "MiscFunctions.h"
#include "SQLFunctions.h"

#include <cstdio>
#include <cstring>

namespace {

// "January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 4 regional reports".
std::string doubleMonthText(const RunProblems::DoubleMonth& twice);

std::string rows(long long count)
{
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

std::string files(int count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ImportRun::ImportRun(ImportControl control)
    : ImportRun(ProcessDatabase(), std::move(control))
{
}

ImportRun::ImportRun(Database& database, ImportControl control)
    : m_database(database)
    , m_control(std::move(control))
{
    // These three can outlive a run: a stop request left over would cut the first report short,
    // and an old row in flight could be taken for one of this run. A stop asked for before the run
    // is built is therefore dropped.
    ClearStopRequest();
    m_database.clearLogFailure();
    RevenueRows::forgetRowInFlight();
}

ImportOutcome ImportRun::importReport(const std::string& path)
{
    ImportOutcome outcome;
    ImportReport(path.c_str(), outcome, &m_control);
    // A row sent as the connection went may or may not be in the table. After a rollback none of
    // the report's rows stayed, so there is nothing to find out.
    if (outcome.connectionLost && !outcome.rolledBack
        && RevenueRows::rowInFlightFate() == RowFate::unknown) {
        // The result is not looked at, because the fate is asked for again below; if it is still
        // unknown, mayBeStored says so.
        if (m_control.reconnect)
            m_control.reconnect();
        switch (RevenueRows::rowInFlightFate()) {
        // The import did not count this row, so it is added as a line and as a stored row: 120
        // stored becomes 121. This has to happen before the run's totals are taken below.
        case RowFate::stored:
            ++outcome.dataLines;
            ++outcome.stored;
            break;
        case RowFate::unknown:
            outcome.mayBeStored = true;
            break;
        default:
            break;
        }
    }
    if (!outcome.opened)
        ++m_filesNotOpened;
    if (outcome.rejected > 0) {
        ++m_filesWithRejections;
        m_rejected += outcome.rejected;
        if (m_firstError.empty())
            m_firstError = outcome.firstError;
    }
    m_stored += outcome.stored;
    if (!outcome.refusal.empty())
        ++m_filesRefused;
    // Only a report read to its end gets an import record, so a cut or skipped one cannot change
    // what the records say of the month.
    if (outcome.revenueMonth != 0 && !outcome.cut && !outcome.skipped)
        checkStoredTwice(outcome);
    m_tieOuts.insert(m_tieOuts.end(), outcome.tieOut.problems.begin(), outcome.tieOut.problems.end());
    if (outcome.textIdentifiers > 0) {
        if (m_textIdentifiers == 0)
            m_textIdentifierExample = outcome.textIdentifierExample;
        m_textIdentifiers += outcome.textIdentifiers;
    }
    // The counter goes up for each file with a read error, but the details are taken only when it
    // was still 0, so they are those of the first such file. The refused products below work the
    // same way.
    if (!outcome.readError.empty() && m_filesBroken++ == 0) {
        m_brokenFile = path;
        m_brokenError = outcome.readError;
        m_brokenStored = outcome.stored;
        m_brokenRolledBack = outcome.rolledBack;
    }
    if (!outcome.productsError.empty() && m_productsRefused++ == 0) {
        m_productsFile = path;
        m_productsError = outcome.productsError;
    }
    // Unlike the first-file details above, the file and its counts are replaced by each cut file,
    // while the two flags stay set. problemsText names this file when it tells of a lost
    // connection.
    if (outcome.cut) {
        m_connectionLost = m_connectionLost || outcome.connectionLost;
        m_stopped = m_stopped || outcome.stopped;
        m_cutFile = path;
        m_cutStored = outcome.stored;
        m_cutMayBeStored = outcome.mayBeStored;
    }
    return outcome;
}

void ImportRun::finish()
{
    // A failed flush is kept as the log's failure, told below.
    (void)m_database.flushLog();
    m_logFailed = m_database.logFailed();
    // Uses the number the log kept, since errno itself may have changed by now. The text is copied
    // because a later strerror call may overwrite it.
    m_logError = m_logFailed ? std::strerror(m_database.logErrno()) : "";
}

RunProblems ImportRun::problems() const
{
    RunProblems problems;
    problems.connectionLost = m_connectionLost;
    problems.cutFile = m_cutFile;
    problems.cutStored = m_cutStored;
    problems.cutMayBeStored = m_cutMayBeStored;
    problems.filesBroken = m_filesBroken;
    problems.brokenFile = m_brokenFile;
    problems.brokenError = m_brokenError;
    problems.brokenStored = m_brokenStored;
    problems.brokenRolledBack = m_brokenRolledBack;
    problems.rejected = m_rejected;
    problems.filesWithRejections = m_filesWithRejections;
    problems.firstError = m_firstError;
    problems.logFailed = m_logFailed;
    problems.logError = m_logError;
    problems.textIdentifiers = m_textIdentifiers;
    problems.textIdentifierExample = m_textIdentifierExample;
    problems.productsRefused = m_productsRefused;
    problems.productsFile = m_productsFile;
    problems.productsError = m_productsError;
    for (const auto& [month, twice] : m_doubleMonths) {
        // A month without a value was looked up, but is not stored twice or its records could not
        // be read. Sentence and facts are added together, so one index means the same month in
        // both lists.
        if (twice) {
            problems.doubleMonths.push_back(doubleMonthText(*twice));
            problems.doubleMonthFacts.push_back(*twice);
        }
    }
    problems.tieOuts = m_tieOuts;
    problems.reportsTwice = m_reportsTwice;
    return problems;
}

std::string ImportRun::problemsText(const std::string& logPath) const
{
    std::string text;
    // Puts a blank line between sentences but none before the first, so a run without problems
    // gives an empty text.
    const auto add = [&text](const std::string& sentence) {
        if (!text.empty())
            text += "\n\n";
        text += sentence;
    };
    if (m_connectionLost)
        add("The connection to the server was lost while importing " + baseName(m_cutFile) + ": "
            + rows(m_cutStored) + " of it " + (m_cutStored == 1 ? "was" : "were")
            + " stored before the loss. Later files were not imported, and the rows were not "
              "priced."
            + std::string(m_cutMayBeStored ? " One more row may have been stored: the server's answer "
                                             "to it never came."
                                           : ""));
    // One broken file is told in full, with its rows; for several, only their number and the first
    // one's name and error.
    if (m_filesBroken == 1)
        add(baseName(m_brokenFile) + " could not be read to its end (" + m_brokenError + "): "
            + (m_brokenRolledBack ? std::string("none of its rows were kept.")
                                  : rows(m_brokenStored) + " before that point "
                                        + (m_brokenStored == 1 ? "was" : "were") + " stored."));
    else if (m_filesBroken > 1)
        add(files(m_filesBroken) + " could not be read to their end; the first: "
            + baseName(m_brokenFile) + " (" + m_brokenError + ").");
    if (m_rejected > 0)
        add(rows(m_rejected) + " in " + files(m_filesWithRejections) + (m_rejected == 1 ? " was" : " were")
            + " rejected by the server. The first error: " + m_firstError);
    if (m_logFailed)
        add("The SQL log could not be written (" + m_logError
            + "): statements the server accepted are missing from it.");
    if (m_textIdentifiers > 0) {
        const bool one = m_textIdentifiers == 1;
        add(std::to_string(m_textIdentifiers)
            + (one ? " row has a text product identifier" : " rows have text product identifiers")
            + " (such as " + m_textIdentifierExample
            + (one ? ") and is counted under 0." : ") and are counted under 0.")
            + " Turn on \"Store product identifiers as text\" and create the revenues table afresh"
              " to keep "
            + (one ? "it." : "them."));
    }
    if (m_productsRefused == 1)
        add("The server refused the product titles of " + baseName(m_productsFile) + " (" + m_productsError
            + "): its rows were stored, but results name its new products by identifier only.");
    else if (m_productsRefused > 1)
        add("The server refused the product titles of " + files(m_productsRefused) + "; the first: "
            + baseName(m_productsFile) + " (" + m_productsError
            + "). Their rows were stored, but results name their new products by identifier only.");
    for (const auto& [month, twice] : m_doubleMonths) {
        if (twice)
            add(doubleMonthText(*twice));
    }
    if (!m_tieOuts.empty()) {
        std::string differences;
        for (const TieOutProblem& problem : m_tieOuts)
            differences += (differences.empty() ? "" : "\n") + TieOutText(problem);
        add(differences);
    }
    for (const RunProblems::StoredTwice& report : m_reportsTwice)
        add(StoredTwiceText(report));
    // The log is named only when the text above gives a reason to open it: rejected rows or a
    // failure of the log itself.
    if ((m_rejected > 0 || m_logFailed) && !logPath.empty())
        add("The SQL log is " + logPath + ".");
    return text;
}

std::string MarkFor(const ImportOutcome& outcome)
{
    // Must come first: a refused report was opened and is not cut, so the last line would mark it
    // as imported. Rejected rows do not change the mark.
    if (!outcome.opened || !outcome.refusal.empty())
        return "\u2204"; // ∄
    if (outcome.skipped || outcome.beingImported)
        return "=";
    return outcome.cut ? "\u2717" : "\u221A"; // ✗ or √
}

namespace {

std::string rowsText(const ImportOutcome& outcome);

} // namespace

std::string RowsText(const ImportOutcome& outcome)
{
    // The inner function words the outcome. Its text is empty for a file that did not open, and
    // then stays empty.
    std::string text = rowsText(outcome);
    // Kept apart from the revenues, and said so wherever the rows are counted.
    if (outcome.salesEstimates && !text.empty())
        text += " (sales: estimates)";
    return text;
}

namespace {

std::string rowsText(const ImportOutcome& outcome)
{
    if (!outcome.opened)
        return {};
    if (outcome.beingImported)
        return "0 rows; being imported by another run";
    if (!outcome.refusal.empty())
        return outcome.refusal;
    if (outcome.skipped)
        return "0 rows; already imported on " + outcome.importedOn;
    // The order of these tests decides which reason is told, as an outcome can carry several. A
    // rolled back report has its stored count set to 0, so it reads "0 rows stored before the
    // connection was lost".
    if (outcome.connectionLost)
        return rows(outcome.stored) + " stored before the connection was lost"
            + (outcome.mayBeStored ? "; 1 more may be stored" : "");
    if (outcome.stopped)
        return rows(outcome.stored) + " stored before the import was stopped";
    if (!outcome.readError.empty())
        return rows(outcome.stored) + " stored before the file broke off: " + outcome.readError;
    if (outcome.rejected == 0)
        return rows(outcome.stored);
    return std::to_string(outcome.stored) + " of " + rows(outcome.dataLines) + "; "
        + std::to_string(outcome.rejected) + " rejected by the server";
}

// "2024-01" for 202401; false for no month.
bool monthKey(int month, char (&key)[16])
{
    // A month of 0, which stands for an unknown period, fails here, and so does 202413 with its
    // 13.
    if (month % 100 < 1 || month % 100 > 12)
        return false;
    std::snprintf(key, sizeof key, "%04d-%02d", month / 100, month % 100);
    return true;
}

// The month is stored twice when reports of all regions (ZZ, Z1) and regional ones were both
// imported for it, or several reports of all regions; none otherwise.
std::optional<RunProblems::DoubleMonth> doubleMonthOf(int month, const std::vector<ImportedScope>& reports)
{
    RunProblems::DoubleMonth twice;
    twice.month = month;
    // Each entry counts once here, however often that report was imported; checkStoredTwice looks
    // at the repeats.
    for (const ImportedScope& report : reports) {
        if (report.regionCode == "ZZ" || report.regionCode == "Z1")
            twice.wholeReports.push_back(report.reportName);
        else
            ++twice.regionalReports;
    }
    // One report of all regions with 4 regional ones counts as twice, and so do two of all
    // regions; 5 regional ones alone, or a single whole report, do not.
    if (twice.wholeReports.empty() || (twice.regionalReports == 0 && twice.wholeReports.size() < 2))
        return std::nullopt;
    return twice;
}

std::string doubleMonthText(const RunProblems::DoubleMonth& twice)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    const std::vector<std::string>& whole = twice.wholeReports;
    const int regional = twice.regionalReports;
    std::string sources;
    // The " and " goes before the last whole report only when no regional count follows: "A and
    // B", but "A, B and 4 regional reports".
    for (std::size_t i = 0; i < whole.size(); ++i)
        sources += (i == 0 ? "" : (i + 1 == whole.size() && regional == 0 ? " and " : ", ")) + whole[i];
    if (regional > 0)
        sources += " and " + std::to_string(regional) + (regional == 1 ? " regional report" : " regional reports");
    // The index needs a month part from 1 to 12, which monthKey has checked before a DoubleMonth
    // is made: 202401 gives names[0] and 2024.
    return std::string(names[twice.month % 100 - 1]) + " " + std::to_string(twice.month / 100)
        + " is now stored twice: from " + sources;
}

} // namespace

std::string DoubleMonthText(int month)
{
    char key[16];
    std::vector<ImportedScope> reports;
    // The key is filled only when monthKey succeeds, so it is tested first. An empty result can
    // also mean that the month is not stored twice.
    if (!monthKey(month, key) || !ReadImportedForMonth(key, &reports))
        return {};
    const std::optional<RunProblems::DoubleMonth> twice = doubleMonthOf(month, reports);
    return twice ? doubleMonthText(*twice) : std::string();
}

void ImportRun::checkStoredTwice(const ImportOutcome& outcome)
{
    char key[16];
    ImportRecords records(m_database);
    // Starts as an error, so that an invalid month takes the same way out as records that could
    // not be read.
    Result<std::vector<ImportedScope>> read = Error{};
    if (monthKey(outcome.revenueMonth, key))
        read = records.readForMonth(key);
    if (!read) {
        m_doubleMonths[outcome.revenueMonth].reset(); // the records could not be read
        return;
    }
    const std::vector<ImportedScope>& reports = *read;
    // Replaces what an earlier report of this run found, so the month is told once, as it stands
    // after the latest import.
    m_doubleMonths[outcome.revenueMonth] = doubleMonthOf(outcome.revenueMonth, reports);
    // The same report name noted again for the month: its rows are in the table twice.
    for (const ImportedScope& report : reports) {
        if (report.reportName != outcome.reportName || report.times < 2)
            continue;
        for (const RunProblems::StoredTwice& known : m_reportsTwice) {
            if (known.reportName == report.reportName)
                return;
        }
        const Result<std::optional<std::string>> first =
            records.firstImportOfName(report.reportName.c_str(), key);
        // Without the date of the first import nothing is noted, since StoredTwiceText puts it in
        // its sentence.
        if (first && first->has_value())
            m_reportsTwice.push_back({report.reportName, **first});
        return;
    }
}

std::string StoredTwiceText(const RunProblems::StoredTwice& report)
{
    return report.reportName + " is now stored twice (imported before on " + report.importedOn + ")";
}

std::string UnpricedText(const std::vector<UnpricedRows>& unpriced)
{
    std::string text;
    for (const UnpricedRows& entry : unpriced) {
        const std::string currency = entry.currency.empty() ? "no currency" : entry.currency;
        // Only the first entry carries the word for rows: "Not in the totals: 3 rows in EUR, 1 in
        // no currency (no exchange rate)". An empty list gives an empty text.
        text += text.empty() ? "Not in the totals: " + rows(entry.rows) + " in " + currency
                             : ", " + std::to_string(entry.rows) + " in " + currency;
    }
    if (!text.empty())
        text += " (no exchange rate)";
    return text;
}
