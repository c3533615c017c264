#include "ReportReader.h"

#include <climits>
#include <memory>
#include <string>

namespace {

// The reader reports its progress every so many lines.
constexpr int kProgressLines = 256;

} // namespace

ReadEnd ReadReportRows(ReportLines& lines, int kind, RevenueSink& sink, const ReadControl& control)
{
    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    std::string line;
    int lineNumber = 0;
    for (ReportLines::Read read; (read = lines.next(line)) != ReportLines::Read::end;) {
        if (lineNumber < INT_MAX)
            ++lineNumber;
        // Past the header, a line that cannot be read as it stands is counted, never dropped.
        const char* refusal = read == ReportLines::Read::tooLong ? kLineTooLong
            : line.find('\0') != std::string::npos             ? kLineHoldsNul
                                                                 : nullptr;
        if (refusal != nullptr) {
            if (lineNumber > 1 && !sink.refuse(refusal))
                return ReadEnd::sinkStopped;
        } else {
            SplitLine(line.c_str(), *columns);
            RevenueRow row;
            if (MakeRevenueRow(lineNumber, *columns, kind, row) && !sink.take(row))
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
