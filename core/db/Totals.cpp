#include "Totals.h"

#include "Connection.h"
#include "Limits.h"
#include "NumberText.h"
#include "Products.h"

#include <cfloat>
#include <cstdio>
#include <cmath>
#include <limits>
#include <map>

namespace {

// A double beyond the float range becomes an infinity rather than undefined behaviour.
float toFloat(double value)
{
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Cut toward zero, clamped to the int range (a sum beyond it, or not a number, has no
// whole-number form of its own).
int toPieces(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Adds one row's pieces and value to the sums, in the order the rows come.
void addToSum(int& pieces, float& value, std::string_view piecesText, std::string_view valueText)
{
    value = value + toFloat(leadingDecimal(valueText));
    pieces = toPieces(static_cast<float>(pieces) + toFloat(leadingDecimal(piecesText)));
}

const char* orNull(const char* text)
{
    return text != nullptr ? text : "(null)";
}

} // namespace

namespace {

// The totals as the server groups them, without titles.
int readTotalsRows(TotalsTable* totals)
{
    totals->header = {"IDENTIFIER", "PIECES", "TOT ($)"};
    totals->rows.clear();
    signed char success = 0;
    MYSQL_RES* result = DoQuery(
        "SELECT VENDOR_IDENTIFIER, count(*) , SUM(quantity*partner_share*VALUE_IN_USD_WHEN_INSERTED) "
        "FROM itunesstorerevenues.revenues group by VENDOR_IDENTIFIER;",
        &success);
    if (result == nullptr)
        return 0;
    while (MYSQL_ROW row = mysql_fetch_row(result))
        totals->rows.push_back({orNull(row[0]), orNull(row[1]), orNull(row[2])});
    mysql_free_result(result);
    return 1;
}

} // namespace

int ReadTotals(TotalsTable* totals)
{
    const int read = readTotalsRows(totals);
    if (read)
        AddProductTitles(totals);
    else
        totals->header.insert(totals->header.begin() + kTotalsTitle, "TITLE");
    return read;
}

void AddProductTitles(TotalsTable* totals)
{
    std::vector<ProductTitle> titles;
    ReadProductTitles(&titles);
    std::map<std::string, std::string> titleOf;
    for (ProductTitle& product : titles)
        titleOf[product.vendorIdentifier] = std::move(product.title);
    totals->header.insert(totals->header.begin() + kTotalsTitle, "TITLE");
    for (auto& row : totals->rows) {
        const auto found = titleOf.find(row[kTotalsIdentifier]);
        row.insert(row.begin() + kTotalsTitle, found != titleOf.end() ? found->second : std::string());
    }
}

std::vector<std::string> TotalsCellsWithoutTitle(const std::vector<std::string>& cells)
{
    std::vector<std::string> shown = cells;
    if (shown.size() > kTotalsTitle + 2)
        shown.erase(shown.begin() + kTotalsTitle);
    return shown;
}

void RenderTotals(const TotalsTable& totals, char* buffer)
{
    buffer[0] = '\0';
    std::size_t used = 0;
    const auto addLine = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i)
            line += (i == 0 ? "" : "\t") + cells[i];
        line += '\n';
        if (used + line.size() >= kTotalsBuffer)
            return false; // lines are written whole or not at all
        std::snprintf(buffer + used, kTotalsBuffer - used, "%s", line.c_str());
        used += line.size();
        return true;
    };
    if (!addLine(TotalsCellsWithoutTitle(totals.header)))
        return;
    for (const auto& row : totals.rows) {
        if (!addLine(TotalsCellsWithoutTitle(row)))
            break;
    }
}

void getTotalfromDB(char* buffer)
{
    buffer[0] = '\0';
    TotalsTable totals;
    if (readTotalsRows(&totals))
        RenderTotals(totals, buffer);
}

TotalsSum SumTotals(const TotalsTable& totals)
{
    TotalsSum sum;
    for (const auto& row : totals.rows)
        addToSum(sum.pieces, sum.value, row.at(kTotalsPieces), row.at(kTotalsValue));
    return sum;
}

ParsedTotals ParseTotals(std::string_view text)
{
    ParsedTotals totals;
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        const std::string_view line = text.substr(
            lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);

        std::array<std::string_view, 3> fields;
        std::size_t count = 0;
        std::size_t fieldStart = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', fieldStart);
            if (count < fields.size())
                fields[count] = line.substr(fieldStart, tab == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : tab - fieldStart);
            ++count;
            if (tab == std::string_view::npos || count > fields.size())
                break;
            fieldStart = tab + 1;
        }

        if (count == 3) {
            addToSum(totals.pieces, totals.value, fields[1], fields[2]);
            totals.rows.push_back({std::string(fields[0]), std::string(fields[1]),
                                   std::string(fields[2])});
        }

        if (lineEnd == std::string_view::npos)
            break;
        lineStart = lineEnd + 1;
    }
    return totals;
}

std::string FormatPieces(int pieces)
{
    return std::to_string(pieces);
}

std::string FormatValue(float value)
{
    // Wide enough for the largest float with two decimals; "inf" and "nan" as printf writes them.
    char text[64];
    formatFixed(value, 2, text, sizeof text);
    return text;
}
