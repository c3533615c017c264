/*
 * Does decimal arithmetic without binary rounding errors, on whole units of 1e-18 in 128-bit
 * integers. A value is stored as its floor and a fraction that is never negative, so -1.5 is -2
 * and 0.5. Parsed text and the results of arithmetic are put into that form by fromUnits, which
 * also checks the range. A value out of range keeps only its sign, stays out of range through
 * further arithmetic and prints as inf or -inf.
 */
#include "ExactDecimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The arithmetic works on the value in units of 1e-18 in 128 bits (GCC and Clang): a 64-bit
// whole part times 1e18 fits with room for the sum of a few such values.
using Wide = __int128;
using UWide = unsigned __int128;

constexpr UWide kUnit = UWide(ExactDecimal::kFractionUnit);
// The negative end of the range in units: -2^63 whole units.
constexpr UWide kLimitUnits = (UWide(1) << 63) * kUnit;

// The decimal digits of value, zero-padded on the left to width.
std::string digitsOf(UWide value, int width)
{
    std::string digits;
    while (value != 0 || int(digits.size()) < width) {
        digits.insert(digits.begin(), char('0' + int(value % 10)));
        value /= 10;
    }
    return digits;
}

UWide powerOfTen(int exponent)
{
    UWide power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

ExactDecimal ExactDecimal::outOfRange(bool negative)
{
    ExactDecimal value;
    value.m_inRange = false;
    value.m_outNegative = negative;
    return value;
}

ExactDecimal ExactDecimal::fromUnits(bool negative, UWide units)
{
    // Tested on the unsigned magnitude, before the cast. The range is lopsided like that of a
    // 64-bit integer: -2^63 fits, +2^63 does not.
    if (units > kLimitUnits || (!negative && units == kLimitUnits))
        return outOfRange(negative);
    const Wide signedUnits = negative ? -Wide(units) : Wide(units);
    Wide whole = signedUnits / Wide(kUnit);
    Wide fraction = signedUnits % Wide(kUnit);
    // Division truncates toward zero, so -1.5 arrives as -1 and -0.5; borrowing one whole makes it
    // -2 and 0.5, the form operator< and truncated rely on.
    if (fraction < 0) {
        fraction += Wide(kUnit);
        --whole;
    }
    ExactDecimal value;
    value.m_whole = std::int64_t(whole);
    value.m_fraction = std::int64_t(fraction);
    return value;
}

UWide ExactDecimal::magnitude() const
{
    const Wide units = Wide(m_whole) * Wide(kUnit) + Wide(m_fraction);
    return units < 0 ? UWide(-units) : UWide(units);
}

ExactDecimal ExactDecimal::fromInteger(std::int64_t value)
{
    ExactDecimal decimal;
    decimal.m_whole = value;
    return decimal;
}

// Reads the number at the start of the text and ignores what follows: "12.50 USD" gives 12.5. Text
// without a digit there gives the default value.
ExactDecimal ExactDecimal::leading(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // The significant digits d1 d2 d3 …, the value being 0.d1d2d3… × 10^pointAt.
    std::string digits;
    long long pointAt = 0;
    bool anyDigit = false;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        anyDigit = true;
        // Leading zeros are not kept: "0.05" ends with digits "5" and pointAt -1.
        if (!digits.empty() || text[at] != '0')
            digits += text[at];
        if (!digits.empty())
            ++pointAt;
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            anyDigit = true;
            if (!digits.empty() || text[at] != '0')
                digits += text[at];
            else
                --pointAt; // a zero between the point and the first significant digit
        }
    }
    if (!anyDigit)
        return {};
    // An exponent counts only with a digit after its letter and sign.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t e = at + 1;
        bool exponentNegative = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            exponentNegative = text[e++] == '-';
        long long exponent = 0;
        for (; e < text.size() && isDigit(text[e]); ++e) {
            // Stops growing past a million, so that a long run of digits cannot overflow it.
            if (exponent < 1000000)
                exponent = exponent * 10 + (text[e] - '0');
        }
        pointAt += exponentNegative ? -exponent : exponent;
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return {};
    // The first digit is not zero, so a pointAt of 20 means at least 10^19, above 2^63. Up to 19,
    // units has at most 37 digits before rounding and fits 128 bits; fromUnits settles the exact
    // limit.
    if (pointAt > 19)
        return outOfRange(negative);
    // The digits that land at or above 1e-18, then half away from zero on the next one.
    const long long kept = pointAt + kDecimals;
    // A value this small is under a hundredth of a unit and rounds to zero. With kept at 0, 5e-19
    // still rounds up to one unit.
    if (kept < -1)
        return {};
    const long long count = (long long)digits.size();
    UWide units = 0;
    // Places past the stored digits count as zeros: "0.05" has kept 17, so the 5 gets 16 zeros,
    // 5e16 units.
    for (long long i = 0; i < kept; ++i)
        units = units * 10 + UWide(i < count ? digits[std::size_t(i)] - '0' : 0);
    const long long next = kept; // index of the first digit left out (-1: a zero before d1)
    if (next >= 0 && next < count && digits[std::size_t(next)] >= '5')
        ++units;
    return fromUnits(negative, units);
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return outOfRange(value < 0);
    char text[40];
    // to_chars writes the shortest text that reads back as the same double, so 0.1 becomes exactly
    // 0.1 and not its binary neighbour. It may choose an exponent, which leading understands.
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc())
        return outOfRange(value < 0);
    return leading(std::string_view(text, std::size_t(written.ptr - text)));
}

