/*
 * Works out which days' reports can be fetched and which are still missing, with days held as
 * YYYY-MM-DD text. ParseDayRange turns typed text into two ends and leaves the limits to
 * FetchableDays, which checks them against the latest available day and the store's keeping time
 * before listing the days. DaysNotAmong applies no such limits.
 */
#include "FetchDays.h"

#include "Days.h"

#include <algorithm>

std::string DayName(const std::string& day)
{
    if (!IsDay(day))
        return {};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // IsDay has passed, so the month is 1 to 12 and the index fits. Going through int drops a
    // leading zero: "2024-01-05" gives "5 Jan 2024".
    const int month = std::stoi(day.substr(5, 2));
    const int dayOfMonth = std::stoi(day.substr(8, 2));
    return std::to_string(dayOfMonth) + " " + kMonths[month - 1] + " " + day.substr(0, 4);
}

std::string OldestKeptDay(const std::string& latest)
{
    // The latest day is itself one of the days kept, hence one less.
    return AddDays(latest, -(kStoreKeepsDays - 1));
}

Result<std::vector<std::string>> FetchableDays(const std::string& first, const std::string& last,
                                               const std::string& latest)
{
    // Both ends must be days before any distance is taken; latest is the caller's to get right.
    for (const std::string* day : {&first, &last}) {
        if (!IsDay(*day))
            return Error{0, "not a day (YYYY-MM-DD): " + day->substr(0, 40)};
    }
    if (DaysBetween(first, last) < 0)
        return Error{0, "the first day, " + first + ", comes after the last, " + last};
    if (DaysBetween(latest, last) > 0)
        return Error{0, last + " has not ended in Pacific time, where the store's days end: its "
                        "latest daily report can be of " + latest};
    const std::string oldest = OldestKeptDay(latest);
    if (DaysBetween(oldest, first) < 0)
        return Error{0, "the store keeps daily reports for " + std::to_string(kStoreKeepsDays)
                        + " days, from " + oldest + " on: " + first + " is older"};
    std::vector<std::string> days;
    // Both ends are included, so equal ends give one day.
    for (std::string day = first; DaysBetween(day, last) >= 0; day = AddDays(day, 1))
        days.push_back(day);
    return days;
}

Result<std::vector<std::string>> ParseDayRange(const std::string& text, const std::string& latest)
{
    const std::size_t dots = text.find("..");
    const std::string first = text.substr(0, dots);
    // A single day serves as both ends. With "2024-01-15.." the last is empty and fails the check
    // below.
    const std::string last = dots == std::string::npos ? first : text.substr(dots + 2);
    if (!IsDay(first) || !IsDay(last))
        return Error{0, "not YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD: " + text.substr(0, 60)};
    return FetchableDays(first, last, latest);
}

std::vector<std::string> DaysNotAmong(const std::string& first, const std::string& last,
                                      const std::vector<std::string>& imported)
{
    // A sorted copy, as binary_search needs order; the caller's list may come in any order and
    // hold duplicates.
    std::vector<std::string> have = imported;
    std::sort(have.begin(), have.end());
    std::vector<std::string> missing;
    if (!IsDay(first) || !IsDay(last))
        return missing;
    // A first day after the last ends the loop at once and gives an empty list, not an error.
    for (std::string day = first; DaysBetween(day, last) >= 0; day = AddDays(day, 1)) {
        if (!std::binary_search(have.begin(), have.end(), day))
            missing.push_back(day);
    }
    return missing;
}
