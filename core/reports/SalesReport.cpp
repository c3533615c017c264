/*
 * Recognises Sales and Trends reports by name or by the days they cover, and reads their lines
 * into checked rows. ReadSalesRows drives the reading: it takes a line from the head or the
 * stream, has SplitLine cut it into one shared table, lets MakeSalesRow check and convert the
 * cells, and hands the row or the reason for refusing it to the sink. The column positions must
 * have been found in the header beforehand. A row's text pointers lead into the shared table, so a
 * sink has to copy whatever it keeps before it returns.
 */
#include "SalesReport.h"

#include "Days.h"
#include "ExactDecimal.h"
#include "ReportLayout.h"
#include "ReportReader.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

std::string SalesReportFileName(const std::string& vendorNumber, SalesFrequency frequency,
                                const std::string& date)
{
    // IsDay comes before the cutting below, which relies on the fixed places of YYYY-MM-DD.
    if (vendorNumber.empty() || vendorNumber.size() > 20
        || vendorNumber.find_first_not_of("0123456789") != std::string::npos || !IsDay(date))
        return {};
    // "2024-01-15" becomes "20240115"; a monthly name keeps the first six digits, "202401", and a
    // yearly one the first four, "2024".
    std::string stamp = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    if (frequency == SalesFrequency::monthly)
        stamp.resize(6);
    else if (frequency == SalesFrequency::yearly)
        stamp.resize(4);
    return std::string("S_") + static_cast<char>(frequency) + "_" + vendorNumber + "_" + stamp + ".txt";
}

namespace {

bool allDigits(std::string_view text)
{
    // Empty text is refused here, so callers need no separate test for a missing number.
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string upper(std::string_view text)
{
    std::string result(text);
    // The cast matters: toupper is undefined for negative values, which bytes above 127 have where
    // char is signed.
    for (char& c : result)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// A cell without the blanks around it.
std::string_view trimmed(const char* text)
{
    std::string_view view(text);
    // Double quotes go along with spaces, in any mix and at both ends, so a cell holding only
    // quotes and spaces comes out empty.
    while (!view.empty() && (view.front() == ' ' || view.front() == '"'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '"'))
        view.remove_suffix(1);
    return view;
}

const char* cell(const TLineColumns& columns, int index)
{
    return index >= 0 && std::size_t(index) < kColumnCount ? columns.column[index] : "";
}

// A cell cut of its blanks in place, so that the row's texts point to what the store wrote.
const char* trimmedCell(TLineColumns& columns, int index)
{
    if (index < 0 || std::size_t(index) >= kColumnCount)
        return "";
    char* text = columns.column[index];
    const std::string_view view = trimmed(text);
    // Source and target overlap within one cell, hence memmove. The text moves to the cell's
    // start, so a view taken of this cell earlier no longer fits it. The trimmed text is never
    // longer than the old one, so the zero stays inside the cell.
    std::memmove(text, view.data(), view.size());
    text[view.size()] = '\0';
    return text;
}

// MM/DD/YYYY as YYYY-MM-DD; empty when it is not a day of the calendar.
std::string dayOf(std::string_view text)
{
    // The separators and the length are checked here, the digits by IsDay once rearranged:
    // "01/15/2024" gives "2024-01-15".
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return {};
    const std::string day = std::string(text.substr(6, 4)) + "-" + std::string(text.substr(0, 2)) + "-"
        + std::string(text.substr(3, 2));
    // Text comparison orders days correctly because every part has a fixed width; it turns away
    // years below 1000, such as "01/15/0024".
    return IsDay(day) && day >= "1000-01-01" ? day : std::string();
}

// A whole number: a sign and digits, within int's range.
bool wholeNumber(std::string_view text, int& value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Ten digits cannot overflow the long long below. Leading zeros count towards the ten, so an
    // eleven-digit "00000000012" is refused.
    if (!allDigits(text) || text.size() > 10)
        return false;
    long long number = 0;
    for (const char c : text)
        number = number * 10 + (c - '0');
    // Negated before the range test, so that -2147483648 passes although 2147483648 does not.
    if (negative)
        number = -number;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}

// The largest magnitude a decimal(18,4) column holds, plus one.
constexpr long long kDecimalLimit = 100000000000000LL; // 1e14

// A decimal number as written (a sign, digits, a point and digits), to four decimals; empty
// when the text is something else or too large for the column.
std::string decimalOf(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // Without a point, find gives npos and the whole part takes all the digits.
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    // The entire text has to be a number, with digits on at least one side of the point: "5." and
    // ".5" pass, "." and "-" and "1.2x" do not.
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !allDigits(whole))
        || (!fraction.empty() && !allDigits(fraction)) || whole.size() > 18)
        return {};
    const ExactDecimal value = ExactDecimal::leading(text);
    // Both limits are exclusive: 100000000000000 itself is refused, having one digit more than the
    // 14 the column has room for before its point.
    if (!value.inRange() || !(value < ExactDecimal::fromInteger(kDecimalLimit))
        || !(ExactDecimal::fromInteger(-kDecimalLimit) < value))
        return {};
    return value.text(4);
}

// A value named in a reason, cut short.
std::string shown(std::string_view value)
{
    // At most 40 bytes of the value and three dots, so a long cell cannot swell the reason.
    constexpr std::size_t kShown = 40;
    std::string text(value.substr(0, kShown));
    if (value.size() > kShown)
        text += "...";
    return text;
}

} // namespace

