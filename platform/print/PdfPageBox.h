#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSizeF>
#include <deque>

namespace bp::platform {

// Qt's PDF writer keeps page sizes in whole points (a 30 x 20 mm page would be
// 85 x 57 pt instead of 85.04 x 56.69 pt), while a label printer needs the
// paper exactly. Rewrites every "/MediaBox [0 0 W H]" of such a document into
// the exact box of `widthPt` x `heightPt`, anchored at the top left where the
// drawing expects it, without changing the length of the data, so every byte
// offset of the file stays valid. Returns the number of boxes fixed.
int fixPdfMediaBoxes(QByteArray& pdf, double widthPt, double heightPt);

// The same while the document is written: a write-only device that passes a
// PDF writer's output on to `target`, narrowing each page's MediaBox to the
// exact paper announced for that page with addPage() (pages in order; a page
// announced with no size keeps its box). Nothing of the document is held
// beyond a line: a document of any length streams through. The output is
// passed on in blocks of some hundred KiB; a write that `target` refuses or
// cuts short is remembered, and later writes fail.
class PdfPageBoxFilter : public QIODevice {
public:
    explicit PdfPageBoxFilter(QIODevice* target);
    ~PdfPageBoxFilter() override;

    // The exact paper of the next page the writer starts, in points.
    void addPage(double widthPt, double heightPt);

    // Passes on what is still held; false when `target` refused any of the
    // document (errorString() says why).
    bool finish();

    // Whether `target` refused a write: the document cannot be whole.
    bool failed() const { return failed_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Fixes the boxes in the held text up to `end` and moves it to the output.
    void release(qsizetype end);
    bool passOn();

    QIODevice* target_;
    QByteArray held_; // the end of the document since its last line break
    QByteArray out_;  // fixed, waiting to be passed on
    std::deque<QSizeF> pages_;
    bool failed_ = false;
};

} // namespace bp::platform
