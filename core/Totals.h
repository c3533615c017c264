#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>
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
