/*
 * Writes the revenue by month and currency as CSV, and cuts such a table down to a span of months.
 * The cut gives a new table of the same shape, so it can go straight into CurrencyCsv.
 */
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
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // with a point in any locale.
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
        // The amount's comma is already written, so ",," leaves three empty cells and the line
        // keeps its seven columns.
        if (row.rate.found())
            csv += rateText(row.rate.rate) + "," + row.rate.source + ","
                + amountText(row.exactAmountBase);
        else
            csv += ",,";
        csv += "\n";
    }
    return csv;
}

CurrencyTable CurrencyTableWithin(const CurrencyTable& table, const std::string& from, const std::string& to)
{
    // "YYYY-MM" texts sort as their months do.
    const auto within = [&from, &to](const std::string& month) {
        return (from.empty() || month >= from) && (to.empty() || month <= to);
    };
    CurrencyTable shown;
    shown.base = table.base;
    for (const CurrencyMonth& row : table.rows) {
        if (within(row.month))
            shown.rows.push_back(row);
    }
    // Stops at the shorter list, so each month kept has its total.
    for (std::size_t m = 0; m < table.months.size() && m < table.monthTotals.size(); ++m) {
        if (within(table.months[m])) {
            shown.months.push_back(table.months[m]);
            shown.monthTotals.push_back(table.monthTotals[m]);
        }
    }
    return shown;
}
