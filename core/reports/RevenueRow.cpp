/*
 * Cuts a report line into a fixed table of text columns, then makes a revenue row from that table.
 * SplitLine has to fill the table first; MakeRevenueRow reads it, rewrites its two date cells and
 * leaves pointers into it in the row. A row therefore holds good only while its table lives and is
 * not split into again.
 */
#include "RevenueRow.h"

#include "NumberText.h"
#include "ReportDates.h"
#include "ReportKinds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The bytes that end a column: the separators and the line's terminating zero.
constexpr auto kColumnEnds = [] {
    std::array<bool, 256> ends{};
    ends[0] = ends['\t'] = ends['\n'] = ends['\r'] = true;
    return ends;
}();

} // namespace

bool MakeRevenueRow(int lineNumber, TLineColumns& columns, int kind, RevenueRow& row)
{
    if (lineNumber == 1)
        return false;
    // ColumnToInt clamps, so an identifier too large for int still counts as positive; the row
    // takes the text, not the clamped number.
    if (ColumnToInt(columns.column[column::kAppleIdentifier]) <= 0)
        return false;
    // The order is settled from both dates before either is rewritten, so the two are always read
    // the same way.
    const int order = DateOrderKind(columns.column[column::kStartDate], columns.column[column::kEndDate], kind);
    AlignDates(columns.column[column::kStartDate], order);
    AlignDates(columns.column[column::kEndDate], order);
    row.startDate = columns.column[column::kStartDate];
    row.endDate = columns.column[column::kEndDate];
    row.vendorIdentifier = columns.column[column::kVendorIdentifier];
    row.quantity = ColumnToInt(columns.column[column::kQuantity]);
    row.partnerShare = leadingDecimal(columns.column[column::kPartnerShare]);
    row.currency = columns.column[column::kCurrency];
    row.appleIdentifier = columns.column[column::kAppleIdentifier];
    row.country = columns.column[column::kCountry];
    row.title = columns.column[column::kTitle];
    row.productType = columns.column[column::kProductType];
    return true;
}

void SplitLine(const char* piece, TLineColumns& columns)
{
    for (auto& column : columns.column)
        column[0] = '\0';
    // Column by column: each is found whole, then copied at once, cut to its room.
    const char* p = piece;
    for (std::size_t current = 0;; ++current, ++p) {
        const char* start = p;
        while (!kColumnEnds[static_cast<unsigned char>(*p)])
            ++p;
        // Columns past the table are still walked to reach the line's end, but not stored. One
        // byte of each column is kept for the terminating zero.
        if (current < kColumnCount) {
            const std::size_t length = std::min<std::size_t>(std::size_t(p - start), kColumnText - 1);
            std::memcpy(columns.column[current], start, length);
            columns.column[current][length] = '\0';
        }
        // Tested before the loop steps on, so p never passes the terminating zero.
        if (*p == '\0')
            return;
    }
}

bool IsTextIdentifier(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return false; // an empty identifier is no text of its own
    // A sign with no digit after it, such as "-", counts as text.
    if (*p == '+' || *p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return true;
    while (*p >= '0' && *p <= '9')
        ++p;
    while (*p == ' ')
        ++p;
    return *p != '\0';
}

int ColumnToInt(const char* text)
{
    // strtoll stops at the limits of long long by itself, so even a longer run of digits ends up
    // clamped below.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

