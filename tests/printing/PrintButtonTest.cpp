// The main window's Print button on real queues.
#include "app/LabelQueueWindow.h"
#include "app/SettingsDialog.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/PrintDialogRecorder.h"
#include "platform/ui/RoundedEdit.h"
#include "tests/app/ShellFixture.h"
#include "tests/printing/PrintedOutput.h"
#include "tests/printing/PrivateCups.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTest>

namespace bp::printing_test {
namespace {

using app::testing::Shell;
using platform::PrintDialogSetup;

class PrintButton : public PrivateCups {
protected:
    void SetUp() override {
        PrivateCups::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addPdfQueue("LabelPDF");
        addZplQueue("LabelZPL");
        QString error;
        ASSERT_TRUE(cups.setDefault("LabelPDF", &error)) << error.toStdString();
        window = shell.start();
    }

    void enter(const QString& code) {
        control<QLineEdit>(*window, "edit1")->setText(code);
        QTest::keyClick(control<QLineEdit>(*window, "edit1"), Qt::Key_Return);
    }
    void printLabel(const QString& templateText) {
        control<QComboBox>(*window, "cmbTemplate")->setEditText(templateText);
        QTest::mouseClick(control<QAbstractButton>(*window, "btnPrint"), Qt::LeftButton);
    }

