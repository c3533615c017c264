#include "RevenueCubeRead.h"

#include "Connection.h"
#include "NumberText.h"
#include "Products.h"
#include "SQLFunctions.h"

#include <charconv>
#include <cstring>
#include <map>

namespace {

// One pass over the rows. The month is a number and the other keys are the columns
// themselves, which keeps the server's grouping cheap; the client library hands every value
// over as text, so a vendor identifier reads the same whether its column is a number or text.
// Country and currency are compared as bytes: a sixth less server time on a million rows than
// comparing them by collation, and each text keeps its own group. Rows without a price are
// grouped by currency as well, so that they can be counted per code. The month is the revenue
// month (CORVANE_REVENUE_MONTH).
constexpr const char* kRevenueCube =
    "SELECT " CORVANE_REVENUE_MONTH ", VENDOR_IDENTIFIER, CAST(COUNTRY_OF_SHARE AS BINARY), "
    "VALUE_IN_USD_WHEN_INSERTED IS NULL, "
    "IF(VALUE_IN_USD_WHEN_INSERTED IS NULL, CAST(PARTNER_SHARE_CURRENCY AS BINARY), NULL), "
    "SUM(QUANTITY * PARTNER_SHARE * VALUE_IN_USD_WHEN_INSERTED), SUM(QUANTITY), COUNT(*) "
    "FROM " CORVANE_DB ".revenues GROUP BY 1, 2, 3, 4, 5 ORDER BY NULL";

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

// The failure DoQuery has recorded.
Error lastError()
{
    const unsigned number = LastErrorNumber();
    const char* text = LastErrorText();
    return Error{number, text != nullptr && *text != '\0' ? text : "cannot read the revenue rows"};
}

} // namespace

Result<RevenueCube> LoadRevenueCube()
{
    // The titles first: the rows' statement stays the last one of a table's reading. Titles
    // the server could not give fail the reading, as the rows would.
    std::vector<ProductTitle> titles;
    if (ReadProductTitles(&titles) == 0)
        return lastError();
    signed char success = 0;
    MYSQL_RES* set = DoQuery(kRevenueCube, &success);
    // A SELECT always has a result set: none means the statement or its transfer failed.
    if (set == nullptr)
        return lastError();
    QueryResult result(set);

    RevenueCube cube;
    Interner product(cube.products);
    Interner country(cube.countries);
    Interner currency(cube.currencies);
    cube.cells.reserve(std::size_t(result.rowCount()));
    for (const QueryRow& row : result) {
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
        cube.cells.push_back(cell);
    }
    for (ProductTitle& title : titles)
        cube.titles[title.vendorIdentifier] = std::move(title.title);
    return cube;
}

int ReadRevenueCube(RevenueCube* cube)
{
    Result<RevenueCube> read = LoadRevenueCube();
    *cube = read ? std::move(*read) : RevenueCube{};
    return read ? 1 : 0;
}
