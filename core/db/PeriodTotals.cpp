#include "PeriodTotals.h"

#include "Database.h"
#include "MonthlyRates.h"
#include "NumberText.h"
#include "Products.h"
#include "RevenueCubeRead.h"
#include "RevenueSums.h"
#include "Schema.h"
#include "Statement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace {

constexpr const char* kNullText = "(null)";

// The rows of a month, product and (for rows without a price) currency, as the totals price
// them: one pass over the rows, the month as the cube computes it.
constexpr const char* kPeriodRows =
    "SELECT " CORVANE_REVENUE_MONTH ", VENDOR_IDENTIFIER, VALUE_IN_USD_WHEN_INSERTED IS NULL, "
    "IF(VALUE_IN_USD_WHEN_INSERTED IS NULL, CAST(PARTNER_SHARE_CURRENCY AS BINARY), NULL), ";
constexpr const char* kPeriodRowsFrom = ", SUM(QUANTITY), COUNT(*) FROM " CORVANE_DB ".revenues";
constexpr const char* kPeriodRowsEnd = " GROUP BY 1, 2, 3, 4 ORDER BY NULL";

long long toInteger(const char* text)
{
    if (text == nullptr)
        return 0;
    long long value = 0;
    if (*text == '+')
        ++text;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// "2024-01" as 202401; 0 for anything else (a sum of rows without dates).
MonthKey monthOf(const std::string& text)
{
    if (text.size() != 7 || text[4] != '-')
        return 0;
    int year = 0;
    int month = 0;
    std::from_chars(text.data(), text.data() + 4, year);
    std::from_chars(text.data() + 5, text.data() + 7, month);
    return month >= 1 && month <= 12 ? year * 100 + month : 0;
}

// The three periods a reading compares, by position.
enum Slot { kNow, kPrevious, kYearBefore };

// Adds a group's value to one of a product's three values.
void addValue(PeriodProductTotals& product, Slot slot, const ExactDecimal& value)
{
    std::optional<ExactDecimal>& sum =
        slot == kNow ? product.value : slot == kPrevious ? product.previous : product.yearBefore;
    sum = sum ? *sum + value : value;
}

// The months a group of rows counts in: the period's when it holds the month, the period
// before's, the year before's (a month may lie in both of the last two).
std::vector<Slot> slotsOf(const PeriodTotals& totals, MonthKey month)
{
    std::vector<Slot> slots;
    if (totals.period.all() || (month != 0 && totals.period.contains(month)))
        slots.push_back(kNow);
    if (totals.period.all() || month == 0)
        return slots;
    if (totals.previous.contains(month))
        slots.push_back(kPrevious);
    if (totals.yearBefore.contains(month))
        slots.push_back(kYearBefore);
    return slots;
}

// The product entry of identifier, made when new.
PeriodProductTotals& productOf(std::map<std::string, PeriodProductTotals>& products,
                               const std::string& identifier)
{
    PeriodProductTotals& product = products[identifier];
    product.identifier = identifier;
    return product;
}

// The plain totals' reading: VALUE_IN_USD_WHEN_INSERTED as the currency table gave it.
Status readPriced(Database& database, PeriodTotals& totals,
                  std::map<std::string, PeriodProductTotals>& products,
                  std::map<std::string, long long>& unpriced)
{
    Statement statement(database);
    statement.sql(kPeriodRows)
        .sql(Schema::moneyColumnsInexact() ? CORVANE_TOTALS_VALUE_OF_INEXACT : CORVANE_TOTALS_VALUE)
        .sql(kPeriodRowsFrom);
    if (!totals.period.all()) {
        // The three periods lie within the earliest start and the latest end.
        const MonthKey first = std::min({totals.period.from, totals.previous.from, totals.yearBefore.from});
        const MonthKey last = std::max({totals.period.to, totals.previous.to, totals.yearBefore.to});
        statement.sql(" WHERE " CORVANE_REVENUE_MONTH " BETWEEN ").number(first).sql(" AND ").number(last);
    }
    statement.sql(kPeriodRowsEnd);
    if (!statement.fits())
        return Error{0, "the period's statement does not fit"};
    Result<QueryResult> result = database.ask(statement.text());
    if (!result)
        return result.error();
    for (const QueryRow& row : *result) {
        const long long monthNumber = toInteger(row[0]);
        const MonthKey month = monthNumber > 0 && monthNumber <= 999912 ? MonthKey(monthNumber) : 0;
        const std::vector<Slot> slots = slotsOf(totals, month);
        if (slots.empty())
            continue;
        PeriodProductTotals& product = productOf(products, row.text(1, kNullText));
        const bool isUnpriced = row[2] != nullptr && std::strcmp(row[2], "1") == 0;
        for (const Slot slot : slots) {
            if (slot == kNow) {
                product.rows += toInteger(row[6]);
                product.units += toInteger(row[5]);
                if (isUnpriced)
                    unpriced[row.text(3, kNullText)] += toInteger(row[6]);
            }
            if (!isUnpriced && row[4] != nullptr)
                addValue(product, slot, ExactDecimal::leading(row[4]));
        }
    }
    return {};
}

// Pricing by month: the monthly sums of each period priced as the totals price them.
Status readByMonth(Database& database, PeriodTotals& totals,
                   std::map<std::string, PeriodProductTotals>& products,
                   std::map<std::string, long long>& unpriced)
{
    RateBook book(totals.currency);
    if (Status read = MonthlyRates(database).readRateBook(&book); !read)
        return read;
    Result<std::vector<RevenueSum>> sums = RevenueSums(database).readByProduct();
    if (!sums)
        return sums.error();
    std::vector<RevenueSum> ofSlot[3];
    for (RevenueSum& sum : *sums) {
        const std::vector<Slot> slots = slotsOf(totals, monthOf(sum.month));
        if (slots.empty())
            continue;
        PeriodProductTotals& product = productOf(products, sum.product);
        for (const Slot slot : slots) {
            if (slot == kNow)
                product.units += sum.units;
            ofSlot[slot].push_back(sum);
        }
    }
    for (const Slot slot : {kNow, kPrevious, kYearBefore}) {
        const PricedTotals priced = PriceSums(ofSlot[slot], book);
        for (const std::vector<std::string>& row : priced.totals.rows) {
            PeriodProductTotals& product = productOf(products, row[kTotalsIdentifier]);
            if (slot == kNow)
                product.rows += toInteger(row[1].c_str());
            if (row[2] != kNullText)
                addValue(product, slot, ExactDecimal::leading(row[2]));
        }
        if (slot == kNow) {
            for (const PricedTotals::Unpriced& entry : priced.unpriced)
                unpriced[entry.currency] += entry.rows;
        }
    }
    return {};
}

} // namespace

