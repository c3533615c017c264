#pragma once

#include "ImportOutcome.h"
#include "Products.h"
#include "ReportSums.h"
#include "RevenueBatches.h"
#include "RevenueRows.h"
#include "RevenueRow.h"
#include "Statement.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Writes revenue rows to the revenues table, in the form the table has, and counts into an
// outcome what became of each: one INSERT a row, or many rows a statement (sendInBatches).
class RevenueWriter : public RevenueSink, private BatchFates
{
public:
    // Writes to the process's database.
    RevenueWriter(const char* reportName, ImportOutcome& outcome);
    RevenueWriter(Database& database, const char* reportName, ImportOutcome& outcome);
    ~RevenueWriter() override;

    // From now on rows go to the server in batches (RevenueBatches), inside the report's
    // transaction, which the caller has begun; a row counts as stored once the server has
    // stored its batch. With sumsByBatch the session adds each batch to the revenue sums
    // itself. Fails only when the session could not be marked so (the connection is gone).
    [[nodiscard]] Status sendInBatches(std::size_t batchBytes, bool sumsByBatch);
    // Each row stored adds its figures, as the report's own sums read them, to storedSums().
    void tallyFrom(const ReportSums& sums) { m_sums = &sums; }

    // False when the connection is gone: the row never arrived, and the run cannot go on.
    bool take(const RevenueRow& row) override;
    // Counts a line the reader could not make a row of as rejected, with the reason.
    bool refuse(const char* reason) override;
    // After the last row: the rows still gathered are sent and the server's word on each
    // awaited. False when the connection went (outcome says so) or the batches could not go on
    // (batchesError() says why); the report must then be given up.
    [[nodiscard]] bool finish();
    // The report is given up (stopped, cut): the batch being stored is awaited, the rest
    // forgotten.
    void abandon();
    // Why the batches could not go on, the connection still there: the server gave the
    // report's transaction up, or the sums of a batch could not be kept. Empty otherwise.
    const std::string& batchesError() const { return m_batchesError; }

    // The products of the rows stored, one each, as the latest of their rows names them.
    std::vector<ProductSeen> products() const;
    // The earliest start and latest end date of the rows taken (YYYY-MM-DD); empty when none.
    const std::string& firstDate() const { return m_firstDate; }
    const std::string& lastDate() const { return m_lastDate; }
    // The figures of the rows stored, when tallyFrom was given the report's sums.
    const RowSums& storedSums() const { return m_stored; }

private:
    // What a row gathered into a batch is remembered by until the server has stored it.
    struct PendingRow
    {
        std::string startDate;
        std::string endDate;
        std::string vendorIdentifier;
        std::string appleIdentifier;
        std::string title;
        std::string productType;
        RowFigures figures;
        // Refused before it was sent (why): counted in its turn, so that the first refusal
        // named is the first in the file.
        std::string refusal;
    };

    // The server stored the row: it is counted and noted.
    void noteStored(const char* startDate, const char* endDate, const char* vendorIdentifier,
                    const char* appleIdentifier, const char* title, const char* productType);
    void noteRefused(const std::string& reason);
    // Counts the rows at the front of m_pending that were refused before they were sent.
    void settleRefusedAtFront();
    PendingRow& pushPending();
    PendingRow& frontPending() { return m_pending[m_pendingFirst]; }
    void popPending();
    PendingRow& pendingAt(std::size_t i) { return m_pending[(m_pendingFirst + i) % m_pending.size()]; }
    // Builds the row's insert into m_statement; false when it cannot be sent (counted refused).
    bool build(const RevenueRow& row);
    bool takeInBatch(const RevenueRow& row);
    // BatchFates
    void stored(std::size_t rows) override;
    void refused(const Error& error) override;
    // The batches ended with status: the connection went, or the sums could not be kept.
    void batchesFailed(const Status& status);

    Database& m_database;
    RevenueRows m_rows;
    std::map<std::string, ProductSeen, std::less<>> m_products;
    std::string m_firstDate;
    std::string m_lastDate;
    std::string m_cutName; // the report name cut to its column, as the rows store it
    ImportOutcome& m_outcome;
    const ReportSums* m_sums = nullptr;
    RowSums m_stored;

    std::unique_ptr<RevenueBatches> m_batches;
    bool m_sumsApart = false;
    Statement m_statement;
    // Rows gathered or being stored, oldest first: a ring whose slots keep their texts' room,
    // so that a million rows cost no allocation each.
    std::vector<PendingRow> m_pending;
    std::size_t m_pendingFirst = 0;
    std::size_t m_pendingCount = 0;
    std::string m_batchesError;
};
