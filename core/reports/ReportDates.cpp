#include "ReportDates.h"

#include "ReportKinds.h"

#include <cstring>

namespace {

struct Date
{
    int year = 0;
    int month = 0;
    int day = 0;
};

// Reads the digits of text[from, from + count) as a number; -1 when any is not a digit or the
// text ends before.
int digits(const char* text, std::size_t length, std::size_t from, std::size_t count)
{
    if (from + count > length)
        return -1;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The three fields of a report date "AA/BB/YYYY" at the places AlignDates takes them from.
struct Fields
{
    int first = -1;
    int second = -1;
    int year = -1;
};

Fields fieldsOf(const char* text)
{
    const std::size_t length = std::strlen(text);
    Fields fields;
    fields.first = digits(text, length, 0, 2);
    fields.second = digits(text, length, 3, 2);
    fields.year = digits(text, length, 6, 4);
    return fields;
}

bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

bool valid(const Date& date)
{
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1
        && date.day <= daysInMonth(date.year, date.month);
}

// Days since 1970-01-01 (proleptic Gregorian calendar).
long daysOf(const Date& date)
{
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date dateOf(long days)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    Date date;
    date.day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    date.month = int(mp < 10 ? mp + 3 : mp - 9);
    date.year = int(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

// 0 Sunday … 6 Saturday.
int weekday(const Date& date)
{
    const long days = daysOf(date);
    return int(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
}

// The two dates read in one order; false when either is no date of the calendar.
bool readPair(const Fields& start, const Fields& end, bool monthFirst, Date& startDate, Date& endDate)
{
    const auto read = [monthFirst](const Fields& fields, Date& date) {
        date.year = fields.year;
        date.month = monthFirst ? fields.first : fields.second;
        date.day = monthFirst ? fields.second : fields.first;
        return fields.year >= 0 && fields.first >= 0 && fields.second >= 0 && valid(date);
    };
    return read(start, startDate) && read(end, endDate);
}

bool parseIso(const char* text, Date& date)
{
    const std::size_t length = std::strlen(text);
    if (length != 10 || text[4] != '-' || text[7] != '-')
        return false;
    date.year = digits(text, length, 0, 4);
    date.month = digits(text, length, 5, 2);
    date.day = digits(text, length, 8, 2);
    return date.year >= 0 && date.month >= 0 && date.day >= 0 && valid(date);
}

} // namespace

int DateOrderKind(const char* startDate, const char* endDate, int kind)
{
    const Fields start = fieldsOf(startDate);
    const Fields end = fieldsOf(endDate);

    // 1. A number above 12 can only be a day (in a text that has the form of a date).
    bool dayFirst = false;
    bool monthFirst = false;
    for (const Fields& fields : {start, end}) {
        if (fields.first < 0 || fields.second < 0 || fields.year < 0)
            continue;
        dayFirst = dayFirst || fields.first > 12;
        monthFirst = monthFirst || fields.second > 12;
    }
    if (dayFirst != monthFirst)
        return dayFirst ? kindEU : kindUS;

    Date monthStart, monthEnd, dayStart, dayEnd;
    const bool monthReads = readPair(start, end, true, monthStart, monthEnd);
    const bool dayReads = readPair(start, end, false, dayStart, dayEnd);

    // 2. A period ends on or after its start.
    const bool monthOrdered = monthReads && daysOf(monthEnd) >= daysOf(monthStart);
    const bool dayOrdered = dayReads && daysOf(dayEnd) >= daysOf(dayStart);
    if (monthOrdered != dayOrdered)
        return monthOrdered ? kindUS : kindEU;

    // 3. The store's fiscal weeks run from Sunday to Saturday.
    const bool monthWeeks = monthReads && weekday(monthStart) == 0 && weekday(monthEnd) == 6;
    const bool dayWeeks = dayReads && weekday(dayStart) == 0 && weekday(dayEnd) == 6;
    if (monthWeeks != dayWeeks)
        return monthWeeks ? kindUS : kindEU;

    return kind;
}

int RevenueMonth(const char* startDate, const char* endDate)
{
    Date start, end;
    if (!parseIso(startDate, start))
        return 0;
    if (!parseIso(endDate, end))
        end = start;
    const long from = daysOf(start);
    const long to = daysOf(end);
    // Rounded down towards the start, as the server's DIV does.
    const long middle = from + (to - from) / 2;
    const Date date = dateOf(middle);
    return date.year * 100 + date.month;
}

bool IsIsoDate(const char* text)
{
    Date date;
    return parseIso(text, date);
}
