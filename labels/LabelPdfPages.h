#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>
#include <memory>

class QIODevice;
class QPdfWriter;

namespace bp::platform {
class PdfPageBoxFilter;
}

namespace bp::labels {

// A PDF document of labels written to a device page by page as they are
// drawn, each page exactly the paper of its label (the writer's whole-point
// page boxes narrowed to the exact paper), with no margins: the drawing's
// origin is the paper's top-left corner. Only the page being drawn is held.
class LabelPdfPages {
public:
    // `dpi`: the device dots per inch the pages are drawn at.
    LabelPdfPages(QIODevice* target, int dpi);
    ~LabelPdfPages();
    LabelPdfPages(const LabelPdfPages&) = delete;
    LabelPdfPages& operator=(const LabelPdfPages&) = delete;

    // Starts a page of `paperMm`: the first one begins the document, each
    // further one gets a new page, of its own size when the paper changes.
    // False when the document cannot begin.
    bool startPage(QSizeF paperMm);
    QPainter& painter() { return painter_; }
    int pageCount() const { return pages_; }

    // Whether the device refused a write (the document cannot be whole), and why.
    bool failed() const;
    QString errorString() const;

    // Ends the document; false when the device refused any of it.
    bool finish();

private:
    std::unique_ptr<platform::PdfPageBoxFilter> filter_;
    int dpi_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QSizeF paperMm_; // the paper of the page started last
    int pages_ = 0;
};

} // namespace bp::labels
