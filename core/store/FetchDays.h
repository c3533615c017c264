#pragma once

#include "Result.h"

#include <string>
#include <vector>

// The days a daily fetch may ask the store for. The store keeps a daily Sales and Trends report
// for 365 days; the latest it can have is yesterday's in Pacific time (PacificYesterday).

constexpr int kStoreKeepsDays = 365;

// "15 Jan 2024": a day in the fetch's lines. Empty when day is not a day.
std::string DayName(const std::string& day);

// The oldest day the store still keeps when latest is the latest day it can have.
std::string OldestKeptDay(const std::string& latest);

// Every day of first..last (YYYY-MM-DD, both included), in order, when the store can have them
// all: first not after last, last not after latest, first not before OldestKeptDay(latest).
// The error says which day will not do, and why.
[[nodiscard]] Result<std::vector<std::string>> FetchableDays(const std::string& first,
                                                             const std::string& last,
                                                             const std::string& latest);

// "YYYY-MM-DD" or "YYYY-MM-DD..YYYY-MM-DD", read and checked as FetchableDays does.
[[nodiscard]] Result<std::vector<std::string>> ParseDayRange(const std::string& text,
                                                             const std::string& latest);

// The days of first..last that imported does not hold, in order.
std::vector<std::string> DaysNotAmong(const std::string& first, const std::string& last,
                                      const std::vector<std::string>& imported);