std::optional<double> PercentChange(const std::optional<ExactDecimal>& now,
                                    const std::optional<ExactDecimal>& before)
{
    if (!before || before->isZero() || !before->inRange())
        return std::nullopt;
    // No priced row now against a base: all of it is gone.
    const ExactDecimal current = now ? *now : ExactDecimal();
    const ExactDecimal change = current + -*before;
    if (!change.inRange())
        return std::nullopt;
    const double percent = change.toDouble() / std::fabs(before->toDouble()) * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

std::string FormatChange(const std::optional<double>& change)
{
    if (!change)
        return "n/a";
    char text[kFixedText + 2];
    const double rounded = std::round(*change * 10.0) / 10.0;
    const std::size_t length = formatFixed(rounded, 1, text + 1, sizeof text - 2);
    if (length == 0)
        return "n/a";
    const char* start = text + 1;
    if (rounded > 0) {
        text[0] = '+';
        start = text;
    } else if (rounded == 0 && text[1] == '-') {
        ++start; // "-0.0" reads as no change
    }
    return std::string(start) + "%";
}

Result<PeriodTotals> ReadPeriodTotals(Database& database, const Period& period, bool priceByMonth)
{
    return ReadPeriodTotals(database, period, priceByMonth, "USD");
}

Result<PeriodTotals> ReadPeriodTotals(Database& database, const Period& period, bool priceByMonth,
                                      const std::string& baseCurrency)
{
    PeriodTotals totals;
    totals.period = period;
    totals.previous = PreviousPeriod(period);
    totals.yearBefore = YearBefore(period);
    totals.currency = priceByMonth ? baseCurrency : "USD";

    // Reads a view adds: the log keeps the system's own statements only.
    Database::UnloggedReads unlogged(database);
    // Untitled when the products cannot be read, as the totals are.
    std::vector<ProductTitle> titles = Products(database).titles().valueOr({});
    std::map<std::string, PeriodProductTotals> products;
    std::map<std::string, long long> unpriced;
    if (Status read = priceByMonth ? readByMonth(database, totals, products, unpriced)
                                   : readPriced(database, totals, products, unpriced);
        !read)
        return read.error();

    std::map<std::string, std::string> titleOf;
    for (ProductTitle& title : titles)
        titleOf[title.vendorIdentifier] = std::move(title.title);
    totals.products.reserve(products.size());
    for (auto& [identifier, product] : products) {
        if (const auto found = titleOf.find(identifier); found != titleOf.end())
            product.title = found->second;
        totals.total.rows += product.rows;
        totals.total.units += product.units;
        for (const Slot slot : {kNow, kPrevious, kYearBefore}) {
            const std::optional<ExactDecimal>& value =
                slot == kNow ? product.value : slot == kPrevious ? product.previous : product.yearBefore;
            if (value)
                addValue(totals.total, slot, *value);
        }
        totals.products.push_back(std::move(product));
    }
    // In identifier order, as the totals and the charts list products.
    std::sort(totals.products.begin(), totals.products.end(),
              [](const PeriodProductTotals& a, const PeriodProductTotals& b) {
                  return ProductLess(a.identifier, b.identifier);
              });
    for (const auto& [currency, rows] : unpriced)
        totals.unpriced.push_back({currency, rows});
    return totals;
}
