#include "MiscFunctions.h"

#include "FilePtr.h"
#include "ImportStop.h"
#include "ReportDates.h"
#include "ReportLines.h"
#include "ReportPaths.h"
#include "ReportReader.h"
#include "RevenueWriter.h"
#include "SQLFunctions.h"
#include "Sha256.h"

#include <cstdio>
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

// Counts, beside the writer, the figures of every row the server stored.
class TallyingSink : public RevenueSink
{
public:
    TallyingSink(RevenueWriter& writer, const ReportSums& sums, const ImportOutcome& outcome)
        : m_writer(writer)
        , m_sums(sums)
        , m_outcome(outcome)
    {
    }
    bool take(const RevenueRow& row) override
    {
        const int before = m_outcome.stored;
        const bool goesOn = m_writer.take(row);
        if (m_outcome.stored > before)
            m_stored.add(m_sums.lastRow());
        return goesOn;
    }
    bool refuse(const char* reason) override { return m_writer.refuse(reason); }
    const RowSums& stored() const { return m_stored; }

private:
    RevenueWriter& m_writer;
    const ReportSums& m_sums;
    const ImportOutcome& m_outcome;
    RowSums m_stored;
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
    switch (ReadReportHead(lines).found.layout) {
    case ReportLayout::salesAndTrends:
        return NamedFileKind::salesAndTrends;
    case ReportLayout::subscription:
        return NamedFileKind::subscription;
    case ReportLayout::classic:
    case ReportLayout::financeDetail:
        break;
    }
    return NamedFileKind::otherFile;
}

std::string NamedFileRefusal(NamedFileKind kind)
{
    switch (kind) {
    case NamedFileKind::report:
        return {};
    case NamedFileKind::salesAndTrends:
        return RefusalText(ReportLayout::salesAndTrends);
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

int ImportReport(const char* path, ImportOutcome& outcome, const ImportControl* control)
{
    outcome = ImportOutcome{};
    if (path == nullptr) {
        outcome.openError = "no path";
        return 0;
    }
    std::int64_t size = 0;
    FilePtr file = OpenRegularFile(path, outcome.openError, size);
    if (!file)
        return 0;
    ReportLines lines(file.get());
    const bool gzipped = IsGzipName(path);
    if (gzipped && !lines.isGzip(outcome.openError))
        return 0;
    outcome.opened = true;

    // The reader's own copy of the path becomes the report name; a gzipped report is named
    // as its unpacked file.
    int kind = kindUnknown;
    const std::string reportName = ReportNameOf(path, gzipped, &kind);
    outcome.reportName = reportName;

    const ImportControl none;
    const ImportControl& asked = control != nullptr ? *control : none;
    // A report is recognised by its text, whether gzipped or not: a corrected report is a new
    // one. Records made before held the file's bytes, which are looked up too.
    std::string digest; // empty when the text cannot be read to its end: no guard then
    if (!Sha256OfReportText(file.get(), gzipped, digest))
        digest.clear();
    std::string fileDigest = digest;
    if (gzipped) {
        if (!Sha256OfStream(file.get(), fileDigest))
            fileDigest.clear();
        std::rewind(file.get());
    }
    const auto lost = [&outcome] {
        outcome.cut = true;
        outcome.connectionLost = true;
        return 1;
    };

    // With the guard on, the report is claimed before it is looked up and held until its record
    // is committed, so that two runs never both find it missing.
    ReportClaim claim;
    if (asked.skipImported && !digest.empty()) {
        const int claimed = ClaimReport(digest.c_str());
        if (claimed < 0 && ConnectionLost())
            return lost();
        if (claimed == 0) {
            outcome.beingImported = true;
            return 1;
        }
        if (claimed == 1)
            claim.digest = digest;
        char importedOn[kDateText];
        const int found = FindImportedReport(digest.c_str(), importedOn, fileDigest.c_str());
        if (found < 0 && ConnectionLost())
            return lost();
        if (found == 1) {
            outcome.skipped = true;
            outcome.importedOn = importedOn;
            return 1;
        }
    }
    // Only once the file's bytes are hashed: zlib reads from the file's own position.
    if (gzipped && !lines.startGzip(outcome.readError)) {
        outcome.cut = true;
        return 1;
    }
    // The layout is known before anything is stored: a report that is not read leaves no trace.
    const ReportHead head = ReadReportHead(lines);
    outcome.refusal = RefusalText(head.found.layout);
    if (!outcome.refusal.empty())
        return 1;
    if (asked.transactionPerReport && !BeginReport() && ConnectionLost())
        return lost();

    const bool reports = static_cast<bool>(asked.progress);
    ImportProgress progress;
    progress.totalBytes = size;

    RevenueWriter writer(reportName.c_str(), outcome);
    ReportSums sums;
    TallyingSink tally(writer, sums, outcome);
    ReadControl reading;
    reading.sums = &sums;
    reading.stopRequested = [] { return StopRequested(); };
    if (reports) {
        reading.progress = [&](std::int64_t bytesRead) {
            progress.bytesRead = bytesRead;
            progress.stored = outcome.stored;
            asked.progress(progress);
        };
    }
    switch (ReadReportRows(lines, head, kind, tally, reading)) {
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

    if (!outcome.cut && !lines.error().empty()) {
        outcome.cut = true;
        outcome.readError = lines.error();
    }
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
    // A report read to its end is compared with its own sums; the record keeps the result.
    if (!outcome.cut)
        outcome.tieOut = CompareSums(reportName, sums, tally.stored());
    if (!outcome.cut) {
        char month[16] = "";
        if (outcome.revenueMonth != 0)
            std::snprintf(month, sizeof month, "%04d-%02d", outcome.revenueMonth / 100, outcome.revenueMonth % 100);
        // Written inside the report's transaction, so that it is there exactly when the rows are.
        if (!digest.empty()
            && !RecordImportedReport(reportName.c_str(), digest.c_str(), outcome.stored, month,
                                     RegionCodeOf(reportName).c_str(), outcome.tieOut.state)
            && ConnectionLost())
            outcome.cut = outcome.connectionLost = true;
        if (!outcome.cut && asked.transactionPerReport && !CommitReport() && ConnectionLost())
            outcome.cut = outcome.connectionLost = true;
    }
    if (outcome.cut && asked.transactionPerReport) {
        // Lost: the server rolls the transaction back. Stopped: we do.
        if (!outcome.connectionLost)
            RollbackReport();
        outcome.rolledBack = true;
        outcome.tieOut = TieOut{};
        outcome.stored = 0;
        outcome.textIdentifiers = 0;
    }
    if (reports && !outcome.cut) {
        progress.bytesRead = size;
        progress.stored = outcome.stored;
        asked.progress(progress);
    }
    return 1;
}
