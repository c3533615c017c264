#include "RevenueRow.h"

#include "NumberText.h"
#include "ReportDates.h"
#include "ReportKinds.h"

#include <climits>
#include <cstdlib>

namespace {

bool isSeparator(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool MakeRevenueRow(int lineNumber, TLineColumns& columns, int kind, RevenueRow& row)
{
    if (lineNumber == 1)
        return false;
    if (ColumnToInt(columns.column[column::kAppleIdentifier]) <= 0)
        return false;
    const int order = DateOrderKind(columns.column[column::kStartDate], columns.column[column::kEndDate], kind);
    AlignDates(columns.column[column::kStartDate], order);
    AlignDates(columns.column[column::kEndDate], order);
    row.startDate = columns.column[column::kStartDate];
    row.endDate = columns.column[column::kEndDate];
    row.vendorIdentifier = columns.column[column::kVendorIdentifier];
    row.quantity = ColumnToInt(columns.column[column::kQuantity]);
    row.partnerShare = leadingDecimal(columns.column[column::kPartnerShare]);
    row.currency = columns.column[column::kCurrency];
    row.appleIdentifier = columns.column[column::kAppleIdentifier];
    row.country = columns.column[column::kCountry];
    row.title = columns.column[column::kTitle];
    row.productType = columns.column[column::kProductType];
    return true;
}

void SplitLine(const char* piece, TLineColumns& columns)
{
    for (auto& column : columns.column)
        column[0] = '\0';
    std::size_t current = 0;
    std::size_t length = 0;
    for (const char* p = piece; *p != '\0'; ++p) {
        if (isSeparator(*p)) {
            if (current < kColumnCount)
                columns.column[current][length] = '\0';
            ++current;
            length = 0;
            continue;
        }
        if (current < kColumnCount && length + 1 < kColumnText)
            columns.column[current][length++] = *p;
    }
    if (current < kColumnCount)
        columns.column[current][length] = '\0';
}

bool IsTextIdentifier(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return false; // an empty identifier is no text of its own
    if (*p == '+' || *p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return true;
    while (*p >= '0' && *p <= '9')
        ++p;
    while (*p == ' ')
        ++p;
    return *p != '\0';
}

int ColumnToInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

