/*
 * Finds a field's position in itemSchema by a linear search over names compared without case, so
 * "Item_ID" gives 0.
 */
#include "data/ItemSchema.h"

#include <QLatin1String>

namespace bp::data {

std::optional<std::size_t> itemFieldIndex(QStringView name) {
    for (std::size_t i = 0; i < itemSchema.size(); ++i) {
        if (name.compare(QLatin1String(itemSchema[i].name), Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
}

} // namespace bp::data
