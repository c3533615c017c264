#include "SalesImport.h"

#include "DailySales.h"
#include "Database.h"
#include "ImportStop.h"
#include "ReportReader.h"
#include "SalesReport.h"
#include "SalesTrends.h"

#include <map>
#include <optional>
#include <vector>

namespace {

// Gathers the report's rows into the table's inserts and counts into the outcome what became of
// each line.
class SalesWriter : public SalesSink
{
public:
    SalesWriter(SalesTrendsInserts& inserts, std::optional<SalesPeriod> period, ImportOutcome& outcome)
        : m_inserts(inserts)
        , m_period(std::move(period))
        , m_outcome(outcome)
    {
    }

    // While set, rows are not stored: each is counted refused with the server's reason.
    void refuseAllWith(std::string reason) { m_cannotStore = std::move(reason); }

    bool take(int lineNumber, const SalesRow& row) override
    {
        if (!m_cannotStore.empty())
            return refuse(m_cannotStore);
        // A report not named as the store names it is filed by its first row's days.
        if (!m_period)
            m_period = SalesPeriodOfDays(row.beginDate, row.endDate);
        if (!m_period)
            return refuse(lineNumber, "the report's period is not a day, a week, a month or a year: "
                                          + row.beginDate + " to " + row.endDate);
        ++m_outcome.dataLines;
        SalesTrendsRow stored;
        stored.frequency = static_cast<char>(m_period->frequency);
        stored.reportDate = m_period->reportDate;
        stored.beginDate = row.beginDate;
        stored.endDate = row.endDate;
        stored.sku = row.sku;
        stored.title = row.title;
        stored.productType = row.productType;
        stored.units = row.units;
        stored.developerProceeds = row.developerProceeds;
        stored.proceedsCurrency = row.proceedsCurrency;
        stored.customerPrice = row.customerPrice;
        stored.customerCurrency = row.customerCurrency;
        stored.countryCode = row.countryCode;
        stored.appleIdentifier = row.appleIdentifier;
        stored.parentIdentifier = row.parentIdentifier;
        stored.promoCode = row.promoCode;
        stored.device = row.device;
        stored.orderType = row.orderType;
        if (!m_inserts.add(stored)) {
            // The rows gathered never arrived: they count neither as stored nor as refused.
            m_outcome.connectionLost = true;
            return false;
        }
        m_outcome.stored = m_inserts.stored();
        note(row);
        return true;
    }

    bool refuse(int lineNumber, const std::string& reason) override
    {
        return refuse("line " + std::to_string(lineNumber) + ": " + reason);
    }

    const std::optional<SalesPeriod>& period() const { return m_period; }
    const std::string& firstDay() const { return m_firstDay; }
    const std::string& lastDay() const { return m_lastDay; }
    int refused() const { return m_refused; }
    const std::string& firstRefusal() const { return m_firstRefusal; }

    std::vector<SalesProduct> products() const
    {
        std::vector<SalesProduct> products;
        products.reserve(m_products.size());
        for (const auto& [sku, product] : m_products)
            products.push_back(product);
        return products;
    }

private:
    bool refuse(const std::string& reason)
    {
        ++m_outcome.dataLines;
        ++m_refused;
        if (m_firstRefusal.empty())
            m_firstRefusal = reason;
        return true;
    }

    void note(const SalesRow& row)
    {
        if (m_firstDay.empty() || row.beginDate < m_firstDay)
            m_firstDay = row.beginDate;
        if (m_lastDay < row.endDate)
            m_lastDay = row.endDate;
        SalesProduct& product = m_products[row.sku];
        if (product.vendorIdentifier.empty()) {
            product.vendorIdentifier = row.sku;
            product.title = row.title;
            product.productType = row.productType;
        }
        if (product.appleIdentifier == 0)
            product.appleIdentifier = row.appleIdentifier;
        // An in-app purchase's rows name its app; a row that leaves the cell empty does not
        // make it an app.
        if (product.parentIdentifier.empty())
            product.parentIdentifier = row.parentIdentifier;
    }

    SalesTrendsInserts& m_inserts;
    std::optional<SalesPeriod> m_period;
    ImportOutcome& m_outcome;
    std::string m_cannotStore;
    std::string m_firstDay;
    std::string m_lastDay;
    int m_refused = 0;
    std::string m_firstRefusal;
    std::map<std::string, SalesProduct> m_products;
};

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The earlier and the later of two days, an empty one left out.
void widen(std::string& first, std::string& last, const std::string& begin, const std::string& end)
{
    if (!begin.empty() && (first.empty() || begin < first))
        first = begin;
    if (!end.empty() && last < end)
        last = end;
}

// One report's import, step by step; a step that fails with the connection marks the outcome.
class SalesImport
{
public:
    SalesImport(Database& database, const std::string& reportName, ImportOutcome& outcome)
        : m_database(database)
        , m_table(database)
        , m_reportName(reportName)
        , m_inserts(database, reportName)
        , m_outcome(outcome)
    {
    }

