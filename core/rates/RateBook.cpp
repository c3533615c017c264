/*
 * Holds month rates and dollar rates and picks the one to price a row with, trying month rates
 * before the dollar table. Lookups change nothing, so a rate counts only for the calls to find
 * made after it was added.
 */
#include "RateBook.h"

#include <cmath>

void RateBook::addMonthly(const MonthlyRate& rate, const std::string& source)
{
    // A later rate for the same currency and month replaces the earlier one together with its
    // source.
    m_monthly[rate.currency][rate.month] = {rate.rate, source};
}

void RateBook::addDollarRate(const std::string& currency, double dollarsPerUnit)
{
    m_dollars[currency] = dollarsPerUnit;
}

RateBook::Choice RateBook::find(const std::string& currency, const std::string& month) const
{
    Choice choice;
    if (currency == m_base) {
        choice.rate = 1.0;
        choice.source = "base";
        return choice;
    }
    if (const auto months = m_monthly.find(currency); months != m_monthly.end()) {
        // The first month after the row's, then one back: the month itself or the nearest
        // earlier one.
        auto after = months->second.upper_bound(month);
        if (after != months->second.begin()) {
            const auto& [rateMonth, entry] = *std::prev(after);
            choice.rate = entry.first;
            choice.source = entry.second;
            choice.month = rateMonth;
            return choice;
        }
    }
    const auto dollars = m_dollars.find(currency);
    // The base's own rate in dollars; the dollar is 1.
    double baseDollars = m_base == "USD" ? 1.0 : 0.0;
    if (const auto found = m_dollars.find(m_base); found != m_dollars.end() && m_base != "USD")
        baseDollars = found->second;
    // Zero stands for an unknown rate. With 1.25 dollars per pound and a euro base at 1.10
    // dollars, a pound is 1.25 / 1.10, about 1.136 euros; month stays empty.
    const double perUnit = currency == "USD" ? 1.0 : dollars != m_dollars.end() ? dollars->second : 0.0;
    if (perUnit > 0 && baseDollars > 0 && std::isfinite(perUnit / baseDollars)) {
        choice.rate = perUnit / baseDollars;
        choice.source = "currencies";
    }
    return choice;
}
