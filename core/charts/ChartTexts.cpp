/*
 * Writes chart data as text: the monthly table as CSV and the counts of skipped rows as a
 * sentence. Both functions work from their argument alone and keep nothing between calls. Every
 * money cell, totals included, goes through dollarsText, so all of them round and show zero alike.
 */
#include "ChartTexts.h"

#include "CsvText.h"
#include "NumberText.h"

#include <cstring>

namespace {

// A value formatFixed cannot write, shown by its 0, becomes "0.00". For example, -0.004 comes out
// as "-0.00" and loses its sign.
std::string dollarsText(double value)
{
    char text[kFixedText];
    if (formatFixed(value, 2, text, sizeof text) == 0)
        return "0.00";
    // A sum that rounds to nothing shows no sign.
    return std::strcmp(text, "-0.00") == 0 ? std::string("0.00") : std::string(text);
}

} // namespace

std::string MonthlyCsv(const MonthlyTable& table)
{
    std::string csv = "month";
    for (const std::string& product : table.products)
        csv += "," + CsvField(product);
    csv += ",total\n";
    // dollars is indexed by the same row, unchecked, so it must hold an entry for each month.
    for (std::size_t row = 0; row < table.months.size(); ++row) {
        csv += MonthText(table.months[row]);
        for (const double value : table.dollars[row])
            csv += "," + dollarsText(value);
        csv += "," + dollarsText(table.monthTotal(row)) + "\n";
    }
    return csv;
}

std::string LeftOutText(const LeftOutRows& leftOut)
{
    const auto rowsText = [](long long rows) {
        return std::to_string(rows) + (rows == 1 ? " row" : " rows");
    };
    std::string text;
    if (leftOut.unpricedRows > 0) {
        text = rowsText(leftOut.unpricedRows) + " without an exchange rate "
               + (leftOut.unpricedRows == 1 ? "is" : "are") + " not included:";
        // The first currency follows the colon after a space, later ones after a comma.
        const char* separator = " ";
        for (const LeftOutRows::Currency& currency : leftOut.unpriced) {
            text += separator + (currency.code.empty() ? std::string("(no currency)") : currency.code) + " "
                    + std::to_string(currency.rows);
            separator = ", ";
        }
        text += ".";
    }
    if (leftOut.undatedRows > 0) {
        if (!text.empty())
            text += " ";
        text += rowsText(leftOut.undatedRows) + " without a start date "
                + (leftOut.undatedRows == 1 ? "is" : "are") + " not included.";
    }
    return text;
}

