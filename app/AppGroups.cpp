/*
 * Turns the products' parent links into a list in which what is sold in an app follows that app.
 * ReadAppGroups loads the links and the apps' titles; GroupByApp sorts products into groups
 * through parent and then writes the groups out as lines. Positions in the input list travel along
 * as indexes, so a caller can find a product's own data again.
 */
#include "AppGroups.h"

#include "Products.h"

#include <unordered_map>

std::string AppGroups::parent(const std::string& product) const
{
    // A product that names itself as its parent counts as having none, so it is not made a member
    // of its own group.
    const auto found = parentOf.find(product);
    return found != parentOf.end() && found->second != product ? found->second : std::string();
}

std::string AppGroups::appTitle(const std::string& app) const
{
    const auto found = titles.find(app);
    return found != titles.end() && !found->second.empty() ? found->second : app;
}

Result<AppGroups> ReadAppGroups(Database& database)
{
    Products products(database);
    Result<std::vector<ProductParent>> parents = products.parents();
    if (!parents)
        return parents.error();
    AppGroups groups;
    // Without links no title is needed, and the second read is skipped.
    if (parents->empty())
        return groups;
    for (ProductParent& parent : *parents)
        groups.parentOf[std::move(parent.vendorIdentifier)] = std::move(parent.parentIdentifier);
    Result<std::vector<ProductTitle>> titles = products.titles();
    if (!titles)
        return titles.error();
    std::map<std::string, bool> apps;
    for (const auto& [product, app] : groups.parentOf)
        apps[app] = true;
    for (ProductTitle& title : *titles) {
        if (apps.count(title.vendorIdentifier) != 0)
            groups.titles[std::move(title.vendorIdentifier)] = std::move(title.title);
    }
    return groups;
}

std::vector<AppLine> GroupByApp(const std::vector<std::string>& products, const AppGroups& groups)
{
    std::vector<AppLine> lines;
    lines.reserve(products.size());
    if (groups.empty()) {
        for (std::size_t i = 0; i < products.size(); ++i)
            lines.push_back({AppLine::Kind::product, products[i], int(i)});
        return lines;
    }
    // Each group: its app's place (or none) and its members, in the list's order.
    struct Group
    {
        std::string app;
        int appIndex = -1;
        std::vector<int> members;
    };
    // Groups stand in order of first appearance. With sub1, A, sub2 and both subs sold in A, sub1
    // opens the group with appIndex -1, A sets it to 1, and the lines are A (1), sub1 (0), sub2
    // (2).
    std::vector<Group> order;
    std::unordered_map<std::string, std::size_t> groupOf;
    // The reference points into order and holds until the next push_back there, so it must be used
    // at once.
    const auto groupFor = [&](const std::string& app) -> Group& {
        const auto [at, added] = groupOf.try_emplace(app, order.size());
        if (added)
            order.push_back({app, -1, {}});
        return order[at->second];
    };
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string app = groups.parent(products[i]);
        if (app.empty()) {
            Group& group = groupFor(products[i]);
            if (group.appIndex < 0)
                group.appIndex = int(i);
            else // the same identifier twice: a product of its own
                order.push_back({products[i], int(i), {}});
        } else {
            groupFor(app).members.push_back(int(i));
        }
    }
    for (const Group& group : order) {
        if (group.members.empty()) {
            lines.push_back({AppLine::Kind::product, group.app, group.appIndex});
            continue;
        }
        lines.push_back({AppLine::Kind::app, group.app, group.appIndex});
        for (const int member : group.members)
            lines.push_back({AppLine::Kind::inApp, products[std::size_t(member)], member});
    }
    return lines;
}
