#pragma once

#include "ReportLayout.h"
#include "ReportLines.h"
#include "RevenueRow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    refused,       // the header names a layout that is not read: no row was handed on
};

// A report's first lines, read ahead until its layout is known (at most kHeaderLines).
struct ReportHead
{
    LayoutFound found;
    std::vector<std::string> lines; // the line pieces read, in order
};
ReportHead ReadReportHead(ReportLines& lines);

// Reads a report's lines in turn, those of head first: each is split into columns, and each line
// that holds a revenue row in the head's layout hands that row to sink. A refused layout hands
// on nothing.
ReadEnd ReadReportRows(ReportLines& lines, const ReportHead& head, int kind, RevenueSink& sink,
                       const ReadControl& control = {});
// The same, reading the head first.
ReadEnd ReadReportRows(ReportLines& lines, int kind, RevenueSink& sink, const ReadControl& control = {});
