#pragma once

#include "platform/sql/Query.h"

#include <QLocale>
#include <QString>

namespace bp::data {

// The item query qItems: the item lookup's result over the store connection,
// with its declared fields
//   qItemsitem_id      item_id      string, 32
//   qItemsdescription  description  string, 255
//   qItemslist_price   list_price   decimal, precision 16, shown as "###,###,##0.00"
//   qItemsbar_code     bar_code     string, 32
//   qItemscode2        code2        string, 32
//   qItemsws_price     ws_price     decimal, precision 16
// Read it through the Query interface: isOpen(), value("item_id") (a null value
// is a null QVariant: QString for strings, double for decimals), fields().
class ItemQuery : public platform::sql::Query {
public:
    explicit ItemQuery(platform::sql::Connection& connection);

    // The lookup statement, column for column, with the code passed twice.
    static const QString statement;

    // The text a window shows for a field of the current row: list_price in the
    // price format with the locale's separators, ws_price as a plain number,
    // strings as stored; nothing for a null value or a closed query.
    QString displayText(const QString& column, const QLocale& locale = QLocale()) const;
};

// The item lookup: closes `items`, runs the lookup statement with `code` exactly
// as given (once for the barcode, once for the item id) and leaves `items` open
// on the first matching row, or closed when nothing matched. Errors are not
// caught; `items` then stays closed.
void lookUpItem(ItemQuery& items, const QString& code);

} // namespace bp::data
