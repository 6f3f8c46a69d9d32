#pragma once

#include "platform/text/Decimal.h"

#include <QString>
#include <QVariant>
#include <ostream>
#include <vector>

// Readable failure messages for values: their type and text.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.metaType().name() << '(' << (value.isNull() ? "null" : value.toString().toStdString()) << ')';
}

namespace bp::test {

// An exact decimal as the item query and the item record hold one: decimal("2.675").
inline QVariant decimal(const char* text) {
    return QVariant::fromValue(*platform::Decimal::fromText(QString::fromLatin1(text)));
}

// A small store whose rows show the lookup's corners: codes that look like SQL,
// a barcode equal to another item's id, an empty barcode, null prices, prices
// on a half cent (2.675 is no double), an item id outside Windows-1252.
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
