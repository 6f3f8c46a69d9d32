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
    if (items.recordCount() == 0) items.close();
}

} // namespace bp::data
