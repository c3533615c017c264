#include "TerminalProgress.h"

#include <cstdio>

#include <unistd.h>

namespace cli {
namespace {

// A report shorter than this shows no progress; shown, the line changes at most this often.
constexpr auto kDelay = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(250);

} // namespace

TerminalProgress::TerminalProgress()
    : m_terminal(::isatty(STDERR_FILENO) == 1)
{
}

void TerminalProgress::startReport(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    m_name = slash == std::string::npos ? path : path.substr(slash + 1);
    m_start = Clock::now();
    m_shown = false;
}

void TerminalProgress::step(const ImportProgress& progress)
{
    if (!m_terminal)
        return;
    const Clock::time_point now = Clock::now();
    if (now - m_start < kDelay || (m_shown && now - m_drawn < kRedraw))
        return;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // Carriage return, the line, then the rest of the terminal's line wiped.
    std::fprintf(stderr, "\r%s\033[K", lineText(m_name, progress.stored, seconds).c_str());
    std::fflush(stderr);
    m_drawn = now;
    m_shown = true;
}

void TerminalProgress::endReport()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}

std::string TerminalProgress::lineText(const std::string& name, long long stored, double seconds)
{
    const long long perSecond = seconds > 0 ? static_cast<long long>(double(stored) / seconds + 0.5) : 0;
    return name + ": " + std::to_string(stored) + " rows stored, " + std::to_string(perSecond) + " rows/s";
}

} // namespace cli
