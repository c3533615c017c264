#pragma once

#include "ExactDecimal.h"
#include "Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The totals per product, as values: the server's grouped sums, read once, shown by the
// results window and the command line, and rendered as the totals text for getTotalfromDB.
struct TotalsTable
{
    // The column names: "IDENTIFIER", "TITLE", "PIECES", "TOT ($)".
    std::vector<std::string> header;
    // One row per product, the server's texts in the header's order; "(null)" for NULL. The
    // title is the product's name from the products table, empty when it has none.
    std::vector<std::vector<std::string>> rows;
};
// Column positions in the rows above.
constexpr std::size_t kTotalsIdentifier = 0;
constexpr std::size_t kTotalsTitle = 1;
constexpr std::size_t kTotalsPieces = 2;
constexpr std::size_t kTotalsValue = 3;

class Database;

// The value of a group of revenue rows as the totals sum it on the server: decimal columns
// multiply and sum exactly; FLOAT columns keep 0.70 as 0.69999998, so until they are converted
// each share is taken back to the store's two decimals and each rate to the six we write, as
// decimals, before pricing (Schema::moneyColumnsInexact tells which).
#define CORVANE_TOTALS_VALUE "SUM(quantity*partner_share*VALUE_IN_USD_WHEN_INSERTED)"
#define CORVANE_TOTALS_VALUE_OF_INEXACT                                                             \
    "SUM(quantity*ROUND(CAST(partner_share AS DECIMAL(24,6)), 2)*CAST(VALUE_IN_USD_WHEN_INSERTED "  \
    "AS DECIMAL(24,6)))"

// The header of the totals with no rows, as a reading that failed leaves them.
TotalsTable EmptyTotals();

// The totals on a connection.
class Totals
{
public:
    explicit Totals(Database& database) : m_database(database) {}

    // As the server groups them: identifier, pieces, value; no title.
    Result<TotalsTable> readRows();
    // The same with the products' titles (untitled when the products cannot be read).
    Result<TotalsTable> read();
    // Puts the TITLE column into totals of identifier, pieces and value: empty titles, and the
    // error, when the products cannot be read.
    Status addProductTitles(TotalsTable* totals);

private:
    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

// Reads the totals from the revenues table, then the products' titles (joined on the
// identifier as stored: a text SKU counted under 0 has none); 0 when the totals query failed
// (totals then empty).
int ReadTotals(TotalsTable* totals);
// Puts the TITLE column into totals of identifier, pieces and value, from the products table.
void AddProductTitles(TotalsTable* totals);
// Writes the totals text into a 16384-byte buffer: the header line, then a line per row, cells
// (identifier, pieces, value: no title) separated by tabs; lines are written whole or not at all.
void getTotalfromDB(char* buffer);
// The same text from totals already read.
void RenderTotals(const TotalsTable& totals, char* buffer);

// The total row's sums, as the results window and the command line show them: the exact sum
// of the rows' decimal texts (a piece count's fraction is cut toward zero; the pieces saturate
// at the 64-bit range).
struct TotalsSum
{
    std::int64_t pieces = 0;
    ExactDecimal value;
};
TotalsSum SumTotals(const TotalsTable& totals);
// The identifier, pieces and value cells of a header or row, without the title.
std::vector<std::string> TotalsCellsWithoutTitle(const std::vector<std::string>& cells);

// The totals text parsed as the results window shows it: every line of exactly three
// tab-separated fields is a row (the header line too); then the total row.
struct ParsedTotals {
    std::vector<std::array<std::string, 3>> rows; // the three-field lines, in order (NOT the total row)
    std::int64_t pieces = 0;
    ExactDecimal value;
};
ParsedTotals ParseTotals(std::string_view text);
std::string FormatPieces(std::int64_t pieces);
// Two decimals, rounded half away from zero from the exact value: "490026.60".
std::string FormatValue(const ExactDecimal& value);
