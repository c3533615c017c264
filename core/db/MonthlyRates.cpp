#include "MonthlyRates.h"

#include "Connection.h"
#include "NumberText.h"
#include "RevenueRows.h"
#include "Statement.h"

#include <charconv>
#include <cstring>

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS itunesstorerevenues.monthly_rates(CURRENCY char(3) NOT NULL, "
    "MONTH char(7) NOT NULL, RATE double NOT NULL, SOURCE varchar(16) NOT NULL, PRIMARY KEY "
    "(CURRENCY, MONTH))";
constexpr std::string_view kInsert =
    "INSERT INTO itunesstorerevenues.monthly_rates (CURRENCY, MONTH, RATE, SOURCE) VALUES ";
// An ECB rate only replaces an ECB rate.
constexpr std::string_view kKeepOthers =
    " ON DUPLICATE KEY UPDATE RATE = IF(SOURCE = 'ecb', VALUES(RATE), RATE)";
constexpr std::string_view kReplace =
    " ON DUPLICATE KEY UPDATE RATE = VALUES(RATE), SOURCE = VALUES(SOURCE)";

// One row's values, "('EUR', '2024-01', 1.0841500000000002, 'ecb')".
std::string tuple(const MonthlyRate& rate, const char* source)
{
    // The shortest text that gives the double back, with '.' whatever the locale.
    char value[32];
    const auto written = std::to_chars(value, value + sizeof value, rate.rate);
    if (written.ec != std::errc())
        return {};
    Statement row;
    row.sql("(").quoted(rate.currency).sql(", ").quoted(rate.month).sql(", ")
        .sql(std::string_view(value, std::size_t(written.ptr - value))).sql(", ")
        .quoted(source).sql(")");
    return row.fits() ? std::string(row.text(), row.length()) : std::string();
}

} // namespace

int CreateMonthlyRatesTable()
{
    return RunStatement(kCreate);
}

int StoreMonthlyRates(const std::vector<MonthlyRate>& rates, const char* source)
{
    const std::string_view update = std::strcmp(source, "ecb") == 0 ? kKeepOthers : kReplace;
    if (!BeginReport())
        return 0;
    // As many rows per statement as fit in one.
    std::string values;
    const auto flush = [&] {
        if (values.empty())
            return true;
        Statement statement;
        statement.sql(kInsert).sql(values).sql(update);
        values.clear();
        return statement.run() == 1;
    };
    for (const MonthlyRate& rate : rates) {
        const std::string row = tuple(rate, source);
        if (row.empty()) {
            RollbackReport();
            return 0;
        }
        if (kInsert.size() + values.size() + 2 + row.size() + update.size() >= kStatementBuffer
            && !flush()) {
            RollbackReport();
            return 0;
        }
        values += values.empty() ? row : ", " + row;
    }
    if (!flush()) {
        RollbackReport();
        return 0;
    }
    return CommitReport();
}

int ReadRateBook(RateBook* book)
{
    signed char success = 0;
    MYSQL_RES* result = DoQuery(
        "SELECT CURRENCY, MONTH, RATE, SOURCE FROM itunesstorerevenues.monthly_rates", &success);
    if (result == nullptr)
        return 0;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        if (row[0] == nullptr || row[1] == nullptr || row[2] == nullptr || row[3] == nullptr)
            continue;
        book->addMonthly({row[1], row[0], leadingDecimal(row[2])}, row[3]);
    }
    mysql_free_result(result);
    result = DoQuery("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies ORDER BY ID",
                     &success);
    if (result == nullptr)
        return 0;
    // The latest row of a currency counts, as in the exchange-rate panel.
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        if (row[0] != nullptr && row[1] != nullptr)
            book->addDollarRate(row[0], leadingDecimal(row[1]));
    }
    mysql_free_result(result);
    return 1;
}
