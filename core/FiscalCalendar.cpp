/*
 * Maps calendar months to the store's fiscal months and their days, computing in day numbers
 * counted from 1970-01-01. A fiscal year starts the day after the previous year's last Saturday of
 * September, and FiscalMonthDays adds the weeks of the earlier periods to that start. The tests
 * for closed and missing months compare those spans with a today passed in by the caller; only
 * LocalToday reads the clock. The text readers at the end answer false for input that does not
 * fit.
 */
#include "FiscalCalendar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kMaxRangeMonths = 600;

// 0 Sunday … 6 Saturday.
int weekday(std::int64_t days)
{
    // 1970-01-01 was a Thursday.
    const std::int64_t w = (days + 4) % 7;
    // The remainder keeps the sign of days, so days before 1970 need the shift: day -5 gives -1,
    // which becomes 6, a Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::int64_t lastSaturdayOfSeptember(int year)
{
    const std::int64_t last = DaysFromCivil(year, 9, 30);
    // (weekday + 1) % 7 is the number of days since the latest Saturday, 0 on a Saturday itself.
    // 30 September 2024 is a Monday, so 2 days are taken off, giving the 28th.
    return last - (weekday(last) + 1) % 7;
}

// The weeks of a fiscal period (1 for October): 5, 4 and 4 in each quarter, and December
// (period 3) one more in a year of 53 weeks.
int weeksOfPeriod(int period, bool longYear)
{
    if ((period - 1) % 3 == 0)
        return 5;
    return longYear && period == 3 ? 5 : 4;
}

int fiscalYear(CalendarMonth month)
{
    return month.month >= 10 ? month.year + 1 : month.year;
}

// 1 for October … 12 for September.
int fiscalPeriod(CalendarMonth month)
{
    return (month.month + 2) % 12 + 1;
}

// Takes digits only, no sign or blank, and sets *value only on success. Callers ask for 2 or 4
// digits, so v cannot overflow.
bool readDigits(const std::string& text, std::size_t at, std::size_t count, int* value)
{
    if (at + count > text.size())
        return false;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return true;
}

bool parseMonth(const std::string& text, CalendarMonth* month)
{
    if (text.size() != 7 || text[4] != '-')
        return false;
    if (!readDigits(text, 0, 4, &month->year) || !readDigits(text, 5, 2, &month->month))
        return false;
    return month->year >= 2000 && month->month >= 1 && month->month <= 12;
}

} // namespace

std::int64_t DaysFromCivil(int year, int month, int day)
{
    // Howard Hinnant's days_from_civil.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Division rounded down, so that yoe stays within 0 to 399 for negative years too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Years are counted from March, which puts the leap day last, where it shifts no other month.
    // (153 * m + 2) / 5 gives the days before month m of such a year: 31 for April (m = 1), 61 for
    // May.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int* year, int* month, int* day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era alone: doe 146096 gives 145999 / 365 = 399, where 146000 would give year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0, March, and day 31
    // gives 157 / 153 = 1, April.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    *month = m;
    *day = d;
}

std::int64_t LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string FiscalPeriod(CalendarMonth month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", fiscalYear(month), fiscalPeriod(month));
    return text;
}

DaySpan FiscalMonthDays(CalendarMonth month)
{
    const int year = fiscalYear(month);
    const int period = fiscalPeriod(month);
    const std::int64_t yearStart = lastSaturdayOfSeptember(year - 1) + 1;
    // Fiscal 2023 runs from 25 September 2022 to 30 September 2023, which is 371 days or 53 weeks.
    const bool longYear = lastSaturdayOfSeptember(year) - yearStart + 1 == 53 * 7;
    DaySpan span;
    span.first = yearStart;
    // January 2024 is period 4 of a year starting on 1 October 2023: 5 + 4 + 4 weeks lead to 31
    // December, and its own 5 weeks end on 3 February.
    for (int p = 1; p < period; ++p)
        span.first += weeksOfPeriod(p, longYear) * 7;
    span.last = span.first + weeksOfPeriod(period, longYear) * 7 - 1;
    return span;
}

