#pragma once

#include "data/ItemRecord.h"
#include "platform/sql/Query.h"

#include <QString>

namespace bp::data {

// The item query: the item lookup's result over the store connection. Its name
// is "qItems" and its fields are declared from itemSchema, each named "qItems"
// followed by its column:
//   qItemsitem_id      item_id      string, 32
//   qItemsdescription  description  string, 255
//   qItemslist_price   list_price   decimal, precision 16
//   qItemsbar_code     bar_code     string, 32
//   qItemscode2        code2        string, 32
//   qItemsws_price     ws_price     decimal, precision 16
// Read it as a record (currentItem()) or through the Query interface: isOpen(),
// value("item_id") (a null value is a null QVariant: QString for strings,
// platform::Decimal for decimals), fields().
class ItemQuery : public platform::sql::Query {
public:
    explicit ItemQuery(platform::sql::Connection& connection);

    // The lookup statement: itemSchema's columns of dbo.im_item in order, with
    // the code passed twice (barcode, then item id).
    static const QString statement;

    // The current row; every field null while the query is closed.
    ItemRecord currentItem() const;
};

// The item lookup: closes `items`, runs the lookup statement with `code` exactly
// as given (once for the barcode, once for the item id) and leaves `items` open
// on the first matching row, or closed when nothing matched. A code holding a
// character that Windows-1252 lacks matches nothing, and no statement runs.
// Errors are not caught; `items` then stays closed.
//
// Several matching rows (one item's barcode is another's id, or a barcode is
// on two items) are put in this order after the fetch, the statement having no
// ordering clause: the items whose barcode is the code first (a scanned code is
// most likely a barcode), then those whose item id is, each group in the order
// the database returned them.
void lookUpItem(ItemQuery& items, const QString& code);

} // namespace bp::data
