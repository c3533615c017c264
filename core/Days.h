#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Calendar days as the store writes them in its Sales and Trends reports and requests:
// "YYYY-MM-DD", proleptic Gregorian, no time of day.

// True for a real day written YYYY-MM-DD (2024-02-29 yes, 2023-02-29 no).
bool IsDay(std::string_view day);
// The day count days after day (before it when negative): AddDays("2024-03-01", -1) is
// "2024-02-29". Empty when day is not a day.
std::string AddDays(std::string_view day, int count);
// Days from first to last (negative when last lies before first); 0 when either is no day.
int DaysBetween(std::string_view first, std::string_view last);
// 0 = Monday … 6 = Sunday; -1 when day is not a day.
int Weekday(std::string_view day);
// The day in US Pacific time (PST, or PDT from the second Sunday of March at 2:00 to the first
// Sunday of November at 2:00) at unixSeconds: the store's days begin and end there.
std::string PacificDay(std::int64_t unixSeconds);
// The day before PacificDay(unixSeconds): the latest day the store can have a daily report of.
std::string PacificYesterday(std::int64_t unixSeconds);
