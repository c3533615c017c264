#pragma once

#include "ReportLines.h"
#include "RevenueRow.h"

#include <cstdint>
#include <functional>

// What the caller asks of the reading besides the lines themselves.
struct ReadControl
{
    // Asked after every data row: true ends the reading there (the row in flight is finished).
    std::function<bool()> stopRequested;
    // Told the bytes read so far every few hundred lines.
    std::function<void(std::int64_t bytesRead)> progress;
};

enum class ReadEnd {
    finished,      // every line was read (or the file broke off: see ReportLines::error)
    sinkStopped,   // the sink could not go on
    stopRequested, // a stop was asked for
};

// Why a line past the header is refused without being split.
constexpr const char* kLineTooLong = "the line is longer than 1 MB";
constexpr const char* kLineHoldsNul = "the line holds a NUL byte";

// Reads a report's lines in turn: each is split into columns, and each line that holds a
// revenue row hands that row to sink. A line past the header that is too long or holds a NUL
// byte is handed to sink as refused.
ReadEnd ReadReportRows(ReportLines& lines, int kind, RevenueSink& sink, const ReadControl& control = {});
