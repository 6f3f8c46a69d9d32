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
namespace {

QPageSize exactPaper(QSizeF mm) {
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

PdfLabelWriter::PdfLabelWriter(QString path, int resolution)
    : path_(std::move(path)), resolution_(resolution), file_(path_) {}

PdfLabelWriter::~PdfLabelWriter() {
    if (painter_.isActive()) painter_.end();
    // An unfinished document never reaches the path: the temporary file goes.
    if (file_.isOpen()) file_.cancelWriting();
}

void PdfLabelWriter::fail(const QString& why) {
    if (painter_.isActive()) painter_.end();
    if (file_.isOpen()) file_.cancelWriting();
    throw Error(QStringLiteral("Cannot write %1: %2").arg(path_, why).toStdString());
}

void PdfLabelWriter::addPage(const report::ReportPage& page) {
    const QSizeF paper(page.paperWidth, page.paperHeight);
    if (!writer_) {
        if (const QString why = platform::openAtomically(file_); !why.isEmpty()) fail(why);
        filter_ = std::make_unique<platform::PdfPageBoxFilter>(&file_);
        writer_ = std::make_unique<QPdfWriter>(filter_.get());
        writer_->setResolution(resolution_);
        writer_->setPageSize(exactPaper(paper));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_->setCreator(QStringLiteral("Barcode Printer"));
        if (!painter_.begin(writer_.get())) fail(QStringLiteral("cannot start a PDF document"));
    } else {
        // A label of another paper size gets a page of its own size.
        if (paper != paperMm_) writer_->setPageSize(exactPaper(paper));
        writer_->newPage();
    }
    paperMm_ = paper;
    filter_->addPage(report::mmToPoints(paper.width()), report::mmToPoints(paper.height()));
    // A PDF page is a vector device: the barcode keeps its exact stretch over
    // its box, and whoever prints the page lays it onto their own dots.
    report::drawPage(painter_, page, {double(resolution_), double(resolution_), 0, 0, report::DeviceKind::Vector});
    if (filter_->failed()) fail(filter_->errorString()); // a full disk stops the batch at once
}

void PdfLabelWriter::finish() {
    if (!writer_) throw Error("No page to write");
    painter_.end();
    if (!filter_->finish()) fail(filter_->errorString());
    if (const QString why = platform::commitAtomically(file_); !why.isEmpty())
        throw Error(QStringLiteral("Cannot write %1: %2").arg(path_, why).toStdString());
}

} // namespace bp::labels
