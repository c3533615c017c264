#include "Session.h"

#include "ImportRun.h"
#include "MonthlyRates.h"
#include "Prefs.h"
#include "RevenueSums.h"
#include "Schema.h"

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
    return OpenForWriting(path.c_str());
}

int StartSession(const _TPrefs& prefs, FILE* log, char* errText, SessionStart* start,
                 const DropQuestion& ask)
{
    if (!Connect(&prefs, log, errText, ask, start != nullptr ? &start->drop : nullptr))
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

int PrepareRates(const _TPrefs& prefs, SessionStart* start)
{
    const bool kept = start != nullptr && start->drop.declined;
    if (prefs.bCreateCurrencyTable && !kept)
        return FillCurrencyTable();
    // A table without rows prices nothing: it gets what a fresh one gets. One that cannot be
    // counted (no connection) is left to the next start.
    if (CountTableRows("currencies") != 0)
        return 1;
    const int filled = FillCurrencyTable();
    if (start != nullptr)
        start->filledEmpty = filled != 0;
    return filled;
}

std::string DroppedText(const DropOutcome& drop)
{
    const bool revenues = drop.revenuesDropped && drop.revenueRows > 0;
    const bool rates = drop.currenciesDropped && drop.rateRows > 0;
    if (!revenues && !rates)
        return {};
    std::string text = "dropped ";
    if (revenues)
        text += std::to_string(drop.revenueRows) + " revenue rows";
    if (revenues && rates)
        text += " and ";
    if (rates)
        text += std::to_string(drop.rateRows) + " rates";
    text += " (";
    if (revenues)
        text += "bCreateRevenuesTable";
    if (revenues && rates)
        text += ", ";
    if (rates)
        text += "bCreateCurrencyTable";
    return text + ")";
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
