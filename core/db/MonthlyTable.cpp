#include "MonthlyTable.h"

#include "FilePtr.h"
#include "NumberText.h"
#include "SQLFunctions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace {

// One pass over the rows. The month is a number and the other keys are the columns
// themselves, which keeps the server's grouping cheap; the client library hands every value
// over as text, so a vendor identifier reads the same whether its column is a number or text.
// Country and currency are compared as bytes: a sixth less server time on a million rows than
// comparing them by collation, and each text keeps its own group. Rows without a price are
// grouped by currency as well, so that they can be counted per code. The month is the revenue
// month: the store's fiscal months start in the last days of the month before, so the month of
// the period's midpoint names them.
constexpr const char* kRevenueCube =
    "SELECT EXTRACT(YEAR_MONTH FROM START_DATE + INTERVAL (DATEDIFF(COALESCE(END_DATE, START_DATE), "
    "START_DATE) DIV 2) DAY), VENDOR_IDENTIFIER, CAST(COUNTRY_OF_SHARE AS BINARY), "
    "VALUE_IN_USD_WHEN_INSERTED IS NULL, "
    "IF(VALUE_IN_USD_WHEN_INSERTED IS NULL, CAST(PARTNER_SHARE_CURRENCY AS BINARY), NULL), "
    "SUM(QUANTITY * PARTNER_SHARE * VALUE_IN_USD_WHEN_INSERTED), SUM(QUANTITY), COUNT(*) "
    "FROM itunesstorerevenues.revenues GROUP BY 1, 2, 3, 4, 5 ORDER BY NULL";

constexpr const char* kNullText = "(null)";

long long toInteger(const char* text)
{
    if (text == nullptr)
        return 0;
    long long value = 0;
    const char* end = text + std::strlen(text);
    if (*text == '+')
        ++text;
    std::from_chars(text, end, value);
    return value;
}

bool validMonth(long long month)
{
    return month > 0 && month <= 999912 && month % 100 >= 1 && month % 100 <= 12;
}

// Texts are numbered in the order they first come; the same text always gets the same number.
class Interner
{
public:
    explicit Interner(std::vector<std::string>& texts) : m_texts(texts) {}
    int operator()(const char* text)
    {
        const std::string key = text != nullptr ? text : kNullText;
        const auto [it, added] = m_index.emplace(key, int(m_texts.size()));
        if (added)
            m_texts.push_back(key);
        return it->second;
    }

private:
    std::vector<std::string>& m_texts;
    std::map<std::string, int> m_index;
};

bool inRange(MonthKey month, const RevenueFilter& filter)
{
    return (filter.from == 0 || month >= filter.from) && (filter.to == 0 || month <= filter.to);
}

