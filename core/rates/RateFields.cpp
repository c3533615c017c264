/*
 * Holds the helpers with which the rate readers cut lines into fields, check each rate's text and
 * notice repeats. The checks return false and put the reason in why, which a reader then passes
 * with its line number to fail.
 */
#include "RateFields.h"

#include "RateCheck.h"

namespace ratefields {

bool fail(RateProblem* problem, int line, std::string text)
{
    if (problem != nullptr) {
        problem->line = line;
        problem->text = std::move(text);
    }
    return false;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // "a,,b," gives four fields, the last one empty, and an empty line gives one, so the
        // result has at least one field.
        fields.push_back(trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                 : comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

bool rateValue(std::string_view text, double* value, std::string* why)
{
    if (!ParseWholeDecimal(text, value)) {
        *why = "the rate is not a number: " + std::string(text);
        return false;
    }
    switch (CheckRate(*value)) {
    case RateFault::none:
        return true;
    case RateFault::notPositive:
    case RateFault::notFinite:
        *why = "the rate is not a positive number: " + std::string(text);
        return false;
    case RateFault::tooLarge:
        *why = "the rate is above 1e30: " + std::string(text);
        return false;
    }
    return false;
}

bool perEuroValue(std::string_view text, double* value, std::string* why)
{
    if (!rateValue(text, value, why))
        return false;
    // Rates per euro are divided by later, so a lower limit applies to them as well.
    if (*value < 1 / kLargestRate) {
        *why = "the rate is below 1e-30: " + std::string(text);
        return false;
    }
    return true;
}

bool SeenRates::add(const std::string& day, const std::string& currency, double value, bool* again,
                    std::string* why)
{
    // emplace leaves an existing entry as it is, so at points to the value given first. Numbers
    // are compared, not texts: 1.1 and 1.10 count as the same rate.
    const auto [at, added] = m_seen.emplace(std::make_pair(day, currency), value);
    *again = !added;
    if (added || at->second == value)
        return true;
    *why = "the rate of " + currency + " for " + day + " is given twice, with different values";
    return false;
}

} // namespace ratefields
