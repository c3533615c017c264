#include "Totals.h"

#include "Connection.h"
#include "Limits.h"
#include "NumberText.h"
#include "Products.h"
#include "Schema.h"

#include <cstdio>
#include <limits>
#include <map>

namespace {

// Adds one row's pieces and value to the sums, exactly.
void addToSum(std::int64_t& pieces, ExactDecimal& value, std::string_view piecesText,
              std::string_view valueText)
{
    value += ExactDecimal::leading(valueText);
    const std::int64_t more = ExactDecimal::leading(piecesText).truncated();
    if (__builtin_add_overflow(pieces, more, &pieces))
        pieces = more < 0 ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
}

const char* orNull(const char* text)
{
    return text != nullptr ? text : "(null)";
}

} // namespace

namespace {

// Decimal columns multiply and sum exactly on the server.
constexpr const char* kTotals =
    "SELECT VENDOR_IDENTIFIER, count(*) , SUM(quantity*partner_share*VALUE_IN_USD_WHEN_INSERTED) "
    "FROM itunesstorerevenues.revenues group by VENDOR_IDENTIFIER;";
// FLOAT columns keep 0.70 as 0.69999998: until they are converted, each share is taken back to
// the store's two decimals and each rate to the six we write, as decimals, before pricing.
constexpr const char* kTotalsOfInexact =
    "SELECT VENDOR_IDENTIFIER, count(*) , SUM(quantity*ROUND(CAST(partner_share AS "
    "DECIMAL(24,6)), 2)*CAST(VALUE_IN_USD_WHEN_INSERTED AS DECIMAL(24,6))) FROM "
    "itunesstorerevenues.revenues group by VENDOR_IDENTIFIER;";

// The totals as the server groups them, without titles.
int readTotalsRows(TotalsTable* totals)
{
    totals->header = {"IDENTIFIER", "PIECES", "TOT ($)"};
    totals->rows.clear();
    signed char success = 0;
    MYSQL_RES* result = DoQuery(MoneyColumnsInexact() ? kTotalsOfInexact : kTotals, &success);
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

std::string FormatPieces(std::int64_t pieces)
{
    return std::to_string(pieces);
}

std::string FormatValue(const ExactDecimal& value)
{
    return value.text(2);
}
