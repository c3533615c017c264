/*
 * Keeps the daily sales rows summed by day, week and month in one table, and answers from it what
 * was sold, what it is worth in one currency and how the estimates compare with what was paid.
 * RefreshDailySums writes the sums from sales_trends; the reading functions price them through a
 * Pricing, whose read has to come before its price. A missing sales table means no sales to them,
 * not an error. Days travel as YYYY-MM-DD texts, so comparing texts compares dates. Of the readers
 * only DailyCsv goes back to the rows of sales_trends, as the sums keep product and country apart.
 */
#include "DailySales.h"

#include "CsvText.h"
#include "Database.h"
#include "Days.h"
#include "FiscalCalendar.h"
#include "MonthlyRates.h"
#include "Products.h"
#include "RevenueCubeRead.h"
#include "Schema.h"
#include "Statement.h"
#include "Totals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

// The kept sums, one table: SPAN 'D' holds a day's sums, 'W' those of a week of its month (the
// 1st to 7th, 8th to 14th, 15th to 21st or 22nd to 28th; DAY its first day), 'M' a calendar
// month's (DAY its first day), so that a range reads its whole months at one row per month and
// what is left of them mostly by weeks: never more than nine days at either end. SCOPE 'P' is by
// product (ITEM the SKU, with its parent and title), 'C' by country (ITEM the country code),
// both by product type and proceeds currency, kept for days and months; 'T' is a day's units by
// product type and 'Y' its proceeds by currency, kept for days only (the days' table and the
// line at the top). PROCEEDS is UNITS × DEVELOPER_PROCEEDS in the proceeds currency.

namespace {

// The primary key is what additions into weeks and months collide on: one row per span, scope,
// day, item, product type and currency. PARENT and TITLE are outside it and only describe the
// item. SPAN and SCOPE lead the key, so a range of days within one span and scope is one stretch
// of the index.
constexpr const char* kCreateSums =
    "CREATE TABLE IF NOT EXISTS " CORVANE_DB ".sales_trends_sums(SPAN char(1) NOT NULL, DAY "
    "date NOT NULL, SCOPE char(1) NOT NULL, ITEM varchar(100) NOT NULL DEFAULT '', "
    "PRODUCT_TYPE varchar(20) NOT NULL DEFAULT '', CURRENCY char(3) NOT NULL DEFAULT '', "
    "PARENT varchar(100) NOT NULL DEFAULT '', TITLE varchar(255) NOT NULL DEFAULT '', UNITS "
    "bigint NOT NULL DEFAULT 0, PROCEEDS decimal(30,4) NOT NULL DEFAULT 0, ROW_COUNT bigint NOT "
    "NULL DEFAULT 0, PRIMARY KEY (SPAN, SCOPE, DAY, ITEM, PRODUCT_TYPE, CURRENCY) ) ; ";

// Asked of information_schema, since a SELECT on a table that is not there would fail instead of
// giving no row.
constexpr const char* kSumsThere =
    "SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" CORVANE_DB "' AND "
    "TABLE_NAME = 'sales_trends_sums'";
constexpr const char* kRowsThere =
    "SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" CORVANE_DB "' AND "
    "TABLE_NAME = 'sales_trends'";

// Ends in SELECT: whoever uses it goes on with eleven values in this column order, and the GROUP
// BY clauses that name positions count on that order.
constexpr const char* kSumColumns =
    "INSERT INTO " CORVANE_DB ".sales_trends_sums (SPAN, DAY, SCOPE, ITEM, PRODUCT_TYPE, "
    "CURRENCY, PARENT, TITLE, UNITS, PROCEEDS, ROW_COUNT) SELECT ";
// A day's sums moved into (or out of) their week's and their month's. Within a month a week
// starts on the 1st, 8th, 15th or 22nd; the 29th to 31st belong to none.
constexpr const char* kWeekOfDaySums =
    "'W', DAY - INTERVAL (DAYOFMONTH(DAY) - 1) % 7 DAY, SCOPE, ITEM, PRODUCT_TYPE, CURRENCY, ";
// The 17th less 16 days is the 1st, so the days of a month all land on the same DAY.
constexpr const char* kMonthOfDaySums =
    "'M', DAY - INTERVAL DAYOFMONTH(DAY) - 1 DAY, SCOPE, ITEM, PRODUCT_TYPE, CURRENCY, ";
constexpr const char* kFromDaySums =
    " FROM " CORVANE_DB ".sales_trends_sums WHERE SPAN = 'D' AND SCOPE IN ('P', 'C') AND DAY "
    "BETWEEN ";
// Without this the 29th would open a week of its own, as (29 - 1) % 7 is 0, and the 30th and 31st
// would join it.
constexpr const char* kInWeeks = " AND DAYOFMONTH(DAY) <= 28";
// Positions 2 to 6 are day, scope, item, product type and currency: the key without the constant
// span. A row already there has the new numbers added to it, so negative numbers take away. An
// empty parent or title leaves the stored one, which is how the subtracting statements of
// RefreshDailySums, passing '' for both, keep them.
constexpr const char* kIntoSpan =
    " GROUP BY 2, 3, 4, 5, 6 ON DUPLICATE KEY UPDATE UNITS = UNITS + VALUE(UNITS), PROCEEDS = "
    "PROCEEDS + VALUE(PROCEEDS), ROW_COUNT = ROW_COUNT + VALUE(ROW_COUNT), PARENT = "
    "IF(VALUE(PARENT) = '', PARENT, VALUE(PARENT)), TITLE = IF(VALUE(TITLE) = '', TITLE, "
    "VALUE(TITLE))";
// Only rows of frequency 'D' count, so rows of another frequency in the same table are not added
// on top of the days.
constexpr const char* kFromDailyRows =
    " FROM " CORVANE_DB ".sales_trends WHERE FREQUENCY = 'D' AND REPORT_DATE BETWEEN ";

// Column positions of a read of the product or country sums.
enum SumColumn { kItem, kType, kCurrency, kMonth, kParent, kTitle, kUnits, kProceeds, kRows };

// "2024-03-17" → "2024-03-01".
std::string monthStart(const std::string& day)
{
    return day.substr(0, 8) + "01";
}

std::string monthEnd(const std::string& day)
{
    // 31 days after the 1st is always in the next month. For 2024-02-10 that is 2024-03-03, cut
    // back to 2024-03-01, and the day before it is 2024-02-29.
    const std::string start = monthStart(day);
    return AddDays(AddDays(start, 31).substr(0, 8) + "01", -1);
}

long long integerOf(const char* text)
{
    // Null counts as 0, and strtoll stops at the first character that does not belong to a whole
    // number.
    return text == nullptr ? 0 : std::strtoll(text, nullptr, 10);
}

int kindIndex(ProductKind kind)
{
    // The number of the kind is its position in unitsByKind, so the enumerators have to stay
    // within 0 to kProductKinds - 1.
    return static_cast<int>(kind);
}

// Adds units of a product type to figures.
void addUnits(SalesFigures& figures, ProductKind kind, long long units)
{
    // Units of each kind are kept in unitsByKind, but figures.units takes only the kinds
    // CountsAsSale accepts, so units need not equal the sum over the kinds.
    figures.unitsByKind[kindIndex(kind)] += units;
    if (CountsAsSale(kind))
        figures.units += units;
    if (kind == ProductKind::update)
        figures.updates += units;
}

void addProceeds(std::optional<ExactDecimal>& sum, const ExactDecimal& value)
{
    // No sum and a sum of zero are different things: the first value turns none into a number, so
    // a line stays without proceeds until something in it could be priced.
    sum = sum ? *sum + value : value;
}

void addFigures(SalesFigures& sum, const SalesFigures& more)
{
    sum.units += more.units;
    sum.updates += more.updates;
    for (int kind = 0; kind < kProductKinds; ++kind)
        sum.unitsByKind[kind] += more.unitsByKind[kind];
    if (more.proceeds)
        addProceeds(sum.proceeds, *more.proceeds);
}

ExactDecimal proceedsOr0(const SalesFigures& figures)
{
    // For ranking only; a line without proceeds keeps showing none.
    return figures.proceeds ? *figures.proceeds : ExactDecimal();
}

// Larger proceeds first, then more units, then by key.
bool byProceeds(const SalesLine& a, const SalesLine& b)
{
    // Lines without proceeds rank as zero and so come before negative ones. The key as the last
    // test gives lines with equal figures a fixed order.
    const ExactDecimal left = proceedsOr0(a.figures);
    const ExactDecimal right = proceedsOr0(b.figures);
    if (left != right)
        return right < left;
    if (a.figures.units != b.figures.units)
        return a.figures.units > b.figures.units;
    return a.key < b.key;
}

// The rates the estimates are priced at: the month rates and the currency table in the base
// currency when pricing by month, else the currency table in US dollars, as the totals price.
class Pricing
{
public:
    // The caller's base currency counts only when pricing by month; otherwise the book is in USD
    // whatever was passed.
    Pricing(bool byMonth, const std::string& base) : m_byMonth(byMonth), m_book(byMonth ? base : "USD") {}

