/*
 * Report rows become insert statements here, and what the server did with them is tallied in the
 * caller's outcome. By default take sends a row at once; after sendInBatches it queues the row as
 * pending and hands its values to the batches, and stored and refused later settle pending rows
 * from the front, oldest first. In batch mode finish must follow the last row, because it flushes
 * what is still unsent; abandon gives that up instead. Stored rows also widen the date span and
 * update the details that products returns.
 */
#include "RevenueWriter.h"

#include "Database.h"
#include "ReportDates.h"
#include "RevenueSums.h"
#include "SQLFunctions.h"

#include <algorithm>
#include <cstdlib>

RevenueWriter::RevenueWriter(const char* reportName, ImportOutcome& outcome)
    : RevenueWriter(ProcessDatabase(), reportName, outcome)
{
}

RevenueWriter::RevenueWriter(Database& database, const char* reportName, ImportOutcome& outcome)
    : m_database(database)
    , m_rows(database)
    , m_cutName(reportName)
    , m_outcome(outcome)
    , m_statement(database)
{
    CutToWidth(m_cutName, kReportNameWidth);
}

RevenueWriter::~RevenueWriter()
{
    // The session's mark must not outlive the report: rows inserted later would miss the sums.
    if (m_sumsApart && !m_database.lost())
        (void)RevenueSums(m_database).sumBatchesApart(false);
}

Status RevenueWriter::sendInBatches(std::size_t batchBytes, bool sumsByBatch)
{
    // The mark is set before the batches exist: if the server refuses it, m_batches stays empty
    // and take goes on sending rows singly.
    if (sumsByBatch) {
        if (Status marked = RevenueSums(m_database).sumBatchesApart(true); !marked)
            return marked;
        m_sumsApart = true;
    }
    m_batches = std::make_unique<RevenueBatches>(m_database, static_cast<BatchFates&>(*this), batchBytes, sumsByBatch);
    return {};
}

bool RevenueWriter::build(const RevenueRow& row)
{
    // A table that keeps identifiers as written takes the SKU as text and the Apple identifier
    // in full (positive, as the row promises).
    if (Schema::revenuesKeepIdentifiersAsWritten())
        return m_rows.buildAsWritten(m_statement, row.startDate, row.endDate, row.vendorIdentifier, row.quantity,
                                     row.partnerShare, row.currency,
                                     static_cast<unsigned long long>(std::strtoll(row.appleIdentifier, nullptr, 10)),
                                     row.country, m_cutName);
    return m_rows.build(m_statement, row.startDate, row.endDate, ColumnToInt(row.vendorIdentifier), row.quantity,
                        row.partnerShare, row.currency, ColumnToInt(row.appleIdentifier), row.country, m_cutName);
}

// Returns false only when the import cannot go on, that is, on a lost connection or a failed
// batch. A refused row is counted and returns true, so the next row is still taken.
bool RevenueWriter::take(const RevenueRow& row)
{
    ++m_outcome.dataLines;
    if (m_batches)
        return takeInBatch(row);
    if (!build(row)) {
        noteRefused(m_database.lastError().text);
        return true;
    }
    const Status stored = m_rows.insertBuilt(m_statement, m_cutName);
    if (stored) {
        if (m_sums != nullptr)
            m_stored.add(m_sums->lastRow());
        noteStored(row.startDate, row.endDate, row.vendorIdentifier, row.appleIdentifier, row.title,
                   row.productType);
        return true;
    }
    if (Database::isConnectionLossError(stored.error().code)) {
        // The row never arrived: it counts neither as stored nor as refused.
        --m_outcome.dataLines;
        m_outcome.connectionLost = true;
        return false;
    }
    noteRefused(stored.error().text);
    return true;
}

bool RevenueWriter::takeInBatch(const RevenueRow& row)
{
    // A row that cannot be sent alone is refused as it would be alone.
    if (!build(row)) {
        // With rows waiting, the refusal joins the queue behind them, so that firstError follows
        // the order of the rows. If A and B are pending and C cannot be built, C is counted as
        // refused only once A and B are settled.
        if (m_pendingCount == 0)
            noteRefused(m_database.lastError().text);
        else
            pushPending().refusal = m_database.lastError().text;
        return true;
    }
    // Queued before add is called, so that a fate reported during add finds the row. The fields
    // are copied because that fate may arrive after later rows have been taken.
    PendingRow& pending = pushPending();
    pending.startDate = row.startDate;
    pending.endDate = row.endDate;
    pending.vendorIdentifier = row.vendorIdentifier;
    pending.appleIdentifier = row.appleIdentifier;
    pending.title = row.title;
    pending.productType = row.productType;
    if (m_sums != nullptr)
        pending.figures = m_sums->lastRow();
    // Drops the insert prefix and keeps only this row's values, for the batch to join with others.
    // The view points into m_statement, which the next build reuses.
    const std::string_view values =
        std::string_view(m_statement.text(), m_statement.length()).substr(RevenueRows::insertPrefix().size());
    if (Status added = m_batches->add(values); !added) {
        batchesFailed(added);
        return false;
    }
    return true;
}

bool RevenueWriter::finish()
{
    if (!m_batches)
        return true;
    if (Status flushed = m_batches->flush(); !flushed) {
        batchesFailed(flushed);
        return false;
    }
    // Refusals queued behind the last sent row have no later fate to settle them, so they are
    // counted here.
    settleRefusedAtFront();
    if (m_sumsApart) {
        // Cleared before the call, so the destructor does not repeat it if the server refuses.
        m_sumsApart = false;
        if (Status unmarked = RevenueSums(m_database).sumBatchesApart(false); !unmarked) {
            batchesFailed(unmarked);
            return false;
        }
    }
    return true;
}