    Shell shell;
    std::unique_ptr<app::MainWindow> window;
    platform::PrintDialogRecorder dialogs;
};

TEST_F(PrintButton, FortyByThirtyGoesToThePrinterLinesPrinterAndTheNextLabelFollows) {
    control<QLabel>(*window, "lblPrinter")->setText("labelzpl"); // installed as LabelZPL
    enter("100001");
    // The label printer's file holds the last job: read it after each print.
    printLabel("40 x 30");
    waitForJobs();
    EXPECT_EQ(readZpl(cups.zplOutput("LabelZPL")).widthDots, 320);
    printLabel("30 x 20");
    waitForJobs();
    EXPECT_EQ(readZpl(cups.zplOutput("LabelZPL")).widthDots, 240);
    ASSERT_EQ(dialogs.opened().size(), 2);
    EXPECT_EQ(dialogs.opened().at(0).printer, "LabelZPL");
    EXPECT_EQ(dialogs.opened().at(1).printer, "LabelZPL");
    EXPECT_TRUE(cups.pdfFiles().isEmpty());
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

TEST_F(PrintButton, PrinterLineNamingNoInstalledPrinterKeepsTheCurrentOneSilently) {
    control<QLabel>(*window, "lblPrinter")->setText("Zebra GK420d");
    enter("100001");
    printLabel("40 x 30");
    waitForJobs();
    ASSERT_EQ(dialogs.opened().size(), 1);
    EXPECT_EQ(dialogs.opened().at(0).printer, "LabelPDF");
    EXPECT_EQ(cups.pdfFiles().size(), 1);
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

// The warning right of the item names what would go wrong with its label on the
// printer the next print starts from, for the template in the box, after each
// lookup and each change of template.
TEST_F(PrintButton, WarningNamesWhatWouldGoWrongOnThePrinterTheNextPrintStartsFrom) {
    shell.store.exec("insert into im_item values ('MIL-000123','Soap',5,null,null,null)");
    QString error;
    ASSERT_TRUE(cups.setDefault("LabelZPL", &error)) << error.toStdString(); // nothing printed yet: the default
    const QString mvrOnly = "price shows only \"MVR\": the rest falls below its box";
    const struct {
        const char* code; // null: no lookup, only the template changes
        const char* templateText;
        QString warning;
    } steps[] = {
        {"MIL-000123", "55 x 25", "barcode modules are 1 dot wide at 203 dpi: may not scan"},
        // The wide box gives modules of 2 dots, but its 10-point item id wraps.
        {nullptr, "50 x 25 - 1", "item id shows only \"MIL-00012\": the rest falls below its box"},
        {nullptr, "40 x 30", "price cut at the bottom of its box"},
        {nullptr, "40 x 3", ""}, // no template
        {"100001", "30 x 20", mvrOnly},
        {"ABC", "30 x 20", ""},
        {"NOPE", "30 x 20", ""}, // no item
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.code ? step.code : "(no lookup)") + " / " + step.templateText);
        control<QComboBox>(*window, "cmbTemplate")->setEditText(step.templateText);
        if (step.code) enter(step.code);
        EXPECT_EQ(control<QLabel>(*window, "lblWarning")->text(), step.warning);
    }
    EXPECT_TRUE(dialogs.opened().isEmpty());
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

// The warning follows the printer the next print starts from when that moves
// without a lookup: the settings change the printer line, a print from the
// label queue changes the current printer.
TEST_F(PrintButton, WarningFollowsThePrinterTheSettingsAndTheQueueMoveTo) {
    shell.store.exec("insert into im_item values ('ABCDEFGHIJKL','Soap',5,null,null,null), "
                     "('MIL-000123','Soap',5,null,null,null)");
    const auto warning = [this] { return control<QLabel>(*window, "lblWarning")->text(); };
    const QString priceCut = "price cut at the bottom of its box";
    // "40 x 30" starts from the printer line's printer: none yet, so the current LabelPDF (300 dpi).
    control<QComboBox>(*window, "cmbTemplate")->setEditText("40 x 30");
    enter("ABCDEFGHIJKL");
    EXPECT_EQ(warning(), "item id cut at the right of its box: only \"ABCDEFGHIJ\" of \"ABCDEFGHIJK\" shows\n"
                         "item id shows only \"ABCDEFGHIJK\": the rest falls below its box\n" +
                             priceCut);
    window->setPrinterList([] { return QStringList({"LabelPDF", "LabelZPL"}); });
    app::testing::openSettings(*window, [](app::SettingsDialog& settings) {
        control<QComboBox>(settings, "cmbfPrinter")->setCurrentText("LabelZPL");
        QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton);
    });
    EXPECT_EQ(warning(), "item id shows only \"ABCDEFGHIJ\": the rest falls below its box\n" + priceCut);

    // "55 x 25" starts from the current printer, which a print from the queue moves.
    window->openLabelQueue();
    control<QComboBox>(*window, "cmbTemplate")->setEditText("55 x 25");
    enter("MIL-000123"); // and into the queue
    EXPECT_EQ(warning(), "");
    dialogs.answer = [](const PrintDialogSetup& setup) {
        platform::PrintDialogChoice choice = platform::PrintDialogRecorder::presets(setup);
        choice.printer = "LabelZPL";
        return std::optional(choice);
    };
    control<QAbstractButton>(*window->labelQueueWindow(), "btnPrintQueue")->click();
    waitForJobs();
    EXPECT_EQ(warning(), "barcode modules are 1 dot wide at 203 dpi: may not scan");
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

// Print without an item or with a text that names no template prints nothing
// and says why in the window, without a box in the way of the next scan.
TEST_F(PrintButton, NothingPrintsWithoutAnItemOrWithATextThatNamesNoTemplateAndTheWindowSaysWhy) {
    const struct {
        const char* code; // null: no lookup made
        const char* templateText;
        const char* notice;
    } cases[] = {
        {nullptr, "30 x 20", "Nothing to print: scan or type a code first"},
        {"NOPE", "30 x 20", "Nothing to print: scan or type a code first"},
        {"100001", "40 X 30", "\"40 X 30\" is not a label template"},
        {"100001", "40x30", "\"40x30\" is not a label template"},
        {"100001", "30 x 20 ID", "\"30 x 20 ID\" is not a label template"},
        {"100001", " 30 x 20", "\" 30 x 20\" is not a label template"},
        {"100001", "", "Choose a label template first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code ? c.code : "(no lookup)") + " / " + c.templateText);
        if (c.code) enter(c.code);
        printLabel(c.templateText);
        EXPECT_EQ(control<QLabel>(*window, "lblNotice")->text(), c.notice);
        EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), control<QLineEdit>(*window, "edit1")->text());
    }
    EXPECT_TRUE(dialogs.opened().isEmpty());
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
    EXPECT_EQ(cups.jobCount(), 0);

    // The next lookup clears the notice; a print that goes ahead does too.
    enter("100001");
    EXPECT_EQ(control<QLabel>(*window, "lblNotice")->text(), "");
    printLabel("");
    printLabel("30 x 20");
    EXPECT_EQ(control<QLabel>(*window, "lblNotice")->text(), "");
}

TEST_F(PrintButton, CancelPrintsNothingAndTheSameItemPrintsAtOnce) {
    enter("100001");
    dialogs.answer = [](const PrintDialogSetup&) { return std::nullopt; };
    printLabel("30 x 20");
    EXPECT_EQ(cups.jobCount(), 0);
    EXPECT_TRUE(window->hasItem());
    EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), "100001");
    EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), "100001"); // ready for the next scan

    dialogs.answer = nullptr; // confirms
    printLabel("30 x 20");
    waitForJobs();
    ASSERT_EQ(cups.pdfFiles().size(), 1);
    EXPECT_EQ(decodePdfBarcode(cups.pdfFiles().first()), "100001");
}