bool FiscalMonthClosed(CalendarMonth month, std::int64_t today)
{
    // The last day itself still counts as open; the month is closed from the day after.
    return FiscalMonthDays(month).last < today;
}

CalendarMonth LastClosedMonth(std::int64_t today)
{
    int year = 0, month = 0, day = 0;
    CivilFromDays(today, &year, &month, &day);
    // The fiscal month named for a calendar month ends at most a week after it, so the one
    // named for last month or the month before has ended.
    CalendarMonth candidate{year, month};
    // The current calendar month is tried first, as its fiscal month may be over: December 2023
    // ended on the 30th, so the 31st returns it. On 2 February 2024 both February and January are
    // open, and the third try returns December.
    for (int i = 0; i < 3; ++i) {
        if (FiscalMonthClosed(candidate, today))
            return candidate;
        candidate = candidate.month == 1 ? CalendarMonth{candidate.year - 1, 12}
                                         : CalendarMonth{candidate.year, candidate.month - 1};
    }
    return candidate;
}

CalendarMonth NextMonth(CalendarMonth month)
{
    return month.month == 12 ? CalendarMonth{month.year + 1, 1}
                             : CalendarMonth{month.year, month.month + 1};
}

std::string MonthName(CalendarMonth month)
{
    static constexpr std::array<const char*, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    if (month.month < 1 || month.month > 12)
        return "?";
    return std::string(names[static_cast<std::size_t>(month.month - 1)]) + " "
        + std::to_string(month.year);
}

bool ParseMonthRange(const std::string& text, std::vector<CalendarMonth>* months)
{
    months->clear();
    CalendarMonth first, last;
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) {
        if (!parseMonth(text, &first))
            return false;
        last = first;
    } else if (!parseMonth(text.substr(0, dots), &first)
               || !parseMonth(text.substr(dots + 2), &last)) {
        return false;
    }
    if (last < first)
        return false;
    for (CalendarMonth m = first; m <= last; m = NextMonth(m)) {
        // Checked before adding, so exactly 600 months pass and a 601st empties the list and
        // fails.
        if (months->size() >= kMaxRangeMonths) {
            months->clear();
            return false;
        }
        months->push_back(m);
    }
    return true;
}

bool MonthOfReportName(const std::string& name, CalendarMonth* month)
{
    const std::size_t slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t underscore = base.find('_');
    if (underscore == std::string::npos || underscore == 0)
        return false;
    for (std::size_t i = 0; i < underscore; ++i) {
        if (base[i] < '0' || base[i] > '9')
            return false;
    }
    int mm = 0, yy = 0;
    if (!readDigits(base, underscore + 1, 2, &mm) || !readDigits(base, underscore + 3, 2, &yy))
        return false;
    const std::size_t after = underscore + 5;
    // The four digits must end here: "_012024" would otherwise read as January 2020.
    if (after < base.size() && base[after] != '_' && base[after] != '-' && base[after] != '.')
        return false;
    if (mm < 1 || mm > 12)
        return false;
    // The store's reports began in 2003.
    month->year = yy >= 70 ? 1900 + yy : 2000 + yy;
    month->month = mm;
    return true;
}

std::vector<CalendarMonth> MissingMonths(const std::vector<CalendarMonth>& imported,
                                         std::int64_t today)
{
    const CalendarMonth last = LastClosedMonth(today);
    CalendarMonth first;
    if (imported.empty()) {
        first = last;
        // Eleven steps back from last make twelve months, both ends included.
        for (int i = 0; i < 11; ++i)
            first = first.month == 1 ? CalendarMonth{first.year - 1, 12}
                                     : CalendarMonth{first.year, first.month - 1};
    } else {
        // The list need not be sorted, and duplicates do no harm. If its earliest month is later
        // than last, the loop below does not run and nothing is missing.
        first = *std::min_element(imported.begin(), imported.end());
    }
    std::vector<CalendarMonth> missing;
    for (CalendarMonth m = first; m <= last; m = NextMonth(m)) {
        if (std::find(imported.begin(), imported.end(), m) == imported.end())
            missing.push_back(m);
    }
    return missing;
}
