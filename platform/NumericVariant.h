#pragma once

#include "platform/text/Decimal.h"

#include <QMetaType>
#include <QVariant>
#include <optional>

namespace bp::platform {

// Whether a value holds a number of any of Qt's numeric types or an exact
// Decimal (not text that reads as one).
inline bool isNumeric(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Decimal>()) return true;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The exact decimal a value holds: a Decimal as it is, text read as a number
// (nothing for text that is no number), a double or float as the decimal it
// prints as in its shortest form, any other number through its text. Nothing
// for a value of any other type.
inline std::optional<Decimal> toDecimal(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>();
    if (value.typeId() == QMetaType::QString) return Decimal::fromText(value.toString());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return Decimal::fromDouble(value.toDouble());
    if (isNumeric(value)) return Decimal::fromText(value.toString());
    return std::nullopt;
}

} // namespace bp::platform
