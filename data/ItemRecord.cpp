#include "data/ItemRecord.h"

#include "platform/NumericVariant.h"
#include "platform/text/NumberFormat.h"

namespace bp::data {
namespace {

using platform::Decimal;

// How a decimal is held: an exact platform::Decimal, from the store to the
// window and the label, so a price is never a cent off through a double.
QVariant nullOf(ItemFieldType type) {
    return type == ItemFieldType::Decimal ? QVariant(QMetaType::fromType<Decimal>())
                                          : QVariant(QMetaType::fromType<QString>());
}

bool isDecimal(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Decimal>();
}

// A decimal from text the way the label dataset reads a number given as text;
// text that is no number is kept as text.
QVariant decimalFromText(const QString& text) {
    if (text.isEmpty()) return nullOf(ItemFieldType::Decimal);
    const std::optional<Decimal> number = Decimal::fromText(text);
    return number ? QVariant::fromValue(*number) : QVariant(text);
}

// A value of another kind than text as the decimal it holds; a value that
// holds none is kept as it is.
QVariant decimalFromValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return decimalFromText(value.toString());
    const std::optional<Decimal> number = platform::toDecimal(value);
    return number ? QVariant::fromValue(*number) : value;
}

} // namespace

ItemRecord::ItemRecord() {
    for (std::size_t i = 0; i < itemSchema.size(); ++i)
        values_[i] = nullOf(itemSchema[i].type);
}

std::optional<QVariant> ItemRecord::value(QStringView field) const {
    const std::optional<std::size_t> index = itemFieldIndex(field);
    if (!index) return std::nullopt;
    return values_[*index];
}

bool ItemRecord::setValue(QStringView field, const QVariant& value) {
    const std::optional<std::size_t> index = itemFieldIndex(field);
    if (!index) return false;
    const ItemFieldType type = itemSchema[*index].type;
    if (!value.isValid() || value.isNull())
        values_[*index] = nullOf(type);
    else if (type == ItemFieldType::Decimal)
        values_[*index] = decimalFromValue(value);
    else
        values_[*index] = value.toString();
    return true;
}

bool ItemRecord::setText(QStringView field, const QString& text) {
    const std::optional<std::size_t> index = itemFieldIndex(field);
    if (!index) return false;
    values_[*index] = itemSchema[*index].type == ItemFieldType::Decimal ? decimalFromText(text) : QVariant(text);
    return true;
}

QString ItemRecord::displayText(QStringView field, const QLocale& locale) const {
    const std::optional<std::size_t> index = itemFieldIndex(field);
    if (!index) return {};
    const QVariant& value = values_[*index];
    if (value.isNull()) return {};
    if (isDecimal(value)) {
        // The window shows the list price in the shop's price format; every other number plainly.
        if (QLatin1String(itemSchema[*index].name) == QLatin1String("list_price"))
            return platform::formatPrice(value.value<Decimal>(), locale);
        return platform::formatPlain(value.value<Decimal>(), locale);
    }
    return value.toString();
}

} // namespace bp::data
