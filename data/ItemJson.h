#pragma once

#include "data/ItemRecord.h"

#include <QJsonObject>
#include <optional>

namespace bp::data {

// An item as a JSON object of its six fields, by their names: text as
// strings, decimals as their exact decimal text ("1234567.891", never a binary
// number that could lose a digit), a null as null.
QJsonObject itemToJson(const ItemRecord& item);

// The item a JSON object of itemToJson() holds; nothing when a field is
// missing or not a string or null.
std::optional<ItemRecord> itemFromJson(const QJsonObject& object);

} // namespace bp::data
