#include "RevenueBatches.h"

#include "Database.h"
#include "RevenueRows.h"
#include "RevenueSums.h"

#include <algorithm>
#include <utility>

namespace {

bool lostWith(const Status& status)
{
    return !status && Database::isConnectionLossError(status.error().code);
}

// The server's error for a deadlock: it has rolled the whole transaction back, so that nothing
// sent again would belong to the report's transaction.
constexpr unsigned kDeadlock = 1213;

// A failure after which the batches cannot go on: the connection or the transaction is gone.
bool endsTheReport(const Status& status)
{
    return lostWith(status) || (!status && status.error().code == kDeadlock);
}

Status transactionGone(const Status& status)
{
    return Error{status.error().code, "the server gave up the report's transaction: " + status.error().text};
}

void printLost(const Error& error, std::size_t rows)
{
    Database::printRefusedRows(error, RevenueRows::insertPrefix(), rows);
}

} // namespace

Result<BulkConditions> AskBulkConditions(Database& database)
{
    Result<QueryResult> asked = database.ask(
        "SELECT @@max_allowed_packet, @@innodb_autoinc_lock_mode, @@auto_increment_increment, "
        "(SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" CORVANE_DB "' AND "
        "TABLE_NAME = 'revenues')");
    if (!asked)
        return asked.error();
    const QueryRow row = asked->next();
    if (!row)
        return Error{0, "the server told nothing of itself"};
    BulkConditions conditions;
    conditions.maxPacket = std::size_t(std::max(0LL, row.integer(0)));
    conditions.transactional = std::string_view(row.text(3)) == "InnoDB";
    // IDs of one multi-row INSERT follow each other (lock modes 0 and 1, an increment of 1).
    const bool consecutiveIds = row.integer(1, 2) < 2 && row.integer(2, 0) == 1;
    conditions.sumsByBatch = consecutiveIds && RevenueSums(database).leavesBatchesToSession();
    return conditions;
}

std::size_t BulkConditions::batchBytes() const
{
    // A batch holds one row at least, whatever the room.
    const std::size_t room = maxPacket > 2 * kPacketMargin ? maxPacket - kPacketMargin : maxPacket / 2;
    return std::min(kBulkBatchBytes, room);
}

std::string_view RevenueBatches::Batch::values(std::size_t row) const
{
    const std::size_t start = starts[row];
    const std::size_t end = row + 1 < starts.size() ? starts[row + 1] - 2 : text.size();
    return std::string_view(text).substr(start, end - start);
}

void RevenueBatches::Batch::clear()
{
    text.clear();
    starts.clear();
}

RevenueBatches::RevenueBatches(Database& database, BatchFates& fates, std::size_t batchBytes, bool sumsByBatch)
    : m_database(database)
    , m_fates(fates)
    , m_batchBytes(batchBytes)
    , m_sumsByBatch(sumsByBatch)
{
}

Status RevenueBatches::add(std::string_view values)
{
    if (!m_gathering.empty() && m_gathering.text.size() + 2 + values.size() > m_batchBytes) {
        if (Status sent = sendGathered(); !sent)
            return sent;
    }
    m_gathering.text += m_gathering.empty() ? RevenueRows::insertPrefix() : std::string_view(", ");
    m_gathering.starts.push_back(m_gathering.text.size());
    m_gathering.text += values;
    return {};
}

Status RevenueBatches::flush()
{
    if (Status sent = sendGathered(); !sent)
        return sent;
    return awaitSent();
}

Status RevenueBatches::sendGathered()
{
    // The batch before is stored before this one is sent; this one is stored while the next is
    // gathered.
    if (Status waited = awaitSent(); !waited)
        return waited;
    if (m_gathering.empty())
        return {};
    std::swap(m_gathering, m_sent);
    m_gathering.clear();
    if (Status sent = m_database.send(m_sent.text); !sent) {
        printLost(sent.error(), m_sent.rows());
        return sent;
    }
    m_inFlight = true;
    return {};
}

void RevenueBatches::abandon()
{
    // Its answer is read, so that the connection can be used again; what it stored goes back
    // with the report's transaction.
    if (m_inFlight) {
        m_inFlight = false;
        (void)m_database.answer(m_sent.text);
    }
    m_gathering.clear();
}

Status RevenueBatches::awaitSent()
{
    if (!m_inFlight)
        return {};
    m_inFlight = false;
    const Status answered = m_database.answer(m_sent.text);
    if (answered)
        return noteStored(m_sent.rows());
    if (lostWith(answered)) {
        printLost(answered.error(), m_sent.rows());
        return answered;
    }
    if (endsTheReport(answered))
        return transactionGone(answered);
    const std::size_t rows = m_sent.rows();
    const std::size_t half = rows / 2;
    if (Status first = sendInParts(m_sent, 0, half); !first)
        return first;
    return sendInParts(m_sent, half, rows - half);
}

Status RevenueBatches::sendInParts(const Batch& batch, std::size_t first, std::size_t count)
{
    if (count == 0)
        return {};
    m_part.assign(RevenueRows::insertPrefix());
    for (std::size_t row = first; row < first + count; ++row) {
        if (row > first)
            m_part += ", ";
        m_part += batch.values(row);
    }
    if (count == 1) {
        // Alone, as the row insert it is: refused, it is printed and kept as the last error as
        // any row insert is.
        const Status stored = m_database.run(m_part.c_str());
        if (stored)
            return noteStored(1);
        if (lostWith(stored))
            return stored;
        if (endsTheReport(stored))
            return transactionGone(stored);
        m_fates.refused(stored.error());
        return {};
    }
    const Status stored = m_database.runQuietly(m_part);
    if (stored)
        return noteStored(count);
    if (lostWith(stored)) {
        printLost(stored.error(), count);
        return stored;
    }
    if (endsTheReport(stored))
        return transactionGone(stored);
    const std::size_t half = count / 2;
    if (Status part = sendInParts(batch, first, half); !part)
        return part;
    return sendInParts(batch, first + half, count - half);
}

Status RevenueBatches::noteStored(std::size_t rows)
{
    if (m_sumsByBatch) {
        const Status summed = m_database.run(RevenueSums::lastInsertedStatement(rows).c_str());
        if (lostWith(summed))
            return summed;
        if (!summed)
            return Error{summed.error().code, "the revenue sums could not be kept: " + summed.error().text};
    }
    m_fates.stored(rows);
    return {};
}
