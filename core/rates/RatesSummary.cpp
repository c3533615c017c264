/*
 * Folds a list of month rates into a count, a month span and a number of distinct currencies in
 * one pass, then words that result as one line. The wording works from the summary alone.
 */
#include "RatesSummary.h"

#include <set>

RatesSummary SummarizeRates(const std::vector<MonthlyRate>& rates)
{
    RatesSummary summary;
    std::set<std::string> currencies;
    for (const MonthlyRate& rate : rates) {
        ++summary.rates;
        currencies.insert(rate.currency);
        // Months are YYYY-MM: their text sorts as they follow.
        if (summary.firstMonth.empty() || rate.month < summary.firstMonth)
            summary.firstMonth = rate.month;
        if (summary.lastMonth.empty() || rate.month > summary.lastMonth)
            summary.lastMonth = rate.month;
    }
    summary.currencies = currencies.size();
    return summary;
}

std::string RatesSummaryText(const RatesSummary& summary)
{
    std::string text = std::to_string(summary.rates) + (summary.rates == 1 ? " rate" : " rates");
    // Both months are empty here, so the text stops at "0 rates" instead of naming a blank span.
    if (summary.rates == 0)
        return text;
    text += " for " + summary.firstMonth;
    if (summary.lastMonth != summary.firstMonth)
        text += " \u2026 " + summary.lastMonth; // …
    text += ", " + std::to_string(summary.currencies) + (summary.currencies == 1 ? " currency" : " currencies");
    return text;
}
