#pragma once

#include "Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Database;

// One row of sales_trends as it is stored. Texts as the report wrote them ('' for an empty cell,
// never NULL), cut to their columns' widths; the decimals as texts with a point ("0.6900").
struct SalesTrendsRow
{
    char frequency = 'D';            // 'D', 'W', 'M' or 'Y'
    std::string_view reportDate;     // YYYY-MM-DD: the day, the week's last day, the month's or year's first day
    std::string_view beginDate;
    std::string_view endDate;
    std::string_view sku;
    std::string_view title;
    std::string_view productType;
    int units = 0;
    std::string_view developerProceeds; // per unit
    std::string_view proceedsCurrency;
    std::string_view customerPrice;     // empty: NULL
    std::string_view customerCurrency;
    std::string_view countryCode;
    unsigned long long appleIdentifier = 0; // 0: NULL
    std::string_view parentIdentifier;
    std::string_view promoCode;
    std::string_view device;
    std::string_view orderType;
};

// A product as a Sales and Trends report names it, with the app it belongs to (the Parent
// Identifier: the app's SKU; empty for an app).
struct SalesProduct
{
    std::string vendorIdentifier;
    unsigned long long appleIdentifier = 0;
    std::string title;
    std::string productType;
    std::string parentIdentifier;
};

// The table sales_trends: the rows of the store's Sales and Trends reports, daily, weekly,
// monthly and yearly, each report's rows replaced whole when it is imported again. Estimates,
// never revenues. Made when the first such report is imported.
class SalesTrends
{
public:
    explicit SalesTrends(Database& database) : m_database(database) {}

    // Makes the table, and the products table's PARENT_IDENTIFIER column, when they are not
    // there yet (the catalogue is asked first, so that later imports log no statement for it).
    // Outside any transaction: the server commits around such statements.
    [[nodiscard]] Status prepare();
    // Deletes the rows of the report so named (as stored: a gzipped one without ".gz").
    [[nodiscard]] Status removeReport(std::string_view reportName);
    // The earliest begin and latest end day of the report's rows; two empty texts when it has
    // none. A question: not logged.
    [[nodiscard]] Result<std::pair<std::string, std::string>> reportDays(std::string_view reportName);
    // New products are added with their title, type and parent; a known product gains its parent
    // (a parent already known is kept when the report names none) and its Apple identifier when
    // it had none, and keeps the title, type and last day the financial reports gave it. One
    // statement per kSalesStatementBytes.
    [[nodiscard]] Status writeProducts(const std::vector<SalesProduct>& products);

    // The days among first..last (YYYY-MM-DD, both included) that a daily report was imported
    // for, in order; none when the table is not there. A question: not logged.
    [[nodiscard]] Result<std::vector<std::string>> importedDays(const std::string& first,
                                                                const std::string& last);

private:
    Database& m_database;
};

// The rows of one report stored in multi-row INSERTs of at most kSalesStatementBytes (not the
// revenues' 2047-character statements). A statement the server refuses is sent again row by
// row, so that only the rows it cannot take are lost, each counted with the server's text.
class SalesTrendsInserts
{
public:
    SalesTrendsInserts(Database& database, std::string_view reportName);

    // Adds a row, sending the rows gathered first when it would not fit. Fails only when the
    // connection is gone (or was never made).
    [[nodiscard]] Status add(const SalesTrendsRow& row);
    // Sends the rows gathered; fails as add does.
    [[nodiscard]] Status flush();

    int stored() const { return m_stored; }
    int rejected() const { return m_rejected; }
    // The server's text for the first row it refused.
    const std::string& firstError() const { return m_firstError; }

private:
    [[nodiscard]] Status sendAlone();

    Database& m_database;
    std::string m_reportName; // escaped, between quotes
    std::string m_statement;
    std::vector<std::size_t> m_rowStarts; // where each gathered row's values begin
    int m_stored = 0;
    int m_rejected = 0;
    std::string m_firstError;
};
