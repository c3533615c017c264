#pragma once

#include "ImportOutcome.h"
#include "Products.h"
#include "RevenueRows.h"
#include "RevenueRow.h"

#include <map>
#include <string>
#include <vector>

// Writes revenue rows to the revenues table, in the form the table has, and counts into an
// outcome what became of each.
class RevenueWriter : public RevenueSink
{
public:
    // Writes to the process's database.
    RevenueWriter(const char* reportName, ImportOutcome& outcome);
    RevenueWriter(Database& database, const char* reportName, ImportOutcome& outcome)
        : m_rows(database)
        , m_reportName(reportName)
        , m_outcome(outcome)
    {
    }

    // False when the connection is gone: the row never arrived, and the run cannot go on.
    bool take(const RevenueRow& row) override;
    // Counts a line the reader could not make a row of as rejected, with the reason.
    bool refuse(const char* reason) override;

    // The products of the rows stored, one each, as the latest of their rows names them.
    std::vector<ProductSeen> products() const;
    // The earliest start and latest end date of the rows taken (YYYY-MM-DD); empty when none.
    const std::string& firstDate() const { return m_firstDate; }
    const std::string& lastDate() const { return m_lastDate; }

private:
    void note(const RevenueRow& row);

    RevenueRows m_rows;
    std::map<std::string, ProductSeen> m_products;
    std::string m_firstDate;
    std::string m_lastDate;
    const char* m_reportName;
    ImportOutcome& m_outcome;
};
