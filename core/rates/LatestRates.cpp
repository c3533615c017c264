/*
 * Finds the newest day with a dollar rate and turns that day's rates per euro into dollars per
 * unit.
 */
#include "RateSources.h"

#include <map>

Result<DollarRates> LatestDollarRates(const std::vector<DailyRate>& days)
{
    std::string newest;
    for (const DailyRate& day : days) {
        // Dates written YYYY-MM-DD sort as text in time order.
        if (day.currency == "USD" && day.date > newest)
            newest = day.date;
    }
    if (newest.empty())
        return Error{0, "no day in the file has a rate for the US dollar"};
    double dollarsPerEuro = 0;
    std::map<std::string, double> perEuro;
    for (const DailyRate& day : days) {
        if (day.date != newest)
            continue;
        if (day.currency == "USD")
            dollarsPerEuro = day.perEuro;
        else
            perEuro[day.currency] = day.perEuro;
    }
    DollarRates latest;
    latest.date = newest;
    perEuro["EUR"] = 1.0;
    // With 1.10 dollars and 0.88 pounds per euro, the pound comes to 1.10 / 0.88 = 1.25 dollars
    // and the euro to 1.10 / 1.
    for (const auto& [currency, rate] : perEuro)
        latest.rates.push_back({currency, dollarsPerEuro / rate});
    return latest;
}

Result<DollarRates> LoadLatestEcbRates(std::string_view bytes)
{
    RateProblem problem;
    std::vector<DailyRate> days;
    if (!ParseEcbRates(bytes, &days, &problem))
        return Error{0, DescribeProblem(problem)};
    return LatestDollarRates(days);
}
