#pragma once

#include "Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Database;

// Batches of a report's revenue rows: multi-row INSERTs of the rows' own values, each at most a
// batch's bytes, inside the report's transaction. While the server stores one batch the next is
// gathered. A batch the server refuses is sent again in halves, and those in halves, down to
// single rows: only a row the server cannot take is refused, sent alone as the row insert it is
// (so it is printed and counted as any refused row). Every statement the server accepted is in
// the SQL log, in order; replaying the log gives the same rows.

// What the server did with the rows, told in the order they were added.
class BatchFates
{
public:
    virtual ~BatchFates() = default;
    // The next so many rows were stored.
    virtual void stored(std::size_t rows) = 0;
    // The next row was refused, with the server's error.
    virtual void refused(const Error& error) = 0;
};

// What the server and the revenues table allow, asked before a report's rows are sent in bulk.
struct BulkConditions
{
    // The table rolls back a refused statement whole (InnoDB): without it a refused batch would
    // leave some of its rows, or a strict server would store some bent to fit, so rows go one
    // by one.
    bool transactional = false;
    // The largest statement the server takes; a larger one ends the connection.
    std::size_t maxPacket = 0;
    // The revenue sums' trigger leaves the rows of our batches to one statement after each
    // batch, which sums the batch's rows by their IDs (consecutive, as the server gives them to
    // one multi-row INSERT unless it interleaves them). Otherwise the triggers fire per row.
    bool sumsByBatch = false;
    // The bytes of one batch here: kBulkBatchBytes, less where the packet limit is smaller.
    std::size_t batchBytes() const;
};

// Asks the server; not logged.
[[nodiscard]] Result<BulkConditions> AskBulkConditions(Database& database);

// The bytes of one batch: large enough that the server's work per statement is paid rarely,
// small enough that two of them (one gathered, one being stored) keep memory flat. Measured on a
// million detail rows: 128 KB to 256 KB the fastest, 1 MB 3% slower, 4 MB 5%, 15 MB half as
// fast.
constexpr std::size_t kBulkBatchBytes = 256 * 1024;
// Kept free below the server's packet limit for the packet's own bytes.
constexpr std::size_t kPacketMargin = 1024;

class RevenueBatches
{
public:
    // Batches of at most batchBytes (and never more than the server's packet limit allows).
    // With sumsByBatch, each stored batch is followed by the statement that adds its rows to
    // the revenue sums; the caller has set the session so that the trigger leaves them.
    RevenueBatches(Database& database, BatchFates& fates, std::size_t batchBytes, bool sumsByBatch);
    RevenueBatches(const RevenueBatches&) = delete;
    RevenueBatches& operator=(const RevenueBatches&) = delete;

    // Adds a row's values ("(…)", as the row insert writes them after its prefix), sending the
    // rows gathered before when it would not fit. Fails when the connection is gone, when the
    // server gave the transaction up (a deadlock) or when the revenue sums could not be kept:
    // the report must then be rolled back (the error's text says why).
    [[nodiscard]] Status add(std::string_view values);
    // Sends the rows gathered and waits for the server's word on every row; fails as add does.
    [[nodiscard]] Status flush();
    // For a report that is given up and rolled back: waits for the batch the server is
    // storing and forgets every row (their fates are not told).
    void abandon();

    std::size_t batchBytes() const { return m_batchBytes; }

private:
    struct Batch
    {
        std::string text;                // the statement, prefix included
        std::vector<std::size_t> starts; // where each row's values begin
        bool empty() const { return starts.empty(); }
        std::size_t rows() const { return starts.size(); }
        std::string_view values(std::size_t row) const;
        void clear();
    };

    // Waits for the batch in flight, then sends the rows gathered, if any, without waiting.
    [[nodiscard]] Status sendGathered();
    // Waits for the batch in flight, if one is.
    [[nodiscard]] Status awaitSent();
    // Sends rows [first, first + count) of batch again after the server refused them together.
    [[nodiscard]] Status sendInParts(const Batch& batch, std::size_t first, std::size_t count);
    // The server stored so many rows with the last statement.
    [[nodiscard]] Status noteStored(std::size_t rows);

    Database& m_database;
    BatchFates& m_fates;
    std::size_t m_batchBytes;
    bool m_sumsByBatch;
    Batch m_gathering;
    Batch m_sent;
    bool m_inFlight = false;
    std::string m_part; // a part of a refused batch, sent again
};
