#include "ReportReader.h"

#include <climits>
#include <memory>

namespace {

// The reader reports its progress every so many lines.
constexpr int kProgressLines = 256;

} // namespace

ReadEnd ReadReportRows(ReportLines& lines, int kind, RevenueSink& sink, const ReadControl& control)
{
    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    char line[kLineBuffer];
    int lineNumber = 0;
    while (lines.next(line, kLineReadSize) != nullptr) {
        if (lineNumber < INT_MAX)
            ++lineNumber;
        SplitLine(line, *columns);
        RevenueRow row;
        if (MakeRevenueRow(lineNumber, *columns, kind, row) && !sink.take(row))
            return ReadEnd::sinkStopped;
        // The row in flight is finished before a stop takes effect.
        if (control.stopRequested && control.stopRequested())
            return ReadEnd::stopRequested;
        if (control.progress && lineNumber % kProgressLines == 0)
            control.progress(lines.position());
    }
    return ReadEnd::finished;
}
