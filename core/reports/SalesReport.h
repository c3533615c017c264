#pragma once

#include "ReportLines.h"
#include "RevenueRow.h"

#include <optional>
#include <string>

struct ReadControl;
struct ReportHead;
enum class ReadEnd;

// The store's Sales and Trends reports (estimates of what was sold, not what is paid).
enum class SalesFrequency : char { daily = 'D', weekly = 'W', monthly = 'M', yearly = 'Y' };

// The name the store gives a report: "S_D_80012345_20240115.txt" (daily, the day),
// "S_W_80012345_20240121.txt" (weekly, the week's last day), "S_M_80012345_202401.txt",
// "S_Y_80012345_2024.txt"; date is YYYY-MM-DD (only its year, or year and month, used for the
// last two). Empty when the vendor number is not digits or the date is no date.
std::string SalesReportFileName(const std::string& vendorNumber, SalesFrequency frequency,
                                const std::string& date);

// The name a report's rows are stored under: a copy of a store's name ("S_D_80012345_20240115-2.txt"
// as a fetch saves a changed day beside the first, "S_D_80012345_20240115 (1).txt" as a browser
// saves one again) is stored under the store's own name, so that it replaces the day instead of
// doubling it. Any other name is kept as it is.
std::string SalesReportStoredName(const std::string& baseName);

// What a Sales and Trends report covers: its frequency and the day it is filed under (the day;
// the week's last day; the month's or the year's first day), YYYY-MM-DD.
struct SalesPeriod
{
    SalesFrequency frequency = SalesFrequency::daily;
    std::string reportDate;
    bool operator==(const SalesPeriod&) const = default;
};
// The period a report's name tells, as the store names them ("S_D_80012345_20240115.txt", in
// any case, gzipped or not, a folder before it); none for any other name.
std::optional<SalesPeriod> SalesPeriodOfName(const std::string& name);
// The period a row's begin and end day (YYYY-MM-DD) make: one day, seven days, a calendar month
// or a calendar year; none for any other span.
std::optional<SalesPeriod> SalesPeriodOfDays(const std::string& begin, const std::string& end);

// Where a Sales and Trends report's fields are, found by name in its header (case-insensitive,
// in any order, among other columns). -1: the column is missing.
struct SalesColumns
{
    int sku = -1;
    int title = -1;
    int productType = -1;
    int units = -1;
    int developerProceeds = -1;
    int beginDate = -1;
    int endDate = -1;
    int customerCurrency = -1;
    int countryCode = -1;
    int proceedsCurrency = -1;
    int appleIdentifier = -1;
    int customerPrice = -1;
    int promoCode = -1;
    int parentIdentifier = -1;
    int device = -1;
    int orderType = -1;
};
SalesColumns FindSalesColumns(const TLineColumns& header);
// True when every column a row is made of is there: SKU, Units, Developer Proceeds, Begin Date
// and End Date.
bool HasSalesColumnsNeeded(const SalesColumns& columns);

// One row of a Sales and Trends report as read. The texts point into the split line they came
// from (empty when the report leaves the cell empty or has no such column); numbers and days
// are checked and written in the forms the table takes.
struct SalesRow
{
    const char* sku = "";
    const char* title = "";
    const char* productType = "";
    int units = 0;                     // negative for returns
    std::string developerProceeds;     // per unit, four decimals: "0.6900"
    std::string proceedsCurrency;
    std::string customerPrice;         // four decimals; empty when the cell holds no number
    std::string customerCurrency;
    std::string beginDate;             // YYYY-MM-DD
    std::string endDate;
    const char* countryCode = "";
    unsigned long long appleIdentifier = 0; // 0 when the cell holds no whole number
    const char* parentIdentifier = "";
    const char* promoCode = "";
    const char* device = "";
    const char* orderType = "";
};

// What one line past the header holds.
enum class SalesLineKind {
    row,     // a row, made
    blank,   // nothing but blanks and tabs: not a row, not counted
    refused, // a row that does not read: reason says why
};
// Makes the row of a split line. A line is refused when it has no SKU, its units are not a
// whole number, a day is not MM/DD/YYYY of the calendar or its proceeds are not a number; the
// reason names the field and the value ("units not a whole number: 1.5").
SalesLineKind MakeSalesRow(TLineColumns& columns, const SalesColumns& where, SalesRow& row,
                       std::string& reason);

// Where a Sales and Trends report's rows go.
class SalesSink
{
public:
    virtual ~SalesSink() = default;
    // lineNumber: the row's line in the file, 1-based. False when the reading cannot go on.
    virtual bool take(int lineNumber, const SalesRow& row) = 0;
    // A line that holds no readable row, with the reason; false as above.
    virtual bool refuse(int lineNumber, const std::string& reason) = 0;
};

// Reads the rows below a Sales and Trends header (the head's lines first), handing each to
// sink; blank lines are passed over. A line that is too long or holds a NUL byte is refused.
ReadEnd ReadSalesRows(ReportLines& lines, const ReportHead& head, SalesSink& sink,
                      const ReadControl& control);
