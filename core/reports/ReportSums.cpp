/*
 * Adds up a report's rows in exact integers and collects the totals the report states of itself.
 * ReadAmount and ReadCount turn column text into whole numbers; rowLine() feeds them into the sums
 * for the whole report and for each place, while otherLine() picks out footer values and summary
 * lines. Lines must arrive in file order: a finance detail header sets the extended share column
 * that later rows use, and the summary's header sets the columns by which the lines below it are
 * read.
 */
#include "ReportSums.h"

#include "ReportLayout.h"

#include <cctype>

namespace {

// Blanks and quotes go in any mixture from both ends; other characters, tabs included, stay. The
// result points into the caller's text and lives no longer than it.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '"'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"'))
        text.remove_suffix(1);
    return text;
}

// An index of -1, a column that was not found, reads as empty text, so callers need no check of
// their own.
const char* columnAt(const TLineColumns& columns, int index)
{
    return index >= 0 && std::size_t(index) < kColumnCount ? columns.column[index] : "";
}

// Reads digits into value, ten times over per digit; false on overflow.
bool addDigit(std::int64_t& value, char digit)
{
    return !__builtin_mul_overflow(value, 10, &value) && !__builtin_add_overflow(value, digit - '0', &value);
}

} // namespace

// Digits are gathered without the point, then padded to four decimals: "13.98" gives 1398 and,
// after two more factors of ten, 139800; "-0.70" gives -7000. On failure units is left as it was.
bool ReadAmount(std::string_view text, std::int64_t& units)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        if (!addDigit(value, text[i]))
            return false;
    }
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
            if (decimals < kAmountDecimals) {
                if (!addDigit(value, text[i]))
                    return false;
                // Counts the decimals taken so far. Past the fourth only zeros pass: "1.50000"
                // reads as 15000, while "1.00005" is refused rather than rounded.
                ++decimals;
            } else if (text[i] != '0') {
                return false; // finer than the amounts kept
            }
        }
    }
    // Digits on either side of the point will do, so ".5" and "5." pass, but "." or a lone sign
    // does not. Anything left over, as in "1,234", fails too.
    if (digits == 0 || i != text.size())
        return false;
    for (; decimals < kAmountDecimals; ++decimals) {
        if (__builtin_mul_overflow(value, 10, &value))
            return false;
    }
    // The value was built up as a positive number, so negating it cannot overflow.
    units = negative ? -value : value;
    return true;
}

bool ReadCount(std::string_view text, std::int64_t& count)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::int64_t value = 0;
    // A decimal point is refused here, so "7.0" is no count.
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || !addDigit(value, c))
            return false;
    }
    count = negative ? -value : value;
    return true;
}

std::string AmountText(std::int64_t units)
{
    // Built from the unsigned magnitude, so that the smallest 64-bit value has one too.
    const bool negative = units < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    // For 125 units the remainder "125" is padded to "0125" and the text is "0.0125". For 139800
    // it is "9800", cut to "98", giving "13.98"; the cut stops at two decimals.
    std::string fraction = std::to_string(magnitude % kAmountScale);
    fraction.insert(0, std::size_t(kAmountDecimals) - fraction.size(), '0');
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / kAmountScale) + "." + fraction;
}

void Figures::add(const RowFigures& row)
{
    ++rows;
    if (row.quantity > 0)
        salesUnits += row.quantity;
    netUnits += row.quantity;
    // Quantity 3 at a share of 7000 adds 21000. A row with an unknown share skips the additions,
    // and amountKnown, once false, is never set back here, so the amounts mean something only
    // while it is true.
    std::int64_t product = 0;
    if (!row.shareKnown || __builtin_mul_overflow(row.share, std::int64_t(row.quantity), &product)
        || __builtin_add_overflow(amount, product, &amount)
        || __builtin_add_overflow(extended, row.extendedKnown ? row.extended : product, &extended))
        amountKnown = false;
}

void RowSums::add(const RowFigures& row)
{
    all.add(row);
    // A place seen for the first time starts from zeroed figures.
    perPlace[{row.country, row.currency}].add(row);
}

