/*
 * Turns "YYYY-MM-DD" text into a count of days since 1970-01-01, does the arithmetic on that count
 * and writes the result back as text. Text comes in through DayNumber, which rejects anything that
 * is no real date, and goes out through DayText. PacificDay starts from Unix seconds instead and
 * works out daylight time by itself, without a time zone database.
 */
#include "Days.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so a leap day falls at the end of one. 2024-03-01 gives era 5,
    // yoe 24, doy 0 and doe 8766, hence 730485 + 8766 - 719468 = 19783.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March: 10 and 11 are January and February of the next civil year, which the
    // line below adds.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(std::int64_t y, unsigned m)
{
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool Digits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The day's number since 1970-01-01; false when text is not a day.
bool DayNumber(std::string_view day, std::int64_t& number)
{
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !Digits(day.substr(0, 4))
        || !Digits(day.substr(5, 2)) || !Digits(day.substr(8, 2)))
        return false;
    const std::int64_t y = (day[0] - '0') * 1000 + (day[1] - '0') * 100 + (day[2] - '0') * 10 + (day[3] - '0');
    const unsigned m = static_cast<unsigned>((day[5] - '0') * 10 + (day[6] - '0'));
    const unsigned d = static_cast<unsigned>((day[8] - '0') * 10 + (day[9] - '0'));
    // The month is checked before DaysInMonth uses it to index a table of twelve.
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    number = DaysFromCivil(y, m, d);
    return true;
}

std::string DayText(std::int64_t number)
{
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilFromDays(number, y, m, d);
    // Other years do not fit four digits, so the day after 9999-12-31 comes out empty.
    if (y < 0 || y > 9999)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(y), m, d);
    return text;
}

// The day number of the n-th Sunday (1-based) of a month.
std::int64_t NthSunday(std::int64_t y, unsigned m, int n)
{
    const std::int64_t first = DaysFromCivil(y, m, 1);
    // 1970-01-01 was a Thursday: (number + 3) % 7 is 0 on Mondays, 6 on Sundays.
    const std::int64_t weekday = ((first + 3) % 7 + 7) % 7;
    // March 2024 starts on a Friday (weekday 4): for n = 2, first + 2 + 7 is Sunday the 10th.
    return first + (6 - weekday) + 7 * (n - 1);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Plain division truncates toward zero, which gives the wrong day before 1970: -1 / 86400 is
    // 0, its floor -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

bool IsDay(std::string_view day)
{
    std::int64_t number = 0;
    return DayNumber(day, number);
}

std::string AddDays(std::string_view day, int count)
{
    std::int64_t number = 0;
    if (!DayNumber(day, number))
        return {};
    return DayText(number + count);
}

int DaysBetween(std::string_view first, std::string_view last)
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!DayNumber(first, a) || !DayNumber(last, b))
        return 0;
    return static_cast<int>(b - a);
}

int Weekday(std::string_view day)
{
    std::int64_t number = 0;
    if (!DayNumber(day, number))
        return -1;
    return static_cast<int>(((number + 3) % 7 + 7) % 7);
}

std::string PacificDay(std::int64_t unixSeconds)
{
    // Standard time first; daylight time from 2:00 PST on the second Sunday of March (10:00
    // UTC) to 2:00 PDT on the first Sunday of November (9:00 UTC).
    const std::int64_t standard = unixSeconds - 8 * 3600;
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilFromDays(FloorDiv(standard, 86400), y, m, d);
    const std::int64_t dstStart = NthSunday(y, 3, 2) * 86400 + 10 * 3600;
    const std::int64_t dstEnd = NthSunday(y, 11, 1) * 86400 + 9 * 3600;
    // 2024-07-01 at 7:30 UTC is still June 30 in PST but 0:30 on July 1 in PDT, the day returned.
    // Taking the year from standard time is enough, as both changes lie far from New Year.
    const bool daylight = unixSeconds >= dstStart && unixSeconds < dstEnd;
    const std::int64_t local = unixSeconds - (daylight ? 7 : 8) * 3600;
    return DayText(FloorDiv(local, 86400));
}

std::string PacificYesterday(std::int64_t unixSeconds)
{
    // Steps back by date, not by 86400 seconds: the November Sunday of the change lasts 25 hours,
    // and 24 hours before its 23:30 is 0:30 of the same day.
    return AddDays(PacificDay(unixSeconds), -1);
}
