#include "labels/LabelPipeline.h"

#include "data/ItemRecord.h"
#include "labels/ItemRows.h"
#include "labels/LabelFindings.h"
#include "labels/PdfLabelWriter.h"
#include "labels/PrinterOutput.h"
#include "platform/AtomicWrite.h"
#include "platform/Error.h"
#include "platform/print/Printers.h"
#include "report/PageDrawing.h"
#include "report/ReportData.h"
#include "report/Units.h"

#include <QFileInfo>

namespace bp::labels {

report::ReportPage LabelPipeline::compose(const LabelTemplate& label, const data::ItemRecord& item) const {
    const ItemRows rows(item);
    report::ReportData data(locale_);
    data.addDataset(kItemDataset, rows);
    return label.report.compose(data);
}

QStringList LabelPipeline::warnings(const LabelTemplate& label, const report::ReportPage& page, double dpiX,
                                    double dpiY) {
    return findingTexts(inspectLabel(label, page, dpiX, dpiY));
}

QString LabelPipeline::startingPrinterName(const LabelTemplate& label, const QString& printerLine) {
    return label.printer == PrinterChoice::PrinterLine ? printerLine : PrintPresets().printerName;
}

QStringList LabelPipeline::warningsBeforePrint(const LabelTemplate& label, const report::ReportPage& page,
                                               const QString& printerLine) const {
    const QString printer = printer_.preselectedPrinter(startingPrinterName(label, printerLine));
    const std::optional<QSize> found = printer.isEmpty() ? std::nullopt : printingResolution(printer);
    const QSize dpi = found.value_or(QSize(kLabelPrinterDpi, kLabelPrinterDpi));
    return warnings(label, page, dpi.width(), dpi.height());
}

void LabelPipeline::printWithDialog(const LabelTemplate& label, const report::ReportPage& page,
                                    const QString& printerLine) {
    PrintPresets presets;
    presets.printerName = startingPrinterName(label, printerLine);
    printer_.print(page, label.report.name, presets,
                   [&](QSize dpi) { return warnings(label, page, dpi.width(), dpi.height()); });
}

QString LabelPipeline::directPrinter(const QString& printer) {
    const QStringList installed = platform::installedPrinters();
    if (installed.isEmpty()) throw Error("No printers installed on your system");
    if (printer.isEmpty()) return printer_.currentPrinter();
    const std::optional<QString> named = findPrinter(installed, printer);
    if (!named) throw PrinterNotValid();
    return *named;
}

QString LabelPipeline::printDirect(const LabelTemplate& label, const report::ReportPage& page, const QString& printer,
                                   int copies) {
    const QString chosen = directPrinter(printer);
    PrintRun run;
    run.title = label.report.name;
    run.copies = copies;
    const int job = printPage(page, chosen, run);
    return chosen.section(u'/', 0, 0) + u'-' + QString::number(job);
}

void LabelPipeline::render(const report::ReportPage& page, const QString& path, double dpi) {
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        PdfLabelWriter pdf(path, report::roundToInt(dpi));
        pdf.addPage(page);
        pdf.finish();
        return;
    }
    if (const QString why = platform::writePngAtomically(path, report::renderPageImage(page, dpi)); !why.isEmpty())
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, why).toStdString());
}

} // namespace bp::labels
