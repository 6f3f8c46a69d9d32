#include "data/ItemQuery.h"

#include "platform/text/NumberFormat.h"

namespace bp::data {
namespace {

using platform::sql::FieldDef;
using platform::sql::FieldType;

std::vector<FieldDef> itemFields() {
    return {
        {QStringLiteral("qItemsitem_id"), QStringLiteral("item_id"), FieldType::String, 32, 0},
        {QStringLiteral("qItemsdescription"), QStringLiteral("description"), FieldType::String, 255, 0},
        {QStringLiteral("qItemslist_price"), QStringLiteral("list_price"), FieldType::Decimal, 0, 16},
        {QStringLiteral("qItemsbar_code"), QStringLiteral("bar_code"), FieldType::String, 32, 0},
        {QStringLiteral("qItemscode2"), QStringLiteral("code2"), FieldType::String, 32, 0},
        {QStringLiteral("qItemsws_price"), QStringLiteral("ws_price"), FieldType::Decimal, 0, 16},
    };
}

} // namespace

const QString ItemQuery::statement =
    QStringLiteral("select dbo.im_item.item_id, dbo.im_item.description, dbo.im_item.list_price, dbo.im_item.bar_code, "
                   "dbo.im_item.code2, dbo.im_item.ws_price from dbo.im_item "
                   "where dbo.im_item.bar_code = ? or dbo.im_item.item_id = ?");

ItemQuery::ItemQuery(platform::sql::Connection& connection) : Query(connection, QStringLiteral("qItems")) {
    setFields(itemFields());
}

QString ItemQuery::displayText(const QString& column, const QLocale& locale) const {
    if (!isOpen()) return {};
    const QVariant v = value(column);
    if (v.isNull()) return {};
    if (column.compare(QLatin1String("list_price"), Qt::CaseInsensitive) == 0)
        return platform::formatPrice(v.toDouble(), locale);
    if (v.typeId() == QMetaType::Double) {
        // A plain number: the shortest text that reads back as the same value,
        // the locale's decimal separator, no grouping.
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    return v.toString();
}

void lookUpItem(ItemQuery& items, const QString& code) {
    // An empty box is still a value: an empty string, never a null, so it finds
    // the items whose barcode or id is empty.
    const QString value = code.isNull() ? QString(0, QChar()) : code;
    items.close();
    items.setSql(ItemQuery::statement);
    items.setParameters({value, value});
    items.open();
    if (items.recordCount() == 0) items.close();
}

} // namespace bp::data
