/*
 * Collects prepared pages into an in-memory PDF through a QPdfWriter sized by the first page, then
 * patches each page's MediaBox to the exact paper and writes the bytes to the file. AddPage
 * creates the writer and starts painting on its first call and opens a new page on later ones.
 * Finish needs at least one AddPage before it; it ends painting, runs FixPdfMediaBoxes over the
 * buffer and saves. Compact keeps the replacement numbers short.
 */
#include "report/PdfLabelWriter.h"

#include "report/PageDrawing.h"
#include "report/TfrxPage.h"
#include "report/Units.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <stdexcept>

namespace bp::report {
namespace {

// A number in as few characters as its six decimals need: 0.307087 -> ".307087".
QByteArray Compact(double v) {
    // Six fixed decimals, then trailing zeros and a bare point are dropped: 85.039370 ->
    // "85.03937", 57.000000 -> "57".
    QByteArray s = QByteArray::number(v, 'f', 6);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    if (s.startsWith("0."))
        s.remove(0, 1);
    else if (s.startsWith("-0."))
        s.remove(1, 1);
    return s.isEmpty() || s == "-" ? QByteArray("0") : s;
}

} // namespace

int FixPdfMediaBoxes(QByteArray& pdf, double widthPt, double heightPt) {
    // Only boxes starting at "0 0" match; group 1, the whole four-number list, is what gets
    // overwritten.
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[(0 0 ([0-9.]+) ([0-9.]+))\])"));
    int fixed = 0;
    // Latin-1 maps each byte to one character, so positions in `text` are byte offsets in `pdf`.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double roundedHeight = m.captured(3).toDouble();
        // The drawing's top-left corner is the rounded page's: keep the top
        // edge at the rounded height and move the bottom edge up (or down).
        QByteArray exact =
            "0 " + Compact(roundedHeight - heightPt) + ' ' + Compact(widthPt) + ' ' + Compact(roundedHeight);
        const qsizetype length = m.capturedLength(1);
        if (exact.size() > length) continue; // cannot happen with Qt's six-decimal boxes; the rounded box stays
        // Space padding keeps the length unchanged, so later matches' offsets, taken from the
        // unchanged text, still point at the right bytes.
        exact.append(QByteArray(length - exact.size(), ' '));
        pdf.replace(m.capturedStart(1), length, exact);
        ++fixed;
    }
    return fixed;
}

PdfLabelWriter::PdfLabelWriter(QString path, int resolution) : path_(std::move(path)), resolution_(resolution) {}

PdfLabelWriter::~PdfLabelWriter() {
    if (painter_.isActive()) painter_.end();
}

void PdfLabelWriter::AddPage(TfrxPreparedPage& page) {
    // The first page fixes the paper size for the whole document; later pages are drawn on that
    // size whatever their own.
    if (!writer_) {
        paperWidthMm_ = page.PaperWidth;
        paperHeightMm_ = page.PaperHeight;
        // Drawing into a buffer lets Finish patch the bytes before anything reaches the file.
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        writer_->setResolution(resolution_);
        writer_->setPageSize(
            QPageSize(QSizeF(paperWidthMm_, paperHeightMm_), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        // Zero margins put the drawing origin at the paper's corner, matching the zero borders
        // passed when drawing.
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_->setCreator(QStringLiteral("Barcode Printer"));
        if (!painter_.begin(writer_.get())) throw std::runtime_error("Cannot start a PDF document");
    } else {
        writer_->newPage();
    }
    DrawPreparedPage(painter_, page, {double(resolution_), double(resolution_), 0, 0});
    ++pages_;
}

void PdfLabelWriter::Finish() {
    if (!writer_) throw std::runtime_error("No page to write");
    // The MediaBoxes can only be patched once ending the painter has completed the PDF in the
    // buffer.
    painter_.end();
    QByteArray pdf = buffer_.data();
    // The paper size is converted from millimetres to points, the unit of the MediaBox.
    FixPdfMediaBoxes(pdf, paperWidthMm_ / MmPerInch * PointsPerInch, paperHeightMm_ / MmPerInch * PointsPerInch);
    QFile file(path_);
    // A short write or a failed flush is reported as failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path_, file.errorString()).toStdString());
}

} // namespace bp::report
