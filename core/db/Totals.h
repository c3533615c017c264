#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The totals per product, as values: the server's grouped sums, read once, shown by the
// results window and the command line, and rendered as the totals text for getTotalfromDB.
struct TotalsTable
{
    // The column names: "IDENTIFIER", "PIECES", "TOT ($)".
    std::vector<std::string> header;
    // One row per product, the server's texts in the header's order; "(null)" for NULL.
    std::vector<std::vector<std::string>> rows;
};
// Column positions in the rows above.
constexpr std::size_t kTotalsIdentifier = 0;
constexpr std::size_t kTotalsPieces = 1;
constexpr std::size_t kTotalsValue = 2;

// Reads the totals from the revenues table; 0 when the query failed (totals then empty).
int ReadTotals(TotalsTable* totals);
// Writes the totals text into a 16384-byte buffer: the header line, then a line per row, cells
// separated by tabs; lines are written whole or not at all.
void getTotalfromDB(char* buffer);
// The same text from totals already read.
void RenderTotals(const TotalsTable& totals, char* buffer);

// The total row's sums, as the results window and the command line show them.
struct TotalsSum
{
    int pieces = 0;    // whole-number pieces total
    float value = 0.f; // single-precision value sum
};
TotalsSum SumTotals(const TotalsTable& totals);

// The totals text parsed as the results window shows it: every line of exactly three
// tab-separated fields is a row (the header line too); then the total row.
struct ParsedTotals {
    std::vector<std::array<std::string, 3>> rows; // the three-field lines, in order (NOT the total row)
    int pieces = 0;    // whole-number pieces total
    float value = 0.f; // single-precision value sum
};
ParsedTotals ParseTotals(std::string_view text);
std::string FormatPieces(int pieces);   // "%d"
std::string FormatValue(float value);   // "%.2f"
