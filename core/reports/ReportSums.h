#pragma once

#include "ReportLayout.h"
#include "RevenueRow.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A report's own sums, gathered as it is read: what its footer and summary state, and what its
// row lines add up to. Amounts are exact decimals: whole numbers of ten-thousandths (the store
// writes two decimals, some currencies none), never binary fractions.
constexpr int kAmountDecimals = 4;
constexpr std::int64_t kAmountScale = 10000;

// Reads an amount as the store writes it ("13.98", "-0.70", "5000", "1.5"): blanks around it,
// an optional sign, digits and at most kAmountDecimals significant decimals. False for anything
// else, or beyond the 64-bit range.
[[nodiscard]] bool ReadAmount(std::string_view text, std::int64_t& units);
// Reads a whole number of a footer or summary ("7", "-1"); false for anything else.
[[nodiscard]] bool ReadCount(std::string_view text, std::int64_t& count);
// An amount with two decimals, or more where it has them: "13.98", "-0.70", "5000.00", "0.0125".
std::string AmountText(std::int64_t units);

// What one row line holds, exactly.
struct RowFigures
{
    int quantity = 0;             // negative for a refund
    std::int64_t share = 0;       // Partner Share, in ten-thousandths
    bool shareKnown = false;      // false when the column holds no exact amount
    std::int64_t extended = 0;    // Extended Partner Share as the line writes it
    bool extendedKnown = false;   // false when the line has no such column or it holds no amount
    std::string country;          // Country Of Sale
    std::string currency;         // Partner Share Currency
};

// Rows, units and amounts of some rows: of a report's lines, or of the rows the server stored.
struct Figures
{
    std::int64_t rows = 0;
    std::int64_t salesUnits = 0;  // refunds left out
    std::int64_t netUnits = 0;    // refunds taken off
    std::int64_t amount = 0;      // the sum of Quantity × Partner Share
    std::int64_t extended = 0;    // the sum of Extended Partner Share (Quantity × Partner Share
                                  // where a line has no such column)
    bool amountKnown = true;      // false once a row's amounts were not exact or overflowed
    void add(const RowFigures& row);
};

// A place of the per-country summary: Country Of Sale and Partner Share Currency.
using SummaryPlace = std::pair<std::string, std::string>;

// The rows of a report, all together and per place.
struct RowSums
{
    Figures all;
    std::map<SummaryPlace, Figures> perPlace;
    void add(const RowFigures& row);
};

// One line of the per-country summary.
struct StatedPlace
{
    std::int64_t units = 0;     // Quantity
    std::int64_t amount = 0;    // Extended Partner Share
    bool amountKnown = true;
};

// What a report states of itself: the footer's lines and the per-country summary.
struct StatedSums
{
    std::optional<std::int64_t> rows;   // Total_Rows
    std::optional<std::int64_t> units;  // Total_Units
    std::optional<std::int64_t> amount; // Total_Amount
    bool hasSummary = false;
    std::map<SummaryPlace, StatedPlace> perPlace;
    bool any() const { return rows || units || amount || hasSummary; }
};

// Gathers a report's sums from the lines the reader hands it, in order.
class ReportSums
{
public:
    // A line that holds a revenue row: its figures become lastRow().
    void rowLine(const TLineColumns& columns, const LayoutFound& found);
    // Any other line: a header, a footer line, a summary line, a blank line.
    void otherLine(int lineNumber, const TLineColumns& columns, const LayoutFound& found);
    // A line past the header that could not be read (too long, a NUL byte): a row whose
    // figures are unknown.
    void unreadLine();

    const StatedSums& stated() const { return m_stated; }
    const RowSums& lines() const { return m_lines; }
    // Row lines that could not be read: the lines' units and amounts are then incomplete.
    int unreadLines() const { return m_unread; }
    // The figures of the last row line, for the sink that stores its row.
    const RowFigures& lastRow() const { return m_lastRow; }

private:
    StatedSums m_stated;
    RowSums m_lines;
    RowFigures m_lastRow;
    int m_unread = 0;
    int m_extendedColumn = -1; // of a finance detail header
    // The summary's columns, once its header was seen; -1 before.
    int m_summaryCountry = -1;
    int m_summaryCurrency = -1;
    int m_summaryUnits = -1;
    int m_summaryAmount = -1;
};
