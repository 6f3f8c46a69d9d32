/*
 * A Qt table model of label rows waiting to be printed: each row holds a scanned code, an item
 * record, a template name and a quantity. add merges a repeat of the same item id and template
 * into the existing row instead of adding one. Every change sends the model notifications a view
 * needs and then changed(). batch() turns the rows into a LabelBatch numbered from 1, with
 * templates looked up by name; only the template and quantity columns are editable, through
 * setData.
 */
#include "labels/LabelQueue.h"

#include "labels/LabelList.h"
#include "labels/LabelTemplates.h"

#include <algorithm>

namespace bp::labels {

bool LabelQueueRow::operator==(const LabelQueueRow& other) const {
    if (code != other.code || templateName != other.templateName || quantity != other.quantity) return false;
    // Items are compared field by field over itemSchema only; values outside the schema do not
    // count.
    for (const data::ItemField& field : data::itemSchema) {
        const QString name = QLatin1String(field.name);
        if (item.value(name) != other.item.value(name)) return false;
    }
    return true;
}

void LabelQueue::setRows(std::vector<LabelQueueRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    emit changed();
}

int LabelQueue::add(const QString& code, const data::ItemRecord& item, const QString& templateName, int quantity) {
    const QVariant itemId = *item.value(u"item_id");
    // Matching uses template name and item id only, not the code: adding the same item twice with
    // quantity 1 gives one row of quantity 2.
    const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const LabelQueueRow& row) {
        return row.templateName == templateName && *row.item.value(u"item_id") == itemId;
    });
    if (same != rows_.end()) {
        const int row = int(same - rows_.begin());
        // The merged quantity is capped at kMaxQuantity, so the new total never exceeds it.
        same->quantity = std::min(same->quantity + quantity, kMaxQuantity);
        emit dataChanged(index(row, QuantityColumn), index(row, QuantityColumn));
        emit changed();
        return row;
    }
    const int row = int(rows_.size());
    beginInsertRows({}, row, row);
    // A new row's quantity is clamped to 1..kMaxQuantity, so 0 becomes 1.
    rows_.push_back({code, item, templateName, std::clamp(quantity, 1, kMaxQuantity)});
    endInsertRows();
    emit changed();
    return row;
}

void LabelQueue::takeOne(int row) {
    // An out-of-range row is ignored.
    if (row < 0 || row >= int(rows_.size())) return;
    // A quantity of 1 removes the row instead of going to 0.
    if (rows_[std::size_t(row)].quantity > 1)
        setQuantity(row, rows_[std::size_t(row)].quantity - 1);
    else
        removeRowsAt({row});
}

bool LabelQueue::setQuantity(int row, int quantity) {
    // Quantities outside 1..kMaxQuantity are refused with false.
    if (row < 0 || row >= int(rows_.size()) || quantity < 1 || quantity > kMaxQuantity) return false;
    // An unchanged value succeeds without any signal.
    if (rows_[std::size_t(row)].quantity == quantity) return true;
    rows_[std::size_t(row)].quantity = quantity;
    emit dataChanged(index(row, QuantityColumn), index(row, QuantityColumn));
    emit changed();
    return true;
}

bool LabelQueue::setTemplate(int row, const QString& templateName) {
    // The name must match a template findTemplate knows.
    if (row < 0 || row >= int(rows_.size()) || !findTemplate(templateName)) return false;
    if (rows_[std::size_t(row)].templateName == templateName) return true;
    rows_[std::size_t(row)].templateName = templateName;
    emit dataChanged(index(row, TemplateColumn), index(row, TemplateColumn));
    emit changed();
    return true;
}

void LabelQueue::removeRowsAt(QList<int> rows) {
    // Removing from the highest row down keeps the indices still to remove valid; duplicates are
    // dropped, so {1, 3, 1} becomes {3, 1}.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool removed = false;
    for (const int row : rows) {
        if (row < 0 || row >= int(rows_.size())) continue;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
        removed = true;
    }
    if (removed) emit changed();
}

void LabelQueue::clear() {
    // An empty queue sends no reset and no changed().
    if (rows_.empty()) return;
    setRows({});
}

int LabelQueue::labelCount() const {
    int count = 0;
    for (const LabelQueueRow& row : rows_)
        count += row.quantity;
    return count;
}

LabelBatch LabelQueue::batch() const {
    LabelBatch batch;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        batch.push_back({int(i + 1), findTemplate(rows_[i].templateName), rows_[i].item, rows_[i].quantity});
    return batch;
}

int LabelQueue::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int LabelQueue::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant LabelQueue::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const LabelQueueRow& row = rows_[std::size_t(index.row())];
    // Alignment is answered before the role filter below, which would otherwise return nothing for
    // it.
    if (role == Qt::TextAlignmentRole && (index.column() == PriceColumn || index.column() == QuantityColumn))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
    case CodeColumn:
        return row.code;
    case ItemIdColumn:
        return row.item.displayText(u"item_id");
    case DescriptionColumn:
        return row.item.displayText(u"description");
    case PriceColumn:
        return row.item.displayText(u"list_price");
    case TemplateColumn:
        return row.templateName;
    case QuantityColumn:
        return row.quantity;
    default:
        return {};
    }
}

QVariant LabelQueue::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1, matching the batch's line numbers.
    if (orientation == Qt::Vertical) return section + 1;
    // The order must follow the column numbers, since `section` indexes this array.
    static const char* const names[] = {"Code", "Item ID", "Description", "Price", "Template", "Quantity"};
    return section >= 0 && section < Columns ? QString::fromLatin1(names[section]) : QVariant();
}

Qt::ItemFlags LabelQueue::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == TemplateColumn || index.column() == QuantityColumn) flags |= Qt::ItemIsEditable;
    return flags;
}

bool LabelQueue::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    if (index.column() == QuantityColumn) {
        bool ok = false;
        const int quantity = value.toInt(&ok);
        // Text that is not a whole number is refused before setQuantity checks the range.
        return ok && setQuantity(index.row(), quantity);
    }
    if (index.column() == TemplateColumn) return setTemplate(index.row(), value.toString());
    return false;
}

} // namespace bp::labels
