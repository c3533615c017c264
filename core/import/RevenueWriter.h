#pragma once

#include "ImportOutcome.h"
#include "RevenueRow.h"

#include <string>

// Writes revenue rows to the revenues table, in the form the table has, and counts into an
// outcome what became of each.
class RevenueWriter : public RevenueSink
{
public:
    RevenueWriter(const char* reportName, ImportOutcome& outcome)
        : m_reportName(reportName)
        , m_outcome(outcome)
    {
    }

    // False when the connection is gone: the row never arrived, and the run cannot go on.
    bool take(const RevenueRow& row) override;
    // Counts a line the reader could not make a row of as rejected, with the reason.
    bool refuse(const char* reason) override;

private:
    const char* m_reportName;
    ImportOutcome& m_outcome;
};
