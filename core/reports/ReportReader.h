#pragma once

#include "ReportLayout.h"
#include "ReportLines.h"
#include "ReportSums.h"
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
    // Gathers the report's own sums, when set; each row's figures are there before the sink
    // takes the row.
    ReportSums* sums = nullptr;
};

enum class ReadEnd {
    finished,      // every line was read (or the file broke off: see ReportLines::error)
    sinkStopped,   // the sink could not go on
    stopRequested, // a stop was asked for
    refused,       // the header names a layout that holds no revenue rows: none was handed on
};

// Why a line past the header is refused without being split.
constexpr const char* kLineTooLong = "the line is longer than 1 MB";
constexpr const char* kLineHoldsNul = "the line holds a NUL byte";

// A report's first lines, read ahead until its layout is known: at most kHeaderLines, more below
// a finance detail report's first lines (see kHeaderLines).
struct ReportHead
{
    LayoutFound found;
    struct Line
    {
        std::string text;
        bool tooLong = false; // cut at the limit: refused, never split
    };
    std::vector<Line> lines; // the lines read, in order, at most kHeaderLines of them
    int linesRead = 0;       // lines read in all: past kHeaderLines, preamble lines not kept
};
ReportHead ReadReportHead(ReportLines& lines);

// Reads a report's lines in turn, those of head first: each is split into columns, and each line
// that holds a revenue row in the head's layout hands that row to sink. A refused layout, and a
// Sales and Trends report, hand on nothing. A line past the header that is too long or holds a
// NUL byte is handed to sink as refused.
ReadEnd ReadReportRows(ReportLines& lines, const ReportHead& head, int kind, RevenueSink& sink,
                       const ReadControl& control = {});
// The same, reading the head first.
ReadEnd ReadReportRows(ReportLines& lines, int kind, RevenueSink& sink, const ReadControl& control = {});
