#include "data/ItemQuery.h"

#include "platform/text/AnsiCodePage.h"

#include <QStringList>

namespace bp::data {
namespace {

using platform::sql::FieldDef;
using platform::sql::FieldType;

QString queryName() {
    return QStringLiteral("qItems");
}

std::vector<FieldDef> itemFields() {
    std::vector<FieldDef> fields;
    for (const ItemField& field : itemSchema) {
        const QString column = QLatin1String(field.name);
        if (field.type == ItemFieldType::Decimal)
            fields.push_back({queryName() + column, column, FieldType::Decimal, 0, field.size});
        else
            fields.push_back({queryName() + column, column, FieldType::String, field.size, 0});
    }
    return fields;
}

QString lookupStatement() {
    QStringList columns;
    for (const ItemField& field : itemSchema)
        columns << QStringLiteral("dbo.im_item.") + QLatin1String(field.name);
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" from dbo.im_item where dbo.im_item.bar_code = ? or dbo.im_item.item_id = ?");
}

// Text equality the way a case-insensitive collation that ignores trailing
// blanks (SQL Server's default) decides it.
bool sameUnderLooseCollation(QString a, QString b) {
    while (a.endsWith(u' '))
        a.chop(1);
    while (b.endsWith(u' '))
        b.chop(1);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a matching row goes: 0 when it matched by its barcode (a scanned code
// is most likely one), 1 when only by its item id. The database decided that
// the row matches, by its own rules for text; the exact comparison tells which
// column did it, and where only the database's looser rules could have matched,
// the loose comparison does.
int matchOrder(const platform::sql::Query& row, const QString& code) {
    const QVariant barCode = row.value(QStringLiteral("bar_code"));
    if (barCode.isNull()) return 1;
    if (barCode.toString() == code) return 0;
    if (row.value(QStringLiteral("item_id")).toString() == code) return 1;
    return sameUnderLooseCollation(barCode.toString(), code) ? 0 : 1;
}

} // namespace

const QString ItemQuery::statement = lookupStatement();

ItemQuery::ItemQuery(platform::sql::Connection& connection) : Query(connection, queryName()) {
    setFields(itemFields());
}

ItemRecord ItemQuery::currentItem() const {
    ItemRecord item;
    if (!isOpen()) return item;
    for (std::size_t i = 0; i < itemSchema.size(); ++i)
        item.setValue(QString::fromLatin1(itemSchema[i].name), value(static_cast<int>(i)));
    return item;
}

void lookUpItem(ItemQuery& items, const QString& code) {
    // An empty box is still a value: an empty string, never a null, so it finds
    // the items whose barcode or id is empty.
    const QString value = code.isNull() ? QString(0, QChar()) : code;
    items.close();
    // Item ids and barcodes are varchar text in Windows-1252: a code holding
    // any other character (a scanner in the wrong keyboard mode, a pasted
    // direction mark) cannot equal one. Every store answers "nothing found"
    // without asking the server, where SQL Server would fail converting it.
    if (!platform::fitsAnsi(value)) return;
    items.setSql(ItemQuery::statement);
    items.setParameters({value, value});
    items.open();
    if (items.recordCount() == 0) {
        items.close();
        return;
    }
    // Several matches: barcode matches first, then item-id matches, each group
    // in the database's order. Ordered here, after the fetch, so that the
    // statement stays exactly the lookup statement.
    if (items.recordCount() > 1)
        items.orderRows([&value](const platform::sql::Query& row) { return matchOrder(row, value); });
}

} // namespace bp::data
