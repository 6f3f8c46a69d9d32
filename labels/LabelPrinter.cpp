#include "labels/LabelPrinter.h"

#include "labels/PrinterOutput.h"
#include "platform/print/Printers.h"
#include "platform/ui/OperatorMessages.h"
#include "platform/ui/PrintDialog.h"
#include "report/PageDrawing.h"
#include "report/ReportPage.h"
#include "report/Units.h"

#include <algorithm>

namespace bp::labels {
namespace {

// The page drawn as large as fits `box`, for the dialog's preview.
QImage previewImage(const report::ReportPage& page, QSize box) {
    if (page.paperWidth <= 0 || page.paperHeight <= 0 || box.isEmpty()) return {};
    const double dpi = std::min(box.width() / page.paperWidth, box.height() / page.paperHeight) * report::kMmPerInch;
    return report::renderPageImage(page, dpi);
}

} // namespace

std::optional<QString> findPrinter(const QStringList& installed, const QString& name) {
    for (const QString& p : installed)
        if (p.compare(name, Qt::CaseInsensitive) == 0) return p;
    return std::nullopt;
}

void LabelPrinter::settle(const QStringList& installed) {
    if (settled_ || installed.isEmpty()) return;
    const QString byDefault = platform::defaultPrinter();
    current_ = installed.contains(byDefault) ? byDefault : installed.first();
    settled_ = true;
}

QString LabelPrinter::currentPrinter() {
    settle(platform::installedPrinters());
    return current_;
}

void LabelPrinter::print(const report::ReportPage& page, const QString& jobTitle, const PrintPresets& presets) {
    // 1. No print system, or one without printers: say which.
    QStringList installed;
    try {
        installed = platform::installedPrinters();
    } catch (const platform::PrintSystemUnreachable& unreachable) {
        platform::showMessage(QString::fromStdString(unreachable.message()));
        return;
    }
    if (installed.isEmpty()) {
        platform::showMessage(QStringLiteral("No printers installed on your system"));
        return;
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
    setup.pageCount = 1;
    setup.fromPage = presets.fromPage;
    setup.toPage = presets.toPage;
    setup.preview = [&page](QSize box) { return previewImage(page, box); };
    const QString preselected = current_;
    const std::optional<platform::PrintDialogChoice> choice = platform::askPrint(setup);
    if (!choice) {
        current_ = preselected;
        return;
    }

    // 4.
    current_ = choice->printer;
    PrintRun run;
    run.title = jobTitle;
    run.copies = choice->copies;
    run.collate = choice->collate;
    run.fromPage = choice->fromPage;
    run.toPage = choice->toPage;

    // 5.
    try {
        printPage(page, current_, run);
    } catch (const PrinterNotValid& notValid) {
        platform::showMessage(QString::fromUtf8(notValid.what()));
    }
}

} // namespace bp::labels
