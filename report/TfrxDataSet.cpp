/*
 * Finds field definitions by name without regard to case and reads the current row's values from a
 * row source, converting each raw value by the field's declared type. NullValueFor gives the value
 * a null field shows.
 */
#include "report/TfrxDataSet.h"

#include <stdexcept>

namespace bp::report {

TfrxDataSet::TfrxDataSet(QString userName) : UserName(std::move(userName)) {}
TfrxDataSet::~TfrxDataSet() = default;

bool TfrxDataSet::HasField(const QString& fieldName) const {
    for (const TfrxFieldDef& def : FieldDefs())
        if (def.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

TfrxFieldDef TfrxDataSet::FieldDef(const QString& fieldName) const {
    for (const TfrxFieldDef& def : FieldDefs())
        if (def.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return def;
    throw std::runtime_error(
        QStringLiteral("Field \"%1\" not found in dataset %2").arg(fieldName, UserName).toStdString());
}

TfrxRowSource::~TfrxRowSource() = default;

TfrxDBDataset::TfrxDBDataset(QString userName) : TfrxDataSet(std::move(userName)) {}

bool TfrxDBDataset::IsActive() const {
    return DataSource && DataSource->IsOpen();
}

QVariant TfrxDBDataset::Value(const QString& fieldName) const {
    // The lookup comes first, so an unknown field throws even when there is no current row.
    const TfrxFieldDef def = FieldDef(fieldName);
    if (!IsActive()) return {};
    // Reads the column by the declared spelling of the name, not the caller's.
    const QVariant raw = DataSource->FieldValue(def.FieldName);
    if (raw.isNull()) return {};
    switch (def.FieldType) {
    case TfrxFieldType::fftString:
        return raw.toString();
    case TfrxFieldType::fftNumeric: {
        // Decimals arrive as numbers or as their text (some drivers hand
        // numeric columns over as strings); either way the report sees a double.
        bool ok = false;
        const double d = raw.toDouble(&ok);
        // "12.50" becomes 12.5, while "abc" is passed on as the string.
        return ok ? QVariant(d) : raw;
    }
    case TfrxFieldType::fftBoolean:
        return raw.toBool();
    }
    return raw;
}

// Unlike Value, this gives non-null values: a null numeric field shows as 0.0 and a null boolean
// as false.
QVariant NullValueFor(TfrxFieldType type) {
    switch (type) {
    case TfrxFieldType::fftString:
        return QString();
    case TfrxFieldType::fftNumeric:
        return 0.0;
    case TfrxFieldType::fftBoolean:
        return false;
    }
    return {};
}

} // namespace bp::report