void ReportSums::rowLine(const TLineColumns& columns, const LayoutFound& found)
{
    RowFigures row;
    const bool detail = found.layout == ReportLayout::financeDetail;
    row.quantity = ColumnToInt(detail ? columnAt(columns, found.columns.quantity) : columns.column[column::kQuantity]);
    row.shareKnown = ReadAmount(detail ? columnAt(columns, found.columns.partnerShare)
                                       : columns.column[column::kPartnerShare],
                                row.share);
    // An empty Extended Partner Share counts as Quantity × Partner Share; one that holds no
    // amount leaves the line's amounts unknown.
    const int extendedColumn = detail ? m_extendedColumn : int(column::kExtendedPartnerShare);
    // A detail report without this column has index -1 and so reads as empty, which makes
    // Figures::add fall back on the product.
    const std::string_view extended = trimmed(columnAt(columns, extendedColumn));
    if (!extended.empty()) {
        row.extendedKnown = ReadAmount(extended, row.extended);
        row.shareKnown = row.shareKnown && row.extendedKnown;
    }
    row.country = trimmed(detail ? columnAt(columns, found.columns.country) : columns.column[column::kCountry]);
    row.currency = trimmed(detail ? columnAt(columns, found.columns.currency) : columns.column[column::kCurrency]);
    m_lines.add(row);
    // The row is moved from only after it was added, since the sums still need its country and
    // currency.
    m_lastRow = std::move(row);
}

void ReportSums::otherLine(int lineNumber, const TLineColumns& columns, const LayoutFound& found)
{
    if (found.layout == ReportLayout::financeDetail && lineNumber == found.headerLine) {
        m_extendedColumn = ColumnNamed(columns, "extended partner share");
        return;
    }
    const std::string first = ColumnName(columns.column[0]);
    std::int64_t value = 0;
    // A footer name whose value does not parse falls through to the summary checks below; a
    // repeated one replaces the earlier value.
    if (first == "total_rows" && ReadCount(columns.column[1], value)) {
        m_stated.rows = value;
        return;
    }
    if (first == "total_units" && ReadCount(columns.column[1], value)) {
        m_stated.units = value;
        return;
    }
    if (first == "total_amount" && ReadAmount(columns.column[1], value)) {
        m_stated.amount = value;
        return;
    }
    // The summary's header: its four columns, and no row's.
    if (ColumnNamed(columns, "apple identifier") < 0) {
        const int country = ColumnNamed(columns, "country of sale");
        const int currency = ColumnNamed(columns, "partner share currency");
        const int units = ColumnNamed(columns, "quantity");
        const int amount = ColumnNamed(columns, "extended partner share");
        // All four positions are set together or not at all, so m_summaryCountry alone tells below
        // whether the header has been seen.
        if (country >= 0 && currency >= 0 && units >= 0 && amount >= 0) {
            m_summaryCountry = country;
            m_summaryCurrency = currency;
            m_summaryUnits = units;
            m_summaryAmount = amount;
            m_stated.hasSummary = true;
            return;
        }
    }
    if (m_summaryCountry < 0)
        return;
    const std::string_view country = trimmed(columnAt(columns, m_summaryCountry));
    const std::string_view currency = trimmed(columnAt(columns, m_summaryCurrency));
    std::int64_t units = 0;
    // Blank and incomplete lines stop here, before the map lookup would create an entry for them.
    if (country.empty() || currency.empty() || !ReadCount(columnAt(columns, m_summaryUnits), units))
        return;
    // Lines that name the same place again add to its entry. An amount that cannot be read still
    // lets the units count.
    StatedPlace& place = m_stated.perPlace[{std::string(country), std::string(currency)}];
    std::int64_t amount = 0;
    if (!ReadAmount(columnAt(columns, m_summaryAmount), amount)
        || __builtin_add_overflow(place.amount, amount, &place.amount))
        place.amountKnown = false;
    if (__builtin_add_overflow(place.units, units, &place.units))
        place.amountKnown = false;
}

// The line counts as a row of the whole report but of no place, so the rows per place may add up
// to less than the total.
void ReportSums::unreadLine()
{
    ++m_unread;
    ++m_lines.all.rows;
}