// Which of the cube's products the filter lets through, by index.
std::vector<bool> chosenProducts(const RevenueCube& cube, const RevenueFilter& filter)
{
    std::vector<bool> chosen(cube.products.size(), filter.products.empty());
    for (const std::string& product : filter.products) {
        const auto it = std::find(cube.products.begin(), cube.products.end(), product);
        if (it != cube.products.end())
            chosen[std::size_t(it - cube.products.begin())] = true;
    }
    return chosen;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string csvCell(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string dollarsText(double value)
{
    char text[kFixedText];
    if (formatFixed(value, 2, text, sizeof text) == 0)
        return "0.00";
    // A sum that rounds to nothing shows no sign.
    return std::strcmp(text, "-0.00") == 0 ? std::string("0.00") : std::string(text);
}

std::string errorText(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

} // namespace

double MonthlyTable::monthTotal(std::size_t month) const
{
    double total = 0;
    for (const double value : dollars.at(month))
        total += value;
    return total;
}

int ReadRevenueCube(RevenueCube* cube)
{
    *cube = RevenueCube{};
    // The titles first: the rows' statement stays the last one of a table's reading. Titles
    // the server could not give fail the reading, as the rows would.
    std::vector<ProductTitle> titles;
    if (ReadProductTitles(&titles) == 0)
        return 0;
    signed char success = 0;
    MYSQL_RES* result = DoQuery(kRevenueCube, &success);
    // A SELECT always has a result set: none means the statement or its transfer failed.
    if (result == nullptr)
        return 0;

    Interner product(cube->products);
    Interner country(cube->countries);
    Interner currency(cube->currencies);
    cube->cells.reserve(std::size_t(mysql_num_rows(result)));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        RevenueCell cell;
        const long long month = toInteger(row[0]);
        cell.month = validMonth(month) ? MonthKey(month) : 0;
        cell.product = product(row[1]);
        cell.country = country(row[2]);
        const bool unpriced = row[3] != nullptr && std::strcmp(row[3], "1") == 0;
        cell.currency = unpriced ? currency(row[4]) : -1;
        cell.dollars = row[5] != nullptr ? leadingDecimal(row[5]) : 0.0;
        cell.units = toInteger(row[6]);
        cell.rows = toInteger(row[7]);
        cube->cells.push_back(cell);
    }
    mysql_free_result(result);
    for (ProductTitle& title : titles)
        cube->titles[title.vendorIdentifier] = std::move(title.title);
    return 1;
}

std::string ProductLabel(const RevenueCube& cube, const std::string& product)
{
    const auto found = cube.titles.find(product);
    return found == cube.titles.end() ? product : found->second + " (" + product + ")";
}

std::vector<MonthKey> MonthsWithRows(const RevenueCube& cube)
{
    std::set<MonthKey> months;
    for (const RevenueCell& cell : cube.cells) {
        if (cell.month != 0)
            months.insert(cell.month);
    }
    return {months.begin(), months.end()};
}

std::vector<std::string> SortedProducts(const RevenueCube& cube)
{
    std::vector<std::string> products = cube.products;
    std::sort(products.begin(), products.end(), ProductLess);
    return products;
}

RevenueFilter DefaultRevenueFilter(const RevenueCube& cube)
{
    RevenueFilter filter;
    const std::vector<MonthKey> months = MonthsWithRows(cube);
    if (months.empty())
        return filter;
    filter.to = months.back();
    filter.from = months[months.size() > kDefaultMonths ? months.size() - kDefaultMonths : 0];
    return filter;
}

MonthlyTable BuildMonthlyTable(const RevenueCube& cube, const RevenueFilter& filter)
{
    MonthlyTable table;
    const std::vector<bool> chosen = chosenProducts(cube, filter);
    MonthKey first = 0;
    MonthKey last = 0;
    std::vector<bool> present(cube.products.size(), false);
    for (const RevenueCell& cell : cube.cells) {
        if (cell.currency != -1 || cell.month == 0 || !chosen[std::size_t(cell.product)]
            || !inRange(cell.month, filter))
            continue;
        present[std::size_t(cell.product)] = true;
        first = first == 0 ? cell.month : std::min(first, cell.month);
        last = std::max(last, cell.month);
    }
    if (first == 0)
        return table;

    std::vector<int> order;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i])
            order.push_back(int(i));
    }
    std::sort(order.begin(), order.end(),
              [&cube](int a, int b) { return ProductLess(cube.products[std::size_t(a)], cube.products[std::size_t(b)]); });
    std::vector<int> column(cube.products.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        column[std::size_t(order[i])] = int(i);
        table.products.push_back(cube.products[std::size_t(order[i])]);
    }

    std::map<MonthKey, std::size_t> rowOf;
    for (MonthKey month = first; month <= last; month = NextMonth(month)) {
        rowOf[month] = table.months.size();
        table.months.push_back(month);
    }
    table.dollars.assign(table.months.size(), std::vector<double>(table.products.size(), 0.0));
    table.units.assign(table.months.size(), std::vector<long long>(table.products.size(), 0));
    for (const RevenueCell& cell : cube.cells) {
        if (cell.currency != -1 || cell.month == 0 || column[std::size_t(cell.product)] < 0
            || !inRange(cell.month, filter))
            continue;
        const std::size_t row = rowOf.at(cell.month);
        const std::size_t col = std::size_t(column[std::size_t(cell.product)]);
        table.dollars[row][col] += cell.dollars;
        table.units[row][col] += cell.units;
    }
    return table;
}

std::vector<CountryRevenue> BuildCountryTable(const RevenueCube& cube, const RevenueFilter& filter,
                                              std::size_t top)
{
    const std::vector<bool> chosen = chosenProducts(cube, filter);
    std::vector<double> dollars(cube.countries.size(), 0.0);
    std::vector<bool> present(cube.countries.size(), false);
    for (const RevenueCell& cell : cube.cells) {
        if (cell.currency != -1 || cell.month == 0 || !chosen[std::size_t(cell.product)]
            || !inRange(cell.month, filter))
            continue;
        dollars[std::size_t(cell.country)] += cell.dollars;
        present[std::size_t(cell.country)] = true;
    }
    std::vector<CountryRevenue> countries;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i])
            countries.push_back({cube.countries[i], dollars[i]});
    }
    std::sort(countries.begin(), countries.end(), [](const CountryRevenue& a, const CountryRevenue& b) {
        return a.dollars != b.dollars ? a.dollars > b.dollars : a.country < b.country;
    });
    if (countries.size() > top) {
        CountryRevenue other{kOtherCountries, 0.0};
        for (std::size_t i = top; i < countries.size(); ++i)
            other.dollars += countries[i].dollars;
        countries.resize(top);
        countries.push_back(other);
    }
    return countries;
}

