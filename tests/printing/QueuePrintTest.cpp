// "Print queue" on real queues of a private scheduler: asked once through the
// print dialog, every row's labels in one job in row order, the rows that
// printed taken off; Cancel keeps the queue.
#include "app/LabelQueueWindow.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "platform/ui/PrintDialogRecorder.h"
#include "tests/app/ShellFixture.h"
#include "tests/printing/PrintedOutput.h"
#include "tests/printing/PrivateCups.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace bp::printing_test {
namespace {

class QueuePrint : public PrivateCups {
protected:
    void SetUp() override {
        PrivateCups::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addPdfQueue("LabelPDF");
        QString error;
        ASSERT_TRUE(cups.setDefault("LabelPDF", &error)) << error.toStdString();
        window = std::make_unique<app::LabelQueueWindow>(
            pipeline, shell.database, [] { return QString(); }, [] { return QStringLiteral("30 x 20"); },
            dir.filePath("label-queue.json"));
        window->show();
    }

    void add(const char* itemId, const char* templateName, int quantity) {
        data::ItemRecord item;
        item.setText(u"item_id", itemId);
        window->queue().add(itemId, item, templateName, quantity);
    }

    void printQueue() { control<QPushButton>(*window, "btnPrintQueue")->click(); }

    app::testing::Shell shell;
    QTemporaryDir dir;
    labels::LabelPipeline pipeline;
    std::unique_ptr<app::LabelQueueWindow> window;
    platform::PrintDialogRecorder dialogs;
};

TEST_F(QueuePrint, PrintsEveryRowInOneJobAndEmptiesTheQueue) {
    add("100001", "30 x 20", 2);
    add("ABC-7", "50 x 20", 1); // another template, the same paper height: its own size, a job of its own
    add("100002", "30 x 30", 3);

    // Cancelled: nothing printed, the queue as it was.
    dialogs.answer = [](const platform::PrintDialogSetup&) { return std::nullopt; };
    printQueue();
    EXPECT_EQ(cups.jobCount(), 0);
    EXPECT_EQ(window->queue().labelCount(), 6);

    // The operator confirms what the dialog shows.
    QStringList warnings;
    bool preview = false;
    dialogs.answer = [&](const platform::PrintDialogSetup& setup) {
        warnings = setup.warnings(setup.printer);
        preview = !setup.preview(QSize(200, 100), setup.printer).isNull();
        return std::optional(platform::PrintDialogRecorder::presets(setup));
    };
    printQueue();
    ASSERT_EQ(dialogs.opened().size(), 2);
    EXPECT_EQ(dialogs.opened().last().pageCount, 6);
    EXPECT_TRUE(preview);
    EXPECT_EQ(warnings.value(0),
              "These labels go out as 3 print jobs, one per paper size: 30 x 20 mm (2 labels), 50 x 20 mm (1 "
              "label), 30 x 30 mm (3 labels)");
    waitForJobs();
    EXPECT_EQ(cups.jobCount(), 3);
    EXPECT_TRUE(window->queue().rows().empty());
    ASSERT_EQ(cups.pdfFiles().size(), 3);
    EXPECT_EQ(decodePdfBarcodes(cups.pdfFiles()[0]), std::vector<std::string>({"100001", "100001"}));
    EXPECT_EQ(readPdf(cups.pdfFiles()[2]).pages, 3);
    EXPECT_EQ(decodePdfBarcodes(cups.pdfFiles()[2]), std::vector<std::string>(3, "100002"));
}

// A page range prints part of the queue: only the rows printed whole go.
TEST_F(QueuePrint, RowsNotPrintedWholeStay) {
    add("100001", "30 x 20", 2);
    add("100002", "30 x 20", 2);
    add("100003", "30 x 20", 1);
    dialogs.answer = [](const platform::PrintDialogSetup& setup) {
        platform::PrintDialogChoice choice = platform::PrintDialogRecorder::presets(setup);
        choice.fromPage = 1;
        choice.toPage = 3;
        return std::optional(choice);
    };
    printQueue();
    waitForJobs();
    ASSERT_EQ(cups.pdfFiles().size(), 1);
    EXPECT_EQ(decodePdfBarcodes(cups.pdfFiles()[0]), std::vector<std::string>({"100001", "100001", "100002"}));
    ASSERT_EQ(window->queue().rows().size(), 2);
    EXPECT_EQ(window->queue().rows()[0].item.displayText(u"item_id"), "100002");
}

} // namespace
} // namespace bp::printing_test
