#include "ProductKinds.h"

ProductKind KindOfProductType(std::string_view)
{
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
