#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace bp::report {

class RowSource;

// What a composition reads: the current rows of the report's datasets, each
// under the name the template's expressions use ("frxDBDataset1"), and the
// separators numbers are formatted with (the user's regional settings unless
// told otherwise). The rows are not owned and must outlive the composition.
class ReportData {
public:
    explicit ReportData(QLocale locale = QLocale());

    void addDataset(const QString& name, const RowSource& rows);
    // Whether a dataset of that name (compared without case) is there.
    bool hasDataset(const QString& name) const;

    // A field of a dataset's current row, typed; a null value stays a typed
    // null. Throws ReportError for an unknown dataset or field.
    QVariant field(const QString& dataset, const QString& name) const;

    // The value of an expression: a field reference `Dataset."field"` (also
    // `Dataset.field`, either wrapped in "<" and ">"), a quoted string or a
    // number. A null field gives its type's empty value: empty text or 0.
    // Throws ReportError for anything else.
    QVariant evaluate(const QString& expression) const;

    const QLocale& locale() const { return locale_; }

private:
    struct Dataset {
        QString name;
        const RowSource* rows;
    };
    const Dataset* find(const QString& name) const;

    QList<Dataset> datasets_;
    QLocale locale_;
};

// The value a null field shows as: empty text for text, 0 for numbers.
QVariant emptyValueFor(const QVariant& null);

} // namespace bp::report
