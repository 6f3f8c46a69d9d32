/*
 * Exposes the item query's open state and the current row's values to the report dataset, without
 * moving the query.
 */
#include "labels/ItemsRowSource.h"

#include "platform/sql/Query.h"

namespace bp::labels {

bool ItemsRowSource::IsOpen() const {
    return items_.isOpen();
}

QVariant ItemsRowSource::FieldValue(const QString& column) const {
    // A closed query yields a null QVariant instead of being read.
    return items_.isOpen() ? items_.value(column) : QVariant();
}

} // namespace bp::labels
