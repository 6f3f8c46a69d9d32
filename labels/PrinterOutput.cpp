#include "labels/PrinterOutput.h"

#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "report/PageDrawing.h"
#include "report/ReportPage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace bp::labels {
namespace {

// A printer whose driver names no resolution is drawn for at this one.
constexpr int kFallbackDpi = 300;

// The page's device geometry on the printer.
//
// The drawing origin of a page handed to the printing system is the paper's own
// top-left corner: the whole page is the label (full page, no margins of ours),
// and the printer's driver lays that page onto the paper, leaving out what
// falls into its unprintable border. Where a printer device context puts its
// origin at the corner of the printable area instead, the drawing has to step
// back by that offset; here the offset between paper corner and drawing origin
// is zero on every printer, so the unprintable borders B and T are 0 mm and the
// label's objects land exactly where the template puts them on the paper.
report::DeviceGeometry fullPageGeometry(QSize dpi) {
    return {double(dpi.width()), double(dpi.height()), 0, 0};
}

} // namespace

std::optional<QSize> printingResolution(const QString& printer) {
    std::optional<QSize> dpi = platform::printerResolution(printer);
    if (dpi && dpi->isEmpty()) dpi = QSize(kFallbackDpi, kFallbackDpi);
    return dpi;
}

QImage printerDots(const report::ReportPage& page, QSize dpi) {
    if (dpi.isEmpty()) dpi = QSize(kFallbackDpi, kFallbackDpi);
    const QImage image = report::renderPageImage(page, fullPageGeometry(dpi), QImage::Format_Grayscale8);
    if (image.isNull()) throw PrinterNotValid();
    // A dot is black where the drawing covers more than half of it.
    return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

PrinterDocumentWriter::PrinterDocumentWriter(QIODevice* target, QSize dpi)
    : dpi_(dpi.isEmpty() ? QSize(kFallbackDpi, kFallbackDpi) : dpi), pages_(target, dpi_.width()) {}

PrinterDocumentWriter::~PrinterDocumentWriter() = default;

void PrinterDocumentWriter::addPage(const QImage& dots, QSizeF paperMm) {
    if (!pages_.startPage(paperMm)) throw PrinterNotValid();
    QPainter& painter = pages_.painter();
    // The writer counts in dots across; rows of another height are scaled to theirs.
    if (pages_.pageCount() == 1 && dpi_.height() != dpi_.width())
        painter.scale(1.0, double(dpi_.width()) / dpi_.height());
    painter.drawImage(QPoint(0, 0), dots);
    if (pages_.failed())
        throw Error(QStringLiteral("Cannot hold the labels for the printing system: %1")
                        .arg(pages_.errorString())
                        .toStdString());
}

void PrinterDocumentWriter::finish() {
    if (!pages_.finish())
        throw Error(QStringLiteral("Cannot hold the labels for the printing system: %1")
                        .arg(pages_.errorString())
                        .toStdString());
}

platform::PrintJobOptions printJobOptions(const PrintRun& run, const QString& title, QSizeF paperMm) {
    platform::PrintJobOptions options;
    options.title = title;
    options.copies = run.copies;
    options.collate = run.collate;
    options.pageSize = platform::customPageSize(paperMm.width(), paperMm.height());
    return options;
}

QByteArray printerDocument(const report::ReportPage& page, QSize dpi) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PrinterDocumentWriter writer(&buffer, dpi);
    writer.addPage(printerDots(page, dpi), QSizeF(page.paperWidth, page.paperHeight));
    writer.finish();
    return buffer.data();
}

int printPage(const report::ReportPage& page, const QString& printer, const PrintRun& run) {
    // One page: the range either holds it or holds nothing.
    const bool pageInRange = run.fromPage <= 1 && (run.toPage == 0 || run.toPage >= 1);
    // Asking the printer for its resolution also tells whether it is (still) installed.
    const std::optional<QSize> dpi = platform::printerResolution(printer);
    if (!dpi) throw PrinterNotValid();
    if (!pageInRange) return 0;

    const QByteArray pdf = printerDocument(page, *dpi);
    return platform::submitPdf(printer, pdf,
                               printJobOptions(run, run.title, QSizeF(page.paperWidth, page.paperHeight)));
}

} // namespace bp::labels
