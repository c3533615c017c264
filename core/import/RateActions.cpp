/*
 * Rates are written to the currency table one currency at a time, and each result is sorted into a
 * list of the outcome, so a refusal for one currency does not stop the others. Both saving
 * functions store USD at 1 before the rest. The month-rate reader combines the stored rate book
 * with the revenue sums to find which months and currencies to show.
 */
#include "RateActions.h"

#include "MonthlyRates.h"
#include "RevenueSums.h"

#include <algorithm>
#include <set>

CurrencySaveOutcome SaveCurrencyRates(const std::vector<CurrencyRate>& rates)
{
    CurrencySaveOutcome outcome;
    // USD is the unit; every other currency once, at its first rate.
    std::vector<std::string> done{"USD"};
    if (SaveCurrencyRate("USD", 1.0) == 0)
        outcome.refused.push_back("USD");
    for (const CurrencyRate& rate : rates) {
        // With EUR 1.10 followed by EUR 1.20, only 1.10 is saved; a listed USD is passed over too,
        // since done starts with it.
        if (std::find(done.begin(), done.end(), rate.code) != done.end())
            continue;
        done.push_back(rate.code);
        if (rate.rate > 0) {
            if (SaveCurrencyRate(rate.code.c_str(), rate.rate) == 0)
                outcome.refused.push_back(rate.code);
        } else if (ClearCurrencyRate(rate.code.c_str()) == 0) {
            outcome.notTakenOut.push_back(rate.code);
        } else {
            outcome.unpriced.push_back(rate.code);
        }
    }
    return outcome;
}

DollarRatesOutcome StoreDollarRates(const DollarRates& rates)
{
    DollarRatesOutcome outcome;
    if (SaveCurrencyRate("USD", 1.0) == 0)
        outcome.refused.push_back("USD");
    for (const DollarRate& rate : rates.rates) {
        if (rate.currency == "USD")
            continue;
        // Tested before saving, so an unstorable rate never reaches the table. Repeats are not
        // filtered here: a currency given twice is sent twice.
        if (!UnstorableRateReason(rate.dollarsPerUnit).empty())
            outcome.unstorable.push_back(rate);
        else if (SaveCurrencyRate(rate.currency.c_str(), rate.dollarsPerUnit) == 0)
            outcome.refused.push_back(rate.currency);
        else
            outcome.stored.push_back(rate);
    }
    return outcome;
}

Status ReadMonthRateTable(const std::string& base, MonthRateTable* table)
{
    table->book = RateBook(base);
    std::vector<RevenueSum> sums;
    const bool book = ReadRateBook(&table->book) != 0;
    // Both reads run before either result is tested, so a failure of one still leaves the other's
    // data in table.
    const bool read = ReadRevenueSums(&sums) != 0;
    std::set<std::string> months;
    std::set<std::string> currencies;
    for (const RevenueSum& sum : sums) {
        if (!sum.month.empty())
            months.insert(sum.month);
        if (sum.currency != table->book.base())
            currencies.insert(sum.currency);
    }
    table->months.assign(months.begin(), months.end());
    table->currencies.assign(currencies.begin(), currencies.end());
    if (!book || !read)
        return Status::Failure(0, "the month rates could not be read");
    return {};
}
