/*
 * Settles a report's layout from its first lines and turns the lines of a finance detail report
 * into revenue rows. JudgeHeaderLine takes split lines in turn and gathers what they tell in one
 * LayoutFound, so the period lines above a header are already there when the header settles the
 * layout. The column indexes stored with it are what MakeDetailRow later reads each line by.
 */
#include "ReportLayout.h"

#include "NumberText.h"
#include "ReportDates.h"
#include "ReportKinds.h"

#include <cctype>
#include <cstring>
#include <string_view>

std::string ColumnName(const char* text)
{
    std::string_view view(text);
    while (!view.empty() && (view.front() == ' ' || view.front() == '"'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '"'))
        view.remove_suffix(1);
    std::string name(view);
    // Only the ends were trimmed, so blanks between words stay: a quoted "Partner Share" becomes
    // partner share. The cast matters because tolower is undefined for negative char values, which
    // bytes outside ASCII can be.
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Only the header's side is normalised, so name must come in lower case and trimmed; "SKU" would
// match nothing. Of two columns with the same name the first wins.
int ColumnNamed(const TLineColumns& columns, std::string_view name)
{
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        if (columns.column[i][0] != '\0' && ColumnName(columns.column[i]) == name)
            return int(i);
    }
    return -1;
}

namespace {

bool has(const TLineColumns& columns, std::string_view name)
{
    return ColumnNamed(columns, name) >= 0;
}

// The first MM/DD/YYYY in a line's columns, as YYYY-MM-DD; empty when there is none.
std::string firstDate(const TLineColumns& columns)
{
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const char* text = columns.column[i];
        // The ten-character window slides along the text, so a date behind other words is found:
        // "Start Date: 01/28/2024" gives 2024-01-28.
        for (const char* p = text; std::strlen(p) >= 10; ++p) {
            char date[kDateText + 1];
            std::memcpy(date, p, 10);
            date[10] = '\0';
            if (date[2] != '/' || date[5] != '/')
                continue;
            // AlignDates takes whatever stands at the field places, so the slashes are tested
            // before it and the calendar after it. It rewrites the local copy and leaves the
            // column as it was.
            AlignDates(date, kindUS);
            if (IsIsoDate(date))
                return date;
        }
    }
    return {};
}

// A missing column, index -1, reads as empty text, so optional fields need no test of their own.
const char* columnAt(TLineColumns& columns, int index)
{
    return index >= 0 && std::size_t(index) < kColumnCount ? columns.column[index] : "";
}

} // namespace

bool JudgeHeaderLine(int lineNumber, const TLineColumns& columns, LayoutFound& found)
{
    // The classic header is the first line; such a file is read as it always was.
    if (lineNumber == 1 && ColumnName(columns.column[0]) == "start date" && has(columns, "vendor identifier")) {
        found.layout = ReportLayout::classic;
        found.headerLine = 1;
        return true;
    }
    // Only the columns a row cannot do without are demanded. Title, product type and country of
    // sale may be missing and then keep -1.
    if (has(columns, "transaction date") && has(columns, "apple identifier") && has(columns, "sku")
        && has(columns, "quantity") && has(columns, "partner share")
        && has(columns, "partner share currency")) {
        found.layout = ReportLayout::financeDetail;
        found.headerLine = lineNumber;
        DetailColumns& where = found.columns;
        where.transactionDate = ColumnNamed(columns, "transaction date");
        where.appleIdentifier = ColumnNamed(columns, "apple identifier");
        where.sku = ColumnNamed(columns, "sku");
        where.title = ColumnNamed(columns, "title");
        where.productType = ColumnNamed(columns, "product type identifier");
        where.country = ColumnNamed(columns, "country of sale");
        where.quantity = ColumnNamed(columns, "quantity");
        where.partnerShare = ColumnNamed(columns, "partner share");
        where.currency = ColumnNamed(columns, "partner share currency");
        return true;
    }
    // One of the two amount columns is enough to recognise this layout. If others that rows need
    // are missing, the search still ends here, with a layout that carries its own refusal text.
    if (has(columns, "provider") && (has(columns, "developer proceeds") || has(columns, "units"))) {
        found.sales = FindSalesColumns(columns);
        found.layout = HasSalesColumnsNeeded(found.sales) ? ReportLayout::salesAndTrends
                                                           : ReportLayout::salesWithoutColumns;
        found.headerLine = lineNumber;
        return true;
    }
    if (has(columns, "app apple id") && (has(columns, "subscription name") || has(columns, "subscription apple id"))) {
        found.layout = ReportLayout::subscription;
        found.headerLine = lineNumber;
        return true;
    }
    // The lines above a detail report's header name the vendor and the period.
    const std::string first = ColumnName(columns.column[0]);
    // The label is matched as a prefix because the date may stand in the same column. This comes
    // after the header tests, since a classic header also begins with "start date".
    if (first.starts_with("start date") || first.starts_with("end date")) {
        std::string& date = first.starts_with("start date") ? found.periodStart : found.periodEnd;
        date = firstDate(columns);
        // A label without a valid date does not count as a preamble line, but once one has been
        // seen the flag stays set.
        found.detailPreamble = found.detailPreamble || !date.empty();
    } else if (first.starts_with("vendor name")) {
        found.detailPreamble = true;
    }
    return false;
}