void RevenueWriter::abandon()
{
    if (m_batches && !m_outcome.connectionLost)
        m_batches->abandon();
    if (m_sumsApart && !m_outcome.connectionLost) {
        m_sumsApart = false;
        (void)RevenueSums(m_database).sumBatchesApart(false);
    }
    for (std::size_t i = 0; i < m_pendingCount; ++i) {
        if (const PendingRow& row = pendingAt(i); !row.refusal.empty())
            noteRefused(row.refusal);
    }
    m_pendingCount = 0;
}

// Empties the queue and records why. With five rows pending, two of them holding a refusal,
// dataLines falls by 3 and rejected rises by 2. A lost connection sets only the flag; the text of
// another error is kept in m_batchesError.
void RevenueWriter::batchesFailed(const Status& status)
{
    // Rows not yet stored never arrived: they count neither as stored nor as refused.
    for (std::size_t i = 0; i < m_pendingCount; ++i) {
        const PendingRow& row = pendingAt(i);
        if (row.refusal.empty())
            --m_outcome.dataLines;
        else
            noteRefused(row.refusal);
    }
    m_pendingCount = 0;
    if (Database::isConnectionLossError(status.error().code))
        m_outcome.connectionLost = true;
    else
        m_batchesError = status.error().text;
}

// Adds a slot at the back of the ring that m_pending forms. Slots are reused, so the caller must
// overwrite the other fields; only refusal is cleared. The reference holds until a later push
// enlarges the ring.
RevenueWriter::PendingRow& RevenueWriter::pushPending()
{
    // Also true for the first push, when both are 0, which makes 64 slots. A full ring of 64 whose
    // oldest row is in slot 10 is rotated to bring that row to slot 0, then grows to 128; without
    // the rotation the wrapped rows would be out of order.
    if (m_pendingCount == m_pending.size()) {
        // Full: the oldest row first again, then room for as many more.
        std::rotate(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(m_pendingFirst), m_pending.end());
        m_pendingFirst = 0;
        m_pending.resize(std::max<std::size_t>(64, 2 * m_pending.size()));
    }
    PendingRow& row = pendingAt(m_pendingCount++);
    row.refusal.clear();
    return row;
}

// Needs a pending row: on a ring with no slots the modulo would divide by zero.
void RevenueWriter::popPending()
{
    m_pendingFirst = (m_pendingFirst + 1) % m_pending.size();
    --m_pendingCount;
}

void RevenueWriter::settleRefusedAtFront()
{
    while (m_pendingCount > 0 && !frontPending().refusal.empty()) {
        noteRefused(frontPending().refusal);
        popPending();
    }
}

// The count covers sent rows only, so refusals queued between them are settled on the way without
// using it up. For the queue A, refused B, C, a count of 2 stores A and C and counts B as
// rejected.
void RevenueWriter::stored(std::size_t rows)
{
    for (std::size_t i = 0; i < rows; ++i) {
        settleRefusedAtFront();
        if (m_pendingCount == 0)
            break;
        const PendingRow& row = frontPending();
        if (m_sums != nullptr)
            m_stored.add(row.figures);
        noteStored(row.startDate.c_str(), row.endDate.c_str(), row.vendorIdentifier.c_str(),
                   row.appleIdentifier.c_str(), row.title.c_str(), row.productType.c_str());
        popPending();
    }
    settleRefusedAtFront();
}

void RevenueWriter::refused(const Error& error)
{
    // Rows that were never sent must leave the front first, or the server's error would be charged
    // to one of them.
    settleRefusedAtFront();
    if (m_pendingCount > 0)
        popPending();
    noteRefused(error.text);
}

bool RevenueWriter::refuse(const char* reason)
{
    ++m_outcome.dataLines;
    noteRefused(reason);
    return true;
}

void RevenueWriter::noteRefused(const std::string& reason)
{
    ++m_outcome.rejected;
    // Only the first reason is kept; later ones add to the count alone.
    if (m_outcome.firstError.empty())
        m_outcome.firstError = reason;
}

void RevenueWriter::noteStored(const char* startDate, const char* endDate, const char* vendorIdentifier,
                               const char* appleIdentifier, const char* title, const char* productType)
{
    ++m_outcome.stored;
    if (!Schema::revenuesKeepIdentifiersAsWritten() && IsTextIdentifier(vendorIdentifier)) {
        if (m_outcome.textIdentifiers++ == 0)
            m_outcome.textIdentifierExample = vendorIdentifier;
    }

    if (IsIsoDate(startDate) && (m_firstDate.empty() || m_firstDate > startDate))
        m_firstDate = startDate;
    // The start date stands in for an end date that is not an ISO date. ISO dates sort as text, so
    // plain string comparison finds the earliest start and the latest end.
    const char* end = IsIsoDate(endDate) ? endDate : startDate;
    if (IsIsoDate(end) && m_lastDate < end)
        m_lastDate = end;

    if (vendorIdentifier[0] == '\0')
        return;
    auto found = m_products.find(std::string_view(vendorIdentifier));
    if (found == m_products.end())
        found = m_products.emplace(vendorIdentifier, ProductSeen{}).first;
    ProductSeen& product = found->second;
    // Rows of an older period leave the details of a newer one.
    if (!product.lastSeen.empty() && IsIsoDate(end) && product.lastSeen > end)
        return;
    product.vendorIdentifier = vendorIdentifier;
    product.appleIdentifier = std::strtoull(appleIdentifier, nullptr, 10);
    product.title = title;
    product.productType = productType;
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
