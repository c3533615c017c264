#include "ReportReader.h"

#include <climits>
#include <memory>

namespace {

// The reader reports its progress every so many lines.
constexpr int kProgressLines = 256;

bool refused(ReportLayout layout)
{
    return layout == ReportLayout::salesAndTrends || layout == ReportLayout::subscription;
}

// Hands the row of one line, if it holds one, to sink; false when the sink cannot go on.
bool takeLine(int lineNumber, const char* line, const LayoutFound& found, int kind,
              TLineColumns& columns, RevenueSink& sink)
{
    SplitLine(line, columns);
    RevenueRow row;
    bool made = false;
    if (found.layout == ReportLayout::financeDetail)
        made = lineNumber > found.headerLine && MakeDetailRow(columns, found.columns, row);
    else
        made = MakeRevenueRow(lineNumber, columns, kind, row);
    return !made || sink.take(row);
}

} // namespace

ReportHead ReadReportHead(ReportLines& lines)
{
    ReportHead head;
    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    char line[kLineBuffer];
    for (int lineNumber = 1; lineNumber <= kHeaderLines; ++lineNumber) {
        if (lines.next(line, kLineReadSize) == nullptr)
            break;
        head.lines.emplace_back(line);
        SplitLine(line, *columns);
        if (JudgeHeaderLine(lineNumber, *columns, head.found))
            break;
    }
    // No header recognised: read by position, as always.
    if (head.found.headerLine == 0)
        head.found = LayoutFound{};
    return head;
}

ReadEnd ReadReportRows(ReportLines& lines, const ReportHead& head, int kind, RevenueSink& sink,
                       const ReadControl& control)
{
    if (refused(head.found.layout))
        return ReadEnd::refused;
    auto columns = std::make_unique_for_overwrite<TLineColumns>();
    char line[kLineBuffer];
    int lineNumber = 0;
    std::size_t ahead = 0;
    for (;;) {
        const char* text = nullptr;
        if (ahead < head.lines.size())
            text = head.lines[ahead++].c_str();
        else if (lines.next(line, kLineReadSize) != nullptr)
            text = line;
        else
            break;
        if (lineNumber < INT_MAX)
            ++lineNumber;
        if (!takeLine(lineNumber, text, head.found, kind, *columns, sink))
            return ReadEnd::sinkStopped;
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