bool ReadsAsData(const TLineColumns& columns)
{
    const char* first = columns.column[0];
    const auto digit = [first](int i) { return first[i] >= '0' && first[i] <= '9'; };
    // The length test comes first so that the fixed positions lie within the text. Only the form
    // is checked, which suits both date orders: 28/01/2024 passes, and so does 99/99/2024.
    return std::strlen(first) >= 10 && digit(0) && digit(1) && first[2] == '/' && digit(3) && digit(4)
        && first[5] == '/' && digit(6) && digit(7) && digit(8) && digit(9);
}

std::string RefusalText(ReportLayout layout)
{
    switch (layout) {
    case ReportLayout::salesWithoutColumns:
        return "a Sales and Trends report without the columns its rows need (SKU, Units, "
               "Developer Proceeds, Begin Date, End Date)";
    case ReportLayout::subscription:
        return "not a financial report (subscription layout)";
    case ReportLayout::detailWithoutHeader:
        return "a finance detail report without its header line (Transaction Date, Apple Identifier, "
               "SKU, Quantity, Partner Share, Partner Share Currency)";
    // The layouts that are read are listed instead of covered by a default, so a compiler can warn
    // when a new layout has no case here.
    case ReportLayout::classic:
    case ReportLayout::financeDetail:
    case ReportLayout::salesAndTrends:
        break;
    }
    return {};
}

bool MakeDetailRow(TLineColumns& columns, const DetailColumns& where, RevenueRow& row)
{
    if (ColumnToInt(columnAt(columns, where.appleIdentifier)) <= 0)
        return false;
    // The date is rewritten in its column, so it is indexed directly and not through columnAt; -1
    // would point before the array.
    if (where.transactionDate < 0)
        return false;
    char* date = columns.column[where.transactionDate];
    // Ten characters and their terminator give AlignDates the eleven it may write. Up to here
    // nothing has been changed, so a false return leaves both row and columns as they were.
    if (std::strlen(date) < 10 || date[2] != '/' || date[5] != '/')
        return false;
    // The column itself changes, 01/28/2024 to 2024-01-28, so a second call on the same columns
    // would fail the slash test above.
    AlignDates(date, kindUS);
    row.startDate = date;
    row.endDate = date;
    row.vendorIdentifier = columnAt(columns, where.sku);
    row.quantity = ColumnToInt(columnAt(columns, where.quantity));
    row.partnerShare = leadingDecimal(columnAt(columns, where.partnerShare));
    row.currency = columnAt(columns, where.currency);
    row.appleIdentifier = columnAt(columns, where.appleIdentifier);
    row.country = columnAt(columns, where.country);
    row.title = columnAt(columns, where.title);
    row.productType = columnAt(columns, where.productType);
    return true;
}
