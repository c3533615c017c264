#include "Session.h"

#include "ImportRun.h"
#include "MonthlyRates.h"
#include "Prefs.h"
#include "Rates.h"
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

int Session::start(const _TPrefs& prefs, FILE* log, char* errText, SessionStart* start,
                   const DropQuestion& ask)
{
    if (!ConnectDatabase(m_database, &prefs, log, errText, ask,
                         start != nullptr ? &start->drop : nullptr))
        return 0;
    if (!prefs.bPriceByMonth)
        return 1;
    const Status ready = preparePricingByMonth(prefs);
    if (ready)
        return 1;
    if (errText != nullptr)
        std::snprintf(errText, kErrorTextBuffer, "Pricing by month: %s\n", ready.error().text.c_str());
    return 0;
}

Status Session::preparePricingByMonth(const _TPrefs& prefs)
{
    if (!IsCurrencyCodeText(prefs.baseCurrency))
        return Status::Failure(0, "the base currency is not three capital letters");
    // The server's reason is printed where it refused; the user is told which tables.
    if (!MonthlyRates(m_database).createTable() || !RevenueSums(m_database).prepare())
        return Status::Failure(0, "the tables for pricing by month could not be made");
    return {};
}

Status Session::prepareRates(const _TPrefs& prefs, SessionStart* start)
{
    const bool kept = start != nullptr && start->drop.declined;
    Rates rates(m_database);
    if (prefs.bCreateCurrencyTable && !kept)
        return rates.fillCurrencyTable();
    // A table without rows prices nothing: it gets what a fresh one gets. One that cannot be
    // counted (no connection) is left to the next start.
    if (Schema(m_database).countRows("currencies").valueOr(-1) != 0)
        return {};
    Status filled = rates.fillCurrencyTable();
    if (start != nullptr)
        start->filledEmpty = filled.ok();
    return filled;
}

int StartSession(const _TPrefs& prefs, FILE* log, char* errText, SessionStart* start,
                 const DropQuestion& ask)
{
    return Session().start(prefs, log, errText, start, ask);
}

int PrepareRates(const _TPrefs& prefs, SessionStart* start)
{
    return Session().prepareRates(prefs, start).asInt();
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

RunEnd Session::finishRun(const _TPrefs* prefs)
{
    RunEnd end;
    if (prefs != nullptr && prefs->bPriceByMonth) {
        RateBook book(prefs->baseCurrency);
        // Without the rates or the sums there are no totals: an empty table, no total row.
        Result<std::vector<RevenueSum>> sums = Error{};
        if (MonthlyRates(m_database).readRateBook(&book))
            sums = RevenueSums(m_database).readByProduct();
        if (sums) {
            PricedTotals priced = PriceSums(*sums, book);
            end.totals = std::move(priced.totals);
            (void)Totals(m_database).addProductTitles(&end.totals); // untitled, as there
            for (const PricedTotals::Unpriced& entry : priced.unpriced)
                end.unpriced.push_back({entry.currency, entry.rows});
        }
        if (end.totals.header.size() > kTotalsValue)
            end.sum = SumTotals(end.totals);
        end.unpricedNote = UnpricedText(end.unpriced);
        return end;
    }
    // A refusal of the pricing or the readings is printed where it happens and kept as the last
    // error; the end shows what could be read, as it always has.
    (void)Rates(m_database).updateExchangeRates();
    end.totals = Totals(m_database).read().valueOr(EmptyTotals());
    end.sum = SumTotals(end.totals);
    end.unpriced = Rates(m_database).unpriced().valueOr({});
    end.unpricedNote = UnpricedText(end.unpriced);
    return end;
}

RunEnd FinishRun(const _TPrefs* prefs)
{
    return Session().finishRun(prefs);
}
