#pragma once

#include <QBuffer>
#include <QPainter>
#include <QString>
#include <memory>

class QPdfWriter;

namespace bp::report {

struct TfrxPreparedPage;

// Writes prepared pages into one PDF file, each page exactly the paper size of
// the first page added.
//
// Qt's PDF writer keeps page sizes in whole points (a 30 x 20 mm page would be
// 85 x 57 pt instead of 85.04 x 56.69 pt). The writer therefore draws on that
// page and then narrows each page's MediaBox to the exact paper, keeping its
// top-left corner where the drawing expects it; the box is rewritten in place
// at the same length, so every byte offset of the file stays valid.
class PdfLabelWriter {
public:
    // `resolution`: device dots per inch the pages are drawn at.
    explicit PdfLabelWriter(QString path, int resolution = 1200);
    ~PdfLabelWriter();
    PdfLabelWriter(const PdfLabelWriter&) = delete;
    PdfLabelWriter& operator=(const PdfLabelWriter&) = delete;

    void AddPage(TfrxPreparedPage& page);

    // Finishes the document and writes the file; throws when it cannot.
    void Finish();

private:
    QString path_;
    int resolution_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    double paperWidthMm_ = 0;
    double paperHeightMm_ = 0;
    int pages_ = 0;
};

// Rewrites every "/MediaBox [0 0 W H]" Qt wrote for a page of rounded size
// into the exact box of `widthPt` x `heightPt`, anchored at the top left,
// without changing the length of the data. Returns the number of boxes fixed.
int FixPdfMediaBoxes(QByteArray& pdf, double widthPt, double heightPt);

} // namespace bp::report
