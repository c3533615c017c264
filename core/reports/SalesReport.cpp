#include "SalesReport.h"

#include "Days.h"

std::string SalesReportFileName(const std::string& vendorNumber, SalesFrequency frequency,
                                const std::string& date)
{
    if (vendorNumber.empty() || vendorNumber.size() > 20
        || vendorNumber.find_first_not_of("0123456789") != std::string::npos || !IsDay(date))
        return {};
    std::string stamp = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    if (frequency == SalesFrequency::monthly)
        stamp.resize(6);
    else if (frequency == SalesFrequency::yearly)
        stamp.resize(4);
    return std::string("S_") + static_cast<char>(frequency) + "_" + vendorNumber + "_" + stamp + ".txt";
}
