/*
 * Writes label pages into a PDF through a page-box filter that sits between the PDF writer and the
 * target device. The writer and painter start with the first page, and each later page gets its
 * new size before newPage when the paper changes. Every page also passes its exact size in points
 * to the filter. finish ends the painter before the filter completes the output.
 */
#include "labels/LabelPdfPages.h"

#include "platform/print/PdfPageBox.h"
#include "report/Units.h"

#include <QPageSize>
#include <QPdfWriter>

namespace bp::labels {
namespace {

QPageSize exactPaper(QSizeF mm) {
    // ExactMatch keeps the given millimetres instead of snapping to a nearby standard size.
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

LabelPdfPages::LabelPdfPages(QIODevice* target, int dpi)
    : filter_(std::make_unique<platform::PdfPageBoxFilter>(target)), dpi_(dpi) {}

LabelPdfPages::~LabelPdfPages() {
    // Ends any drawing still open when finish was never called.
    if (painter_.isActive()) painter_.end();
}

bool LabelPdfPages::startPage(QSizeF paperMm) {
    // The writer needs its resolution, page size and margins set before the painter begins on it.
    if (!writer_) {
        writer_ = std::make_unique<QPdfWriter>(filter_.get());
        writer_->setResolution(dpi_);
        writer_->setPageSize(exactPaper(paperMm));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_->setCreator(QStringLiteral("Barcode Printer"));
        if (!painter_.begin(writer_.get())) return false;
    } else {
        // Setting the size before newPage makes it apply to the page being started.
        if (paperMm != paperMm_) writer_->setPageSize(exactPaper(paperMm));
        writer_->newPage();
    }
    paperMm_ = paperMm;
    // The filter receives the exact paper size in points, which it uses to narrow the writer's
    // whole-point page box.
    filter_->addPage(report::mmToPoints(paperMm.width()), report::mmToPoints(paperMm.height()));
    ++pages_;
    return true;
}

bool LabelPdfPages::failed() const {
    return filter_->failed();
}

QString LabelPdfPages::errorString() const {
    return filter_->errorString();
}

bool LabelPdfPages::finish() {
    // Ending the painter completes the PDF into the filter, so it must happen before the filter's
    // finish.
    if (painter_.isActive()) painter_.end();
    return filter_->finish();
}

} // namespace bp::labels