std::string SalesReportStoredName(const std::string& baseName)
{
    std::string name = baseName;
    // Upper-casing keeps the length, so a position found in upperName is valid in name too.
    std::string upperName = upper(name);
    if (!upperName.ends_with(".TXT"))
        return baseName;
    name.resize(name.size() - 4);
    upperName.resize(upperName.size() - 4);
    // "-2" … or " (1)" …, the digits at the end.
    std::size_t cut = std::string::npos;
    if (upperName.ends_with(")")) {
        const std::size_t open = upperName.rfind('(');
        // At least one digit must stand between the brackets. For "S_D_80012345_20240115 (1)" the
        // cut falls on the space before the bracket, so the space goes as well.
        if (open != std::string::npos && open + 2 < upperName.size()
            && allDigits(std::string_view(upperName).substr(open + 1, upperName.size() - open - 2)))
            cut = open > 0 && upperName[open - 1] == ' ' ? open - 1 : open;
    } else {
        const std::size_t dash = upperName.rfind('-');
        if (dash != std::string::npos && dash + 1 < upperName.size()
            && allDigits(std::string_view(upperName).substr(dash + 1)))
            cut = dash;
    }
    if (cut == std::string::npos)
        return baseName;
    // The ending comes from baseName, which keeps its own case.
    const std::string original = name.substr(0, cut) + baseName.substr(baseName.size() - 4);
    // The shortened name counts only if it is a report's name; "notes-2.txt" would give
    // "notes.txt", which is not, and so stays as it is.
    return SalesPeriodOfName(original) ? original : baseName;
}

std::optional<SalesPeriod> SalesPeriodOfName(const std::string& name)
{
    std::string base = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    base = upper(base);
    if (base.ends_with(".GZ"))
        base.resize(base.size() - 3);
    // Eight characters leave at least four once ".TXT" is off, which makes base[2] and base[3]
    // valid below.
    if (!base.ends_with(".TXT") || base.size() < 4 || !base.starts_with("S_") || base.size() < 8)
        return std::nullopt;
    base.resize(base.size() - 4);
    const char kind = base[2];
    if (base[3] != '_')
        return std::nullopt;
    const std::size_t underscore = base.find('_', 4);
    if (underscore == std::string::npos || !allDigits(std::string_view(base).substr(4, underscore - 4)))
        return std::nullopt;
    const std::string stamp = base.substr(underscore + 1);
    if (!allDigits(stamp))
        return std::nullopt;
    SalesPeriod period;
    // The length of the stamp must suit the kind: eight digits for a day or week, six for a month,
    // four for a year. A mismatch such as 'M' with eight digits gives no period.
    if ((kind == 'D' || kind == 'W') && stamp.size() == 8) {
        period.frequency = kind == 'D' ? SalesFrequency::daily : SalesFrequency::weekly;
        period.reportDate = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2);
    } else if (kind == 'M' && stamp.size() == 6) {
        period.frequency = SalesFrequency::monthly;
        period.reportDate = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-01";
    } else if (kind == 'Y' && stamp.size() == 4) {
        period.frequency = SalesFrequency::yearly;
        period.reportDate = stamp + "-01-01";
    } else {
        return std::nullopt;
    }
    // Digits alone do not make a day: a stamp of "20240230" gets this far as 2024-02-30 and is
    // turned away here.
    if (!IsDay(period.reportDate))
        return std::nullopt;
    return period;
}

