#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace bp::report {

// Declared type of a dataset field. It decides what a null value shows as.
enum class TfrxFieldType { fftNumeric, fftString, fftBoolean };

struct TfrxFieldDef {
    QString FieldName;
    TfrxFieldType FieldType = TfrxFieldType::fftString;
    int Size = 0; // characters, for string fields
};

// What a report reads its data from: one current row of named, typed fields.
// A dataset only reads; it never moves or closes whatever lies beneath it.
class TfrxDataSet {
public:
    explicit TfrxDataSet(QString userName = {});
    virtual ~TfrxDataSet();
    TfrxDataSet(const TfrxDataSet&) = delete;
    TfrxDataSet& operator=(const TfrxDataSet&) = delete;

    // The name by which report objects refer to the dataset ("frxDBDataset1").
    QString UserName;

    virtual QList<TfrxFieldDef> FieldDefs() const = 0;

    // The field's value in the current row, typed by its declared type: text for
    // string fields, a double for numeric ones (a value that is not a number is
    // passed on as it is). A null field, or no current row, gives a null QVariant.
    // An unknown field name throws.
    virtual QVariant Value(const QString& fieldName) const = 0;

    // Whether there is a current row to read.
    virtual bool IsActive() const = 0;

    bool HasField(const QString& fieldName) const;
    TfrxFieldDef FieldDef(const QString& fieldName) const; // throws when unknown
};

// The rows a report dataset reads: typically a query left open on its current row.
class TfrxRowSource {
public:
    virtual ~TfrxRowSource();
    virtual bool IsOpen() const = 0;
    // The current row's value of a column, null for a null value.
    virtual QVariant FieldValue(const QString& column) const = 0;
};

// The report dataset over a row source, with a declared field list.
class TfrxDBDataset : public TfrxDataSet {
public:
    explicit TfrxDBDataset(QString userName = {});

    TfrxRowSource* DataSource = nullptr;
    // Kept for what it says: a report built on this dataset leaves the source
    // open. Nothing here ever closes the source.
    bool CloseDataSource = false;
    // Decimal fields reach the report as doubles.
    bool BCDToCurrency = false;
    QList<TfrxFieldDef> Fields;

    QList<TfrxFieldDef> FieldDefs() const override { return Fields; }
    QVariant Value(const QString& fieldName) const override;
    bool IsActive() const override;
};

// The value a field shows when it is null: empty text for strings, 0 for numbers.
QVariant NullValueFor(TfrxFieldType type);

} // namespace bp::report
