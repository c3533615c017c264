#pragma once

#include "ReportLayout.h"
#include "TieOut.h"

#include <cstdint>
#include <functional>
#include <string>

// What importing one report did. The reader fills it; the window and the command line only
// show it (marks, the Rows column, mark lines, alerts, exit status).
struct ImportOutcome
{
    int dataLines = 0;       // lines handed to the database
    int stored = 0;          // rows the server accepted
    int rejected = 0;        // rows refused: by the server, or not sent (see firstError)
    std::string firstError;  // the reason for the first refusal, the server's text as a rule
    bool opened = false;     // false: the file could not be opened (see openProblem)
    // Why it did not open, as a fact for the window to word; openError words it for the
    // command line (for systemError: the system's own text).
    enum class OpenProblem { none, noPath, systemError, notRegularFile, notGzip };
    OpenProblem openProblem = OpenProblem::none;
    std::string openError;
    bool cut = false;        // not read to its end: the connection was lost or the run stopped
    bool connectionLost = false;
    // Lost with a row insert in flight whose fate could not be learnt: it may be stored too.
    bool mayBeStored = false;
    bool stopped = false;    // a stop was asked for (Stop button, Ctrl+C)
    bool rolledBack = false; // cut inside its transaction: none of its rows stayed
    bool skipped = false;    // imported before (the same text); not read again
    std::string importedOn;  // for a skipped report: the day of that import, YYYY-MM-DD
    bool beingImported = false; // another run held the report's claim: not read
    std::string readError;   // cut because the file could not be read on (a damaged archive)
    // Rows stored under 0 because the table keeps identifiers as numbers and the report's
    // product identifier (column 4) is text, with the first such identifier.
    int textIdentifiers = 0;
    std::string textIdentifierExample;
    // Not imported: the header names a layout that is not read. Why, for the mark's tooltip:
    // "not a financial report (Sales and Trends layout)".
    std::string refusal;
    ReportLayout refusedLayout = ReportLayout::classic; // the layout refused, when refusal is set
    int revenueMonth = 0;    // year * 100 + month of the report's period; 0 when unknown
    // The server refused the statement storing the report's products (their titles); its text.
    // The rows are stored all the same.
    std::string productsError;
    // Read to its end: how the report's own sums compare with what was stored.
    TieOut tieOut;
    std::string reportName;  // as stored: the file's name, a gzipped one without ".gz"
    // A Sales and Trends report: its rows are the store's estimates of what was sold, kept in a
    // table of their own and replaced whole when imported again; never revenues.
    bool salesEstimates = false;
};

// How far the reader is in the current report; reported every few hundred lines.
struct ImportProgress
{
    std::int64_t bytesRead = 0;
    std::int64_t totalBytes = 0; // the file's size, 0 when unknown
    int stored = 0;              // rows of this report stored so far
};

// What the caller asks of the reader besides the file itself.
struct ImportControl
{
    std::function<void(const ImportProgress&)> progress; // may be empty
    bool transactionPerReport = false; // each report stored whole or not at all
    // Rows sent many at a time, in batches bounded by the server's packet size, inside each
    // report's transaction (so it implies transactionPerReport).
    bool bulkInsert = false;
    bool skipImported = false;         // a report whose text was imported before is skipped
    // After a lost connection: connects again, so that the row in flight can be looked up;
    // true when connected. May be empty: the row's fate then stays unknown.
    std::function<bool()> reconnect;
};
