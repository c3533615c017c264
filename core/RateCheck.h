#pragma once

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
