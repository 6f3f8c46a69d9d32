#pragma once

#include "labels/LabelQueue.h"
#include "labels/LabelQueueFile.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace bp::data {
class ItemRecord;
class StoreDatabase;
} // namespace bp::data
namespace bp::labels {
class LabelPipeline;
}

namespace bp::app {

// The label queue window ("queue_frm"): the labels an operator gathers to
// print in one go. While it is open, every item the main window finds is
// added with the main window's template (the same item on the same template
// counts up instead). A table of code, item id, description, price, template
// and quantity, where template and quantity are edited from the keyboard (F2
// or typing; a spin box 1 to 9999, a list of the seven templates) and Delete
// removes the selected rows; "Print queue" ("btnPrintQueue") prints every
// row's labels in one go through the print dialog, asked once, and takes off
// the rows that printed; "Import list..." ("btnImport") adds the lines of a
// list file (code,quantity[,template]); "Remove" ("btnRemove").
//
// The queue is kept in a file (labels::labelQueuePath()), read when the window
// is made and written whole at every change, so a crash or a restart loses
// nothing. A damaged file is reported once, in a message box, and kept aside.
class LabelQueueWindow : public QWidget {
    Q_OBJECT
public:
    // `pipeline` prints (and keeps the current printer the main window shares);
    // `printerLine` and `defaultTemplate` give the main window's printer line
    // and template box when asked; `store` is where an imported list's codes
    // are looked up.
    LabelQueueWindow(labels::LabelPipeline& pipeline, data::StoreDatabase& store, std::function<QString()> printerLine,
                     std::function<QString()> defaultTemplate, QString queueFile = labels::labelQueuePath(),
                     QWidget* parent = nullptr);
    ~LabelQueueWindow() override;

    // An item the main window found, on a template (one of the seven): one label more.
    void addFound(const QString& code, const data::ItemRecord& item, const QString& templateName);
    // Takes back one label added by addFound() for the item on the template.
    void takeBack(const data::ItemRecord& item, const QString& templateName);

    labels::LabelQueue& queue() { return queue_; }

signals:
    // "Print queue" has run, whatever came of it: the current printer the
    // pipeline shares may have moved.
    void printed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printQueue();
    void importList();
    void removeSelected();
    // Writes the queue file, unless the file may not be replaced or writing is held back.
    void store();
    void showTotals();
    void showNotice(const QString& text);

    labels::LabelPipeline& pipeline_;
    data::StoreDatabase& store_;
    std::function<QString()> printerLine_;
    std::function<QString()> defaultTemplate_;
    QString queueFile_;
    bool storable_ = true;
    bool holdStoring_ = false; // while many changes are made at once
    labels::LabelQueue queue_;

    QTableView* table_;
    QLabel* totals_;
    QLabel* notice_;
    QPushButton* printButton_;
    QPushButton* importButton_;
    QPushButton* removeButton_;
};

} // namespace bp::app
