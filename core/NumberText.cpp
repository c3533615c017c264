/*
 * Turns text into doubles and back through from_chars and to_chars, which ignore the locale. The
 * lenient reader measures the number's extent itself, converts just that stretch and, when the
 * result is out of range, uses the decimal magnitude to tell too large from too small. The strict
 * reader takes a currency code and rate only when the whole text fits. No state is kept between
 * calls.
 */
#include "NumberText.h"

#include "RateCheck.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The same blanks as isspace in the C locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The power of ten of a number's first significant digit, for a number that from_chars found
// out of range (so it has one); the exponent saturates far beyond any double.
long long decimalMagnitude(std::string_view number)
{
    std::size_t i = 0;
    // Starts at -1 so that the first significant integer digit brings it to 0: 123 ends at 2, for
    // 10^2.
    long long magnitude = -1;
    bool significant = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        significant = significant || number[i] != '0';
        if (significant)
            ++magnitude;
    }
    if (i < number.size() && number[i] == '.') {
        // Runs only while no significant digit has been seen: 0.00123 goes from -1 to -4 here, and
        // the step after the loops makes it -3.
        for (++i; i < number.size() && isDigit(number[i]) && !significant; ++i) {
            significant = number[i] != '0';
            --magnitude;
        }
        while (i < number.size() && isDigit(number[i]))
            ++i;
        if (magnitude < -1)
            ++magnitude; // counted from the first fraction digit, which is 10^-1
    }
    long long exponent = 0;
    bool negative = false;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negative = number[i++] == '-';
        for (; i < number.size() && isDigit(number[i]); ++i)
            exponent = exponent < 1000000 ? exponent * 10 + (number[i] - '0') : exponent;
    }
    return magnitude + (negative ? -exponent : exponent);
}

} // namespace

double leadingDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // from_chars refuses a leading plus, so the sign is read here and applied to the result at the
    // end.
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // The number's extent: digits, then a fraction, then an exponent with digits of its own.
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // An e without digits behind it is not part of the number: 12e+ reads as 12.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }

    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives HUGE_VAL as strtod does; too small is as good as 0.
        value = decimalMagnitude(text.substr(start, i - start)) < 0 ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::size_t formatFixed(double value, int decimals, char* out, std::size_t size)
{
    // With size 0 the size - 1 below would wrap round to a huge length.
    if (size == 0)
        return 0;
    // One byte is held back for the terminator: 1.5 with two decimals gives 1.50, returns 4 and
    // needs a size of 5.
    const std::to_chars_result result =
        std::to_chars(out, out + size - 1, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        out[0] = '\0';
        return 0;
    }
    *result.ptr = '\0';
    return static_cast<std::size_t>(result.ptr - out);
}

bool ParseRateAssignment(std::string_view text, std::string* code, double* rate)
{
    const std::size_t equals = text.find('=');
    // An equals sign at index 3 means at least four characters, so substr(4) is valid, though
    // perhaps empty.
    if (equals != 3 || !IsCurrencyCodeText(text.substr(0, 3)))
        return false;
    const std::string_view value = text.substr(4);
    double parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed,
                                              std::chars_format::general);
    // from_chars stops at the first character it cannot use, so the end test refuses 1.08x. It
    // does read inf and nan, which isfinite refuses.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()
        || !std::isfinite(parsed) || parsed <= 0)
        return false;
    // Both outputs are written only here, so a refusal leaves them as they were.
    code->assign(text.substr(0, 3));
    *rate = parsed;
    return true;
}
