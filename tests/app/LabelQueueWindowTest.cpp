// The label queue window beside the main window: fed by scans, edited from the
// keyboard, kept across a restart, filled from a list.
#include "app/LabelQueueWindow.h"

#include "ShellFixture.h"
#include "app/MainWindow.h"
#include "labels/LabelQueueFile.h"
#include "platform/ui/FileDialogRecorder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace bp;
using bp::app::testing::scan;
using bp::app::testing::Shell;

namespace {

class LabelQueueWindow : public ::testing::Test {
protected:
    void SetUp() override {
        shell.store.exec("insert into im_item values ('200002','Other',1,'ABC',null,null)"); // ABC finds two
        start();
    }

    // The main window as a new run of the program starts it, the queue kept in the test's folder.
    void start() {
        window.reset();
        window = shell.start();
        window->setLabelQueueFile(queueFile);
        control<QComboBox>(*window, "cmbTemplate")->setCurrentText("30 x 20");
        QApplication::setActiveWindow(window.get());
        control<QLineEdit>(*window, "edit1")->setFocus();
    }

    void openQueue() {
        QTest::keyClick(window.get(), Qt::Key_F3);
        ASSERT_NE(window->labelQueueWindow(), nullptr);
        ASSERT_TRUE(window->labelQueueWindow()->isVisible());
        EXPECT_EQ(window->labelQueueWindow()->objectName(), "queue_frm");
        control<QLineEdit>(*window, "edit1")->setFocus(); // where the scanner types
    }

    // The queue as "item template xquantity" lines.
    QStringList rows() const {
        QStringList lines;
        for (const labels::LabelQueueRow& row : window->labelQueueWindow()->queue().rows())
            lines << QStringLiteral("%1 %2 x%3")
                         .arg(row.item.displayText(u"item_id"), row.templateName)
                         .arg(row.quantity);
        return lines;
    }

    QTableView* queueTable() const { return control<QTableView>(*window->labelQueueWindow(), "tblQueue"); }
    QString notice() const { return control<QLabel>(*window, "lblNotice")->text(); }

    // Types into the queue's table, as the operator does once it has the keyboard.
    void typeInTable(int row, int column, const QList<int>& keys) {
        QTableView* table = queueTable();
        QApplication::setActiveWindow(window->labelQueueWindow());
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row, column));
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    }

    Shell shell;
    QTemporaryDir dir;
    const QString queueFile = dir.filePath("barcode-printer/label-queue.json");
    std::unique_ptr<app::MainWindow> window;
};