ExactDecimal& ExactDecimal::operator+=(const ExactDecimal& other)
{
    if (!m_inRange)
        return *this;
    // The first value out of range wins: inf plus -inf stays inf.
    if (!other.m_inRange)
        return *this = other;
    const Wide sum = Wide(m_whole) * Wide(kUnit) + Wide(m_fraction) + Wide(other.m_whole) * Wide(kUnit)
        + Wide(other.m_fraction);
    *this = fromUnits(sum < 0, sum < 0 ? UWide(-sum) : UWide(sum));
    return *this;
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const
{
    ExactDecimal sum = *this;
    sum += other;
    return sum;
}

ExactDecimal ExactDecimal::operator-() const
{
    if (!m_inRange)
        return outOfRange(!m_outNegative);
    // Negating -2^63 gives +2^63, which fromUnits turns into out of range.
    return fromUnits(!negative(), magnitude());
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal& other) const
{
    const bool negativeProduct = negative() != other.negative();
    if (!m_inRange || !other.m_inRange)
        return outOfRange(negativeProduct);
    const UWide a = magnitude();
    const UWide b = other.magnitude();
    const UWide aWhole = a / kUnit;
    const UWide aFraction = a % kUnit;
    const UWide bWhole = b / kUnit;
    const UWide bFraction = b % kUnit;
    // (aW + aF/U)(bW + bF/U) in units: aW·bW·U + aW·bF + aF·bW + aF·bF/U, each term checked.
    if (aWhole != 0 && bWhole > (UWide(1) << 63) / aWhole)
        return outOfRange(negativeProduct);
    const UWide wholes = aWhole * bWhole;
    if (wholes > (UWide(1) << 63))
        return outOfRange(negativeProduct);
    // Only the last term needs rounding, half away from zero since the sign is kept apart. 1.5 ×
    // 0.25 adds 0, 0.25e18, 0 and 0.125e18 units, which is 0.375. The sum stays below 3e37, well
    // within 128 bits.
    const UWide units = wholes * kUnit + aWhole * bFraction + aFraction * bWhole
        + (aFraction * bFraction + kUnit / 2) / kUnit;
    return fromUnits(negativeProduct, units);
}

std::string ExactDecimal::text(int decimals) const
{
    if (!m_inRange)
        return m_outNegative ? "-inf" : "inf";
    decimals = decimals < 0 ? 0 : decimals > kDecimals ? kDecimals : decimals;
    const UWide step = powerOfTen(kDecimals - decimals);
    // Rounds the magnitude half away from zero: 1.005 at two decimals is (1005e15 + 5e15) / 1e16 =
    // 101, printed as 1.01.
    const UWide rounded = (magnitude() + step / 2) / step;
    const UWide scale = powerOfTen(decimals);
    // The sign depends on the rounded value, so -0.004 at two decimals prints 0.00 without a
    // minus.
    std::string text = rounded != 0 && negative() ? "-" : "";
    text += digitsOf(rounded / scale, 1);
    if (decimals > 0)
        text += "." + digitsOf(rounded % scale, decimals);
    return text;
}

std::string ExactDecimal::fullText() const
{
    if (!m_inRange)
        return text(0);
    const UWide units = magnitude();
    std::string text = units != 0 && negative() ? "-" : "";
    text += digitsOf(units / kUnit, 1);
    std::string fraction = digitsOf(units % kUnit, kDecimals);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

double ExactDecimal::toDouble() const
{
    if (!m_inRange)
        return m_outNegative ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity();
    return double(m_whole) + double(m_fraction) / double(kFractionUnit);
}

bool ExactDecimal::operator<(const ExactDecimal& other) const
{
    if (!m_inRange || !other.m_inRange) {
        // Values in range rank 0, between -inf at -1 and inf at 1. Of two on the same side out of
        // range, neither is less.
        const int side = m_inRange ? 0 : (m_outNegative ? -1 : 1);
        const int otherSide = other.m_inRange ? 0 : (other.m_outNegative ? -1 : 1);
        return side < otherSide;
    }
    // The whole part is the floor, the fraction never negative.
    return m_whole != other.m_whole ? m_whole < other.m_whole : m_fraction < other.m_fraction;
}

std::int64_t ExactDecimal::truncated() const
{
    if (!m_inRange)
        return m_outNegative ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
    // The floor of a negative value with a fraction is one too low for truncation toward zero:
    // -1.5 has whole -2 and gives -1, -0.25 gives 0.
    return m_whole < 0 && m_fraction != 0 ? m_whole + 1 : m_whole;
}
