#pragma once

#include <QString>

namespace bp::platform::sql {

// The type a query declares for a field. Values are converted to it when the
// query opens; a value that does not fit is an error.
enum class FieldType {
    String,  // text (QString)
    Decimal, // exact decimal column, handed out as a platform::Decimal
    Integer, // whole number (qlonglong)
    Any,     // whatever the driver gives (fields taken from the result)
};

struct FieldDef {
    QString name;   // the field's own name, e.g. "qItemsitem_id"
    QString column; // the result column it reads, e.g. "item_id"
    FieldType type = FieldType::Any;
    int size = 0;      // characters, for strings
    int precision = 0; // digits, for decimals
};

} // namespace bp::platform::sql
