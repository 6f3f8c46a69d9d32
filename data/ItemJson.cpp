#include "data/ItemJson.h"

#include "platform/text/Decimal.h"

#include <QJsonValue>

namespace bp::data {

QJsonObject itemToJson(const ItemRecord& item) {
    QJsonObject object;
    for (const ItemField& field : itemSchema) {
        const QString name = QLatin1String(field.name);
        const QVariant value = *item.value(name);
        // A decimal's text is its exact value; a number field holding text keeps the text.
        object.insert(name, value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString()));
    }
    return object;
}

std::optional<ItemRecord> itemFromJson(const QJsonObject& object) {
    ItemRecord item;
    for (const ItemField& field : itemSchema) {
        const QString name = QLatin1String(field.name);
        const QJsonValue value = object.value(name);
        if (value.isNull()) continue; // null already
        if (!value.isString()) return std::nullopt;
        item.setText(name, value.toString());
    }
    return item;
}

} // namespace bp::data