std::optional<SalesPeriod> SalesPeriodOfDays(const std::string& begin, const std::string& end)
{
    if (!IsDay(begin) || !IsDay(end))
        return std::nullopt;
    // The difference leaves out the first day: 0 is a single day and 6 is seven days. A week may
    // start on any weekday and is filed under its end.
    const int span = DaysBetween(begin, end);
    if (span == 0)
        return SalesPeriod{SalesFrequency::daily, begin};
    if (span == 6)
        return SalesPeriod{SalesFrequency::weekly, end};
    const bool firstOfMonth = begin.substr(8, 2) == "01";
    // A month's last day is the one whose next day is a first, which covers every month length:
    // 2024-02-29 is followed by 2024-03-01.
    const bool lastOfMonth = AddDays(end, 1).substr(8, 2) == "01";
    if (firstOfMonth && lastOfMonth && begin.substr(0, 7) == end.substr(0, 7))
        return SalesPeriod{SalesFrequency::monthly, begin};
    if (begin.substr(5) == "01-01" && end.substr(5) == "12-31" && begin.substr(0, 4) == end.substr(0, 4))
        return SalesPeriod{SalesFrequency::yearly, begin};
    return std::nullopt;
}

SalesColumns FindSalesColumns(const TLineColumns& header)
{
    SalesColumns where;
    where.sku = ColumnNamed(header, "sku");
    where.title = ColumnNamed(header, "title");
    where.productType = ColumnNamed(header, "product type identifier");
    where.units = ColumnNamed(header, "units");
    where.developerProceeds = ColumnNamed(header, "developer proceeds");
    where.beginDate = ColumnNamed(header, "begin date");
    where.endDate = ColumnNamed(header, "end date");
    where.customerCurrency = ColumnNamed(header, "customer currency");
    where.countryCode = ColumnNamed(header, "country code");
    where.proceedsCurrency = ColumnNamed(header, "currency of proceeds");
    where.appleIdentifier = ColumnNamed(header, "apple identifier");
    where.customerPrice = ColumnNamed(header, "customer price");
    where.promoCode = ColumnNamed(header, "promo code");
    where.parentIdentifier = ColumnNamed(header, "parent identifier");
    where.device = ColumnNamed(header, "device");
    where.orderType = ColumnNamed(header, "order type");
    return where;
}

bool HasSalesColumnsNeeded(const SalesColumns& columns)
{
    // Position 0 is a valid column, so only negative values mean missing. The other columns may be
    // absent; their fields then stay empty or zero.
    return columns.sku >= 0 && columns.units >= 0 && columns.developerProceeds >= 0 && columns.beginDate >= 0
        && columns.endDate >= 0;
}

