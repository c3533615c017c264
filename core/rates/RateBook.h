#pragma once

#include "RateSources.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The rate a row of a month is priced at, in the base currency: the month's own rate of its
// currency; failing that the nearest earlier month's; failing that the currency table's rate
// (US dollars per unit) divided by the base's own; failing that none.
class RateBook
{
public:
    explicit RateBook(std::string base = "USD")
        : m_base(std::move(base))
    {
    }

    // A stored month rate and its source ("ecb", "payment", "manual").
    void addMonthly(const MonthlyRate& rate, const std::string& source);
    // The currency table's rate: US dollars per unit of currency.
    void addDollarRate(const std::string& currency, double dollarsPerUnit);

    struct Choice
    {
        double rate = 0;    // units of the base per unit; 0 when there is none
        std::string source; // "ecb", "payment", "manual", "currencies", "base", or empty
        std::string month;  // the month whose rate it is (YYYY-MM), for a month rate
        bool found() const { return rate > 0; }
    };
    // The rate for a row in currency of month (YYYY-MM).
    Choice find(const std::string& currency, const std::string& month) const;

    const std::string& base() const { return m_base; }

private:
    std::string m_base;
    // currency → month → (rate, source), months in order for the nearest earlier one.
    std::map<std::string, std::map<std::string, std::pair<double, std::string>>> m_monthly;
    std::map<std::string, double> m_dollars;
};
