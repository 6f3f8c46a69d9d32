#pragma once

#include <QBuffer>
#include <QPainter>
#include <QString>
#include <memory>

class QPdfWriter;

namespace bp::report {
class ReportPage;
}

namespace bp::labels {

// Writes composed labels into one PDF file as vector drawings, each page
// exactly the paper size of the first label added (the writer's whole-point
// page boxes are narrowed to the exact paper). The page is a vector device:
// barcodes keep their exact stretch over their boxes.
class PdfLabelWriter {
public:
    // `resolution`: device dots per inch the pages are drawn at.
    explicit PdfLabelWriter(QString path, int resolution = 1200);
    ~PdfLabelWriter();
    PdfLabelWriter(const PdfLabelWriter&) = delete;
    PdfLabelWriter& operator=(const PdfLabelWriter&) = delete;

    void addPage(const report::ReportPage& page);

    // Finishes the document and writes the file, whole or not at all (a
    // temporary file beside it, renamed over it); throws when it cannot.
    void finish();

private:
    QString path_;
    int resolution_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    double paperWidthMm_ = 0;
    double paperHeightMm_ = 0;
};

} // namespace bp::labels
