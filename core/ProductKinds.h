#pragma once

#include <string_view>

// What a Sales and Trends row's product type identifier ("1F", "7", "IA1" …) says it counts.
enum class ProductKind {
    download,      // first-time download of an app (paid or free)
    redownload,    // the same customer again: no sale
    update,        // an update: shown apart, never counted as a sale
    inAppPurchase, // consumable, non-consumable, non-renewing subscription
    subscription,  // auto-renewable subscription
    other,         // a type the table does not know
};
constexpr int kProductKinds = 6;

// The kind of a product type identifier (upper- and lower-case alike, blanks around ignored);
// other when unknown.
ProductKind KindOfProductType(std::string_view identifier);
// True for the kinds that are sales: downloads, in-app purchases, subscriptions.
bool CountsAsSale(ProductKind kind);
// True for the kinds sold inside an app (their Parent Identifier names the app).
bool SoldInApp(ProductKind kind);
// A short stable name for files and the command line: "download", "redownload", "update",
// "in-app", "subscription", "other".
const char* ProductKindName(ProductKind kind);
