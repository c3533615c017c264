#include "ProductKinds.h"

#include <array>
#include <cctype>
#include <cstring>

namespace {

struct KnownType
{
    const char* identifier;
    ProductKind kind;
};

// The App Store's product type identifiers, as Apple lists them in "Product type identifiers",
// App Store Connect Help (Reference ▸ Reporting),
// https://developer.apple.com/help/app-store-connect/reference/product-type-identifiers
// Its "Type" column decides the kind: free or paid apps, app bundles and custom apps are
// downloads; "Re-download" and restored in-app purchases (IA3) move no money; updates are shown
// apart; in-app purchases, non-renewing subscriptions among them (IA9), are in-app purchases;
// auto-renewable subscriptions are subscriptions.
constexpr std::array<KnownType, 23> kKnownTypes{{
    {"1", ProductKind::download},         // free or paid app: iOS, iPadOS, visionOS, watchOS
    {"1-B", ProductKind::download},       // app bundle
    {"F1-B", ProductKind::download},      // Mac app bundle
    {"1E", ProductKind::download},        // paid app: custom iOS app
    {"1EP", ProductKind::download},       // paid app: custom iPadOS app
    {"1EU", ProductKind::download},       // paid app: custom universal app
    {"1F", ProductKind::download},        // free or paid app: universal, excluding tvOS
    {"1T", ProductKind::download},        // free or paid app: iPad
    {"F1", ProductKind::download},        // free or paid app: Mac
    {"3", ProductKind::redownload},       // re-download
    {"3F", ProductKind::redownload},      // re-download: universal, excluding tvOS
    {"IA3", ProductKind::redownload},     // restored in-app purchase (non-consumable)
    {"7", ProductKind::update},           // update: iOS, tvOS, visionOS, watchOS
    {"7F", ProductKind::update},          // update: universal, excluding tvOS
    {"7T", ProductKind::update},          // update: iPadOS, visionOS
    {"F7", ProductKind::update},          // update: Mac
    {"FI1", ProductKind::inAppPurchase},  // in-app purchase: Mac
    {"IA1", ProductKind::inAppPurchase},  // in-app purchase: iOS, iPadOS, visionOS
    {"IA1-M", ProductKind::inAppPurchase},// in-app purchase: Mac
    {"IA9", ProductKind::inAppPurchase},  // non-renewing subscription: iOS, iPadOS, visionOS
    {"IA9-M", ProductKind::inAppPurchase},// subscription (Mac), listed beside IA9
    {"IAY", ProductKind::subscription},   // auto-renewable subscription: iOS, iPadOS, visionOS
    {"IAY-M", ProductKind::subscription}, // auto-renewable subscription: Mac
}};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

ProductKind KindOfProductType(std::string_view identifier)
{
    while (!identifier.empty() && isBlank(identifier.front()))
        identifier.remove_prefix(1);
    while (!identifier.empty() && isBlank(identifier.back()))
        identifier.remove_suffix(1);
    char upper[8] = {};
    if (identifier.empty() || identifier.size() >= sizeof upper)
        return ProductKind::other;
    for (std::size_t i = 0; i < identifier.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(identifier[i])));
    for (const KnownType& known : kKnownTypes) {
        if (std::strcmp(known.identifier, upper) == 0)
            return known.kind;
    }
    return ProductKind::other;
}

bool CountsAsSale(ProductKind kind)
{
    return kind == ProductKind::download || kind == ProductKind::inAppPurchase
        || kind == ProductKind::subscription;
}

bool SoldInApp(ProductKind kind)
{
    return kind == ProductKind::inAppPurchase || kind == ProductKind::subscription;
}

const char* ProductKindName(ProductKind kind)
{
    switch (kind) {
    case ProductKind::download:
        return "download";
    case ProductKind::redownload:
        return "redownload";
    case ProductKind::update:
        return "update";
    case ProductKind::inAppPurchase:
        return "in-app";
    case ProductKind::subscription:
        return "subscription";
    case ProductKind::other:
        break;
    }
    return "other";
}
