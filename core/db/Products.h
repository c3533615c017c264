#pragma once

#include "Result.h"

#include <string>
#include <vector>

class Database;

// The table products: one row per product identifier as the store writes it, with the
// product's name, so that results and charts can name products by title.

// What one report says about a product.
struct ProductSeen
{
    std::string vendorIdentifier;          // the SKU, as written
    unsigned long long appleIdentifier = 0;
    std::string title;
    std::string productType;
    std::string lastSeen;                  // YYYY-MM-DD: the latest end date; empty when none
};


// A product's title, by identifier as stored.
struct ProductTitle
{
    std::string vendorIdentifier;
    std::string title;
};

// A product sold inside an app (an in-app purchase, a subscription) and the app's identifier,
// as the Sales and Trends reports' Parent Identifier names it.
struct ProductParent
{
    std::string vendorIdentifier;
    std::string parentIdentifier;
};

// The products table on a connection: write as WriteProducts says (the first refusal returned),
// titles as ReadProductTitles.
class Products
{
public:
    explicit Products(Database& database) : m_database(database) {}

    Status write(const std::vector<ProductSeen>& products);
    Result<std::vector<ProductTitle>> titles();
    // The products that have a parent, in identifier order; none before a Sales and Trends
    // report gave the table its PARENT_IDENTIFIER column. A question: not logged.
    [[nodiscard]] Result<std::vector<ProductParent>> parents();

private:
    Database& m_database;
};

// The old entry points, on the process's database (SQLFunctions.cpp).

// Stores what a report says of its products: new ones are added, known ones take the title,
// type and Apple identifier of the latest report. One statement per report (more only when one
// would be longer than 2047 characters). Texts that are not UTF-8 are stored with the bad bytes
// replaced by U+FFFD. 0 when a statement failed.
int WriteProducts(const std::vector<ProductSeen>& products);
// The titles of the products that have one. 0 when the query failed.
[[nodiscard]] int ReadProductTitles(std::vector<ProductTitle>* titles);
