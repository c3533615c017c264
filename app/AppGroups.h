#pragma once

#include "Result.h"

#include <map>
#include <string>
#include <vector>

class Database;

// The apps and what is sold in them (in-app purchases, subscriptions), as the products table
// knows them from the Sales and Trends reports' Parent Identifier.
struct AppGroups
{
    std::map<std::string, std::string> parentOf; // product identifier → its app's identifier
    std::map<std::string, std::string> titles;   // an app's identifier → its title, when it has one
    bool empty() const { return parentOf.empty(); }
    // The app a product is sold in; empty for an app and a product of no known app.
    std::string parent(const std::string& product) const;
    // The app's title, else its identifier.
    std::string appTitle(const std::string& app) const;
};

// Reads the products' parents and the apps' titles. Questions: not logged.
[[nodiscard]] Result<AppGroups> ReadAppGroups(Database& database);

// A line of a list grouped by app.
struct AppLine
{
    enum class Kind { product, app, inApp };
    Kind kind = Kind::product;
    std::string identifier;
    int index = -1; // the product's place in the list grouped; -1 for an app that has none
};

// Products in an order (the list's, by revenue, by name) grouped: each app where its group
// first comes, directly followed by what is sold in it in the same order; an app that is not
// in the list itself stands as a line with index -1. Products of no known app (and apps sold
// in nothing listed) stay single products in their places.
std::vector<AppLine> GroupByApp(const std::vector<std::string>& products, const AppGroups& groups);
