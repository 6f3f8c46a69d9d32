/*
 * Shows the label queue as an editable table and keeps a file of it up to date. The main window
 * feeds rows through addFound() and takeBack(). importList() reads a list file, looks every code
 * up in the store and only then adds the rows. printQueue() hands the whole queue to the pipeline
 * as one batch and removes the rows the printing system accepted. Each change the queue signals
 * refreshes the totals line and rewrites the queue file through store(), unless writing is held
 * back (during an import) or the loaded file was found unfit to replace.
 */
#include "app/LabelQueueWindow.h"

#include "app/WindowFonts.h"
#include "data/ItemFinder.h"
#include "data/StoreDatabase.h"
#include "labels/LabelList.h"
#include "labels/LabelListItems.h"
#include "labels/LabelPipeline.h"
#include "labels/LabelTemplates.h"
#include "platform/SmallFile.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/OperatorMessages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace bp::app {
namespace {

using labels::LabelQueue;

// The editors of the two columns the operator changes: a spin box for the
// quantity, the list of the seven templates for the template.
class QueueEditors : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Quantity cells get a spin box limited to 1 through labels::kMaxQuantity, so no edit can
    // store zero or a negative count. Template cells get a list of exactly the names
    // templateNames() gives. Every other column keeps the default editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() == LabelQueue::QuantityColumn) {
            auto* spin = new QSpinBox(parent);
            spin->setRange(1, labels::kMaxQuantity);
            spin->setFrame(false);
            spin->setAlignment(Qt::AlignRight);
            return spin;
        }
        if (index.column() == LabelQueue::TemplateColumn) {
            auto* box = new QComboBox(parent);
            box->addItems(labels::templateNames());
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // If the cell's template name is not in the list, findText() returns -1 and the box opens
        // with nothing selected.
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(index.data(Qt::EditRole).toInt());
        else if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Parses digits still being typed (say "12" followed straight by Enter), so value()
            // returns 12 and not the number shown before.
            spin->interpretText();
            model->setData(index, spin->value());
        } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText());
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }
};

// At most this many lines of a list's problems go into one message box.
constexpr int kListedProblems = 20;

QString listed(const QStringList& lines) {
    QStringList shown = lines.mid(0, kListedProblems);
    if (lines.size() > kListedProblems) shown << QStringLiteral("... and %1 more").arg(lines.size() - kListedProblems);
    return shown.join(u'\n');
}

} // namespace

