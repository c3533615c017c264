#pragma once

#include "RevenueRow.h"
#include "SalesReport.h"

#include <cstddef>
#include <string>
#include <string_view>

// The layout of a report, told by its header line. Financial reports come in two layouts: the
// classic one (a line per product, country and price, read by position) and the finance detail
// report (region Z1, read by column name). The Sales and Trends reports are read by column name
// into a table of their own: estimates, never revenues. Other reports of the store are refused.
enum class ReportLayout {
    classic,        // also any file whose header is not recognised
    financeDetail,  // region Z1: some lines, the header, the rows, a per-country summary
    salesAndTrends, // estimates of what was sold: read into sales_trends, not revenues
    salesWithoutColumns, // refused: a Sales and Trends header without a column rows need
    subscription,   // refused
    detailWithoutHeader, // refused: starts as a finance detail report, but no header follows
};

// The reader looks for a header among this many first lines; below a finance detail report's
// first lines ("Vendor Name…", "Start Date…", "End Date…") it looks on, up to the first line
// that reads as data.
constexpr int kHeaderLines = 10;

// Where the finance detail report's fields are, found by name (case-insensitive, in any order,
// among other columns). -1: the column is missing.
struct DetailColumns
{
    int transactionDate = -1;
    int appleIdentifier = -1;
    int sku = -1;
    int title = -1;
    int productType = -1;
    int country = -1;
    int quantity = -1;
    int partnerShare = -1;
    int currency = -1;
};

// What a report's first lines tell.
struct LayoutFound
{
    ReportLayout layout = ReportLayout::classic;
    DetailColumns columns;          // for financeDetail
    SalesColumns sales;             // for salesAndTrends
    int headerLine = 0;             // 1-based; 0 when no header was recognised
    std::string periodStart;        // "Start Date…" and "End Date…" lines above a detail header,
    std::string periodEnd;          // as YYYY-MM-DD; empty when missing
    bool detailPreamble = false;    // a line seen so far is one of a detail report's first lines
};

// A column name as compared: blanks and quotes around it dropped, lower case.
std::string ColumnName(const char* text);
// The index of the header's column of that name (as ColumnName gives it), or -1.
int ColumnNamed(const TLineColumns& columns, std::string_view name);

// Judges one split line, the lineNumber-th of the file. True when it settles the layout (found
// is then complete); false when the next line may still tell.
bool JudgeHeaderLine(int lineNumber, const TLineColumns& columns, LayoutFound& found);

// True for a line that reads as a report's data: its first column is a date (MM/DD/YYYY), as
// in the rows of both financial layouts. No header is looked for below such a line.
bool ReadsAsData(const TLineColumns& columns);

// Why a layout is not read, for the mark's tooltip and the command line; empty for the layouts
// that are read: "not a financial report (subscription layout)".
std::string RefusalText(ReportLayout layout);

// Makes the revenue row of a line below a finance detail header: the transaction date (month
// first) becomes both dates. False for lines that hold no row: a summary or footer line, a line
// without a date or whose Apple identifier is not a positive number.
bool MakeDetailRow(TLineColumns& columns, const DetailColumns& where, RevenueRow& row);
