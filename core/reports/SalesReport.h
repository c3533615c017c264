#pragma once

#include <string>

// The store's Sales and Trends reports (estimates of what was sold, not what is paid).
enum class SalesFrequency : char { daily = 'D', weekly = 'W', monthly = 'M', yearly = 'Y' };

// The name the store gives a report: "S_D_80012345_20240115.txt" (daily, the day),
// "S_W_80012345_20240121.txt" (weekly, the week's last day), "S_M_80012345_202401.txt",
// "S_Y_80012345_2024.txt"; date is YYYY-MM-DD (only its year, or year and month, used for the
// last two). Empty when the vendor number is not digits or the date is no date.
std::string SalesReportFileName(const std::string& vendorNumber, SalesFrequency frequency,
                                const std::string& date);
