#pragma once

#include "data/ItemQuery.h"
#include "data/ItemRecord.h"

#include <QHash>
#include <QString>
#include <optional>

namespace bp::platform::sql {
class Connection;
}

namespace bp::data {

// Looks codes up for a list of labels: each code by the item lookup exactly as
// the main window does, taking the first match (the one the window shows
// first), and each distinct code only once however often the list names it.
class ItemFinder {
public:
    explicit ItemFinder(platform::sql::Connection& connection) : query_(connection) {}

    // The first item the code finds, or nothing. The store's errors reach the caller.
    std::optional<ItemRecord> find(const QString& code);

private:
    ItemQuery query_;
    QHash<QString, std::optional<ItemRecord>> found_;
};

} // namespace bp::data
