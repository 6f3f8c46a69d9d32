// Printing a composed label on real queues: the page that arrives, the
// current printer and the dialog's presets, the messages.
#include "labels/LabelPrinter.h"

#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PrintDialogRecorder.h"
#include "tests/labels/LabelScan.h"
#include "tests/printing/PrintedOutput.h"
#include "tests/printing/PrivateCups.h"

#include <QFile>
#include <QStringList>

namespace bp::printing_test {
namespace {

using platform::PrintDialogChoice;
using platform::PrintDialogSetup;

class LabelPrinting : public PrivateCups {
protected:
    LabelPrinting() {
        item.setValue(u"item_id", QStringLiteral("100001"));
        item.setValue(u"description", QStringLiteral("Coconut water 330 ml"));
        item.setValue(u"list_price", 12.5);
        item.setValue(u"bar_code", QStringLiteral("4001234567892"));
    }

    // Composes the template for the item and prints it, starting from the printer named.
    void print(const QString& templateName, const QString& printerName = QStringLiteral("Default")) {
        print(printer, templateName, printerName);
    }
    void print(labels::LabelPrinter& on, const QString& templateName,
               const QString& printerName = QStringLiteral("Default")) {
        const labels::LabelTemplate& label = *labels::findTemplate(templateName);
        labels::PrintPresets presets;
        presets.printerName = printerName;
        on.print(pipeline.compose(label, item), label.report.name, presets);
    }

    QString preselected(int dialog) const { return dialogs.opened().at(dialog).printer; }

