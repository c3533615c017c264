#pragma once

#include "ReportSums.h"

#include <string>
#include <vector>

// A way in which a report did not tie out, as facts for a front to word. Either what the server
// stored differs from what the report states (ours), or the report's own sums disagree with its
// lines (the report's: nothing we stored can mend that).
struct TieOutProblem
{
    enum class Kind {
        storedRows,   // the rows stored are not Total_Rows
        storedUnits,  // the units stored are not Total_Units, or a summary line's Quantity
        storedAmount, // the amount stored is not Total_Amount, or a summary line's Extended Partner Share
        footer,       // the report's footer disagrees with its lines
        summary,      // the report's per-country summary disagrees with its lines
        lines,        // the report's lines: Extended Partner Share is not Quantity × Partner Share
    };
    Kind kind = Kind::storedRows;
    std::string report;   // the report's name
    std::string field;    // footer: "Total_Rows", "Total_Units", "Total_Amount"; summary:
                          // "Quantity" or "Extended Partner Share"
    std::string country;  // the summary's place; empty for the report as a whole
    std::string currency;
    std::string ours;     // stored: what the server stored; footer and summary: what the lines
                          // add up to; lines: their Quantity × Partner Share
    std::string theirs;   // what the report states; lines: their Extended Partner Share
};

// How a report's sums compare with the rows stored from it.
struct TieOut
{
    int state = -1; // 1 tied out, 0 did not, -1 the report states no sums to compare with
    std::vector<TieOutProblem> problems; // at most kTieOutProblems, in the order found
};

// A report that does not tie out names at most this many differences.
constexpr std::size_t kTieOutProblems = 5;

// Compares the report's stated sums with its lines and with the rows stored from it: rows,
// units and amount (Total_Rows, Total_Units, Total_Amount) and the per-country summary's units
// and amount per country and currency. A units figure counts sales only or sales less refunds,
// as the report's lines show it does; the stored units are counted alike. The stored rows are
// compared only where the report's own sums agree with its lines.
[[nodiscard]] TieOut CompareSums(const std::string& reportName, const ReportSums& report, const RowSums& stored);

// The difference in English, for standard error: "80012345_0914_EU.txt: 6 rows stored, the
// report says 7".
std::string TieOutText(const TieOutProblem& problem);
