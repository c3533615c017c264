#include "ReportReader.h"

#include <climits>
#include <memory>
#include <string>

namespace {

// The reader reports its progress every so many lines.
constexpr int kProgressLines = 256;

// No revenue row comes of a layout that is not read, nor of a Sales and Trends report (its
// rows are estimates: ReadSalesRows reads them).
bool refused(ReportLayout layout)
{
    return !RefusalText(layout).empty() || layout == ReportLayout::salesAndTrends;
}

// Hands the row of one line, if it holds one, to sink; false when the sink cannot go on.
bool takeLine(int lineNumber, const char* line, const LayoutFound& found, int kind,
              TLineColumns& columns, RevenueSink& sink, ReportSums* sums)
{
    SplitLine(line, columns);
    RevenueRow row;
    bool made = false;
    if (found.layout == ReportLayout::financeDetail)
        made = lineNumber > found.headerLine && MakeDetailRow(columns, found.columns, row);
    else
        made = MakeRevenueRow(lineNumber, columns, kind, row);
    if (sums != nullptr) {
        if (made)
            sums->rowLine(columns, found);
        else
            sums->otherLine(lineNumber, columns, found);
    }
    return !made || sink.take(row);
}

// Why a line cannot be read as it stands, or null when it can.
const char* refusalOf(const std::string& line, bool tooLong)
{
    if (tooLong)
        return kLineTooLong;
    return line.find('\0') != std::string::npos ? kLineHoldsNul : nullptr;
}

} // namespace

ReportHead ReadReportHead(ReportLines& lines)
{
    ReportHead head;
    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    std::string line;
    // Below a detail report's first lines the header is looked for further, up to the first
    // line that reads as data; the lines past the first few are never rows and are not kept.
    for (int lineNumber = 1; lineNumber < INT_MAX; ++lineNumber) {
        if (lineNumber > kHeaderLines && !head.found.detailPreamble)
            break;
        const ReportLines::Read read = lines.next(line);
        if (read == ReportLines::Read::end)
            break;
        const bool tooLong = read == ReportLines::Read::tooLong;
        head.linesRead = lineNumber;
        if (lineNumber <= kHeaderLines)
            head.lines.push_back({line, tooLong});
        if (refusalOf(line, tooLong) != nullptr)
            continue;
        SplitLine(line.c_str(), *columns);
        if (JudgeHeaderLine(lineNumber, *columns, head.found))
            break;
        if (head.found.detailPreamble && ReadsAsData(*columns))
            break;
    }
    if (head.found.headerLine == 0) {
        // A detail report is read by name or not at all: its rows read by position would put
        // titles in the vendor column and currencies in the quantity.
        if (head.found.detailPreamble)
            head.found.layout = ReportLayout::detailWithoutHeader;
        else // No header recognised: read by position, as always.
            head.found = LayoutFound{};
    }
    return head;
}

ReadEnd ReadReportRows(ReportLines& lines, const ReportHead& head, int kind, RevenueSink& sink,
                       const ReadControl& control)
{
    if (refused(head.found.layout))
        return ReadEnd::refused;
    auto columns = std::make_unique_for_overwrite<TLineColumns>();
    // Lines before this one are the header and what precedes it: never rows.
    const int firstRow = head.found.headerLine > 1 ? head.found.headerLine + 1 : 2;
    std::string line;
    int lineNumber = 0;
    std::size_t ahead = 0;
    for (;;) {
        bool tooLong = false;
        if (ahead < head.lines.size()) {
            line = head.lines[ahead].text;
            tooLong = head.lines[ahead].tooLong;
            ++ahead;
        } else {
            // The lines of a long preamble that were read but not kept.
            if (lineNumber < head.linesRead)
                lineNumber = head.linesRead;
            const ReportLines::Read read = lines.next(line);
            if (read == ReportLines::Read::end)
                break;
            tooLong = read == ReportLines::Read::tooLong;
        }
        if (lineNumber < INT_MAX)
            ++lineNumber;
        // Past the header, a line that cannot be read as it stands is counted, never dropped.
        if (const char* refusal = refusalOf(line, tooLong); refusal != nullptr) {
            if (lineNumber >= firstRow && control.sums != nullptr)
                control.sums->unreadLine();
            if (lineNumber >= firstRow && !sink.refuse(refusal))
                return ReadEnd::sinkStopped;
        } else if (!takeLine(lineNumber, line.c_str(), head.found, kind, *columns, sink, control.sums)) {
            return ReadEnd::sinkStopped;
        }
        // The row in flight is finished before a stop takes effect.
        if (control.stopRequested && control.stopRequested())
            return ReadEnd::stopRequested;
        if (control.progress && lineNumber % kProgressLines == 0)
            control.progress(lines.position());
    }
    return ReadEnd::finished;
}

ReadEnd ReadReportRows(ReportLines& lines, int kind, RevenueSink& sink, const ReadControl& control)
{
    const ReportHead head = ReadReportHead(lines);
    return ReadReportRows(lines, head, kind, sink, control);
}
