#pragma once

#include <string>
#include <vector>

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

// Stores what a report says of its products: new ones are added, known ones take the title,
// type and Apple identifier of the latest report. One statement per report (more only when one
// would be longer than 2047 characters). Texts that are not UTF-8 are stored with the bad bytes
// replaced by U+FFFD. 0 when a statement failed.
int WriteProducts(const std::vector<ProductSeen>& products);

// The titles of the products, by identifier as stored. 0 when the query failed.
struct ProductTitle
{
    std::string vendorIdentifier;
    std::string title;
};
int ReadProductTitles(std::vector<ProductTitle>* titles);
