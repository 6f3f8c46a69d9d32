#pragma once

#include "report/TfrxDataSet.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace bp::report {

// One row held in memory: a column not set is null. Stands in for a query
// where a label is composed without a database.
class MemoryRowSource : public TfrxRowSource {
public:
    void Set(const QString& column, const QVariant& value) { values_.insert(column.toLower(), value); }
    void Clear() { values_.clear(); }
    void SetOpen(bool open) { open_ = open; }

    bool IsOpen() const override { return open_; }
    QVariant FieldValue(const QString& column) const override { return values_.value(column.toLower()); }

private:
    QHash<QString, QVariant> values_;
    bool open_ = true;
};

} // namespace bp::report
