#include "Session.h"

#include "ImportRun.h"
#include "MonthlyRates.h"
#include "Prefs.h"
#include "RevenueSums.h"

#include <cstdio>

std::string SQLLogPath(std::string_view documentsFolder)
{
    std::string path(documentsFolder);
    path += "/itunes.sql";
    if (path.size() >= kLogPathBuffer)
        return {};
    return path;
}

FilePtr OpenSQLLog(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return FilePtr(std::fopen(path.c_str(), "wb"));
}

int StartSession(const _TPrefs& prefs, FILE* log, char* errText)
{
    if (!Connect(&prefs, log, errText))
        return 0;
    if (!prefs.bPriceByMonth)
        return 1;
    const char* problem = nullptr;
    if (!IsCurrencyCodeText(prefs.baseCurrency))
        problem = "the base currency is not three capital letters";
    else if (!CreateMonthlyRatesTable() || !PrepareRevenueSums())
        problem = "the tables for pricing by month could not be made";
    if (problem == nullptr)
        return 1;
    if (errText != nullptr)
        std::snprintf(errText, kErrorTextBuffer, "Pricing by month: %s\n", problem);
    return 0;
}

int PrepareRates(const _TPrefs& prefs)
{
    return prefs.bCreateCurrencyTable ? FillCurrencyTable() : 1;
}

RunEnd FinishRun(const _TPrefs* prefs)
{
    RunEnd end;
    if (prefs != nullptr && prefs->bPriceByMonth) {
        RateBook book(prefs->baseCurrency);
        std::vector<RevenueSum> sums;
        if (ReadRateBook(&book) && ReadRevenueSumsByProduct(&sums)) {
            PricedTotals priced = PriceSums(sums, book);
            end.totals = std::move(priced.totals);
            AddProductTitles(&end.totals);
            for (const PricedTotals::Unpriced& entry : priced.unpriced)
                end.unpriced.push_back({entry.currency, entry.rows});
        }
        if (end.totals.header.size() > kTotalsValue)
            end.sum = SumTotals(end.totals);
        end.unpricedNote = UnpricedText(end.unpriced);
        return end;
    }
    UpdateExchangeRates();
    ReadTotals(&end.totals);
    end.sum = SumTotals(end.totals);
    getUnpricedFromDB(&end.unpriced);
    end.unpricedNote = UnpricedText(end.unpriced);
    return end;
}