TEST_F(LabelQueueWindow, ScansFillTheQueueTheKeyboardEditsItAndARestartFindsItAsLeft) {
    scan("4001234567892"); // before the queue is open: not queued
    openQueue();
    const struct {
        const char* code;
        const char* templateName; // in the template box
        QStringList rows;         // the queue after the scan
        const char* notice;
    } scans[] = {
        {"4001234567892", "30 x 20", {"100001 30 x 20 x1"}, ""},
        {"100001", "30 x 20", {"100001 30 x 20 x2"}, ""}, // the same item by its id
        {"100001", "60 x 40", {"100001 30 x 20 x2", "100001 60 x 40 x1"}, ""},
        {"NOPE", "60 x 40", {"100001 30 x 20 x2", "100001 60 x 40 x1"}, "No item matches \"NOPE\""},
        {"100001",
         "",
         {"100001 30 x 20 x2", "100001 60 x 40 x1"},
         "Choose a label template first: nothing was added to the label queue"},
        // Two items match ABC: the one shown is queued.
        {"ABC", "30 x 20", {"100001 30 x 20 x2", "100001 60 x 40 x1", "200002 30 x 20 x1"}, ""},
    };
    for (const auto& s : scans) {
        SCOPED_TRACE(s.code);
        control<QComboBox>(*window, "cmbTemplate")->setCurrentText(s.templateName);
        control<QLineEdit>(*window, "edit1")->setFocus();
        scan(s.code);
        EXPECT_EQ(rows(), s.rows);
        EXPECT_EQ(notice(), s.notice);
    }
    // Stepping to the second match: the queue holds the match shown now.
    QTest::keyClick(window.get(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(rows(), QStringList({"100001 30 x 20 x2", "100001 60 x 40 x1", "ABC 30 x 20 x1"}));

    // Typing a number into a quantity, F2 and a pick on a template, Delete on a row.
    typeInTable(0, labels::LabelQueue::QuantityColumn, {Qt::Key_1, Qt::Key_2, Qt::Key_Return});
    typeInTable(1, labels::LabelQueue::TemplateColumn, {Qt::Key_F2, Qt::Key_Down, Qt::Key_Return});
    typeInTable(2, labels::LabelQueue::CodeColumn, {Qt::Key_Delete});
    const QStringList edited = {"100001 30 x 20 x12", "100001 50 x 20 x1"};
    EXPECT_EQ(rows(), edited);
    EXPECT_EQ(control<QLabel>(*window->labelQueueWindow(), "lblTotal")->text(), "2 rows, 13 labels");

    // The next run of the program finds the queue as it was left.
    start();
    openQueue();
    EXPECT_EQ(rows(), edited);
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

TEST_F(LabelQueueWindow, ImportsAListAndNamesTheCodesThatFindNothing) {
    platform::FileDialogRecorder files;
    QString list;
    files.answer = [&](const QString&, const QString&) { return std::optional(list); };
    auto write = [&](const char* name, const QByteArray& content) {
        list = dir.filePath(name);
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    openQueue();
    control<QComboBox>(*window, "cmbTemplate")->setCurrentText("50 x 20"); // lines naming no template
    auto* import = control<QPushButton>(*window->labelQueueWindow(), "btnImport");

    // A list with a bad line: nothing of it comes in.
    write("bad.csv", "100001,2\nABC,0\n");
    import->click();
    EXPECT_TRUE(rows().isEmpty());
    ASSERT_EQ(shell.boxes.messages().size(), 1);
    EXPECT_TRUE(shell.boxes.messages()[0].contains("line 2: quantity \"0\" must be a whole number from 1 to 9999"));

    shell.boxes.clear();
    write("list.csv", "code,quantity,template\n4001234567892,3\nNOPE,1\n100001,2,30 x 30\nGONE,4\n4001234567892,1\n");
    import->click();
    EXPECT_EQ(rows(), QStringList({"100001 50 x 20 x4", "100001 30 x 30 x2"}));
    ASSERT_EQ(shell.boxes.messages().size(), 1);
    EXPECT_EQ(shell.boxes.messages()[0],
              "2 codes of list.csv found no item and were not added:\nline 3: NOPE\nline 5: GONE");
    EXPECT_EQ(files.opened, QStringList({"Import list", "Import list"}));
}

// The store failing part-way through a list: nothing of it comes in, so the
// import tried again once the store is back adds the list once.
TEST_F(LabelQueueWindow, StoreFailingPartWayThroughAListImportsNothing) {
    shell.store.exec("insert into im_item values ('BROKEN','Unreadable price','junk',null,null,null)");
    const QString list = dir.filePath("list.csv");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("100001,2,30 x 20\nBROKEN,1,30 x 20\n");
    file.close();
    platform::FileDialogRecorder files;
    files.answer = [&](const QString&, const QString&) { return std::optional(list); };
    openQueue();
    control<QPushButton>(*window->labelQueueWindow(), "btnImport")->click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(shell.boxes.errors().size(), 1);
}

TEST_F(LabelQueueWindow, DamagedQueueFileIsSaidOnceAndKeptAside) {
    QDir().mkpath(QFileInfo(queueFile).path());
    QFile file(queueFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"rows\": [{\"code\": \"4001");
    file.close();
    openQueue();
    QTest::keyClick(window.get(), Qt::Key_F3); // once more: read once, said once
    ASSERT_EQ(shell.boxes.messages().size(), 1);
    EXPECT_TRUE(shell.boxes.messages()[0].contains(queueFile + ".damaged")) << shell.boxes.messages()[0].toStdString();
    EXPECT_TRUE(QFile::exists(queueFile + ".damaged"));
    scan("100001");
    EXPECT_EQ(rows(), QStringList({"100001 30 x 20 x1"})); // and the queue goes on
}

} // namespace
