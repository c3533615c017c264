/*
 * Sorts a rate into one fault or none and tests a code byte by byte, independent of locale.
 */
#include "RateCheck.h"

#include <cmath>

RateFault CheckRate(double rate)
{
    if (std::isinf(rate) && rate > 0)
        return RateFault::notFinite;
    // Written negated so that NaN, which fails every comparison, is caught too.
    if (!(rate > 0))
        return RateFault::notPositive;
    if (rate > kLargestRate)
        return RateFault::tooLarge;
    return RateFault::none;
}

bool IsCurrencyCodeText(std::string_view code)
{
    if (code.size() != 3)
        return false;
    for (char c : code) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}
