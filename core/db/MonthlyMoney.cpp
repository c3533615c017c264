/*
 * Prices the kept revenue sums at monthly rates and shapes them into a cube or a table by month
 * and currency, which the two writers save as CSV. Both writers go the same way: readBook fills a
 * rate book and the sums, a builder joins them, and WriteWholeFile stores the text. The builders
 * work only on what they are given and do not query the database. A sum whose month has no rate is
 * kept but adds nothing to the priced figures.
 */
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
    // emplace leaves an existing entry alone, so the position returned is right for old and new
    // texts alike. With two texts listed, a new one gets position 2 and is then appended at just
    // that place.
    const auto [it, added] = index.emplace(text, int(texts.size()));
    if (added)
        texts.push_back(text);
    return it->second;
}

bool readBook(const std::string& base, RateBook* book, std::vector<RevenueSum>* sums, std::string* error)
{
    *book = RateBook(base);
    // The rates go into the fresh book made for base; the sums are read only if that worked.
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
        // A priced cell holds an amount in the book's base, whatever the field is called: 100 at a
        // rate of 1.08 gives 108. Without a rate the cell names its currency instead, which marks
        // it as left out.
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
    // The key sorts by month and then currency, so the rows of a month follow each other; the
    // month totals below depend on this.
    std::map<std::pair<std::string, std::string>, CurrencyMonth> rows;
    for (const RevenueSum& sum : sums) {
        if (!IsMonthText(sum.month))
            continue;
        CurrencyMonth& row = rows[{sum.month, sum.currency}];
        row.month = sum.month;
        row.currency = sum.currency;
        row.units += sum.units;
        // Amounts are added as exact decimals and turned into doubles only once summed, so that
        // rounding does not build up over many products and countries.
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
        // A new month closes the one before it. January rows of 108 and 127 add up to 235, which
        // is pushed when the first February row arrives.
        if (table.months.empty() || table.months.back() != row.month) {
            if (!table.months.empty())
                table.monthTotals.push_back(monthTotal.toDouble());
            table.months.push_back(row.month);
            monthTotal = {};
        }
        monthTotal += row.exactAmountBase;
        table.rows.push_back(row);
    }
    // The last month has no successor to close it, so its total is added here; monthTotals then
    // matches months entry for entry.
    if (!table.months.empty())
        table.monthTotals.push_back(monthTotal.toDouble());
    return table;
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
    // Counted before the file is written, so the caller gets the figure even if writing fails.
    if (leftOut != nullptr)
        *leftOut = CountLeftOutRows(cube, everything);
    return WriteWholeFile(path, MonthlyCsv(BuildMonthlyTable(cube, everything)), error);
}
