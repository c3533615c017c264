#include "DailySales.h"

Result<DailySales> ReadDailySales(Database&, const DayRange& range, bool,
                                  const std::string& baseCurrency)
{
    DailySales sales;
    sales.range = range;
    sales.currency = baseCurrency;
    return sales;
}

Result<DailyHeadline> ReadDailyHeadline(Database&, const std::string&, bool,
                                        const std::string& baseCurrency)
{
    DailyHeadline headline;
    headline.currency = baseCurrency;
    return headline;
}

Status RefreshDailySums(Database&, const std::string&, const std::string&)
{
    return {};
}

Result<std::string> DailyCsv(Database&, const DayRange&, bool, const std::string&)
{
    return std::string("date,app,product,kind,country,units,proceeds\n");
}

Result<EstimatesBesidePaid> ReadEstimatesBesidePaid(Database&, bool,
                                                    const std::string& baseCurrency)
{
    EstimatesBesidePaid estimates;
    estimates.currency = baseCurrency;
    return estimates;
}

std::string EstimatesCsv(const EstimatesBesidePaid&)
{
    return "month,currency,estimated,paid,estimated_base,paid_base,difference\n";
}
