#include "MiscFunctions.h"

#include "Database.h"
#include "FilePtr.h"
#include "ImportStop.h"
#include "ReportDates.h"
#include "ReportLines.h"
#include "ReportPaths.h"
#include "ReportReader.h"
#include "RevenueBatches.h"
#include "RevenueWriter.h"
#include "SalesImport.h"
#include "SQLFunctions.h"
#include "Sha256.h"

#include <cstdio>
#include <optional>
#include <string>

void DumpLine(int lineNumber, TLineColumns& columns, int kind, const char* reportName)
{
    ImportOutcome ignored;
    RevenueWriter writer(reportName, ignored);
    RevenueRow row;
    if (MakeRevenueRow(lineNumber, columns, kind, row))
        writer.take(row);
}

namespace {

// Holds a report's claim until the import of the report ends, however it ends.
struct ReportClaim
{
    ReportClaim() = default;
    ReportClaim(const ReportClaim&) = delete;
    ReportClaim& operator=(const ReportClaim&) = delete;
    ~ReportClaim()
    {
        // A lost connection took the claim with it.
        if (!digest.empty() && !ConnectionLost())
            ReleaseReport(digest.c_str());
    }
    std::string digest; // empty while nothing is claimed
};

} // namespace

NamedFileKind KindOfNamedFile(const char* path)
{
    if (path == nullptr)
        return NamedFileKind::otherFile;
    if (IsReportFileName(path))
        return NamedFileKind::report;
    std::string error;
    std::int64_t size = 0;
    FilePtr file = OpenRegularFile(path, error, size);
    if (!file)
        return NamedFileKind::otherFile;
    ReportLines lines(file.get());
    std::string notGzip;
    if (lines.isGzip(notGzip) && !lines.startGzip(error))
        return NamedFileKind::otherFile;
    // A Sales and Trends report is read when named as a report is; under another name it is
    // no report file, as a financial report would not be.
    switch (ReadReportHead(lines).found.layout) {
    case ReportLayout::subscription:
        return NamedFileKind::subscription;
    case ReportLayout::classic:
    case ReportLayout::financeDetail:
    case ReportLayout::salesAndTrends:
    case ReportLayout::salesWithoutColumns:
    case ReportLayout::detailWithoutHeader:
        break;
    }
    return NamedFileKind::otherFile;
}

std::string NamedFileRefusal(NamedFileKind kind)
{
    switch (kind) {
    case NamedFileKind::report:
        return {};
    case NamedFileKind::subscription:
        return RefusalText(ReportLayout::subscription);
    case NamedFileKind::otherFile:
        break;
    }
    return "not a report file (not .txt or .txt.gz)";
}

int AddLines(const char* path)
{
    ImportOutcome outcome;
    return ImportReport(path, outcome);
}

