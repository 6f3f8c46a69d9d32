#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace bp::test {

// A small store whose rows show the lookup's corners: codes that look like SQL,
// a barcode equal to another item's id, an empty barcode, null prices, an item
// id outside Windows-1252.
struct ItemRow {
    QString item_id;
    QVariant description;
    QVariant list_price; // text of a decimal, or null
    QVariant bar_code;
    QVariant code2;
    QVariant ws_price;
};

const std::vector<ItemRow>& storeItems();
const std::vector<std::pair<QString, QString>>& storeSites(); // site_id, status

// The store as a SQLite file made from the project's schema. False with `error` on failure.
bool createSqliteStore(const QString& path, QString* error);

// The same store as SQL for PostgreSQL: schema dbo with im_item, im_site in public,
// and a login "CORADMIN" with `password` that may only read them.
QString postgresStoreSql(const QString& password);

} // namespace bp::test