    void run(ReportLines& lines, const ReportHead& head, std::int64_t size, const ImportControl& asked)
    {
        SalesWriter writer(m_inserts, SalesPeriodOfName(m_reportName), m_outcome);
        const bool storing = begin(writer);
        if (m_outcome.cut)
            return;
        read(lines, head, size, asked, writer);
        if (storing && !m_outcome.cut)
            finish(writer);
        if (storing && m_outcome.cut)
            undo();
        m_outcome.rejected = writer.refused() + m_inserts.rejected() + m_undone;
        m_outcome.firstError = !writer.firstRefusal().empty() ? writer.firstRefusal()
            : !m_inserts.firstError().empty()                 ? m_inserts.firstError()
                                                              : m_undoneError;
    }

private:
    // Marks the outcome when status failed with the connection; true when it did not fail.
    bool passed(const Status& status)
    {
        if (!status && Database::isConnectionLossError(status.error().code)) {
            m_outcome.cut = true;
            m_outcome.connectionLost = true;
        }
        return status.ok();
    }

    // The table made, the transaction begun, the report's earlier rows deleted. False when the
    // rows cannot be stored: the writer then counts each refused with the server's reason.
    bool begin(SalesWriter& writer)
    {
        // Tables are made before the transaction: the server commits around their making.
        Status prepared = m_table.prepare();
        if (prepared)
            prepared = PrepareDailySums(m_database);
        if (!passed(prepared)) {
            writer.refuseAllWith(prepared.error().text);
            return false;
        }
        const Status begun = m_database.run("START TRANSACTION");
        if (!passed(begun)) {
            writer.refuseAllWith(begun.error().text);
            return false;
        }
        // The days the earlier rows covered: their daily sums change too.
        Result<std::pair<std::string, std::string>> earlier = m_table.reportDays(m_reportName);
        if (earlier)
            widen(m_firstDay, m_lastDay, earlier->first, earlier->second);
        const Status removed = m_table.removeReport(m_reportName);
        if (!passed(removed)) {
            if (!m_outcome.cut)
                (void)m_database.run("ROLLBACK");
            writer.refuseAllWith(removed.error().text);
            return false;
        }
        return true;
    }

    void read(ReportLines& lines, const ReportHead& head, std::int64_t size, const ImportControl& asked,
              SalesWriter& writer)
    {
        ReadControl reading;
        reading.stopRequested = [] { return StopRequested(); };
        if (asked.progress) {
            reading.progress = [&asked, this, size](std::int64_t bytesRead) {
                ImportProgress progress;
                progress.totalBytes = size;
                progress.bytesRead = bytesRead;
                progress.stored = m_outcome.stored;
                asked.progress(progress);
            };
        }
        switch (ReadSalesRows(lines, head, writer, reading)) {
        case ReadEnd::finished:
        case ReadEnd::refused:
            break;
        case ReadEnd::sinkStopped:
            m_outcome.cut = true;
            break;
        case ReadEnd::stopRequested:
            m_outcome.cut = true;
            m_outcome.stopped = true;
            break;
        }
        if (!m_outcome.cut && !lines.error().empty()) {
            m_outcome.cut = true;
            m_outcome.readError = lines.error();
        }
        if (asked.progress && !m_outcome.cut) {
            ImportProgress progress;
            progress.totalBytes = size;
            progress.bytesRead = size;
            progress.stored = m_outcome.stored;
            asked.progress(progress);
        }
    }

    // The last rows, the daily sums, the products' parents, the commit.
    void finish(const SalesWriter& writer)
    {
        if (!passed(m_inserts.flush()))
            return;
        m_outcome.stored = m_inserts.stored();
        const std::optional<SalesPeriod>& period = writer.period();
        if (period && period->frequency == SalesFrequency::daily) {
            widen(m_firstDay, m_lastDay, period->reportDate, period->reportDate);
            widen(m_firstDay, m_lastDay, writer.firstDay(), writer.lastDay());
            const Status summed = RefreshDailySums(m_database, m_firstDay, m_lastDay);
            if (!passed(summed)) {
                if (m_outcome.cut)
                    return;
                // Rows the daily sums do not hold would show nowhere: none are kept, each
                // counted refused with the server's reason.
                (void)m_database.run("ROLLBACK");
                m_outcome.rolledBack = true;
                m_undone = m_outcome.stored;
                m_undoneError = summed.error().text;
                m_outcome.stored = 0;
                return;
            }
        }
        if (m_outcome.stored > 0) {
            const Status products = m_table.writeProducts(writer.products());
            if (!passed(products)) {
                if (m_outcome.cut)
                    return;
                m_outcome.productsError = products.error().text;
            }
        }
        (void)passed(m_database.run("COMMIT"));
    }

    // Cut short: nothing of the report stays. Lost, the server rolls it back; stopped, we do.
    void undo()
    {
        if (!m_outcome.connectionLost)
            (void)m_database.run("ROLLBACK");
        m_outcome.rolledBack = true;
        m_outcome.stored = 0;
    }

    Database& m_database;
    SalesTrends m_table;
    const std::string& m_reportName;
    SalesTrendsInserts m_inserts;
    ImportOutcome& m_outcome;
    std::string m_firstDay;
    std::string m_lastDay;
    int m_undone = 0; // rows stored, then rolled back with the daily sums' failure
    std::string m_undoneError;
};

} // namespace

void ImportSalesReport(Database& database, ReportLines& lines, const ReportHead& head,
                       const std::string& reportName, std::int64_t size, const ImportControl& asked,
                       ImportOutcome& outcome)
{
    outcome.salesEstimates = true;
    outcome.reportName = SalesReportStoredName(baseName(reportName));
    SalesImport(database, outcome.reportName, outcome).run(lines, head, size, asked);
}
