#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A decimal number held exactly, for money: a whole part and a fraction in units of 1e-18, each
// in 64 bits (value = whole + fraction / 1e18, 0 <= fraction < 1e18). Sums of amounts and of
// values are made here from the server's decimal texts, never in float or double, so that a
// total is the exact sum of its rows. Beyond about ±9.2e18 a value is out of range, and stays
// so through any further sum.
class ExactDecimal
{
public:
    static constexpr std::int64_t kFractionUnit = 1000000000000000000LL; // 1e18
    static constexpr int kDecimals = 18;

    ExactDecimal() = default;
    static ExactDecimal fromInteger(std::int64_t value);
    // The leading decimal number of text, as leadingDecimal reads it (blanks, a sign, digits,
    // a fraction, an exponent; '.' whatever the locale); digits beyond the 18th decimal
    // rounded half away from zero. Zero when text does not begin with a number ("(null)",
    // "inf", a word); out of range beyond the whole part's range.
    static ExactDecimal leading(std::string_view text);
    // The shortest decimal text that gives the double back, read exactly: 1.1 is 1.1. Out of
    // range for an infinity or not-a-number.
    static ExactDecimal fromDouble(double value);

    bool inRange() const { return m_inRange; }
    bool isZero() const { return m_inRange && m_whole == 0 && m_fraction == 0; }
    bool negative() const { return m_inRange ? m_whole < 0 : m_outNegative; }

    ExactDecimal& operator+=(const ExactDecimal& other);
    ExactDecimal operator+(const ExactDecimal& other) const;
    ExactDecimal operator-() const;
    // The product, rounded half away from zero at the 18th decimal.
    ExactDecimal operator*(const ExactDecimal& other) const;
    bool operator==(const ExactDecimal& other) const = default;
    // Ordered as numbers; out of range lies beyond every value in range, on its side.
    bool operator<(const ExactDecimal& other) const;

    // Rounded half away from zero to decimals (0 to 18) places: "490026.60", "-0.70"; a value
    // that rounds to zero has no sign. "inf" or "-inf" when out of range.
    std::string text(int decimals) const;
    // Every decimal it holds, trailing zeros dropped: "23", "0.000001", "-12.5".
    std::string fullText() const;
    // For charts and other drawings only: never summed again.
    double toDouble() const;
    // The whole part cut toward zero, clamped to the 64-bit range.
    std::int64_t truncated() const;

private:
    static ExactDecimal outOfRange(bool negative);
    // From a sign and a magnitude in units of 1e-18; out of range beyond the whole part's range.
    static ExactDecimal fromUnits(bool negative, unsigned __int128 units);
    // The magnitude of an in-range value in units of 1e-18.
    unsigned __int128 magnitude() const;

    std::int64_t m_whole = 0;
    std::int64_t m_fraction = 0;
    bool m_inRange = true;
    bool m_outNegative = false;
};
