#pragma once

#include "ImportOutcome.h"
#include "SQLFunctions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One run over many reports, as a Calculate run or a revenue-import call makes it. It imports
// the reports in turn, halts when the connection is lost or a stop is asked for, and sums up
// what happened for both fronts to show.
// What went wrong in a run, as facts, for a front that words them in its user's language.
struct RunProblems
{
    bool connectionLost = false;
    std::string cutFile; // the file in flight when the connection was lost
    int cutStored = 0;
    bool cutMayBeStored = false;
    int filesBroken = 0;
    std::string brokenFile; // the first file not read to its end, its error, what stayed of it
    std::string brokenError;
    int brokenStored = 0;
    bool brokenRolledBack = false;
    int rejected = 0;
    int filesWithRejections = 0;
    std::string firstError;
    bool logFailed = false;
    std::string logError;
    int textIdentifiers = 0;
    std::string textIdentifierExample;
    std::vector<std::string> doubleMonths; // sentences, as DoubleMonthText words them
    // The same months as facts, for a front that words them: the month (year * 100 + month),
    // the reports of all regions (ZZ, Z1) by name, and how many regional reports.
    struct DoubleMonth
    {
        int month = 0;
        std::vector<std::string> wholeReports;
        int regionalReports = 0;
    };
    std::vector<DoubleMonth> doubleMonthFacts;
    int productsRefused = 0;   // reports whose products statement the server refused
    std::string productsFile;  // the first of them, and the server's text
    std::string productsError;
    // Reports that did not tie out with their own sums: each difference, in the order found.
    std::vector<TieOutProblem> tieOuts;
    // Reports whose name was stored again for the same revenue month, with the day of the
    // first import (YYYY-MM-DD): "80012345_0914_EU.txt is now stored twice (imported before on
    // 2026-12-17)".
    struct StoredTwice
    {
        std::string reportName;
        std::string importedOn;
    };
    std::vector<StoredTwice> reportsTwice;
};

class ImportRun
{
public:
    // Starts a run on the process's database: an earlier stop request and log failure are
    // forgotten.
    explicit ImportRun(ImportControl control = {});
    // The same on database.
    ImportRun(Database& database, ImportControl control);

    // Imports one report. Call only while the run has not halted.
    ImportOutcome importReport(const std::string& path);
    // The connection was lost or a stop was asked for: later files are not started.
    bool halted() const { return m_connectionLost || m_stopped; }
    bool connectionLost() const { return m_connectionLost; }
    bool stopped() const { return m_stopped; }
    // After the last file: the log is flushed and its health taken.
    void finish();
    // Files not imported because their layout is not read.
    int filesRefused() const { return m_filesRefused; }

    int filesNotOpened() const { return m_filesNotOpened; }
    // Files that opened but could not be read to their end (a damaged archive).
    int filesBroken() const { return m_filesBroken; }
    // Rows stored under 0 because their product identifier is text.
    int textIdentifiers() const { return m_textIdentifiers; }
    int rejected() const { return m_rejected; }
    int stored() const { return m_stored; }
    bool logFailed() const { return m_logFailed; }
    RunProblems problems() const;

    // What went wrong, for one alert or standard error; empty when nothing did. logPath is
    // where the SQL log is, named when rows were refused or the log failed.
    std::string problemsText(const std::string& logPath) const;

private:
    // After a report of a revenue month is recorded: is the month, or the report's name, now
    // stored twice?
    void checkStoredTwice(const ImportOutcome& outcome);

    Database& m_database;
    ImportControl m_control;
    int m_filesNotOpened = 0;
    int m_filesWithRejections = 0;
    int m_rejected = 0;
    int m_stored = 0;
    std::string m_firstError;
    bool m_connectionLost = false;
    bool m_stopped = false;
    std::string m_cutFile;
    int m_cutStored = 0;
    bool m_cutMayBeStored = false;
    int m_filesBroken = 0;         // read errors: damaged archives
    std::string m_brokenFile;      // the first of them, its error, what stayed of its rows
    std::string m_brokenError;
    int m_brokenStored = 0;
    bool m_brokenRolledBack = false;
    int m_textIdentifiers = 0;
    std::string m_textIdentifierExample;
    bool m_logFailed = false;
    std::string m_logError;
    int m_filesRefused = 0;
    int m_productsRefused = 0;
    std::string m_productsFile;
    std::string m_productsError;
    // Per revenue month imported, what the import records said after its last report: checked
    // as each report is done, so that the run's last statements stay those of its end.
    std::map<int, std::optional<RunProblems::DoubleMonth>> m_doubleMonths;
    std::vector<TieOutProblem> m_tieOuts;
    std::vector<RunProblems::StoredTwice> m_reportsTwice; // each name once, in the order found
};

// The sentence for a revenue month (year * 100 + month) stored from reports of different
// scope: per-region reports and a report of all regions (ZZ) or the finance detail report (Z1),
// or both of these: "January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 4 regional
// reports". Empty when the month is stored once (or the records could not be read).
std::string DoubleMonthText(int month);
// "80012345_0914_EU.txt is now stored twice (imported before on 2026-12-17)".
[[nodiscard]] std::string StoredTwiceText(const RunProblems::StoredTwice& report);

// The mark of a report's list row or line: "√" read to its end, "∄" not opened, "✗" cut
// short, "=" imported before and skipped, or being imported by another run (UTF-8).
std::string MarkFor(const ImportOutcome& outcome);
// What became of a report's rows: "7 rows", "5 of 7 rows; 2 rejected by the server",
// "1657 rows stored before the connection was lost" (with "; 1 more may be stored" when the
// row in flight may have been stored), "0 rows; already imported on 2009-02-03",
// "0 rows; being imported by another run", "not a financial report (subscription layout)";
// a Sales and Trends report's with " (sales: estimates)" after it: "46 rows (sales: estimates)";
// empty when the file did not open.
std::string RowsText(const ImportOutcome& outcome);
// The rows that pricing left out, for the line under the totals:
// "Not in the totals: 3 rows in CHF, 1 in SEK (no exchange rate)"; empty when none.
std::string UnpricedText(const std::vector<UnpricedRows>& unpriced);
