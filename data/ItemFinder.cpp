/*
 * Looks each code up once per finder and caches the result, found or not, under the exact code
 * text.
 */
#include "data/ItemFinder.h"

namespace bp::data {

std::optional<ItemRecord> ItemFinder::find(const QString& code) {
    // Misses are cached as empty optionals, so a repeated unknown code returns nothing without
    // running the statement again.
    if (const auto known = found_.constFind(code); known != found_.constEnd()) return *known;
    lookUpItem(query_, code);
    std::optional<ItemRecord> item;
    if (query_.isOpen()) item = query_.currentItem();
    query_.close();
    found_.insert(code, item);
    return item;
}

} // namespace bp::data
