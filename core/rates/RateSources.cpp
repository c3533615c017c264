/*
 * Loads a rate source of either kind as monthly rates and holds the text checks the readers share.
 * LoadRateSource averages the ECB's daily rates into months, while payment rates are monthly
 * already. The date check builds on the month check, which builds on the digit check.
 */
#include "RateSources.h"

#include <charconv>
#include <cmath>

namespace {

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The text must have passed allDigits and be short enough for an int; the callers here pass two or
// four digits.
int number(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

std::string DescribeProblem(const RateProblem& problem)
{
    if (problem.line <= 0)
        return problem.text;
    return "line " + std::to_string(problem.line) + ": " + problem.text;
}

const char* RateSourceName(RateSourceKind kind)
{
    return kind == RateSourceKind::ecb ? "ecb" : "payment";
}

Result<std::vector<MonthlyRate>> LoadRateSource(RateSourceKind kind, std::string_view bytes,
                                                std::string_view base)
{
    RateProblem problem;
    std::vector<MonthlyRate> rates;
    if (kind == RateSourceKind::ecb) {
        std::vector<DailyRate> days;
        if (!ParseEcbRates(bytes, &days, &problem))
            return Error{0, DescribeProblem(problem)};
        rates = MonthlyMeans(days, base);
    } else if (!ParsePaymentRates(bytes, &rates, &problem)) {
        return Error{0, DescribeProblem(problem)};
    }
    return rates;
}

bool ParseWholeDecimal(std::string_view text, double* value)
{
    if (text.empty() || text.front() == '+')
        return false;
    // from_chars takes no leading '+', hex only when asked, and no "inf" as fixed/scientific.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), *value, std::chars_format::general);
    // Text left over after the number refuses it, as in "1.2x"; a number outside double's range,
    // such as 1e400, is an error.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    // Turns away "inf" and "nan", which from_chars can read as values.
    return std::isfinite(*value);
}

bool IsMonthText(std::string_view month)
{
    // The length is tested first, so that the index and the substr calls stay within the text.
    if (month.size() != 7 || month[4] != '-' || !allDigits(month.substr(0, 4)) || !allDigits(month.substr(5)))
        return false;
    const int year = number(month.substr(0, 4));
    const int m = number(month.substr(5));
    return year >= 1900 && year <= 2999 && m >= 1 && m <= 12;
}

bool IsDateText(std::string_view date)
{
    if (date.size() != 10 || date[7] != '-' || !IsMonthText(date.substr(0, 7)) || !allDigits(date.substr(8)))
        return false;
    const int year = number(date.substr(0, 4));
    const int month = number(date.substr(5, 2));
    const int day = number(date.substr(8));
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // IsMonthText has limited month to 1 to 12, so the index stays within the table.
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= last;
}