LabelQueueWindow::LabelQueueWindow(labels::LabelPipeline& pipeline, data::StoreDatabase& store,
                                   std::function<QString()> printerLine, std::function<QString()> defaultTemplate,
                                   QString queueFile, QWidget* parent)
    : QWidget(parent, Qt::Window), pipeline_(pipeline), store_(store), printerLine_(std::move(printerLine)),
      defaultTemplate_(std::move(defaultTemplate)), queueFile_(std::move(queueFile)) {
    setObjectName(QStringLiteral("queue_frm"));
    setWindowTitle(QStringLiteral("Label queue"));
    setFont(windowFont());
    resize(700, 380);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tblQueue"));
    table_->setModel(&queue_);
    // The delegate is parented to the table, so the table deletes it.
    table_->setItemDelegate(new QueueEditors(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::DoubleClicked);
    // Without this, Tab would move between cells and could never take the focus out of the table.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(LabelQueue::DescriptionColumn, QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // Lets eventFilter() see the table's key presses so Delete can remove rows.
    table_->installEventFilter(this);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("lblTotal"));
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("lblNotice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    QPalette red = notice_->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    notice_->setPalette(red);

    importButton_ = new QPushButton(QStringLiteral("&Import list..."), this);
    importButton_->setObjectName(QStringLiteral("btnImport"));
    removeButton_ = new QPushButton(QStringLiteral("&Remove"), this);
    removeButton_->setObjectName(QStringLiteral("btnRemove"));
    printButton_ = new QPushButton(QStringLiteral("&Print queue"), this);
    printButton_->setObjectName(QStringLiteral("btnPrintQueue"));
    for (QPushButton* button : {importButton_, removeButton_, printButton_})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(totals_);
    buttons->addStretch();
    buttons->addWidget(importButton_);
    buttons->addWidget(removeButton_);
    buttons->addWidget(printButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(notice_);
    layout->addLayout(buttons);

    connect(printButton_, &QPushButton::clicked, this, [this] {
        // printed() is emitted after the guarded call returns, so it fires however printQueue()
        // ended.
        platform::runGuarded([this] { printQueue(); });
        emit printed();
    });
    connect(importButton_, &QPushButton::clicked, this, platform::guarded([this] { importList(); }));
    connect(removeButton_, &QPushButton::clicked, this, platform::guarded([this] { removeSelected(); }));

    // The queue as the last run left it, loaded before changes are stored (it
    // is what the file holds); a damaged file is said once and kept aside.
    labels::LoadedLabelQueue loaded = labels::loadLabelQueue(queueFile_);
    // When false, store() never writes, so a file that could not be read as a queue is not
    // overwritten.
    storable_ = loaded.storable;
    queue_.setRows(std::move(loaded.rows));
    showTotals();
    // Connected only after setRows(), so this handler never writes the rows just read straight
    // back to the file.
    connect(&queue_, &LabelQueue::changed, this, [this] {
        showTotals();
        platform::runGuarded([this] { this->store(); });
    });
    if (!loaded.problem.isEmpty()) platform::showMessage(loaded.problem);
}

LabelQueueWindow::~LabelQueueWindow() = default;

// add() returns the row the item landed in, which may be an existing row that was counted up; the
// view scrolls there.
void LabelQueueWindow::addFound(const QString& code, const data::ItemRecord& item, const QString& templateName) {
    const int row = queue_.add(code, item, templateName);
    table_->scrollTo(queue_.index(row, 0));
}

// Matches on template and item_id only, never on the scanned code, and takes one label from the
// first matching row. If no row matches, nothing changes.
void LabelQueueWindow::takeBack(const data::ItemRecord& item, const QString& templateName) {
    const auto& rows = queue_.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].templateName == templateName && rows[i].item.value(u"item_id") == item.value(u"item_id")) {
            queue_.takeOne(int(i));
            return;
        }
}

