#pragma once

#include <string_view>

// The one check every exchange rate passes, wherever it comes from (typed, a rate source, the
// currency table): a rate is a positive, finite number no larger than kLargestRate.

// Far above any currency's worth, far below where sums of priced amounts would overflow.
constexpr double kLargestRate = 1e30;

enum class RateFault {
    none,
    notPositive, // 0, negative or not a number
    notFinite,   // infinite
    tooLarge,    // above kLargestRate
};

[[nodiscard]] RateFault CheckRate(double rate);

// A currency code: three capital letters A-Z. The one check of a code, wherever one is read
// (a rate source, the settings, a typed --rate, a row of the currency table).
[[nodiscard]] bool IsCurrencyCodeText(std::string_view code);
