/*
 * Keeps the current printer shared by every print and runs the print dialog around a PrintWork.
 * settle() fixes the first current printer from the installed list; after that a preset name that
 * matches an installed printer replaces it, and so does the printer the operator confirms. Both
 * print overloads end in print(PrintWork), which wraps the work's warnings so they are asked at
 * the chosen printer's resolution. The preview draws the printer's own dots and then shrinks them
 * into the dialog's box.
 */
#include "labels/LabelPrinter.h"

#include "labels/PrinterOutput.h"
#include "platform/print/Printers.h"
#include "platform/ui/OperatorMessages.h"
#include "platform/ui/PrintDialog.h"
#include "report/PageDrawing.h"
#include "report/ReportPage.h"
#include "report/Units.h"

namespace bp::labels {

QImage labelPreview(const report::ReportPage& page, QSize box, const QString& printer) {
    // Zero paper size or an empty box gives a null image.
    if (page.paperWidth <= 0 || page.paperHeight <= 0 || box.isEmpty()) return {};
    const QSize dpi = printingResolution(printer).value_or(QSize(kLabelPrinterDpi, kLabelPrinterDpi));
    // The aspect ratio is kept: 100 x 50 mm paper in a 200 x 200 box gives 200 x 100.
    const QSize size = QSizeF(page.paperWidth, page.paperHeight).scaled(QSizeF(box), Qt::KeepAspectRatio).toSize();
    // Drawn at full printer resolution before shrinking, so lost detail, such as a barcode too
    // fine for the dots, shows in the preview.
    return printerDots(page, dpi)
        .convertToFormat(QImage::Format_Grayscale8)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QString> findPrinter(const QStringList& installed, const QString& name) {
    for (const QString& p : installed)
        if (p.compare(name, Qt::CaseInsensitive) == 0) return p;
    return std::nullopt;
}

QString LabelPrinter::firstChoice(const QStringList& installed) {
    const QString byDefault = platform::defaultPrinter();
    // Needs a non-empty list; each caller shown here returns early on an empty one.
    return installed.contains(byDefault) ? byDefault : installed.first();
}

void LabelPrinter::settle(const QStringList& installed) {
    // Settles once only; an empty list leaves it unsettled, so a later call made once printers are
    // installed still settles.
    if (settled_ || installed.isEmpty()) return;
    current_ = firstChoice(installed);
    settled_ = true;
}

QString LabelPrinter::preselectedPrinter(const QString& printerName) const {
    QStringList installed;
    try {
        installed = platform::installedPrinters();
    } catch (const platform::PrintSystemUnreachable&) {
        return {}; // the print itself will say so; a preview of the label goes on without a printer
    }
    if (installed.isEmpty()) return {};
    if (const std::optional<QString> named = findPrinter(installed, printerName)) return *named;
    // While unsettled, the first choice is computed without being stored, which keeps this method
    // const.
    return settled_ ? current_ : firstChoice(installed);
}

QString LabelPrinter::currentPrinter() {
    // Unlike preselectedPrinter, an unreachable print system throws here. Once settled, the old
    // current printer is returned even if no printer is installed now.
    settle(platform::installedPrinters());
    return current_;
}

void LabelPrinter::print(const report::ReportPage& page, const QString& jobTitle, const PrintPresets& presets,
                         const LabelWarnings& warnings) {
    PrintWork work;
    work.preview = [&page](QSize box, const QString& printer) { return labelPreview(page, box, printer); };
    work.warnings = warnings;
    work.printOn = [&](const QString& printer, const PrintRun& choices) {
        PrintRun run = choices;
        // The job title always replaces any title in the operator's choices; printPage's job
        // number is dropped.
        run.title = jobTitle;
        printPage(page, printer, run);
    };
    print(work, presets);
}

bool LabelPrinter::print(const PrintWork& work, const PrintPresets& presets) {
    // 1. No print system, or one without printers: say which.
    QStringList installed;
    try {
        installed = platform::installedPrinters();
    } catch (const platform::PrintSystemUnreachable& unreachable) {
        platform::showMessage(QString::fromStdString(unreachable.message()));
        return false;
    }
    if (installed.isEmpty()) {
        platform::showMessage(QStringLiteral("No printers installed on your system"));
        return false;
    }
    settle(installed);

    // 2.
    if (const std::optional<QString> named = findPrinter(installed, presets.printerName)) current_ = *named;

    // 3.
    platform::PrintDialogSetup setup;
    setup.printers = installed;
    setup.printer = current_;
    setup.copies = presets.copies;
    setup.collate = presets.collate;
    setup.pageCount = work.pageCount;
    setup.fromPage = presets.fromPage;
    setup.toPage = presets.toPage;
    setup.preview = work.preview;
    if (work.warnings) {
        // The warnings are asked only when the printer names a resolution; otherwise the dialog
        // gets an empty list, with no fallback to kLabelPrinterDpi.
        setup.warnings = [warnings = work.warnings](const QString& printer) {
            const std::optional<QSize> dpi = printingResolution(printer);
            return dpi ? warnings(*dpi) : QStringList();
        };
    }
    const QString preselected = current_;
    const std::optional<platform::PrintDialogChoice> choice = platform::askPrint(setup);
    if (!choice) {
        // Cancelling keeps the preselected printer, including one a preset name chose in step 2.
        current_ = preselected;
        return false;
    }

    // 4.
    current_ = choice->printer;
    PrintRun run;
    run.copies = choice->copies;
    run.collate = choice->collate;
    run.fromPage = choice->fromPage;
    run.toPage = choice->toPage;

    // 5.
    try {
        // Only PrinterNotValid is caught; other errors reach the caller. The result stays true,
        // since the operator did confirm.
        work.printOn(current_, run);
    } catch (const PrinterNotValid& notValid) {
        platform::showMessage(QString::fromUtf8(notValid.what()));
    }
    return true;
}

} // namespace bp::labels
