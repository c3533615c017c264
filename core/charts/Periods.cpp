/*
 * Works out which months a period covers and converts periods from and to text. A month is one
 * integer, year times 100 plus month, so plain comparison orders months, but stepping over a
 * year's end needs AddMonths. ParsePeriod trims the text, tries the named spans through
 * ResolvePeriod, then reads one month or a range. The named spans depend on the today passed in;
 * no clock is read here.
 */
#include "Periods.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

bool validMonth(MonthKey month)
{
    return month >= 101 && month <= 999912 && month % 100 >= 1 && month % 100 <= 12;
}

// The range from..to as one of the system's periods.
Period rangeOf(MonthKey from, MonthKey to)
{
    return Period{PeriodKind::Range, from, to};
}

// "2024-01": exactly four digits, a hyphen and two digits; 0 when text is not of that form.
// A month number outside 01..12 gives -1.
MonthKey readMonth(std::string_view text)
{
    // The length check comes first, so text[4] is never read past the end.
    if (text.size() != 7 || text[4] != '-')
        return 0;
    int year = 0;
    int month = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4)
            continue;
        // The cast matters: a negative char handed to isdigit is undefined behaviour.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        int& part = i < 4 ? year : month;
        part = part * 10 + (text[i] - '0');
    }
    if (year == 0)
        return 0;
    // The form was right but the month was not, as in "2024-13". Callers test for <= 0 to catch
    // both refusals.
    if (month < 1 || month > 12)
        return -1;
    return year * 100 + month;
}

constexpr std::array<std::pair<std::string_view, PeriodKind>, 6> kNamedPeriods{{
    {"all", PeriodKind::All},
    {"this-month", PeriodKind::ThisMonth},
    {"last-month", PeriodKind::LastMonth},
    {"this-quarter", PeriodKind::ThisQuarter},
    {"year-to-date", PeriodKind::YearToDate},
    {"last-12-months", PeriodKind::Last12Months},
}};

Error badMonth(std::string_view text)
{
    return Error{0, "\"" + std::string(text) + "\" is not a month: write YYYY-MM with a month from "
                    "01 to 12, as 2024-01"};
}

} // namespace

int Period::months() const
{
    if (all() || from == 0 || to == 0)
        return 0;
    // Both ends count, hence the + 1: 202311..202402 gives 1 * 12 + (2 - 11) + 1 = 4.
    return (to / 100 - from / 100) * 12 + (to % 100 - from % 100) + 1;
}

bool Period::contains(MonthKey month) const
{
    return all() || (month >= from && month <= to);
}

// Counts in whole months so that years carry over by division. For 202401 and -1 the index is 2024
// * 12 + 0 - 1 = 24287, which is year 2023, remainder 11, so 202312.
MonthKey AddMonths(MonthKey month, int count)
{
    const int index = (month / 100) * 12 + (month % 100 - 1) + count;
    return (index / 12) * 100 + index % 12 + 1;
}

Period ResolvePeriod(PeriodKind kind, MonthKey today, MonthKey from, MonthKey to)
{
    const int year = today / 100;
    switch (kind) {
    case PeriodKind::All:
        return Period{};
    case PeriodKind::ThisMonth:
        return Period{kind, today, today};
    case PeriodKind::LastMonth: {
        const MonthKey last = AddMonths(today, -1);
        return Period{kind, last, last};
    }
    case PeriodKind::ThisQuarter: {
        // Integer division finds the quarter's first month: for May, (5 - 1) / 3 * 3 + 1 = 4. The
        // quarter is given whole, months still to come included.
        const MonthKey first = year * 100 + (today % 100 - 1) / 3 * 3 + 1;
        return Period{kind, first, first + 2};
    }
    case PeriodKind::YearToDate:
        return Period{kind, year * 100 + 1, today};
    case PeriodKind::Last12Months:
        // Eleven back, since today's month is itself the twelfth.
        return Period{kind, AddMonths(today, -11), today};
    case PeriodKind::Range:
        break;
    }
    // A range with one end open is that one month; with none, today's.
    if (from == 0)
        from = to != 0 ? to : today;
    if (to == 0)
        to = from;
    if (to < from)
        std::swap(from, to);
    return Period{PeriodKind::Range, from, to};
}

Period PreviousPeriod(const Period& period)
{
    if (period.all())
        return period;
    // Ends the month before period starts and has the same length: 202401..202403 gives
    // 202310..202312. The result is a Range even when period was a named span.
    return rangeOf(AddMonths(period.from, -period.months()), AddMonths(period.from, -1));
}

Period YearBefore(const Period& period)
{
    if (period.all())
        return period;
    return rangeOf(AddMonths(period.from, -12), AddMonths(period.to, -12));
}

Result<Period> ParsePeriod(std::string_view text, MonthKey today)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Only the names are matched without regard to case; the error texts quote what the user
    // typed.
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, kind] : kNamedPeriods) {
        if (lower == name)
            return ResolvePeriod(kind, today);
    }

    // Without ".." dots is npos and first is the whole text. Spaces around the dots are not
    // trimmed, so "2024-01 .. 2024-03" is refused.
    const std::size_t dots = text.find("..");
    const std::string_view first = text.substr(0, dots);
    const MonthKey from = readMonth(first);
    // Text that starts with a digit was probably meant as a month and gets the month message;
    // anything else gets the list of accepted forms.
    if (from <= 0)
        return text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))
                   ? Error{0, "\"" + std::string(text) + "\" is not a period: write YYYY-MM, "
                              "YYYY-MM..YYYY-MM, all, this-month, last-month, this-quarter, "
                              "year-to-date or last-12-months"}
                   : badMonth(first);
    if (dots == std::string_view::npos)
        return rangeOf(from, from);
    const std::string_view second = text.substr(dots + 2);
    const MonthKey to = readMonth(second);
    if (to <= 0)
        return badMonth(second);
    // A range the wrong way round is more likely a slip than a wish: it is refused, not turned.
    if (to < from)
        return Error{0, "the period " + std::string(text) + " ends before it starts: write " +
                            std::string(second) + ".." + std::string(first)};
    return rangeOf(from, to);
}

// A named span is written as its months, so this-month in May 2024 gives "2024-05" and reads back
// as a fixed Range. A bad month key at either end gives "all".
std::string PeriodText(const Period& period)
{
    if (period.all() || !validMonth(period.from) || !validMonth(period.to))
        return "all";
    if (period.from == period.to)
        return MonthText(period.from);
    return MonthText(period.from) + ".." + MonthText(period.to);
}
