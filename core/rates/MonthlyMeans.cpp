/*
 * Averages daily rates into one rate per month and currency, crossing each through the euro to the
 * base. The base's own rates are gathered first, so a day's rows may come in any order.
 */
#include "RateSources.h"

#include <map>
#include <utility>

std::vector<MonthlyRate> MonthlyMeans(const std::vector<DailyRate>& days, std::string_view base)
{
    // The base's rate per euro on each day it was published.
    std::map<std::string, double> basePerEuro;
    for (const DailyRate& day : days) {
        if (day.currency == base)
            basePerEuro[day.date] = day.perEuro;
    }
    struct Sum
    {
        double total = 0;
        int days = 0;
    };
    std::map<std::pair<std::string, std::string>, Sum> sums; // (month, currency)
    std::map<std::string, bool> euroCounted;                  // a date's euro row added once
    const auto add = [&](const std::string& date, const std::string& currency, double perEuro) {
        double baseRate = 1.0; // the euro as base
        if (base != "EUR") {
            const auto found = basePerEuro.find(date);
            if (found == basePerEuro.end())
                return;
            baseRate = found->second;
        }
        Sum& sum = sums[{date.substr(0, 7), currency}];
        // The mean is taken over daily quotients: 1.10 / 0.88 = 1.25 and 1.20 / 0.80 = 1.5 give
        // 1.375.
        sum.total += baseRate / perEuro;
        ++sum.days;
    };
    for (const DailyRate& day : days) {
        if (day.currency != base)
            add(day.date, day.currency, day.perEuro);
        // The euro is added here once per date, however many currencies that date has.
        if (base != "EUR" && !euroCounted[day.date]) {
            euroCounted[day.date] = true;
            add(day.date, "EUR", 1.0);
        }
    }
    std::vector<MonthlyRate> means;
    // An entry is made only when a day is added to it, so days is at least 1.
    for (const auto& [key, sum] : sums)
        means.push_back({key.first, key.second, sum.total / sum.days});
    return means;
}
