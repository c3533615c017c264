#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Numbers in reports, in server replies and in statements always use '.' as the decimal point,
// whatever locale the process runs in (Qt sets the user's locale at start), so they are read
// and written here without the locale-dependent C functions.

// The leading decimal number of a text: blanks skipped, an optional sign, digits with an
// optional fraction and exponent. 0 when the text does not begin so ("inf", "0x1p3" and words
// included); +-HUGE_VAL beyond the double range.
double leadingDecimal(std::string_view text);

// Room for any finite double written with six decimals, sign and terminator included.
constexpr std::size_t kFixedText = 330;
// Writes value with the given number of decimals (0 to 6), like "%.*f" in the C locale, into
// out (size bytes, terminator included). Returns the length, or 0 with out empty when it
// does not fit.
std::size_t formatFixed(double value, int decimals, char* out, std::size_t size);

// Reads "CODE=VALUE" as a rate: CODE three letters A-Z, VALUE a finite positive decimal number
// (US dollars per unit), nothing else. False when either part is bad.
bool ParseRateAssignment(std::string_view text, std::string* code, double* rate);
