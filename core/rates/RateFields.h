#pragma once

#include "RateSources.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the rate sources' readers share: lines and comma-separated fields, the check of a rate's
// text, and each rate of a source taken once. Not for use outside core/rates.
namespace ratefields {

// Sets problem (when given) to line and text; false, for a reader's return.
bool fail(RateProblem* problem, int line, std::string text);

// Hands what a reader found over to rates; a source that holds no rate is refused.
template <typename Rate>
bool handOver(std::vector<Rate>& found, std::vector<Rate>* rates, RateProblem* problem)
{
    if (found.empty())
        return fail(problem, 0, "no rates in the file");
    *rates = std::move(found);
    return true;
}

// Without blanks, tabs and carriage returns at either end.
std::string_view trim(std::string_view text);

// The fields of a line split at every comma, each trimmed.
std::vector<std::string_view> splitFields(std::string_view line);

// Calls onLine(lineNumber, line) for each line (LF or CRLF ends); stops at the first false.
template <typename OnLine>
bool forEachLine(std::string_view text, OnLine onLine)
{
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                 : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!onLine(++number, line))
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

// Checks a rate's text and value as every rate is checked; on failure the problem's text.
bool rateValue(std::string_view text, double* value, std::string* why);

// A rate per euro: checked as every rate, and not so small that the rates crossed through the
// euro (base per euro divided by it) would pass the largest rate.
bool perEuroValue(std::string_view text, double* value, std::string* why);

// Each rate of a source once: the same key (a day's or a month's currency) given again with
// the same value is passed over, with another value refused.
class SeenRates
{
public:
    // False, with why, when key was given before with another value; *again when with the same.
    bool add(const std::string& day, const std::string& currency, double value, bool* again, std::string* why);

private:
    std::map<std::pair<std::string, std::string>, double> m_seen;
};

} // namespace ratefields
