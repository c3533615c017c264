#pragma once

#include <string>
#include <vector>

// Stands in for the database layer in the fuzz target: the reader's inserts land here.
namespace fuzz {

struct RecordedRevenue
{
    std::string startDate;
    std::string endDate;
    int vendorIdentifier;
    int quantity;
    double partnerShare;
    std::string currency;
    int appleIdentifier;
    std::string country;
    std::string reportName;
};

// The rows inserted since the last clearRecorded().
const std::vector<RecordedRevenue>& recorded();
void clearRecorded();

// Stops the run with a message; libFuzzer saves the input that got here.
[[noreturn]] void fail(const char* what);

} // namespace fuzz
