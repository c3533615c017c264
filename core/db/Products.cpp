#include "Products.h"

#include "Database.h"
#include "Limits.h"
#include "Statement.h"

namespace {

constexpr const char* kInsert =
    "INSERT INTO " CORVANE_DB ".products (VENDOR_IDENTIFIER, APPLE_IDENTIFIER, TITLE, "
    "PRODUCT_TYPE, LAST_SEEN) VALUES ";
// A report older than the one the product was last seen in leaves its details alone; LAST_SEEN
// is set last, since each assignment sees the ones before it.
constexpr const char* kUpdate =
    " ON DUPLICATE KEY UPDATE "
    "APPLE_IDENTIFIER = IF(LAST_SEEN IS NULL OR VALUES(LAST_SEEN) >= LAST_SEEN, VALUES(APPLE_IDENTIFIER), APPLE_IDENTIFIER), "
    "TITLE = IF(LAST_SEEN IS NULL OR VALUES(LAST_SEEN) >= LAST_SEEN, VALUES(TITLE), TITLE), "
    "PRODUCT_TYPE = IF(LAST_SEEN IS NULL OR VALUES(LAST_SEEN) >= LAST_SEEN, VALUES(PRODUCT_TYPE), PRODUCT_TYPE), "
    "LAST_SEEN = GREATEST(COALESCE(LAST_SEEN, VALUES(LAST_SEEN)), COALESCE(VALUES(LAST_SEEN), LAST_SEEN))";

void addValues(Statement& statement, const ProductSeen& product)
{
    std::string vendor = product.vendorIdentifier;
    std::string title = product.title;
    std::string type = product.productType;
    // The columns hold UTF-8: one bad byte would have the server refuse every product.
    ReplaceInvalidUtf8(vendor);
    ReplaceInvalidUtf8(title);
    ReplaceInvalidUtf8(type);
    CutToWidth(vendor, kVendorIdentifierWidth);
    CutToWidth(title, kTitleWidth);
    CutToWidth(type, kProductTypeWidth);
    statement.sql("(").quoted(vendor).sql(", ");
    if (product.appleIdentifier > 0)
        statement.unsignedNumber(product.appleIdentifier);
    else
        statement.sql("NULL");
    statement.sql(", ").quoted(title).sql(", ").quoted(type).sql(", ");
    if (product.lastSeen.empty())
        statement.sql("NULL");
    else
        statement.quoted(product.lastSeen);
    statement.sql(")");
}

Statement productsStatement(Database& database, const std::vector<ProductSeen>& products,
                            std::size_t from, std::size_t to)
{
    Statement statement(database);
    statement.sql(kInsert);
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            statement.sql(", ");
        addValues(statement, products[i]);
    }
    statement.sql(kUpdate);
    return statement;
}

} // namespace

Status Products::write(const std::vector<ProductSeen>& products)
{
    Status written;
    std::size_t from = 0;
    while (from < products.size()) {
        // As many products as fit in one statement; a product that fits in none is left out.
        std::size_t to = from + 1;
        if (!productsStatement(m_database, products, from, to).fits()) {
            ++from;
            continue;
        }
        while (to < products.size() && productsStatement(m_database, products, from, to + 1).fits())
            ++to;
        // Every statement is sent; the first refusal is kept.
        if (Status done = m_database.run(productsStatement(m_database, products, from, to));
            !done && written)
            written = done;
        from = to;
    }
    return written;
}

Result<std::vector<ProductTitle>> Products::titles()
{
    Result<QueryResult> result =
        m_database.query("SELECT VENDOR_IDENTIFIER, TITLE FROM " CORVANE_DB ".products");
    if (!result)
        return result.error();
    std::vector<ProductTitle> titles;
    for (const QueryRow& row : *result) {
        if (row[0] != nullptr && row[1] != nullptr && row[1][0] != '\0')
            titles.push_back({row[0], row[1]});
    }
    return titles;
}

Result<std::vector<ProductParent>> Products::parents()
{
    // The server's errors for a table or a column that is not there.
    constexpr unsigned kNoSuchTable = 1146;
    constexpr unsigned kNoSuchColumn = 1054;
    Result<QueryResult> result = m_database.ask(
        "SELECT VENDOR_IDENTIFIER, PARENT_IDENTIFIER FROM " CORVANE_DB ".products WHERE "
        "PARENT_IDENTIFIER IS NOT NULL AND PARENT_IDENTIFIER <> '' ORDER BY VENDOR_IDENTIFIER");
    if (!result) {
        if (result.error().code == kNoSuchTable || result.error().code == kNoSuchColumn)
            return std::vector<ProductParent>{};
        return result.error();
    }
    std::vector<ProductParent> parents;
    for (const QueryRow& row : *result) {
        if (row[0] != nullptr && row[1] != nullptr)
            parents.push_back({row[0], row[1]});
    }
    return parents;
}
