#include "RevenueWriter.h"

#include "ReportDates.h"
#include "SQLFunctions.h"

#include <cstdlib>

RevenueWriter::RevenueWriter(const char* reportName, ImportOutcome& outcome)
    : RevenueWriter(ProcessDatabase(), reportName, outcome)
{
}

bool RevenueWriter::take(const RevenueRow& row)
{
    ++m_outcome.dataLines;
    // A table that keeps identifiers as written takes the SKU as text and the Apple identifier
    // in full (positive, as the row promises).
    const bool asWritten = Schema::revenuesKeepIdentifiersAsWritten();
    const Status stored = asWritten
        ? m_rows.insertAsWritten(row.startDate, row.endDate, row.vendorIdentifier, row.quantity,
                                 row.partnerShare, row.currency,
                                 static_cast<unsigned long long>(std::strtoll(row.appleIdentifier, nullptr, 10)),
                                 row.country, m_reportName)
        : m_rows.insert(row.startDate, row.endDate, ColumnToInt(row.vendorIdentifier), row.quantity,
                        row.partnerShare, row.currency, ColumnToInt(row.appleIdentifier),
                        row.country, m_reportName);
    if (stored) {
        ++m_outcome.stored;
        note(row);
        if (!asWritten && IsTextIdentifier(row.vendorIdentifier)) {
            if (m_outcome.textIdentifiers++ == 0)
                m_outcome.textIdentifierExample = row.vendorIdentifier;
        }
        return true;
    }
    if (Database::isConnectionLossError(stored.error().code)) {
        // The row never arrived: it counts neither as stored nor as refused.
        --m_outcome.dataLines;
        m_outcome.connectionLost = true;
        return false;
    }
    ++m_outcome.rejected;
    if (m_outcome.firstError.empty())
        m_outcome.firstError = stored.error().text;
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

void RevenueWriter::note(const RevenueRow& row)
{
    if (IsIsoDate(row.startDate) && (m_firstDate.empty() || m_firstDate > row.startDate))
        m_firstDate = row.startDate;
    const char* end = IsIsoDate(row.endDate) ? row.endDate : row.startDate;
    if (IsIsoDate(end) && m_lastDate < end)
        m_lastDate = end;

    if (row.vendorIdentifier[0] == '\0')
        return;
    ProductSeen& product = m_products[row.vendorIdentifier];
    // Rows of an older period leave the details of a newer one.
    if (!product.lastSeen.empty() && IsIsoDate(end) && product.lastSeen > end)
        return;
    product.vendorIdentifier = row.vendorIdentifier;
    product.appleIdentifier = std::strtoull(row.appleIdentifier, nullptr, 10);
    product.title = row.title;
    product.productType = row.productType;
    if (IsIsoDate(end))
        product.lastSeen = end;
}

std::vector<ProductSeen> RevenueWriter::products() const
{
    std::vector<ProductSeen> products;
    products.reserve(m_products.size());
    for (const auto& [identifier, product] : m_products)
        products.push_back(product);
    return products;
}
