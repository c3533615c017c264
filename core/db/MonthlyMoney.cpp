#include "MonthlyMoney.h"

#include "MonthlyRates.h"
#include "NumberText.h"

#include <charconv>
#include <cstring>
#include <map>

namespace {

// "2024-01" as 202401; 0 for a text that is no month.
MonthKey monthKey(const std::string& month)
{
    if (!IsMonthText(month))
        return 0;
    int year = 0;
    int number = 0;
    std::from_chars(month.data(), month.data() + 4, year);
    std::from_chars(month.data() + 5, month.data() + 7, number);
    return year * 100 + number;
}

int intern(std::vector<std::string>& texts, std::map<std::string, int>& index, const std::string& text)
{
    const auto [it, added] = index.emplace(text, int(texts.size()));
    if (added)
        texts.push_back(text);
    return it->second;
}

std::string amountText(const ExactDecimal& value)
{
    return value.text(2);
}

std::string rateText(double rate)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, rate);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

// A CSV cell: quoted when it holds a comma, a quote or a line break.
std::string cell(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool readBook(const std::string& base, RateBook* book, std::vector<RevenueSum>* sums, std::string* error)
{
    *book = RateBook(base);
    if (!ReadRateBook(book) || !ReadRevenueSums(sums)) {
        *error = "cannot read the revenue sums or the rates";
        return false;
    }
    return true;
}

} // namespace

RevenueCube CubeFromSums(const std::vector<RevenueSum>& sums, const RateBook& book)
{
    RevenueCube cube;
    std::map<std::string, int> products;
    std::map<std::string, int> countries;
    std::map<std::string, int> currencies;
    for (const RevenueSum& sum : sums) {
        RevenueCell cell;
        cell.month = monthKey(sum.month);
        cell.product = intern(cube.products, products, sum.product);
        cell.country = intern(cube.countries, countries, sum.country);
        cell.units = sum.units;
        cell.rows = sum.rows;
        const RateBook::Choice rate = book.find(sum.currency, sum.month);
        if (rate.found())
            cell.dollars = (sum.amount * ExactDecimal::fromDouble(rate.rate)).toDouble();
        else
            cell.currency = intern(cube.currencies, currencies, sum.currency);
        cube.cells.push_back(cell);
    }
    return cube;
}

CurrencyTable BuildCurrencyTable(const std::vector<RevenueSum>& sums, const RateBook& book)
{
    std::map<std::pair<std::string, std::string>, CurrencyMonth> rows;
    for (const RevenueSum& sum : sums) {
        if (!IsMonthText(sum.month))
            continue;
        CurrencyMonth& row = rows[{sum.month, sum.currency}];
        row.month = sum.month;
        row.currency = sum.currency;
        row.units += sum.units;
        row.exactAmount += sum.amount;
    }
    CurrencyTable table;
    table.base = book.base();
    ExactDecimal monthTotal;
    for (auto& [key, row] : rows) {
        row.rate = book.find(row.currency, row.month);
        if (row.rate.found())
            row.exactAmountBase = row.exactAmount * ExactDecimal::fromDouble(row.rate.rate);
        row.amount = row.exactAmount.toDouble();
        row.amountBase = row.exactAmountBase.toDouble();
        if (table.months.empty() || table.months.back() != row.month) {
            if (!table.months.empty())
                table.monthTotals.push_back(monthTotal.toDouble());
            table.months.push_back(row.month);
            monthTotal = {};
        }
        monthTotal += row.exactAmountBase;
        table.rows.push_back(row);
    }
    if (!table.months.empty())
        table.monthTotals.push_back(monthTotal.toDouble());
    return table;
}

std::string CurrencyCsv(const CurrencyTable& table)
{
    std::string csv = "month,currency,units,amount,rate,source,amount_base\n";
    for (const CurrencyMonth& row : table.rows) {
        csv += row.month + "," + cell(row.currency) + "," + std::to_string(row.units) + ","
            + amountText(row.exactAmount) + ",";
        if (row.rate.found())
            csv += rateText(row.rate.rate) + "," + row.rate.source + ","
                + amountText(row.exactAmountBase);
        else
            csv += ",,";
        csv += "\n";
    }
    return csv;
}

int WriteCurrencyCsv(const char* path, const std::string& base, std::string* error)
{
    RateBook book(base);
    std::vector<RevenueSum> sums;
    if (!readBook(base, &book, &sums, error))
        return 0;
    return WriteWholeFile(path, CurrencyCsv(BuildCurrencyTable(sums, book)), error);
}

int WriteMonthlyCsvByMonth(const char* path, const std::string& base, std::string* error,
                           LeftOutRows* leftOut)
{
    RateBook book(base);
    std::vector<RevenueSum> sums;
    if (!readBook(base, &book, &sums, error))
        return 0;
    const RevenueCube cube = CubeFromSums(sums, book);
    const RevenueFilter everything;
    if (leftOut != nullptr)
        *leftOut = CountLeftOutRows(cube, everything);
    return WriteWholeFile(path, MonthlyCsv(BuildMonthlyTable(cube, everything)), error);
}
