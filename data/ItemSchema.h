#pragma once

#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace bp::data {

// The type an item field is declared with.
enum class ItemFieldType {
    Text,    // a string of up to `size` characters
    Decimal, // a decimal number of `size` digits
};

struct ItemField {
    const char* name; // the column of dbo.im_item, and the field's name in label templates
    ItemFieldType type;
    int size; // characters for Text, digits (precision) for Decimal
};

// What an item is: its fields in the item lookup's column order. The one
// declaration of it; the item query's fields and statement, the item record and
// the label dataset's fields all derive from this table.
inline constexpr std::array<ItemField, 6> itemSchema{{
    {"item_id", ItemFieldType::Text, 32},
    {"description", ItemFieldType::Text, 255},
    {"list_price", ItemFieldType::Decimal, 16},
    {"bar_code", ItemFieldType::Text, 32},
    {"code2", ItemFieldType::Text, 32},
    {"ws_price", ItemFieldType::Decimal, 16},
}};

// The position of a field in itemSchema, its name compared without case;
// nothing for a name that is no item field.
std::optional<std::size_t> itemFieldIndex(QStringView name);

} // namespace bp::data