SalesLineKind MakeSalesRow(TLineColumns& columns, const SalesColumns& where, SalesRow& row, std::string& reason)
{
    // The whole table is searched, not just the known columns, so a line with text in an unrelated
    // column is not blank and gets refused for lacking a SKU instead.
    bool blank = true;
    for (const auto& text : columns.column) {
        if (!trimmed(text).empty()) {
            blank = false;
            break;
        }
    }
    if (blank)
        return SalesLineKind::blank;

    // The caller reuses one row for all lines; without the reset, an Apple identifier from the
    // line before would survive when this cell holds none.
    row = SalesRow{};
    row.sku = trimmedCell(columns, where.sku);
    if (row.sku[0] == '\0') {
        reason = "no SKU";
        return SalesLineKind::refused;
    }
    const std::string_view units = trimmed(cell(columns, where.units));
    if (!wholeNumber(units, row.units)) {
        reason = "units not a whole number: " + shown(units);
        return SalesLineKind::refused;
    }
    const std::string_view begin = trimmed(cell(columns, where.beginDate));
    const std::string_view end = trimmed(cell(columns, where.endDate));
    row.beginDate = dayOf(begin);
    row.endDate = dayOf(end);
    // When both days are bad, the reason names the begin date.
    if (row.beginDate.empty() || row.endDate.empty()) {
        reason = std::string(row.beginDate.empty() ? "begin date" : "end date") + " not a day (MM/DD/YYYY): "
            + shown(row.beginDate.empty() ? begin : end);
        return SalesLineKind::refused;
    }
    const std::string_view proceeds = trimmed(cell(columns, where.developerProceeds));
    row.developerProceeds = decimalOf(proceeds);
    if (row.developerProceeds.empty()) {
        reason = "developer proceeds not a number: " + shown(proceeds);
        return SalesLineKind::refused;
    }
    // Unlike the proceeds, a price that does not read leaves the field empty and the row is still
    // made.
    row.customerPrice = decimalOf(trimmed(cell(columns, where.customerPrice)));
    row.title = trimmedCell(columns, where.title);
    row.productType = trimmedCell(columns, where.productType);
    row.proceedsCurrency = upper(trimmed(cell(columns, where.proceedsCurrency)));
    row.customerCurrency = upper(trimmed(cell(columns, where.customerCurrency)));
    row.countryCode = trimmedCell(columns, where.countryCode);
    const std::string_view apple = trimmed(cell(columns, where.appleIdentifier));
    // Nineteen digits always fit an unsigned 64-bit number, so stoull cannot throw here. Anything
    // else leaves the identifier at 0.
    if (allDigits(apple) && apple.size() <= 19)
        row.appleIdentifier = std::stoull(std::string(apple));
    row.parentIdentifier = trimmedCell(columns, where.parentIdentifier);
    row.promoCode = trimmedCell(columns, where.promoCode);
    row.device = trimmedCell(columns, where.device);
    row.orderType = trimmedCell(columns, where.orderType);
    return SalesLineKind::row;
}

namespace {

// The reader reports its progress every so many lines.
constexpr int kProgressLines = 256;

} // namespace

ReadEnd ReadSalesRows(ReportLines& lines, const ReportHead& head, SalesSink& sink, const ReadControl& control)
{
    // One table serves every line, held on the heap because of its size; each split overwrites the
    // cells the previous row pointed to.
    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    const SalesColumns& where = head.found.sales;
    std::string line;
    std::string reason;
    SalesRow row;
    int lineNumber = 0;
    std::size_t ahead = 0;
    for (;;) {
        bool tooLong = false;
        // The lines already read to find the header are replayed before the stream is asked for
        // more, so the numbering runs from the file's first line.
        if (ahead < head.lines.size()) {
            line = head.lines[ahead].text;
            tooLong = head.lines[ahead].tooLong;
            ++ahead;
        } else {
            const ReportLines::Read read = lines.next(line);
            if (read == ReportLines::Read::end)
                break;
            tooLong = read == ReportLines::Read::tooLong;
        }
        // Stops at INT_MAX rather than overflowing.
        if (lineNumber < INT_MAX)
            ++lineNumber;
        if (lineNumber <= head.found.headerLine)
            continue;
        // Both refusals come before the split: SplitLine ends at the first zero byte and would
        // silently drop the rest of a line that holds one.
        bool goesOn = true;
        if (tooLong)
            goesOn = sink.refuse(lineNumber, kLineTooLong);
        else if (line.find('\0') != std::string::npos)
            goesOn = sink.refuse(lineNumber, kLineHoldsNul);
        else {
            SplitLine(line.c_str(), *columns);
            switch (MakeSalesRow(*columns, where, row, reason)) {
            case SalesLineKind::row:
                goesOn = sink.take(lineNumber, row);
                break;
            case SalesLineKind::refused:
                goesOn = sink.refuse(lineNumber, reason);
                break;
            case SalesLineKind::blank:
                break;
            }
        }
        // Checked before the stop request, so a sink that gave up is what gets reported when both
        // happen on one line.
        if (!goesOn)
            return ReadEnd::sinkStopped;
        if (control.stopRequested && control.stopRequested())
            return ReadEnd::stopRequested;
        if (control.progress && lineNumber % kProgressLines == 0)
            control.progress(lines.position());
    }
    return ReadEnd::finished;
}