namespace {

// A report file opened for import, and what is known of it before its rows are read.
struct OpenedReport
{
    FilePtr file;
    std::optional<ReportLines> lines; // reads file: goes before it
    std::int64_t size = 0;
    bool gzipped = false;
    int kind = kindUnknown;
    std::string reportName;
    std::string digest;     // of its text; empty when it cannot be read to its end: no guard then
    std::string fileDigest; // of its bytes, which records made before held
};

bool inTransaction(const ImportControl& asked)
{
    return asked.transactionPerReport || asked.bulkInsert;
}

// How a step of the import ends: the import goes on, or the report is done with.
enum class Step { goOn, done };

Step MarkLost(ImportOutcome& outcome)
{
    outcome.cut = true;
    outcome.connectionLost = true;
    return Step::done;
}

// Opens the file and hashes it; false when it cannot be opened (outcome says why).
bool OpenReport(const char* path, OpenedReport& report, ImportOutcome& outcome)
{
    int errorNumber = 0;
    report.file = OpenRegularFile(path, outcome.openError, report.size, &errorNumber);
    if (!report.file) {
        outcome.openProblem = errorNumber != 0 ? ImportOutcome::OpenProblem::systemError
                                               : ImportOutcome::OpenProblem::notRegularFile;
        return false;
    }
    report.lines.emplace(report.file.get());
    report.gzipped = IsGzipName(path);
    if (report.gzipped && !report.lines->isGzip(outcome.openError)) {
        outcome.openProblem = ImportOutcome::OpenProblem::notGzip;
        return false;
    }
    outcome.opened = true;

    // The reader's own copy of the path becomes the report name; a gzipped report is named
    // as its unpacked file.
    report.reportName = ReportNameOf(path, report.gzipped, &report.kind);
    outcome.reportName = report.reportName;

    // A report is recognised by its text, whether gzipped or not: a corrected report is a new
    // one. Records made before held the file's bytes, which are looked up too.
    if (!Sha256OfReportText(report.file.get(), report.gzipped, report.digest))
        report.digest.clear();
    report.fileDigest = report.digest;
    if (report.gzipped) {
        if (!Sha256OfStream(report.file.get(), report.fileDigest))
            report.fileDigest.clear();
        std::rewind(report.file.get());
    }
    return true;
}

// With the guard on, the report is claimed before it is looked up and held until its record
// is committed, so that two runs never both find it missing.
Step GuardReport(const OpenedReport& report, ReportClaim& claim, ImportOutcome& outcome)
{
    const int claimed = ClaimReport(report.digest.c_str());
    if (claimed < 0 && ConnectionLost())
        return MarkLost(outcome);
    if (claimed == 0) {
        outcome.beingImported = true;
        return Step::done;
    }
    if (claimed == 1)
        claim.digest = report.digest;
    char importedOn[kDateText];
    const int found = FindImportedReport(report.digest.c_str(), importedOn, report.fileDigest.c_str());
    if (found < 0 && ConnectionLost())
        return MarkLost(outcome);
    if (found == 1) {
        outcome.skipped = true;
        outcome.importedOn = importedOn;
        return Step::done;
    }
    return Step::goOn;
}

// The head of the report, read before anything is stored: a report that is not read leaves no
// trace. Then its transaction begins, when asked.
Step ReadHead(OpenedReport& report, const ImportControl& asked, ReportHead& head, ImportOutcome& outcome)
{
    // Only once the file's bytes are hashed: zlib reads from the file's own position.
    if (report.gzipped && !report.lines->startGzip(outcome.readError)) {
        outcome.cut = true;
        return Step::done;
    }
    head = ReadReportHead(*report.lines);
    outcome.refusal = RefusalText(head.found.layout);
    if (!outcome.refusal.empty()) {
        outcome.refusedLayout = head.found.layout;
        return Step::done;
    }
    // A Sales and Trends report is stored in a transaction of its own whatever was asked.
    if (head.found.layout == ReportLayout::salesAndTrends)
        return Step::goOn;
    if (inTransaction(asked) && !BeginReport() && ConnectionLost())
        return MarkLost(outcome);
    return Step::goOn;
}

// Reads the rows into sink, reporting progress when asked; notes how the reading ended.
void ReadRows(OpenedReport& report, const ReportHead& head, const ImportControl& asked,
              RevenueSink& sink, ReportSums& sums, ImportOutcome& outcome)
{
    ReadControl reading;
    reading.sums = &sums;
    reading.stopRequested = [] { return StopRequested(); };
    if (asked.progress) {
        reading.progress = [&asked, &outcome, total = report.size](std::int64_t bytesRead) {
            ImportProgress progress;
            progress.totalBytes = total;
            progress.bytesRead = bytesRead;
            progress.stored = outcome.stored;
            asked.progress(progress);
        };
    }
    switch (ReadReportRows(*report.lines, head, report.kind, sink, reading)) {
    case ReadEnd::finished:
    case ReadEnd::refused:
        break;
    case ReadEnd::sinkStopped:
        outcome.cut = true;
        break;
    case ReadEnd::stopRequested:
        outcome.cut = true;
        outcome.stopped = true;
        break;
    }
    if (!outcome.cut && !report.lines->error().empty()) {
        outcome.cut = true;
        outcome.readError = report.lines->error();
    }
}

// After the rows: the report's period, its products, its tie-out and its record, then the
// commit of its transaction.
void FinishReport(const OpenedReport& report, const ReportHead& head, const RevenueWriter& writer,
                  const ReportSums& sums, const ImportControl& asked, ImportOutcome& outcome)
{
    // The report's period: the one its header lines name, else that of its rows.
    const std::string periodStart = !head.found.periodStart.empty() ? head.found.periodStart : writer.firstDate();
    const std::string periodEnd = !head.found.periodEnd.empty() ? head.found.periodEnd : writer.lastDate();
    outcome.revenueMonth = RevenueMonth(periodStart.c_str(), periodEnd.c_str());
    // After the rows of a report read to its end, one statement for its products.
    if (!outcome.cut && outcome.stored > 0 && !WriteProducts(writer.products())) {
        if (ConnectionLost())
            outcome.cut = outcome.connectionLost = true;
        else
            outcome.productsError = LastErrorText();
    }
    if (outcome.cut)
        return;
    // A report read to its end is compared with its own sums; the record keeps the result.
    outcome.tieOut = CompareSums(report.reportName, sums, writer.storedSums());
    char month[16] = "";
    if (outcome.revenueMonth != 0)
        std::snprintf(month, sizeof month, "%04d-%02d", outcome.revenueMonth / 100, outcome.revenueMonth % 100);
    // Written inside the report's transaction, so that it is there exactly when the rows are.
    if (!report.digest.empty()
        && !RecordImportedReport(report.reportName.c_str(), report.digest.c_str(), outcome.stored, month,
                                 RegionCodeOf(report.reportName).c_str(), outcome.tieOut.state)
        && ConnectionLost())
        outcome.cut = outcome.connectionLost = true;
    if (!outcome.cut && inTransaction(asked) && !CommitReport() && ConnectionLost())
        outcome.cut = outcome.connectionLost = true;
}

// Rows go to the server in batches, when the table can take them so: a table that cannot roll a
// refused statement back takes them one by one. Marks the outcome when the connection went.
void SendInBatches(RevenueWriter& writer, ImportOutcome& outcome)
{
    Result<BulkConditions> conditions = AskBulkConditions(ProcessDatabase());
    if (!conditions) {
        if (Database::isConnectionLossError(conditions.error().code))
            MarkLost(outcome);
        return;
    }
    if (!conditions->transactional)
        return;
    if (Status batched = writer.sendInBatches(conditions->batchBytes(), conditions->sumsByBatch);
        !batched && Database::isConnectionLossError(batched.error().code))
        MarkLost(outcome);
}

// A report cut short in its own transaction leaves nothing: lost, the server rolls it back;
// stopped, we do.
void UndoReport(ImportOutcome& outcome)
{
    if (!outcome.connectionLost)
        RollbackReport();
    outcome.rolledBack = true;
    outcome.tieOut = TieOut{};
    outcome.stored = 0;
    outcome.textIdentifiers = 0;
}

} // namespace

