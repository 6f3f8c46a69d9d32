#pragma once

#include "platform/text/Decimal.h"

#include <QMetaType>
#include <QVariant>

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

} // namespace bp::platform
