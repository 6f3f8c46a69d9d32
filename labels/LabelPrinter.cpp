#include "labels/LabelPrinter.h"

#include "labels/PagePrinting.h"
#include "platform/print/Printers.h"
#include "platform/ui/OperatorMessages.h"
#include "platform/ui/PrintDialog.h"
#include "report/PageDrawing.h"
#include "report/TfrxPage.h"
#include "report/TfrxReport.h"
#include "report/Units.h"

#include <algorithm>

namespace bp::labels {
namespace {

// The page drawn as large as fits `box`, for the dialog's preview.
QImage PreviewImage(report::TfrxPreparedPage& page, QSize box) {
    if (page.PaperWidth <= 0 || page.PaperHeight <= 0 || box.isEmpty()) return {};
    const double dpi = std::min(box.width() / page.PaperWidth, box.height() / page.PaperHeight) * report::MmPerInch;
    return report::RenderPageImage(page, dpi);
}

} // namespace

void LabelPrinter::Settle(const QStringList& installed) {
    if (settled_ || installed.isEmpty()) return;
    const QString byDefault = platform::defaultPrinter();
    current_ = installed.contains(byDefault) ? byDefault : installed.first();
    settled_ = true;
}

QString LabelPrinter::CurrentPrinter() {
    Settle(platform::installedPrinters());
    return current_;
}

void LabelPrinter::Print(report::TfrxReport& report) {
    report::TfrxPreparedPage* page = report.PreparedPage();
    if (!page) return; // nothing prepared, nothing to print

    // 1.
    const QStringList installed = platform::installedPrinters();
    if (installed.isEmpty()) {
        platform::showMessage(QStringLiteral("No printers installed on your system"));
        return;
    }
    Settle(installed);

    // 2. and, whatever happens below, 7.
    struct RestoreSettings {
        report::TfrxReport& report;
        const report::TfrxPrintOptions remembered;
        ~RestoreSettings() { report.PrintOptions = remembered; }
    } restore{report, report.PrintOptions};
    report::TfrxPrintOptions& options = report.PrintOptions;

    // 3.
    const auto named = std::find_if(installed.begin(), installed.end(), [&](const QString& p) {
        return p.compare(options.Printer, Qt::CaseInsensitive) == 0;
    });
    if (!options.Printer.isEmpty() && named != installed.end()) current_ = *named;

    // 4.
    if (options.ShowDialog) {
        platform::PrintDialogSetup setup;
        setup.printers = installed;
        setup.printer = current_;
        setup.copies = options.Copies;
        setup.collate = options.Collate;
        setup.pageCount = report.PreparedPageCount();
        setup.fromPage = options.FromPage;
        setup.toPage = options.ToPage;
        setup.preview = [page](QSize box) { return PreviewImage(*page, box); };
        const QString preselected = current_;
        const std::optional<platform::PrintDialogChoice> choice = platform::askPrint(setup);
        if (!choice) {
            current_ = preselected;
            return;
        }

        // 5.
        current_ = choice->printer;
        options.Copies = choice->copies;
        options.Collate = choice->collate;
        options.FromPage = choice->fromPage;
        options.ToPage = choice->toPage;
    }

    // 6.
    PrintRun run;
    run.title = report.Name;
    run.copies = options.Copies;
    run.collate = options.Collate;
    run.fromPage = options.FromPage;
    run.toPage = options.ToPage;
    try {
        PrintPreparedPage(*page, current_, run);
    } catch (const PrinterNotValid& notValid) {
        platform::showMessage(QString::fromUtf8(notValid.what()));
    }
}

} // namespace bp::labels