LeftOutRows CountLeftOutRows(const RevenueCube& cube, const RevenueFilter& filter)
{
    LeftOutRows leftOut;
    const std::vector<bool> chosen = chosenProducts(cube, filter);
    std::map<std::string, long long> perCurrency;
    for (const RevenueCell& cell : cube.cells) {
        if (!chosen[std::size_t(cell.product)])
            continue;
        if (cell.month == 0) {
            leftOut.undatedRows += cell.rows;
        } else if (cell.currency != -1 && inRange(cell.month, filter)) {
            perCurrency[cube.currencies[std::size_t(cell.currency)]] += cell.rows;
            leftOut.unpricedRows += cell.rows;
        }
    }
    for (const auto& [code, rows] : perCurrency)
        leftOut.unpriced.push_back({code, rows});
    return leftOut;
}

std::string LeftOutText(const LeftOutRows& leftOut)
{
    const auto rowsText = [](long long rows) {
        return std::to_string(rows) + (rows == 1 ? " row" : " rows");
    };
    std::string text;
    if (leftOut.unpricedRows > 0) {
        text = rowsText(leftOut.unpricedRows) + " without an exchange rate "
               + (leftOut.unpricedRows == 1 ? "is" : "are") + " not included:";
        const char* separator = " ";
        for (const LeftOutRows::Currency& currency : leftOut.unpriced) {
            text += separator + (currency.code.empty() ? std::string("(no currency)") : currency.code) + " "
                    + std::to_string(currency.rows);
            separator = ", ";
        }
        text += ".";
    }
    if (leftOut.undatedRows > 0) {
        if (!text.empty())
            text += " ";
        text += rowsText(leftOut.undatedRows) + " without a start date "
                + (leftOut.undatedRows == 1 ? "is" : "are") + " not included.";
    }
    return text;
}

bool ProductLess(const std::string& a, const std::string& b)
{
    const bool aNumber = allDigits(a);
    const bool bNumber = allDigits(b);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber) {
        const std::size_t aStart = std::min(a.find_first_not_of('0'), a.size());
        const std::size_t bStart = std::min(b.find_first_not_of('0'), b.size());
        const std::size_t aLength = a.size() - aStart;
        const std::size_t bLength = b.size() - bStart;
        if (aLength != bLength)
            return aLength < bLength;
        const int order = a.compare(aStart, aLength, b, bStart, bLength);
        if (order != 0)
            return order < 0;
    }
    return a < b;
}

std::string MonthText(MonthKey month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", month / 100, month % 100);
    return text;
}

MonthKey NextMonth(MonthKey month)
{
    return month % 100 >= 12 ? (month / 100 + 1) * 100 + 1 : month + 1;
}

std::string MonthlyCsv(const MonthlyTable& table)
{
    std::string csv = "month";
    for (const std::string& product : table.products)
        csv += "," + csvCell(product);
    csv += ",total\n";
    for (std::size_t row = 0; row < table.months.size(); ++row) {
        csv += MonthText(table.months[row]);
        for (const double value : table.dollars[row])
            csv += "," + dollarsText(value);
        csv += "," + dollarsText(table.monthTotal(row)) + "\n";
    }
    return csv;
}

int WriteMonthlyCsv(const char* path, std::string* error, LeftOutRows* leftOut)
{
    RevenueCube cube;
    if (!ReadRevenueCube(&cube)) {
        *error = "cannot read the revenue rows";
        return 0;
    }
    const RevenueFilter everything;
    const std::string csv = MonthlyCsv(BuildMonthlyTable(cube, everything));
    if (leftOut != nullptr)
        *leftOut = CountLeftOutRows(cube, everything);

    return WriteWholeFile(path, csv, error);
}

int WriteWholeFile(const char* path, const std::string& text, std::string* error)
{
    // A file that is there and not a plain file (a terminal, a pipe) is written in place;
    // anything else is written beside and moved over, so that a reader never sees half a table.
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    const std::string target = path;
    const std::string written = inPlace ? target : target + ".part";

    FilePtr file = OpenForWriting(written.c_str());
    if (!file) {
        *error = errorText("cannot write", target, errno);
        return 0;
    }
    const bool complete = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size()
                          && std::fflush(file.get()) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file.release()) == 0;
    if (!complete || !closed) {
        *error = errorText("cannot write", target, complete ? errno : writeError);
        if (!inPlace)
            std::remove(written.c_str());
        return 0;
    }
    if (!inPlace && std::rename(written.c_str(), target.c_str()) != 0) {
        *error = errorText("cannot write", target, errno);
        std::remove(written.c_str());
        return 0;
    }
    return 1;
}
