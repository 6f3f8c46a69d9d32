#pragma once

#include <QStringView>
#include <QVariant>
#include <optional>

namespace bp::report {

// The current row that a report dataset reads. Values are typed: text as a
// QString, numbers as numbers; a null value is a null QVariant of the field's
// type (a null QString, a null double), so that composition knows what it
// stands for. Reading never moves or closes whatever lies beneath.
class RowSource {
public:
    virtual ~RowSource();
    // The value of a field (names compare without case), or nothing when the
    // row has no such field.
    virtual std::optional<QVariant> value(QStringView field) const = 0;
};

} // namespace bp::report
