#pragma once

#include "Result.h"

#include <map>
#include <string>

class Database;

// Net units per product (the sum of QUANTITY: refunds subtract), keyed by the vendor identifier
// as the totals write it. PIECES counts report rows; these count what was sold.
using ProductUnits = std::map<std::string, long long>;

// Reads the units beside the totals, grouped as the totals are (the window asks for them; the
// command line does not). A question of its own that the SQL log does not record, so that the
// log keeps the statements the totals have always written.
[[nodiscard]] Result<ProductUnits> ReadProductUnits(Database& database);
// The same on the process's database.
[[nodiscard]] Result<ProductUnits> ReadProductUnits();
// The units of one product; 0 for one that has none.
long long UnitsOf(const ProductUnits& units, const std::string& identifier);