int ImportReport(const char* path, ImportOutcome& outcome, const ImportControl* control)
{
    outcome = ImportOutcome{};
    if (path == nullptr) {
        outcome.openError = "no path";
        outcome.openProblem = ImportOutcome::OpenProblem::noPath;
        return 0;
    }
    OpenedReport report;
    if (!OpenReport(path, report, outcome))
        return 0;
    const ImportControl none;
    const ImportControl& asked = control != nullptr ? *control : none;

    ReportClaim claim;
    if (asked.skipImported && !report.digest.empty() && GuardReport(report, claim, outcome) == Step::done)
        return 1;
    ReportHead head;
    if (ReadHead(report, asked, head, outcome) == Step::done)
        return 1;
    // Estimates of what was sold: a table of their own, no revenue rows, no import record.
    if (head.found.layout == ReportLayout::salesAndTrends) {
        ImportSalesReport(ProcessDatabase(), *report.lines, head, report.reportName, report.size, asked, outcome);
        return 1;
    }

    RevenueWriter writer(report.reportName.c_str(), outcome);
    ReportSums sums;
    writer.tallyFrom(sums);
    if (asked.bulkInsert)
        SendInBatches(writer, outcome);
    if (!outcome.cut)
        ReadRows(report, head, asked, writer, sums, outcome);
    if (!outcome.cut && !writer.finish())
        outcome.cut = true;
    if (!writer.batchesError().empty()) {
        outcome.cut = true;
        outcome.readError = writer.batchesError();
    }
    FinishReport(report, head, writer, sums, asked, outcome);
    if (outcome.cut && inTransaction(asked)) {
        writer.abandon();
        UndoReport(outcome);
    }
    if (asked.progress && !outcome.cut) {
        ImportProgress progress;
        progress.totalBytes = report.size;
        progress.bytesRead = report.size;
        progress.stored = outcome.stored;
        asked.progress(progress);
    }
    return 1;
}