bool LabelQueueWindow::eventFilter(QObject* watched, QEvent* event) {
    // Delete removes the selected rows (not while a cell is being edited: the editor has the key then).
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        platform::runGuarded([this] { removeSelected(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LabelQueueWindow::printQueue() {
    // Clears any notice left by an earlier print or import.
    showNotice({});
    if (queue_.rows().empty()) {
        showNotice(QStringLiteral("The queue is empty: scan items while this window is open, or import a list"));
        return;
    }
    // The batch is built before printing starts. The entry numbers each job reports are used as
    // row numbers of this queue.
    const labels::LabelBatch batch = queue_.batch();
    std::set<int> printed;
    // Whatever happens, the rows whose labels the printing system holds go.
    struct TakeOff {
        LabelQueue& queue;
        std::set<int>& rows;
        ~TakeOff() { queue.removeRowsAt(QList<int>(rows.begin(), rows.end())); }
    } takeOff{queue_, printed};
    // The callback runs once for each job the printing system takes and records that job's
    // entries.
    pipeline_.printBatchWithDialog(batch, printerLine_(), [&printed](const labels::BatchJob& job) {
        for (const std::size_t entry : job.entries)
            printed.insert(int(entry));
    });
}

void LabelQueueWindow::importList() {
    showNotice({});
    const std::optional<QString> path =
        platform::askOpenFile(QStringLiteral("Import list"), QStringLiteral("Lists (*.csv *.txt);;All files (*)"));
    if (!path) return;
    // Reading is capped at labels::kLabelListFileLimit; anything other than a complete read ends
    // the import with the reason shown.
    const platform::SmallFile file = platform::readSmallFile(*path, labels::kLabelListFileLimit);
    if (file.status != platform::SmallFile::Status::Read) {
        platform::showMessage(QStringLiteral("Cannot read %1: %2").arg(*path, file.reason));
        return;
    }
    const labels::LabelList list = labels::readLabelList(file.content, defaultTemplate_());
    // One unreadable line rejects the whole file, so a partly broken list never adds only some of
    // its lines.
    if (!list.problems.empty()) {
        QStringList lines;
        for (const labels::LabelListProblem& problem : list.problems)
            lines << problem.text;
        platform::showMessage(QStringLiteral("Nothing was imported: these lines of %1 cannot be read (a line is "
                                             "code,quantity[,template]):\n%2")
                                  .arg(*path, listed(lines)));
        return;
    }

    // Every code is looked up before the first line goes in: a store that
    // fails part-way leaves the queue as it was, and a retry adds the list once.
    data::ItemFinder finder(store_.connection);
    // Codes that found no item are collected here and reported after the import; they do not stop
    // the other lines.
    QStringList missing;
    const std::vector<labels::FoundLabelLine> found =
        labels::findLabelListItems(list, finder, [&missing](const labels::LabelListLine& line) {
            missing << QStringLiteral("line %1: %2").arg(line.line).arg(line.code);
        });
    int labelsAdded = 0;
    int rowsAdded = 0;
    {
        // One write of the queue file for the whole list, once it is in.
        struct Hold {
            LabelQueueWindow* window;
            ~Hold() {
                window->holdStoring_ = false;
                platform::runGuarded([this] { window->store(); });
            }
        } hold{this};
        // Set after hold is constructed, so the flag is cleared on every way out of this block.
        holdStoring_ = true;
        for (const labels::FoundLabelLine& f : found) {
            // Each add() still signals changed, which refreshes the totals, but store() returns
            // early while the hold is set.
            queue_.add(f.line->code, f.item, f.line->label->name, f.line->quantity);
            labelsAdded += f.line->quantity;
            ++rowsAdded;
        }
    }
    // For example, three rows with quantities 2, 1 and 4 give "Imported 3 lines (7 labels) from
    // list.csv".
    showNotice(QStringLiteral("Imported %1 line%2 (%3 label%4) from %5")
                   .arg(rowsAdded)
                   .arg(rowsAdded == 1 ? "" : "s")
                   .arg(labelsAdded)
                   .arg(labelsAdded == 1 ? "" : "s")
                   .arg(QFileInfo(*path).fileName()));
    if (!missing.isEmpty())
        platform::showMessage(QStringLiteral("%1 code%2 of %3 found no item and %4 not added:\n%5")
                                  .arg(missing.size())
                                  .arg(missing.size() == 1 ? "" : "s")
                                  .arg(QFileInfo(*path).fileName())
                                  .arg(missing.size() == 1 ? "was" : "were")
                                  .arg(listed(missing)));
}

// Takes the selected rows. If none are selected, it falls back to the row of the current cell;
// with no current cell the list stays empty.
void LabelQueueWindow::removeSelected() {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && table_->currentIndex().isValid()) rows << table_->currentIndex().row();
    queue_.removeRowsAt(rows);
}

void LabelQueueWindow::store() {
    // Writes are skipped during an import (holdStoring_) and for a file judged unfit to replace
    // (storable_).
    if (holdStoring_ || !storable_) return;
    // A failed write goes to the red notice line, not a message box, because it can happen at
    // every change.
    if (const QString why = labels::saveLabelQueue(queueFile_, queue_.rows()); !why.isEmpty())
        showNotice(QStringLiteral("The label queue could not be stored in %1: %2").arg(queueFile_, why));
}

// Counts rows and labels separately. For example, one row of quantity 5 reads "1 row, 5 labels".
void LabelQueueWindow::showTotals() {
    const int rows = int(queue_.rows().size());
    const int labels = queue_.labelCount();
    totals_->setText(QStringLiteral("%1 row%2, %3 label%4")
                         .arg(rows)
                         .arg(rows == 1 ? "" : "s")
                         .arg(labels)
                         .arg(labels == 1 ? "" : "s"));
}

void LabelQueueWindow::showNotice(const QString& text) {
    notice_->setText(text);
}

} // namespace bp::app
