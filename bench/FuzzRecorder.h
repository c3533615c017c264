#pragma once

#include "RevenueRow.h"

#include <string>
#include <vector>

// Stands in for the database in the fuzz target: the reader's rows land here, checked.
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

// Records every row it takes, after checking what a row may hold.
class Recorder : public RevenueSink
{
public:
    explicit Recorder(std::string reportName)
        : m_reportName(std::move(reportName))
    {
    }
    bool take(const RevenueRow& row) override;
    bool refuse(const char* reason) override;
    const std::vector<RecordedRevenue>& rows() const { return m_rows; }
    int refused() const { return m_refused; }

private:
    std::string m_reportName;
    std::vector<RecordedRevenue> m_rows;
    int m_refused = 0;
};

// Stops the run with a message; libFuzzer saves the input that got here.
[[noreturn]] void fail(const char* what);

} // namespace fuzz
