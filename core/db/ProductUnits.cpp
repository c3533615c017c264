/*
 * Sums QUANTITY per product in one grouped query, gathers the sums in a map and looks single
 * products up there.
 */
#include "ProductUnits.h"

#include "Connection.h"
#include "Database.h"

namespace {
constexpr const char* kUnits = "SELECT VENDOR_IDENTIFIER, SUM(QUANTITY) FROM " CORVANE_DB
                               ".revenues group by VENDOR_IDENTIFIER";
} // namespace

Result<ProductUnits> ReadProductUnits(Database& database)
{
    Result<QueryResult> result = database.ask(kUnits);
    if (!result)
        return result.error();
    ProductUnits units;
    // Adds instead of assigning, so two groups whose identifiers come out as the same text are
    // combined, not overwritten.
    for (const QueryRow& row : *result)
        units[row.text(0, "(null)")] += row.integer(1);
    return units;
}

Result<ProductUnits> ReadProductUnits()
{
    return ReadProductUnits(ProcessDatabase());
}

long long UnitsOf(const ProductUnits& units, const std::string& identifier)
{
    const auto found = units.find(identifier);
    return found != units.end() ? found->second : 0;
}
