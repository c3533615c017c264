#include "CurrencyTable.h"

#include "ChartTexts.h"
#include "CsvText.h"

#include <charconv>

namespace {

std::string amountText(const ExactDecimal& value)
{
    return value.text(2);
}

std::string rateText(double rate)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, rate);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

} // namespace

std::string CurrencyCsv(const CurrencyTable& table)
{
    std::string csv = "month,currency,units,amount,rate,source,amount_base\n";
    for (const CurrencyMonth& row : table.rows) {
        csv += row.month + "," + CsvField(row.currency) + "," + std::to_string(row.units) + ","
            + amountText(row.exactAmount) + ",";
        if (row.rate.found())
            csv += rateText(row.rate.rate) + "," + row.rate.source + ","
                + amountText(row.exactAmountBase);
        else
            csv += ",,";
        csv += "\n";
    }
    return csv;
}
