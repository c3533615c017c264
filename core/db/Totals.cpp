/*
 * Asks the server for the revenues grouped by vendor identifier and turns the answer into a table
 * of texts, a tab-separated text and exact sums. A reading starts with three cells per row; adding
 * the titles puts one in at position 1, and only then do the kTotals positions of the header
 * apply. Rendering drops the title again, which gives the three fields per line that the parser
 * takes as a row. Both ways of summing use one helper, so they treat fractions and overflow alike.
 */
#include "Totals.h"

#include "Database.h"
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
    // On overflow the builtin has already stored the wrapped sum in pieces, so it is overwritten.
    // A sum overflows only when both signs agree, so the sign of more tells which end of the range
    // to hold.
    if (__builtin_add_overflow(pieces, more, &pieces))
        pieces = more < 0 ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
}

} // namespace

namespace {

// The values as CORVANE_TOTALS_VALUE says.
constexpr const char* kTotals =
    "SELECT VENDOR_IDENTIFIER, count(*) , " CORVANE_TOTALS_VALUE " "
    "FROM " CORVANE_DB ".revenues group by VENDOR_IDENTIFIER;";
// Keeps the column order of kTotals, since readRows takes the cells by position.
constexpr const char* kTotalsOfInexact =
    "SELECT VENDOR_IDENTIFIER, count(*) , " CORVANE_TOTALS_VALUE_OF_INEXACT " FROM "
    CORVANE_DB ".revenues group by VENDOR_IDENTIFIER;";

} // namespace

TotalsTable EmptyTotals()
{
    return {{"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"}, {}};
}

Result<TotalsTable> Totals::readRows()
{
    Result<QueryResult> result =
        m_database.query(Schema::moneyColumnsInexact() ? kTotalsOfInexact : kTotals);
    if (!result)
        return result.error();
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "PIECES", "TOT ($)"};
    for (const QueryRow& row : *result)
        totals.rows.push_back({row.text(0, "(null)"), row.text(1, "(null)"), row.text(2, "(null)")});
    return totals;
}

Result<TotalsTable> Totals::read()
{
    Result<TotalsTable> totals = readRows();
    if (totals)
        (void)addProductTitles(&*totals); // untitled when the products cannot be read: see there
    return totals;
}

Status Totals::addProductTitles(TotalsTable* totals)
{
    // Expects rows of three cells and must run once per table: a second call would insert another
    // column and shift the pieces and value.
    Result<std::vector<ProductTitle>> titles = Products(m_database).titles();
    std::map<std::string, std::string> titleOf;
    if (titles) {
        for (ProductTitle& product : *titles)
            titleOf[product.vendorIdentifier] = std::move(product.title);
    }
    totals->header.insert(totals->header.begin() + kTotalsTitle, "TITLE");
    for (auto& row : totals->rows) {
        // When the products could not be read titleOf is empty, so each row still gets a cell here
        // and keeps in step with the header.
        const auto found = titleOf.find(row[kTotalsIdentifier]);
        row.insert(row.begin() + kTotalsTitle, found != titleOf.end() ? found->second : std::string());
    }
    if (!titles)
        return titles.error();
    return {};
}

std::vector<std::string> TotalsCellsWithoutTitle(const std::vector<std::string>& cells)
{
    std::vector<std::string> shown = cells;
    // Position 1 plus 2 makes 3: a four-cell row loses its title, while a row still without one
    // passes unchanged.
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
        // Equality is refused too, to keep a byte for the terminator: with 16380 of 16384 bytes
        // used, a 3-character line fits and a 4-character one does not.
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

TotalsSum SumTotals(const TotalsTable& totals)
{
    TotalsSum sum;
    // The rows must have their titles: at() throws std::out_of_range on a row of three cells.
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
            // A fourth field takes count to 4 and ends the scan, so longer lines are dropped below
            // just as shorter ones are.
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
        // After a final newline this equals the text's size, which substr allows; the empty last
        // line has one field and adds no row.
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
