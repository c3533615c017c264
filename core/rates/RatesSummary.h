#pragma once

#include "RateSources.h"

#include <cstddef>
#include <string>
#include <vector>

// What a set of month rates holds, for saying what was stored.
struct RatesSummary
{
    std::size_t rates = 0;
    std::string firstMonth; // YYYY-MM, the earliest and the latest; empty without rates
    std::string lastMonth;
    std::size_t currencies = 0; // distinct currencies
};

RatesSummary SummarizeRates(const std::vector<MonthlyRate>& rates);
// "900 rates for 2023-01 … 2024-12, 7 currencies", "1 rate for 2024-01, 1 currency" (UTF-8).
std::string RatesSummaryText(const RatesSummary& summary);
