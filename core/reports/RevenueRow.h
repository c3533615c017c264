#pragma once

#include "Limits.h"

#include <cstddef>

// One split line: 100 columns of at most 2047 bytes each.
struct TLineColumns
{
    char column[kColumnCount][kColumnText];
};

// The columns of a report line that make a revenue row, by name.
namespace column {
constexpr std::size_t kStartDate = 0;
constexpr std::size_t kEndDate = 1;
constexpr std::size_t kVendorIdentifier = 4;
constexpr std::size_t kQuantity = 5;
constexpr std::size_t kPartnerShare = 6;
constexpr std::size_t kExtendedPartnerShare = 7;
constexpr std::size_t kCurrency = 8;
constexpr std::size_t kAppleIdentifier = 10;
constexpr std::size_t kTitle = 12;
constexpr std::size_t kProductType = 15;
constexpr std::size_t kCountry = 17;
} // namespace column

// A revenue row as a report line gives it. The texts point into the split line they came from.
struct RevenueRow
{
    const char* startDate = "";        // YYYY-MM-DD, rewritten in the order the dates show
    const char* endDate = "";
    const char* vendorIdentifier = ""; // the product identifier as written (the SKU)
    int quantity = 0;                  // negative for refunds
    double partnerShare = 0;
    const char* currency = "";
    const char* appleIdentifier = "";  // as written: a positive whole number
    const char* country = "";
    const char* title = "";            // the product's name
    const char* productType = "";      // the store's product type identifier ("1F", "IA1")
};

// Where rows go: the database writer, or a recorder that checks them.
class RevenueSink
{
public:
    virtual ~RevenueSink() = default;
    // Takes one row; false when the reading cannot go on (the connection is gone).
    virtual bool take(const RevenueRow& row) = 0;
    // A line that holds no readable row (see ReportReader.h), with the reason; false as above.
    virtual bool refuse(const char* reason) = 0;
};

// Makes the revenue row of a split line of the classic layout, rewriting its dates in place in
// the order they show (DateOrderKind), else the order of kind. False for a line that holds no
// row: the first line (the header), and every line whose Apple identifier (column 10) is not a
// positive number.
bool MakeRevenueRow(int lineNumber, TLineColumns& columns, int kind, RevenueRow& row);

// Splits one line at tabs, line feeds and carriage returns into the table, which it empties
// first; a column keeps its first 2047 bytes, and text past column 99 is dropped.
void SplitLine(const char* piece, TLineColumns& columns);
// Reads a report column as an integer: leading blanks, a sign, digits. A number beyond the
// signed 32-bit range is clamped to that range; no number at all reads as 0.
int ColumnToInt(const char* text);
// True when a product identifier column holds text rather than a whole number
// ("com.example.tides.pro", "12a"); an empty column is not text.
bool IsTextIdentifier(const char* text);
