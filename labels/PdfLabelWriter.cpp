#include "labels/PdfLabelWriter.h"

#include "platform/AtomicWrite.h"
#include "platform/Error.h"
#include "platform/print/PdfPageBox.h"
#include "report/PageDrawing.h"
#include "report/ReportPage.h"
#include "report/Units.h"

#include <QPageSize>
#include <QPdfWriter>

namespace bp::labels {

PdfLabelWriter::PdfLabelWriter(QString path, int resolution) : path_(std::move(path)), resolution_(resolution) {}

PdfLabelWriter::~PdfLabelWriter() {
    if (painter_.isActive()) painter_.end();
}

void PdfLabelWriter::addPage(const report::ReportPage& page) {
    if (!writer_) {
        paperWidthMm_ = page.paperWidth;
        paperHeightMm_ = page.paperHeight;
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        writer_->setResolution(resolution_);
        writer_->setPageSize(
            QPageSize(QSizeF(paperWidthMm_, paperHeightMm_), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_->setCreator(QStringLiteral("Barcode Printer"));
        if (!painter_.begin(writer_.get())) throw Error("Cannot start a PDF document");
    } else {
        writer_->newPage();
    }
    // A PDF page is a vector device: the barcode keeps its exact stretch over
    // its box, and whoever prints the page lays it onto their own dots.
    report::drawPage(painter_, page, {double(resolution_), double(resolution_), 0, 0, report::DeviceKind::Vector});
}

void PdfLabelWriter::finish() {
    if (!writer_) throw Error("No page to write");
    painter_.end();
    QByteArray pdf = buffer_.data();
    platform::fixPdfMediaBoxes(pdf, report::mmToPoints(paperWidthMm_), report::mmToPoints(paperHeightMm_));
    if (const QString why = platform::writeFileAtomically(path_, pdf); !why.isEmpty())
        throw Error(QStringLiteral("Cannot write %1: %2").arg(path_, why).toStdString());
}

} // namespace bp::labels