TEST_F(PrintButton, FiveCopiesGiveFiveLabelsAndTheNextPrintOffersOne) {
    enter("4001234567892");
    int asked = 0;
    dialogs.answer = [&asked](const PrintDialogSetup& setup) {
        auto choice = platform::PrintDialogRecorder::presets(setup);
        if (asked++ == 0) choice.copies = 5;
        return std::optional(choice);
    };
    printLabel("50 x 25 - 1");
    waitForJobs();
    printLabel("50 x 25 - 1");
    ASSERT_EQ(dialogs.opened().size(), 2);
    EXPECT_EQ(dialogs.opened().at(1).copies, 1);
    waitForJobs();
    ASSERT_EQ(cups.pdfFiles().size(), 2);
    EXPECT_EQ(readPdf(cups.pdfFiles().at(0)).pages, 5);
}

TEST_F(PrintButton, QueueRefusingJobsReachesTheErrorBox) {
    QProcess reject;
    reject.start("cupsreject", {"LabelPDF"});
    ASSERT_TRUE(reject.waitForFinished(10000) && reject.exitCode() == 0);
    enter("100001");
    printLabel("30 x 20");
    ASSERT_EQ(shell.boxes.errors().size(), 1);
    EXPECT_TRUE(shell.boxes.errors().first().startsWith("The printing system refused the job"))
        << shell.boxes.errors().first().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), "100001"); // ready for the next scan
}

// The printer chosen in the dialog is where the next print starts even when
// it refused this job, so the warnings follow it.
TEST_F(PrintButton, ARefusedJobStillMovesTheWarningsToThePrinterChosen) {
    shell.store.exec("insert into im_item values ('MIL-000123','Soap',5,null,null,null)");
    QProcess reject;
    reject.start("cupsreject", {"LabelZPL"});
    ASSERT_TRUE(reject.waitForFinished(10000) && reject.exitCode() == 0);
    dialogs.answer = [](const PrintDialogSetup& setup) {
        platform::PrintDialogChoice choice = platform::PrintDialogRecorder::presets(setup);
        choice.printer = "LabelZPL";
        return std::optional(choice);
    };
    control<QComboBox>(*window, "cmbTemplate")->setEditText("55 x 25");
    enter("MIL-000123");
    EXPECT_EQ(control<QLabel>(*window, "lblWarning")->text(), ""); // LabelPDF, 300 dpi
    printLabel("55 x 25");
    ASSERT_EQ(shell.boxes.errors().size(), 1);
    EXPECT_EQ(control<QLabel>(*window, "lblWarning")->text(),
              "barcode modules are 1 dot wide at 203 dpi: may not scan");
}

} // namespace
} // namespace bp::printing_test
