#pragma once

#include "MonthlyTable.h"
#include "Rates.h"

#include <QString>

#include <vector>

// The sentences on rows left out of a sum, in the user's language; the core words the same
// facts in English for the command line.

// "Not in the totals: 3 rows in CHF, 1 in SEK (no exchange rate)"; empty when none.
QString unpricedNoteText(const std::vector<UnpricedRows>& unpriced);
// "3 rows without an exchange rate are not included: CHF 2, SEK 1." and the rows without a
// start date; empty when none.
QString leftOutText(const LeftOutRows& leftOut);
