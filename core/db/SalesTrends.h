#pragma once

#include "Result.h"

#include <string>
#include <vector>

class Database;

// The table sales_trends: the rows of the store's Sales and Trends reports, daily, weekly,
// monthly and yearly, each report's rows replaced whole when it is imported again. Estimates,
// never revenues. Made when the first such report is imported.
class SalesTrends
{
public:
    explicit SalesTrends(Database& database) : m_database(database) {}

    // The days among first..last (YYYY-MM-DD, both included) that a daily report was imported
    // for, in order; none when the table is not there. A question: not logged.
    [[nodiscard]] Result<std::vector<std::string>> importedDays(const std::string& first,
                                                                const std::string& last);

private:
    Database& m_database;
};