    data::ItemRecord item;
    labels::LabelPipeline pipeline;
    labels::LabelPrinter printer;
    platform::PrintDialogRecorder dialogs;
    platform::MessageRecorder boxes;
};

TEST_F(LabelPrinting, PdfPrinterGetsOnePageOfTheLabelsSizeWhoseBarcodeScans) {
    addPdfQueue("LabelPDF");
    const struct {
        const char* name;
        QSizeF paperMm;
    } cases[] = {{"30 x 20", {30, 20}}, {"50 x 25 - 1", {50, 25}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        print(c.name);
        waitForJobs();
        ASSERT_FALSE(cups.pdfFiles().isEmpty());
        const QString pdf = cups.pdfFiles().last();
        const PdfFacts facts = readPdf(pdf);
        EXPECT_EQ(facts.pages, 1);
        EXPECT_NEAR(facts.pageMm.width(), c.paperMm.width(), 0.1);
        EXPECT_NEAR(facts.pageMm.height(), c.paperMm.height(), 0.1);
        EXPECT_EQ(decodePdfBarcode(pdf, 203), "100001");
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(LabelPrinting, LabelPrinterGetsTheLabelsSizeInDotsAndABarcodeThatScans) {
    addZplQueue("LabelZPL");
    const struct {
        const char* name;
        int widthDots, heightDots; // paper mm * 203 / 25.4, rounded
        const char* scanned;       // "40 x 30" and "60 x 40" carry no barcode
    } cases[] = {{"30 x 20", 240, 160, "100001"}, {"60 x 40", 480, 320, ""}, {"50 x 25 - 1", 400, 200, "100001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(cups.zplFile("LabelZPL"));
        print(c.name);
        waitForJobs();
        const ZplFacts zpl = readZpl(cups.zplOutput("LabelZPL"));
        EXPECT_EQ(zpl.labels, 1);
        EXPECT_EQ(zpl.widthDots, c.widthDots);
        EXPECT_EQ(zpl.heightDots, c.heightDots);
        EXPECT_EQ(decodeZplBarcode(cups.zplOutput("LabelZPL")), c.scanned);
    }
}

// What the label printer's driver makes of the page: every bar and space of the symbol is its
// width in modules times the same whole number of dots, as the page drew them.
TEST_F(LabelPrinting, LabelPrinterPrintsEveryModuleAsTheSameWholeNumberOfDots) {
    addZplQueue("LabelZPL");
    const struct {
        const char* name;
        const char* itemId;
        int dots; // per module at 203 dpi
    } cases[] = {{"30 x 20", "100001", 2}, {"55 x 25", "MIL-000123", 1}, {"50 x 25 - 1", "MIL-000123", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + c.itemId);
        item.setValue(u"item_id", QString::fromLatin1(c.itemId));
        QFile::remove(cups.zplFile("LabelZPL"));
        print(c.name);
        waitForJobs();
        const report::ReportPage page = pipeline.compose(*labels::findTemplate(c.name), item);
        const barcode::ModuleFit fit = test::fitAt(page, 203);
        ASSERT_EQ(fit.sizing, barcode::ModuleSizing::WholeDots);
        ASSERT_EQ(fit.dots, c.dots);
        const QImage dots = zplDots(cups.zplOutput("LabelZPL"));
        ASSERT_FALSE(dots.isNull());
        const int y = test::barcodeBox(page, 203).center().y();
        EXPECT_EQ(test::inkRuns(dots, y, 0, dots.width()), test::expectedRuns(page, c.dots));
        EXPECT_EQ(decodeZplBarcode(cups.zplOutput("LabelZPL")), c.itemId);
    }
}

// The dialog shows what would go wrong on the printer chosen in it, and the
// operator can still print.
TEST_F(LabelPrinting, TheDialogWarnsForThePrinterChosenAndStillPrints) {
    addPdfQueue("LabelPDF");
    addZplQueue("LabelZPL");
    item.setValue(u"item_id", QStringLiteral("MIL-000123"));
    const labels::LabelTemplate& label = *labels::findTemplate("55 x 25");
    const report::ReportPage page = pipeline.compose(label, item);
    pipeline.printWithDialog(label, page, QString());
    waitForJobs();
    ASSERT_EQ(dialogs.opened().size(), 1);
    const PrintDialogSetup& setup = dialogs.opened().first();
    ASSERT_TRUE(setup.warnings);
    EXPECT_EQ(setup.warnings("LabelZPL"), QStringList{"barcode modules are 1 dot wide at 203 dpi: may not scan"});
    EXPECT_EQ(setup.warnings("LabelPDF"), QStringList()); // 300 dpi: modules of 2 dots
    EXPECT_EQ(cups.pdfFiles().size(), 1);

    // The preview is the printer's own dots, on the label's paper shrunk to the box.
    for (const char* printer : {"LabelZPL", "LabelPDF"})
        EXPECT_EQ(setup.preview(QSize(244, 164), printer).size(), QSize(244, 111)) << printer;
}

// Before any print: the warnings for the printer a print would start from,
// or for a label printer's 203 dpi while none is installed.
TEST_F(LabelPrinting, WarningsBeforePrintFollowThePrinterAPrintWouldStartFrom) {
    item.setValue(u"item_id", QStringLiteral("MIL-000123"));
    const labels::LabelTemplate& label = *labels::findTemplate("55 x 25");
    const report::ReportPage page = pipeline.compose(label, item);
    const QStringList marginal{"barcode modules are 1 dot wide at 203 dpi: may not scan"};
    EXPECT_EQ(pipeline.warningsBeforePrint(label, page, QString()), marginal); // no printer
    addPdfQueue("LabelPDF");
    EXPECT_EQ(pipeline.warningsBeforePrint(label, page, QString()), QStringList()); // 300 dpi
    addZplQueue("LabelZPL");
    QString error;
    ASSERT_TRUE(cups.setDefault("LabelZPL", &error)) << error.toStdString();
    EXPECT_EQ(pipeline.warningsBeforePrint(label, page, QString()), marginal);
    EXPECT_TRUE(dialogs.opened().isEmpty());
}

// No printers and no print system at all are different faults with different
// cures: each says which it is.
TEST_F(LabelPrinting, NoPrinterOrNoPrintSystemGivesItsMessageAndNoDialog) {
    print("30 x 20");
    EXPECT_EQ(cups.jobCount(), 0);
    const QString socket = cups.socket();
    cups.stop();
    print("30 x 20");
    EXPECT_EQ(boxes.messages(),
              (QStringList{"No printers installed on your system", "Cannot reach the print system at " + socket}));
    EXPECT_TRUE(dialogs.opened().isEmpty());
}

TEST_F(LabelPrinting, FirstPrintOffersTheDefaultPrinterOrTheFirstInstalled) {
    addPdfQueue("Alpha");
    addPdfQueue("Beta");
    dialogs.answer = [](const PrintDialogSetup&) { return std::nullopt; };
    print("30 x 20");
    {
        QString error;
        ASSERT_TRUE(cups.setDefault("Beta", &error)) << error.toStdString();
    }
    labels::LabelPrinter nextRun;
    print(nextRun, "30 x 20");
    ASSERT_EQ(dialogs.opened().size(), 2);
    EXPECT_EQ(preselected(0), "Alpha"); // no default printer: the first in the system's list
    EXPECT_EQ(preselected(1), "Beta");
}

TEST_F(LabelPrinting, PrinterNameSelectsIgnoringCaseAndCancelKeepsTheOnePreselected) {
    addPdfQueue("LabelPDF");
    addPdfQueue("Shelf");
    // The operator cancels every dialog.
    dialogs.answer = [](const PrintDialogSetup&) { return std::nullopt; };
    print("30 x 20", "sHELF");
    print("30 x 20");
    print("30 x 20", "Not installed");
    print("30 x 20", "");
    ASSERT_EQ(dialogs.opened().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(preselected(i), "Shelf") << i;
    EXPECT_EQ(dialogs.opened().first().printers, QStringList({"LabelPDF", "Shelf"}));
    EXPECT_EQ(cups.jobCount(), 0);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(LabelPrinting, ConfirmedChoiceHoldsForThisPrintAndThePrinterStays) {
    addPdfQueue("LabelPDF");
    addZplQueue("LabelZPL");
    dialogs.answer = [](const PrintDialogSetup& setup) {
        PrintDialogChoice choice = platform::PrintDialogRecorder::presets(setup);
        if (setup.printer == "LabelPDF") choice = {"LabelZPL", 5, true, 0, 0};
        return std::optional(choice);
    };
    print("30 x 20");
    waitForJobs();
    EXPECT_EQ(readZpl(cups.zplOutput("LabelZPL")).labels, 5);

    print("30 x 20");
    ASSERT_EQ(dialogs.opened().size(), 2);
    const PrintDialogSetup& next = dialogs.opened().at(1);
    EXPECT_EQ(next.printer, "LabelZPL");
    EXPECT_EQ(next.copies, 1);
    EXPECT_TRUE(next.collate);
    EXPECT_EQ(next.fromPage, 0);
    EXPECT_TRUE(cups.pdfFiles().isEmpty());
}

TEST_F(LabelPrinting, PrinterGoneSinceTheLastPrintIsNotValid) {
    addPdfQueue("LabelPDF");
    addPdfQueue("Shelf");
    print("30 x 20", "Shelf");
    waitForJobs();
    QString error;
    ASSERT_TRUE(cups.removeQueue("Shelf", &error)) << error.toStdString();
    const int jobs = cups.jobCount();
    print("30 x 20"); // the dialog offers Shelf still, and the operator confirms it
    EXPECT_EQ(preselected(1), "Shelf");
    EXPECT_EQ(boxes.messages(), QStringList{"Printer selected is not valid"});
    EXPECT_EQ(cups.jobCount(), jobs);
}

} // namespace
} // namespace bp::printing_test
