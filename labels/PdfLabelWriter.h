#pragma once

#include <QSaveFile>
#include <QString>
#include <memory>

namespace bp::report {
class ReportPage;
}

namespace bp::labels {

class LabelPdfPages;

// Writes composed labels into one PDF file as vector drawings, each page
// exactly the paper size of its label (the writer's whole-point page boxes
// are narrowed to the exact paper). The page is a vector device: barcodes
// keep their exact stretch over their boxes.
//
// The document goes to the file page by page as it is drawn, so a batch of
// any length holds one page in memory; the file appears whole at finish() or
// not at all (a temporary file beside it, renamed over it).
class PdfLabelWriter {
public:
    // `resolution`: device dots per inch the pages are drawn at.
    explicit PdfLabelWriter(QString path, int resolution = 1200);
    ~PdfLabelWriter();
    PdfLabelWriter(const PdfLabelWriter&) = delete;
    PdfLabelWriter& operator=(const PdfLabelWriter&) = delete;

    // Draws the label on a page of its own; throws when the file cannot be written.
    void addPage(const report::ReportPage& page);

    // Finishes the document and puts the file in place, whole or not at all;
    // throws when it cannot.
    void finish();

private:
    [[noreturn]] void fail(const QString& why);

    QString path_;
    int resolution_;
    QSaveFile file_;
    std::unique_ptr<LabelPdfPages> pages_; // made once the file is open
};

} // namespace bp::labels
