#include "labels/PdfLabelWriter.h"

#include "labels/LabelPdfPages.h"
#include "platform/AtomicWrite.h"
#include "platform/Error.h"
#include "report/PageDrawing.h"
#include "report/ReportPage.h"

namespace bp::labels {

PdfLabelWriter::PdfLabelWriter(QString path, int resolution)
    : path_(std::move(path)), resolution_(resolution), file_(path_) {}

PdfLabelWriter::~PdfLabelWriter() {
    pages_.reset(); // ends the document before its file goes
    // An unfinished document never reaches the path: the temporary file goes.
    if (file_.isOpen()) file_.cancelWriting();
}

void PdfLabelWriter::fail(const QString& why) {
    pages_.reset();
    if (file_.isOpen()) file_.cancelWriting();
    throw Error(QStringLiteral("Cannot write %1: %2").arg(path_, why).toStdString());
}

void PdfLabelWriter::addPage(const report::ReportPage& page) {
    if (!pages_) {
        if (const QString why = platform::openAtomically(file_); !why.isEmpty()) fail(why);
        pages_ = std::make_unique<LabelPdfPages>(&file_, resolution_);
    }
    if (!pages_->startPage(QSizeF(page.paperWidth, page.paperHeight)))
        fail(QStringLiteral("cannot start a PDF document"));
    // A PDF page is a vector device: the barcode keeps its exact stretch over
    // its box, and whoever prints the page lays it onto their own dots.
    report::drawPage(pages_->painter(), page,
                     {double(resolution_), double(resolution_), 0, 0, report::DeviceKind::Vector});
    if (pages_->failed()) fail(pages_->errorString()); // a full disk stops the batch at once
}

void PdfLabelWriter::finish() {
    if (!pages_) throw Error("No page to write");
    if (!pages_->finish()) fail(pages_->errorString());
    if (const QString why = platform::commitAtomically(file_); !why.isEmpty())
        throw Error(QStringLiteral("Cannot write %1: %2").arg(path_, why).toStdString());
}

} // namespace bp::labels
