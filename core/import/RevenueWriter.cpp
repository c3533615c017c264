#include "RevenueWriter.h"

#include "SQLFunctions.h"

#include <cstdlib>

bool RevenueWriter::take(const RevenueRow& row)
{
    ++m_outcome.dataLines;
    // A table that keeps identifiers as written takes the SKU as text and the Apple identifier
    // in full (positive, as the row promises).
    const bool asWritten = RevenuesKeepIdentifiersAsWritten();
    const bool stored = asWritten
        ? InsertRevenueAsWritten(row.startDate, row.endDate, row.vendorIdentifier, row.quantity,
                                 row.partnerShare, row.currency,
                                 static_cast<unsigned long long>(std::strtoll(row.appleIdentifier, nullptr, 10)),
                                 row.country, m_reportName)
        : InsertRevenue(row.startDate, row.endDate, ColumnToInt(row.vendorIdentifier), row.quantity,
                        row.partnerShare, row.currency, ColumnToInt(row.appleIdentifier),
                        row.country, m_reportName);
    if (stored) {
        ++m_outcome.stored;
        if (!asWritten && IsTextIdentifier(row.vendorIdentifier)) {
            if (m_outcome.textIdentifiers++ == 0)
                m_outcome.textIdentifierExample = row.vendorIdentifier;
        }
        return true;
    }
    if (IsConnectionLossError(LastErrorNumber())) {
        // The row never arrived: it counts neither as stored nor as refused.
        --m_outcome.dataLines;
        m_outcome.connectionLost = true;
        return false;
    }
    ++m_outcome.rejected;
    if (m_outcome.firstError.empty())
        m_outcome.firstError = LastErrorText();
    return true;
}

bool RevenueWriter::refuse(const char* reason)
{
    ++m_outcome.dataLines;
    ++m_outcome.rejected;
    if (m_outcome.firstError.empty())
        m_outcome.firstError = reason;
    return true;
}
