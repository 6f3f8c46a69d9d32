#include "labels/PagePrinting.h"

#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "report/PageDrawing.h"
#include "report/PdfLabelWriter.h"
#include "report/TfrxPage.h"
#include "report/Units.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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
report::DeviceGeometry FullPageGeometry(QSize dpi) {
    return {double(dpi.width()), double(dpi.height()), 0, 0};
}

} // namespace

QImage PrinterDots(report::TfrxPreparedPage& page, QSize dpi) {
    if (dpi.isEmpty()) dpi = QSize(kFallbackDpi, kFallbackDpi);
    QImage canvasImage(report::RoundToInt(page.PaperWidth * dpi.width() / report::MmPerInch),
                       report::RoundToInt(page.PaperHeight * dpi.height() / report::MmPerInch),
                       QImage::Format_Grayscale8);
    if (canvasImage.isNull()) throw PrinterNotValid();
    canvasImage.setDotsPerMeterX(report::RoundToInt(dpi.width() / report::MmPerInch * 1000));
    canvasImage.setDotsPerMeterY(report::RoundToInt(dpi.height() / report::MmPerInch * 1000));
    canvasImage.fill(Qt::white);
    {
        QPainter canvas;
        if (!canvas.begin(&canvasImage)) throw PrinterNotValid();
        report::DrawPreparedPage(canvas, page, FullPageGeometry(dpi));
    }
    // A dot is black where the drawing covers more than half of it.
    return canvasImage.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

QByteArray PrinterDocument(report::TfrxPreparedPage& page, QSize dpi) {
    if (dpi.isEmpty()) dpi = QSize(kFallbackDpi, kFallbackDpi);
    const QImage dots = PrinterDots(page, dpi);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Barcode Printer"));
        writer.setResolution(dpi.width());
        writer.setPageSize(QPageSize(QSizeF(page.PaperWidth, page.PaperHeight), QPageSize::Millimeter, QString(),
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter canvas;
        if (!canvas.begin(&writer)) throw PrinterNotValid();
        // The writer counts in dots across; rows of another height are scaled to theirs.
        if (dpi.height() != dpi.width()) canvas.scale(1.0, double(dpi.width()) / dpi.height());
        canvas.drawImage(QPoint(0, 0), dots);
    }
    QByteArray pdf = buffer.data();
    // The writer keeps page sizes in whole points; the label's paper is exact.
    report::FixPdfMediaBoxes(pdf, page.PaperWidth / report::MmPerInch * report::PointsPerInch,
                             page.PaperHeight / report::MmPerInch * report::PointsPerInch);
    return pdf;
}

int PrintPreparedPage(report::TfrxPreparedPage& page, const QString& printer, const PrintRun& run) {
    // One prepared page: the range either holds it or holds nothing.
    const bool pageInRange = run.fromPage <= 1 && (run.toPage == 0 || run.toPage >= 1);
    // Asking the printer for its resolution also tells whether it is (still) installed.
    const std::optional<QSize> dpi = platform::printerResolution(printer);
    if (!dpi) throw PrinterNotValid();
    if (!pageInRange) return 0;

    const QByteArray pdf = PrinterDocument(page, *dpi);
    platform::PrintJobOptions options;
    options.title = run.title;
    options.copies = run.copies;
    options.collate = run.collate;
    options.pageSize = platform::customPageSize(page.PaperWidth, page.PaperHeight);
    return platform::submitPdf(printer, pdf, options);
}

} // namespace bp::labels
