#pragma once

#include "ImportOutcome.h"

#include <chrono>
#include <string>

namespace cli {

// The report being imported, on one line of a terminal's standard error: its name, the rows
// stored and how many a second, redrawn a few times a second once a report takes longer than
// half a second, and wiped before the report's mark line. Silent when standard error is no
// terminal.
class TerminalProgress
{
public:
    // Draws only when standard error is a terminal.
    TerminalProgress();

    void startReport(const std::string& path);
    void step(const ImportProgress& progress);
    // Wipes the line, if one was drawn.
    void endReport();

    // "80012345_0224_Z1.txt: 523000 rows stored, 187000 rows/s".
    static std::string lineText(const std::string& name, long long stored, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    bool m_terminal = false;
    std::string m_name;
    Clock::time_point m_start;
    Clock::time_point m_drawn;
    bool m_shown = false;
};

} // namespace cli