    // Has to succeed before the first call of price: price remembers missing rates as well, so a
    // rate loaded afterwards would go unseen.
    Status read(Database& database)
    {
        if (m_byMonth)
            return MonthlyRates(database).readRateBook(&m_book);
        Result<QueryResult> dollar =
            database.query("SELECT CURRENCY, VALUE_IN_USD FROM " CORVANE_DB ".currencies ORDER BY ID");
        if (!dollar)
            return dollar.error();
        // The latest row of a currency counts, as in the exchange-rate panel.
        for (const QueryRow& row : *dollar) {
            if (row[0] != nullptr && row[1] != nullptr)
                m_book.addDollarRate(row[0], ExactDecimal::leading(row[1]).toDouble());
        }
        return {};
    }

    bool byMonth() const { return m_byMonth; }
    const std::string& currency() const { return m_book.base(); }

    // amount of currency in month (YYYY-MM) in the base currency; none without a rate.
    std::optional<ExactDecimal> price(const ExactDecimal& amount, const std::string& currency,
                                      const std::string& month)
    {
        // Rows without proceeds are kept under no currency: nothing to price.
        if (currency.empty() && amount.isZero())
            return amount;
        // Each rate is looked up once. When not pricing by month the month part of the key stays
        // empty, so one lookup serves a currency for the whole read.
        auto [known, added] = m_rates.try_emplace({currency, m_byMonth ? month : std::string()});
        if (added) {
            const RateBook::Choice choice = m_book.find(currency, month);
            if (choice.found())
                known->second = ExactDecimal::fromDouble(choice.rate);
        }
        // An entry without a value is a remembered miss. The caller gets none and not zero, so it
        // can tell unpriced rows from rows worth nothing.
        if (!known->second)
            return std::nullopt;
        return amount * *known->second;
    }

private:
    bool m_byMonth;
    RateBook m_book;
    std::map<std::pair<std::string, std::string>, std::optional<ExactDecimal>> m_rates;
};

bool sumsThere(Database& database)
{
    return database.has(kSumsThere);
}

// What a day's 'T' and 'Y' sums say: its figures, and its rows without a rate by currency.
struct DayTally
{
    SalesFigures figures;
    std::map<std::string, long long> unpriced;
};

// The days first..last of the kept sums, priced.
Result<std::map<std::string, DayTally>> readDays(Database& database, Pricing& pricing,
                                                 const std::string& first, const std::string& last)
{
    std::map<std::string, DayTally> days;
    Statement statement(database);
    statement
        .sql("SELECT DAY, SCOPE, PRODUCT_TYPE, CURRENCY, UNITS, PROCEEDS, ROW_COUNT FROM " CORVANE_DB
             ".sales_trends_sums WHERE SPAN = 'D' AND SCOPE IN ('T', 'Y') AND DAY BETWEEN ")
        .quoted(first)
        .sql(" AND ")
        .quoted(last);
    Result<QueryResult> result = database.query(statement);
    if (!result)
        return result.error();
    // Both scopes of a day meet in one tally: 'T' rows bring the units by product type, 'Y' rows
    // the proceeds by currency. The proceeds are priced at the calendar month of the day, 2024-03
    // for 2024-03-17.
    for (const QueryRow& row : *result) {
        const std::string day = row.text(0);
        DayTally& tally = days[day];
        if (std::strcmp(row.text(1), "T") == 0) {
            addUnits(tally.figures, KindOfProductType(row.text(2)), integerOf(row[4]));
            continue;
        }
        const std::string currency = row.text(3);
        const std::optional<ExactDecimal> value =
            pricing.price(ExactDecimal::leading(row.text(5)), currency, day.substr(0, 7));
        // A sum without a rate adds its ROW_COUNT and not 1, so the count says how many sales rows
        // are left out of the proceeds.
        if (value)
            addProceeds(tally.figures.proceeds, *value);
        else
            tally.unpriced[currency] += integerOf(row[6]);
    }
    return days;
}

SalesFigures figuresOver(const std::map<std::string, DayTally>& days, const std::string& first,
                         const std::string& last)
{
    // The map holds only days that have sums. lower_bound finds the first of them in the period,
    // so gaps add nothing, and a period without sums gives zero units and no proceeds.
    SalesFigures figures;
    for (auto at = days.lower_bound(first); at != days.end() && at->first <= last; ++at)
        addFigures(figures, at->second.figures);
    return figures;
}

// The range as whole months, weeks of months and days.
struct RangeParts
{
    std::string firstMonth; // the first whole month's first day; empty when none
    std::string lastMonth;  // the last whole month's first day
    std::vector<std::string> weeks; // the first days of whole weeks
    // Stretches of adjoining days, both ends included, so that a stretch costs one condition in
    // the query.
    std::vector<DayRange> days;
};

int dayOfMonth(const std::string& day)
{
    // Reads the two digits after "YYYY-MM-", so day has to be a full date.
    return std::atoi(day.c_str() + 8);
}

// Days first..last (no whole month among them) as weeks and days.
void splitIntoWeeks(const std::string& first, const std::string& last, RangeParts& parts)
{
    // For 2024-03-05..2024-03-20 the 5th to 7th become one stretch of days, the 8th a whole week,
    // and the 15th to 20th another stretch, because the week of the 15th ends on the 21st. An
    // empty day ends the loop as well.
    for (std::string day = first; !day.empty() && day <= last;) {
        const int date = dayOfMonth(day);
        const std::string weekEnd = AddDays(day, 6);
        // Weeks start where date - 1 divides by 7. The 29th passes that test too but has no week
        // row, hence the limit of 22. A week that runs past last would bring in days outside the
        // range, so its days are taken singly.
        if (date <= 22 && (date - 1) % 7 == 0 && weekEnd <= last) {
            parts.weeks.push_back(day);
            day = AddDays(weekEnd, 1);
            continue;
        }
        // A day that follows the last stretch directly lengthens it. After a whole week the days
        // are no longer adjoining, so a new stretch begins.
        if (!parts.days.empty() && AddDays(parts.days.back().last, 1) == day)
            parts.days.back().last = day;
        else
            parts.days.push_back({day, day});
        day = AddDays(day, 1);
    }
}

RangeParts partsOf(const DayRange& range)
{
    RangeParts parts;
    // A month counts as whole only when the range holds its first and last day. For
    // 2024-01-20..2024-04-10 firstFull is 2024-02-01 and lastFull 2024-03-31, so February and
    // March are read as months, and 2024-01-20..2024-01-31 and 2024-04-01..2024-04-10 are split
    // into weeks and days.
    const std::string firstFull =
        range.first.ends_with("-01") ? range.first : AddDays(monthEnd(range.first), 1);
    const std::string lastFull =
        monthEnd(range.last) == range.last ? range.last : AddDays(monthStart(range.last), -1);
    // No whole month inside: 2024-03-20..2024-04-10 gives 2024-04-01 and 2024-03-31. The range may
    // still cross a month's end, which is no trouble for the split, as a week never does.
    if (firstFull > lastFull) {
        splitIntoWeeks(range.first, range.last, parts);
        return parts;
    }
    parts.firstMonth = firstFull;
    // Month rows carry the first day of their month as DAY, so the last month is named by its
    // start and not by its end.
    parts.lastMonth = monthStart(lastFull);
    if (range.first < firstFull)
        splitIntoWeeks(range.first, AddDays(firstFull, -1), parts);
    if (lastFull < range.last)
        splitIntoWeeks(AddDays(lastFull, 1), range.last, parts);
    return parts;
}

// Reads the product ('P') or country ('C') sums over the range, grouped by item, product type,
// currency and (when pricing by month) month.
Result<QueryResult> readScope(Database& database, const char* scope, const DayRange& range,
                              bool byMonth)
{
    // The spans hold the same sales at different grain, so the parts must not overlap, or units
    // would count twice. DAY of a week or month row lies in the month it sums, so DATE_FORMAT puts
    // the month, week and day rows of a month into the same group.
    const RangeParts parts = partsOf(range);
    Statement statement(database);
    statement.sql("SELECT ITEM, PRODUCT_TYPE, CURRENCY, ")
        .sql(byMonth ? "DATE_FORMAT(DAY, '%Y-%m')" : "''")
        .sql(", MAX(PARENT), MAX(TITLE), SUM(UNITS), SUM(PROCEEDS), SUM(ROW_COUNT) FROM " CORVANE_DB
             ".sales_trends_sums WHERE SCOPE = ")
        .quoted(scope)
        .sql(" AND (");
    // Empty until a condition has been written, so the first one gets no OR before it. A range
    // that checkRange accepted yields at least one part, which keeps the brackets from being
    // empty.
    const char* joint = "";
    if (!parts.firstMonth.empty()) {
        statement.sql("(SPAN = 'M' AND DAY BETWEEN ")
            .quoted(parts.firstMonth)
            .sql(" AND ")
            .quoted(parts.lastMonth)
            .sql(")");
        joint = " OR ";
    }
    if (!parts.weeks.empty()) {
        statement.sql(joint).sql("(SPAN = 'W' AND DAY IN (");
        for (std::size_t week = 0; week < parts.weeks.size(); ++week)
            statement.sql(week == 0 ? "" : ", ").quoted(parts.weeks[week]);
        statement.sql("))");
        joint = " OR ";
    }
    for (const DayRange& days : parts.days) {
        statement.sql(joint).sql("(SPAN = 'D' AND DAY BETWEEN ").quoted(days.first).sql(" AND ").quoted(days.last).sql(")");
        joint = " OR ";
    }
    // ORDER BY NULL asks for no sorting; the lines are ordered later, once they are priced.
    statement.sql(") GROUP BY 1, 2, 3, 4 ORDER BY NULL");
    return database.query(statement);
}

// A line of the apps or countries being summed, and its kind's rank (the first kind seen that
// ranks highest names a product: a download over its re-downloads and updates).
struct LineTally
{
    SalesLine line;
    // Higher than any rank rankOf gives, so the first row of an item sets the kind, even when that
    // kind is other.
    int kindRank = 99;
    // The title the sales rows carried, used by appsOf when Products knows none.
    std::string rowTitle;
};

int rankOf(ProductKind kind)
{
    switch (kind) {
    case ProductKind::download:
        return 0;
    case ProductKind::subscription:
        return 1;
    case ProductKind::inAppPurchase:
        return 2;
    case ProductKind::redownload:
        return 3;
    case ProductKind::update:
        return 4;
    case ProductKind::other:
        break;
    }
    return 5;
}

Status tallyScope(Database& database, const char* scope, const DayRange& range, Pricing& pricing,
                  std::map<std::string, LineTally>& lines)
{
    Result<QueryResult> result = readScope(database, scope, range, pricing.byMonth());
    if (!result)
        return result.error();
    // An item comes in several rows, by product type, currency and perhaps month, which are folded
    // into one line here. The rows come in no set order, so the kind is chosen by rank; of several
    // parents or titles that are not empty, the one read last stays.
    for (const QueryRow& row : *result) {
        LineTally& tally = lines[row.text(kItem)];
        tally.line.key = row.text(kItem);
        const ProductKind kind = KindOfProductType(row.text(kType));
        addUnits(tally.line.figures, kind, integerOf(row[kUnits]));
        if (rankOf(kind) < tally.kindRank) {
            tally.kindRank = rankOf(kind);
            tally.line.kind = kind;
        }
        if (const char* parent = row.text(kParent); *parent != '\0')
            tally.line.parent = parent;
        if (const char* title = row.text(kTitle); *title != '\0')
            tally.rowTitle = title;
        // Proceeds without a rate are passed over while their units still count. ReadDailySales
        // reports such rows from the day sums, so they are not counted here.
        if (const std::optional<ExactDecimal> value =
                pricing.price(ExactDecimal::leading(row.text(kProceeds)), row.text(kCurrency), row.text(kMonth)))
            addProceeds(tally.line.figures.proceeds, *value);
    }
    return {};
}

// The products as apps, each followed by what is sold in it.
std::vector<SalesLine> appsOf(Database& database, std::map<std::string, LineTally>& products)
{
    // A failed read of the titles or parents is taken as an empty list: the apps are still listed,
    // with the titles and parents that came with the sales.
    std::map<std::string, std::string> titles;
    for (ProductTitle& title : Products(database).titles().valueOr({}))
        titles[title.vendorIdentifier] = std::move(title.title);
    std::map<std::string, std::string> knownParents;
    for (ProductParent& parent : Products(database).parents().valueOr({}))
        knownParents[parent.vendorIdentifier] = std::move(parent.parentIdentifier);

    std::map<std::string, std::vector<SalesLine>> children;
    std::map<std::string, SalesLine> apps;
    for (auto& [sku, tally] : products) {
        SalesLine& line = tally.line;
        // A title known to Products goes before the one in the sales rows, unless it is empty.
        if (const auto title = titles.find(sku); title != titles.end() && !title->second.empty())
            line.title = title->second;
        else
            line.title = tally.rowTitle;
        // The parent given with the sales goes first; the one Products knows only fills a gap.
        if (line.parent.empty())
            if (const auto known = knownParents.find(sku); known != knownParents.end())
                line.parent = known->second;
        // A product named as its own parent is an app. Left as it was, it would be listed as
        // something sold in itself.
        if (line.parent == sku)
            line.parent.clear();
        if (line.parent.empty())
            apps[sku] = line;
        else
            children[line.parent].push_back(line);
    }
    // An app with nothing of its own in the range still heads what is sold in it.
    for (const auto& [parent, sold] : children) {
        if (apps.count(parent) != 0)
            continue;
        // The added line has a key, a kind and perhaps a title but no figures, so it shows zero
        // units and no proceeds of its own.
        SalesLine& app = apps[parent];
        app.key = parent;
        app.kind = ProductKind::download;
        if (const auto title = titles.find(parent); title != titles.end())
            app.title = title->second;
    }
    // Apps ranked by what they and their in-app purchases brought together.
    std::vector<SalesLine> ranked;
    std::map<std::string, SalesFigures> groups;
    for (auto& [sku, app] : apps) {
        // The group's sum serves the ranking only, and the line keeps its own figures. An app with
        // 10 of its own and 90 from what is sold in it ranks as 100 and still shows 10.
        SalesFigures group = app.figures;
        for (const SalesLine& child : children[sku])
            addFigures(group, child.figures);
        groups[sku] = group;
        ranked.push_back(app);
    }
    // byProceeds looks at a line's figures, so it is given copies that carry the figures of the
    // group. Their keys are unchanged and still settle ties.
    std::sort(ranked.begin(), ranked.end(), [&groups](const SalesLine& a, const SalesLine& b) {
        SalesLine left = a;
        SalesLine right = b;
        left.figures = groups[a.key];
        right.figures = groups[b.key];
        return byProceeds(left, right);
    });
    std::vector<SalesLine> lines;
    for (SalesLine& app : ranked) {
        // Looked up before app is moved from below, while its key is still there.
        std::vector<SalesLine>& sold = children[app.key];
        std::sort(sold.begin(), sold.end(), byProceeds);
        lines.push_back(std::move(app));
        lines.insert(lines.end(), sold.begin(), sold.end());
    }
    return lines;
}

std::string latestDayOf(Database& database)
{
    // Scope 'Y' has a row for each day that has sums, also for a day without proceeds, so it is
    // enough to ask. A failed read gives an empty text and does not fail the caller.
    Result<QueryResult> result = database.query(
        "SELECT MAX(DAY) FROM " CORVANE_DB ".sales_trends_sums WHERE SPAN = 'D' AND SCOPE = 'Y'");
    if (!result)
        return {};
    const QueryRow row = result->next();
    return row ? row.text(0) : std::string();
}

Status checkRange(const DayRange& range)
{
    // Both ends are checked first, because only well-formed days compare like dates. A single day,
    // with first equal to last, is a range.
    if (!IsDay(range.first) || !IsDay(range.last) || range.last < range.first)
        return Status::Failure(0, "not a range of days: " + range.first + ".." + range.last);
    return {};
}

std::string dayText(std::int64_t days)
{
    // The reverse of dayNumber: days counts from 1970-01-01.
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, &year, &month, &day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::int64_t dayNumber(const std::string& day)
{
    return DaysBetween("1970-01-01", day);
}

// The fiscal month a day lies in.
CalendarMonth fiscalMonthOf(const std::string& day)
{
    // Starts from the calendar month and moves on by one when the day is past the last day of the
    // fiscal month of that number. If that last day were the 30th, the 31st would count for the
    // next month.
    CalendarMonth month{std::atoi(day.substr(0, 4).c_str()), std::atoi(day.substr(5, 2).c_str())};
    const std::int64_t number = dayNumber(day);
    if (number > FiscalMonthDays(month).last)
        return NextMonth(month);
    return month;
}

std::string monthKeyText(const CalendarMonth& month)
{
    char text[16];
    // The zero padding makes the order of the texts the order of the months. The maps with these
    // keys and the comparisons in readPaid rely on it.
    std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
    return text;
}

// What the financial rows of some revenue months say was paid, per month and currency: the
// amount in the currency and its value in the base currency.
struct Paid
{
    ExactDecimal amount;
    // None when the currency could not be valued, which is not the same as a value of zero.
    std::optional<ExactDecimal> value;
};

Status readPaid(Database& database, Pricing& pricing, const std::string& firstMonth,
                const std::string& lastMonth, std::map<std::string, std::map<std::string, Paid>>& paid)
{
    // When the money columns are inexact each share is rounded to two decimals before it is
    // multiplied, so that small errors do not grow with the quantity.
    const bool inexact = Schema::moneyColumnsInexact();
    Statement statement(database);
    // The revenue month is worked out from the row and need not be the calendar month of
    // START_DATE. The query therefore reaches 31 days out from the first day of either end month:
    // for 2024-03 alone, from 2024-01-30 to 2024-04-01.
    statement
        .sql("SELECT " CORVANE_REVENUE_MONTH ", CAST(COALESCE(PARTNER_SHARE_CURRENCY, '') AS "
             "BINARY), ")
        .sql(inexact ? "SUM(QUANTITY * ROUND(CAST(PARTNER_SHARE AS DECIMAL(24,6)), 2)), "
                     : "SUM(QUANTITY * PARTNER_SHARE), ")
        .sql(inexact ? CORVANE_TOTALS_VALUE_OF_INEXACT : CORVANE_TOTALS_VALUE)
        .sql(" FROM " CORVANE_DB ".revenues WHERE START_DATE >= ")
        .quoted(AddDays(firstMonth + "-01", -31))
        .sql(" AND START_DATE <= ")
        .quoted(AddDays(lastMonth + "-01", 31))
        .sql(" GROUP BY 1, 2 ORDER BY NULL");
    Result<QueryResult> result = database.query(statement);
    if (!result)
        return result.error();
    for (const QueryRow& row : *result) {
        const long long number = integerOf(row[0]);
        // The month comes as one number: 202403 splits into 2024 and 3 and becomes "2024-03".
        const std::string month = monthKeyText({static_cast<int>(number / 100), static_cast<int>(number % 100)});
        // Drops the months that only the wider window of the query brought in.
        if (month < firstMonth || month > lastMonth)
            continue;
        Paid& entry = paid[month][row.text(1)];
        // The query gives one row per month and currency, so the amount is assigned and not added.
        entry.amount = ExactDecimal::leading(row.text(2));
        // By month the value is priced here with the same rates as the estimates. Otherwise the
        // value the query worked out is taken, and a null leaves none.
        if (pricing.byMonth())
            entry.value = pricing.price(entry.amount, row.text(1), month);
        else if (row[3] != nullptr)
            entry.value = ExactDecimal::leading(row[3]);
    }
    return {};
}

std::optional<ExactDecimal> difference(const std::optional<ExactDecimal>& paid,
                                       const std::optional<ExactDecimal>& estimated)
{
    // Paid less estimated: 90 paid against an estimate of 100 gives -10. With one side unknown
    // there is no difference, as taking the unknown for zero would show a false gap.
    if (!paid || !estimated)
        return std::nullopt;
    return *paid + -*estimated;
}

} // namespace

Status PrepareDailySums(Database& database)
{
    // The catalogue is asked first, so CREATE TABLE is sent only when the table is not there yet.
    if (sumsThere(database))
        return {};
    return database.run(kCreateSums);
}

Result<DailySales> ReadDailySales(Database& database, const DayRange& range, bool priceByMonth,
                                  const std::string& baseCurrency)
{
    if (Status valid = checkRange(range); !valid)
        return valid.error();
    DailySales sales;
    sales.range = range;
    Pricing pricing(priceByMonth, baseCurrency);
    sales.currency = pricing.currency();

    // Reads a view adds: the log keeps the system's own statements only.
    Database::UnloggedReads unlogged(database);
    std::map<std::string, DayTally> days;
    // Without the table the result still has a line for each day of the range, with zero units,
    // and no apps or countries.
    if (sumsThere(database)) {
        if (Status read = pricing.read(database); !read)
            return read.error();
        // Starts seven days early to have the week-before figures of the first days. Those extra
        // days stay out of the total, as the loop below walks the range only.
        Result<std::map<std::string, DayTally>> read =
            readDays(database, pricing, AddDays(range.first, -7), range.last);
        if (!read)
            return read.error();
        days = std::move(*read);
        std::map<std::string, LineTally> products;
        std::map<std::string, LineTally> countries;
        if (Status tallied = tallyScope(database, "P", range, pricing, products); !tallied)
            return tallied.error();
        if (Status tallied = tallyScope(database, "C", range, pricing, countries); !tallied)
            return tallied.error();
        sales.apps = appsOf(database, products);
        for (auto& [code, tally] : countries) {
            // A country's rows mix products of many kinds, so the kind tallyScope picked for it
            // says nothing and is set back.
            tally.line.parent.clear();
            tally.line.kind = ProductKind::other;
            sales.countries.push_back(std::move(tally.line));
        }
        std::sort(sales.countries.begin(), sales.countries.end(), byProceeds);
        sales.latestDay = latestDayOf(database);
    }
    std::map<std::string, long long> unpriced;
    // Walks the calendar and not the map, so days without sums get a line too and sales.days has
    // no gaps.
    for (std::string day = range.first; !day.empty() && day <= range.last; day = AddDays(day, 1)) {
        SalesLine line;
        line.key = day;
        if (const auto found = days.find(day); found != days.end()) {
            line.figures = found->second.figures;
            for (const auto& [currency, rows] : found->second.unpriced)
                unpriced[currency] += rows;
        }
        // Set only when that day has sums, so a day without a report is not shown as a day with
        // zero sales.
        if (const auto before = days.find(AddDays(day, -7)); before != days.end())
            line.weekBefore = before->second.figures;
        addFigures(sales.total, line.figures);
        sales.days.push_back(std::move(line));
    }
    for (const auto& [currency, rows] : unpriced)
        sales.unpriced.push_back({currency, rows});
    return sales;
}

Result<DailyHeadline> ReadDailyHeadline(Database& database, const std::string& asOf,
                                        bool priceByMonth, const std::string& baseCurrency)
{
    if (!IsDay(asOf))
        return Error{0, "not a day: " + asOf};
    DailyHeadline headline;
    Pricing pricing(priceByMonth, baseCurrency);
    headline.currency = pricing.currency();
    headline.day = {{asOf, asOf}, {AddDays(asOf, -1), AddDays(asOf, -1)}, {}, {}};
    // For 2024-03-17 this compares 2024-03-11..2024-03-17 with 2024-03-04..2024-03-10: seven days
    // each, adjoining and not overlapping.
    headline.lastSevenDays = {{AddDays(asOf, -6), asOf}, {AddDays(asOf, -13), AddDays(asOf, -7)}, {}, {}};
    // The month so far against as many days of the month before (all of it when shorter).
    const std::string start = monthStart(asOf);
    const std::string before = monthStart(AddDays(start, -1));
    // For 2024-03-17, 16 days after 2024-02-01 is 2024-02-17. For 2024-03-31, 30 days after it is
    // 2024-03-02, already in the new month, so the end falls back to 2024-02-29.
    std::string beforeLast = AddDays(before, DaysBetween(start, asOf));
    if (beforeLast.empty() || beforeLast >= start)
        beforeLast = AddDays(start, -1);
    headline.monthSoFar = {{start, asOf}, {before, beforeLast}, {}, {}};

    Database::UnloggedReads unlogged(database);
    // The periods are filled in by now, so the caller gets them with zero figures and not an
    // error.
    if (!sumsThere(database))
        return headline;
    if (Status read = pricing.read(database); !read)
        return read.error();
    // One read covers the periods of all three comparisons, from the earliest start to asOf;
    // figuresOver then cuts each out of the map without asking the database again.
    Result<std::map<std::string, DayTally>> days =
        readDays(database, pricing, std::min(before, headline.lastSevenDays.before.first), asOf);
    if (!days)
        return days.error();
    for (SalesComparison* comparison : {&headline.day, &headline.lastSevenDays, &headline.monthSoFar}) {
        comparison->figures = figuresOver(*days, comparison->now.first, comparison->now.last);
        comparison->beforeFigures = figuresOver(*days, comparison->before.first, comparison->before.last);
    }
    return headline;
}

Status RefreshDailySums(Database& database, const std::string& first, const std::string& last)
{
    // Once it has run through, running it again over unchanged rows gives the same sums, because
    // what a day gave to its week and month is taken out before it is added anew.
    if (Status valid = checkRange({first, last}); !valid)
        return valid;
    if (Status made = PrepareDailySums(database); !made)
        return made;
    const std::string firstMonth = monthStart(first);
    const auto run = [&database](Statement& statement) { return database.run(statement); };

    // The days' old sums out of their weeks and months, then the days afresh from the rows,
    // then into their weeks and months again: a day costs its own rows, never its month's.
    for (const char* span : {kWeekOfDaySums, kMonthOfDaySums}) {
        // Has to run before the DELETE, as it reads the day sums that were added last time. A week
        // of 12 units with 5 from this day drops to 7; if the rows now say 6, it ends at 13.
        // Comparing span as a pointer works because the loop takes the constants themselves.
        Statement out(database);
        out.sql(kSumColumns)
            .sql(span)
            .sql("'', '', -SUM(UNITS), -SUM(PROCEEDS), -SUM(ROW_COUNT)")
            .sql(kFromDaySums)
            .quoted(first)
            .sql(" AND ")
            .quoted(last)
            .sql(span == kWeekOfDaySums ? kInWeeks : "")
            .sql(kIntoSpan);
        if (Status done = run(out); !done)
            return done;
    }
    // The inserts of day sums below have no ON DUPLICATE KEY part, so a day row left in place
    // would make them fail on the primary key. A day that no longer has rows in sales_trends ends
    // up without sums.
    Statement clear(database);
    clear.sql("DELETE FROM " CORVANE_DB ".sales_trends_sums WHERE SPAN = 'D' AND SCOPE IN ('P', "
              "'C', 'T', 'Y') AND DAY BETWEEN ")
        .quoted(first)
        .sql(" AND ")
        .quoted(last);
    if (Status done = run(clear); !done)
        return done;
    Statement byProduct(database);
    // COALESCE is needed because the key columns take no NULL. Rows with proceeds of 0 are put
    // under an empty currency, which Pricing::price accepts without a rate, so free downloads do
    // not show up as unpriced. MAX prefers a parent or title that is there to an empty one.
    byProduct.sql(kSumColumns)
        .sql("'D', REPORT_DATE, 'P', COALESCE(SKU, ''), COALESCE(PRODUCT_TYPE, ''), "
             "IF(DEVELOPER_PROCEEDS = 0, '', COALESCE(PROCEEDS_CURRENCY, '')), "
             "COALESCE(MAX(PARENT_IDENTIFIER), ''), "
             "COALESCE(MAX(TITLE), ''), COALESCE(SUM(UNITS), 0), COALESCE(SUM(UNITS * "
             "DEVELOPER_PROCEEDS), 0), COUNT(*)")
        .sql(kFromDailyRows)
        .quoted(first)
        .sql(" AND ")
        .quoted(last)
        .sql(" GROUP BY 2, 4, 5, 6");
    if (Status done = run(byProduct); !done)
        return done;
    Statement byCountry(database);
    // The same daily rows, by country and not by product, so parent and title stay empty. Either
    // scope adds up to the whole day, which is why a read has to keep to one of them.
    byCountry.sql(kSumColumns)
        .sql("'D', REPORT_DATE, 'C', COALESCE(COUNTRY_CODE, ''), COALESCE(PRODUCT_TYPE, ''), "
             "IF(DEVELOPER_PROCEEDS = 0, '', COALESCE(PROCEEDS_CURRENCY, '')), '', '', "
             "COALESCE(SUM(UNITS), 0), "
             "COALESCE(SUM(UNITS * DEVELOPER_PROCEEDS), 0), COUNT(*)")
        .sql(kFromDailyRows)
        .quoted(first)
        .sql(" AND ")
        .quoted(last)
        .sql(" GROUP BY 2, 4, 5, 6");
    if (Status done = run(byCountry); !done)
        return done;
    // A day's units by type and proceeds by currency, from its product sums.
    for (const char* scope : {"T", "Y"}) {
        // Has to follow the product sums it is drawn from. 'T' leaves the currency empty and 'Y'
        // the product type. A 'T' row's PROCEEDS mixes currencies and is not used by readDays,
        // which takes only the units from it.
        const bool units = std::strcmp(scope, "T") == 0;
        Statement days(database);
        days.sql(kSumColumns)
            .sql("'D', DAY, ")
            .quoted(scope)
            .sql(units ? ", '', PRODUCT_TYPE, ''" : ", '', '', CURRENCY")
            .sql(", '', '', SUM(UNITS), SUM(PROCEEDS), SUM(ROW_COUNT) FROM " CORVANE_DB
                 ".sales_trends_sums WHERE SPAN = 'D' AND SCOPE = 'P' AND DAY BETWEEN ")
            .quoted(first)
            .sql(" AND ")
            .quoted(last)
            .sql(units ? " GROUP BY DAY, PRODUCT_TYPE" : " GROUP BY DAY, CURRENCY");
        if (Status done = run(days); !done)
            return done;
    }
    for (const char* span : {kWeekOfDaySums, kMonthOfDaySums}) {
        // Reads the fresh day rows, so it has to come after both inserts. The numbers go into the
        // rows lowered at the start, or into new rows for keys not seen before, and this time
        // parent and title are passed on.
        Statement in(database);
        in.sql(kSumColumns)
            .sql(span)
            .sql("MAX(PARENT), MAX(TITLE), SUM(UNITS), SUM(PROCEEDS), SUM(ROW_COUNT)")
            .sql(kFromDaySums)
            .quoted(first)
            .sql(" AND ")
            .quoted(last)
            .sql(span == kWeekOfDaySums ? kInWeeks : "")
            .sql(kIntoSpan);
        if (Status done = run(in); !done)
            return done;
    }
    // Weeks and months left with nothing in them.
    Statement empty(database);
    // ROW_COUNT is the test and not UNITS, because a sale and a refund can add up to 0 units while
    // both rows exist. The search starts at the month's first day, as the sums touched may lie
    // before first: for 2024-03-10 the week row is 2024-03-08 and the month row 2024-03-01.
    empty.sql("DELETE FROM " CORVANE_DB ".sales_trends_sums WHERE SPAN IN ('W', 'M') AND SCOPE "
              "IN ('P', 'C') AND DAY BETWEEN ")
        .quoted(firstMonth)
        .sql(" AND ")
        .quoted(last)
        .sql(" AND ROW_COUNT = 0");
    return run(empty);
}

Result<std::string> DailyCsv(Database& database, const DayRange& range, bool priceByMonth,
                             const std::string& baseCurrency)
{
    if (Status valid = checkRange(range); !valid)
        return valid.error();
    std::string csv = "date,app,product,kind,country,units,proceeds\n";
    Database::UnloggedReads unlogged(database);
    // Without the table of rows the answer is the header line alone.
    if (!database.has(kRowsThere))
        return csv;
    Pricing pricing(priceByMonth, baseCurrency);
    if (Status read = pricing.read(database); !read)
        return read.error();
    std::map<std::string, std::string> knownParents;
    for (ProductParent& parent : Products(database).parents().valueOr({}))
        knownParents[parent.vendorIdentifier] = std::move(parent.parentIdentifier);
    Statement statement(database);
    // Currencies are kept apart in the groups, since amounts can only be added up once each has
    // been priced.
    statement
        .sql("SELECT REPORT_DATE, SKU, MAX(PARENT_IDENTIFIER), PRODUCT_TYPE, COUNTRY_CODE, "
             "PROCEEDS_CURRENCY, SUM(UNITS), SUM(UNITS * DEVELOPER_PROCEEDS) FROM " CORVANE_DB
             ".sales_trends WHERE FREQUENCY = 'D' AND REPORT_DATE BETWEEN ")
        .quoted(range.first)
        .sql(" AND ")
        .quoted(range.last)
        .sql(" GROUP BY REPORT_DATE, SKU, PRODUCT_TYPE, COUNTRY_CODE, PROCEEDS_CURRENCY ORDER BY "
             "REPORT_DATE, SKU, PRODUCT_TYPE, COUNTRY_CODE, PROCEEDS_CURRENCY");
    Result<QueryResult> result = database.query(statement);
    if (!result)
        return result.error();
    // One line per day, product, kind and country: product types of a kind and proceeds
    // currencies summed.
    struct Line
    {
        long long units = 0;
        // None until one of the line's currencies could be priced; written as an empty field and
        // not as 0.
        std::optional<ExactDecimal> proceeds;
    };
    // The key is day, app, product, kind and country in the order of the CSV columns, so the order
    // of the map is the order of the lines.
    std::map<std::array<std::string, 5>, Line> lines;
    for (const QueryRow& row : *result) {
        const std::string day = row.text(0);
        const std::string sku = row.text(1);
        std::string app = row.text(2);
        // The parent in the row goes first, then the one Products knows; a product with neither is
        // its own app.
        if (app.empty())
            if (const auto known = knownParents.find(sku); known != knownParents.end())
                app = known->second;
        if (app.empty())
            app = sku;
        Line& line = lines[{day, app, sku, ProductKindName(KindOfProductType(row.text(3))), row.text(4)}];
        line.units += integerOf(row[6]);
        if (const std::optional<ExactDecimal> value =
                pricing.price(ExactDecimal::leading(row.text(7)), row.text(5), day.substr(0, 7)))
            addProceeds(line.proceeds, *value);
    }
    for (const auto& [key, line] : lines) {
        csv += key[0] + "," + CsvField(key[1]) + "," + CsvField(key[2]) + "," + key[3] + ","
            + CsvField(key[4]) + "," + std::to_string(line.units) + ","
            + (line.proceeds ? FormatValue(*line.proceeds) : std::string()) + "\n";
    }
    return csv;
}

Result<EstimatesBesidePaid> ReadEstimatesBesidePaid(Database& database, bool priceByMonth,
                                                    const std::string& baseCurrency)
{
    EstimatesBesidePaid estimates;
    Pricing pricing(priceByMonth, baseCurrency);
    estimates.currency = pricing.currency();
    Database::UnloggedReads unlogged(database);
    if (!sumsThere(database))
        return estimates;
    if (Status read = pricing.read(database); !read)
        return read.error();
    Result<QueryResult> result = database.query(
        "SELECT DAY, CURRENCY, PROCEEDS FROM " CORVANE_DB ".sales_trends_sums WHERE SPAN = 'D' "
        "AND SCOPE = 'Y' ORDER BY DAY");
    if (!result)
        return result.error();
    // The daily estimates by fiscal month and currency, and the days reported.
    std::map<std::string, std::map<std::string, ExactDecimal>> estimated;
    std::map<std::string, std::set<std::string>> reported;
    std::map<std::string, CalendarMonth> months;
    for (const QueryRow& row : *result) {
        const std::string day = row.text(0);
        if (!IsDay(day))
            continue;
        const CalendarMonth month = fiscalMonthOf(day);
        const std::string key = monthKeyText(month);
        months[key] = month;
        // Noted before the currency is looked at, so a day with free downloads only still counts
        // as reported. A set, because a day has one row per currency.
        reported[key].insert(day);
        // Rows without proceeds are kept under no currency.
        if (*row.text(1) != '\0')
            estimated[key][row.text(1)] += ExactDecimal::leading(row.text(2));
    }
    // The calls below read the first and last key, which an empty map does not have.
    if (months.empty())
        return estimates;
    std::map<std::string, std::map<std::string, Paid>> paid;
    if (Status read = readPaid(database, pricing, months.begin()->first, months.rbegin()->first, paid); !read)
        return read.error();

    for (const auto& [key, month] : months) {
        const auto paidOfMonth = paid.find(key);
        // A month with estimates but no financial rows is left out, as there is nothing to set
        // beside them.
        if (paidOfMonth == paid.end())
            continue;
        MonthEstimates entry;
        // Year and month as one number, 202403 for March 2024, which EstimatesCsv takes apart
        // again.
        entry.month = month.year * 100 + month.month;
        const DaySpan span = FiscalMonthDays(month);
        entry.days = {dayText(span.first), dayText(span.last)};
        entry.reportedDays = static_cast<int>(reported[key].size());
        // Currencies of either side, so one that was only estimated or only paid still gets a
        // line.
        std::set<std::string> currencies;
        for (const auto& [currency, amount] : estimated[key])
            currencies.insert(currency);
        for (const auto& [currency, amount] : paidOfMonth->second)
            currencies.insert(currency);
        // Set to zero and not left as none, because the loop adds through the dereferenced values.
        entry.total.estimated = entry.total.paid = ExactDecimal();
        for (const std::string& currency : currencies) {
            EstimateLine line;
            line.currency = currency;
            const auto estimate = estimated[key].find(currency);
            line.estimated = estimate != estimated[key].end() ? estimate->second : ExactDecimal();
            // Priced at the fiscal month, as readPaid does when pricing by month, and not at the
            // calendar month of each day as in readDays. Both sides of the line then share one
            // rate.
            line.estimatedBase = pricing.price(*line.estimated, currency, key);
            const auto amount = paidOfMonth->second.find(currency);
            if (amount != paidOfMonth->second.end()) {
                line.paid = amount->second.amount;
                line.paidBase = amount->second.value;
            } else {
                // Nothing paid is a known zero and needs no rate. An estimate worth 40 then gives
                // a difference of -40.
                line.paid = ExactDecimal();
                line.paidBase = ExactDecimal();
            }
            line.difference = difference(line.paidBase, line.estimatedBase);
            // The totals add up base-currency values; a side without a rate adds nothing to its
            // total.
            if (line.estimatedBase)
                *entry.total.estimated += *line.estimatedBase;
            if (line.paidBase)
                *entry.total.paid += *line.paidBase;
            entry.currencies.push_back(std::move(line));
        }
        // The total is in the base currency from the start, so its amount and its base value are
        // the same number.
        entry.total.estimatedBase = entry.total.estimated;
        entry.total.paidBase = entry.total.paid;
        entry.total.difference = difference(entry.total.paid, entry.total.estimated);
        estimates.months.push_back(std::move(entry));
    }
    return estimates;
}

std::string EstimatesCsv(const EstimatesBesidePaid& estimates)
{
    const auto value = [](const std::optional<ExactDecimal>& amount) {
        // An unknown amount becomes an empty field, which keeps it apart from a zero.
        return amount ? FormatValue(*amount) : std::string();
    };
    const auto line = [&value](int month, const EstimateLine& entry) {
        char monthText[16];
        std::snprintf(monthText, sizeof monthText, "%04d-%02d", month / 100, month % 100);
        return std::string(monthText) + "," + CsvField(entry.currency) + "," + value(entry.estimated)
            + "," + value(entry.paid) + "," + value(entry.estimatedBase) + "," + value(entry.paidBase)
            + "," + value(entry.difference) + "\n";
    };
    std::string csv = "month,currency,estimated,paid,estimated_base,paid_base,difference\n";
    for (const MonthEstimates& month : estimates.months) {
        for (const EstimateLine& entry : month.currencies)
            csv += line(month.month, entry);
        // The total closes each month's block, in the same columns as the currency lines above it.
        csv += line(month.month, month.total);
    }
    return csv;
}
