#pragma once

#include "data/ItemRecord.h"
#include "labels/LabelBatch.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <vector>

namespace bp::labels {

// One row of the label queue: an item as it was found, the template its labels
// print on, and how many.
struct LabelQueueRow {
    QString code; // what was scanned or listed
    data::ItemRecord item;
    QString templateName; // one of the seven
    int quantity = 1;     // 1 to kMaxQuantity

    bool operator==(const LabelQueueRow& other) const;
};

// The label queue: the labels an operator gathers to print in one go, as a
// table of code, item id, description, price, template and quantity, of which
// template and quantity can be edited. Every change is announced by changed()
// (after the model's own signals), so that whoever keeps the queue can store it.
class LabelQueue : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CodeColumn, ItemIdColumn, DescriptionColumn, PriceColumn, TemplateColumn, QuantityColumn, Columns };

    explicit LabelQueue(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    const std::vector<LabelQueueRow>& rows() const { return rows_; }
    // Replaces every row (a queue read back).
    void setRows(std::vector<LabelQueueRow> rows);

    // Adds `quantity` labels of the item on the template: to the row of the
    // same item id and template when there is one (up to kMaxQuantity), else
    // as a new row at the end. Returns the row.
    int add(const QString& code, const data::ItemRecord& item, const QString& templateName, int quantity = 1);
    // Takes one label back from the row: its quantity goes down by one, and a
    // row of one label goes.
    void takeOne(int row);
    // False for a quantity out of 1..kMaxQuantity or an unknown template.
    bool setQuantity(int row, int quantity);
    bool setTemplate(int row, const QString& templateName);
    // Removes the rows (any order, repeats ignored).
    void removeRowsAt(QList<int> rows);
    void clear();

    int labelCount() const;
    // The queue as a batch, in row order; each entry's line is its row, from 1.
    LabelBatch batch() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void changed();

private:
    std::vector<LabelQueueRow> rows_;
};

} // namespace bp::labels
