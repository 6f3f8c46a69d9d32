#pragma once

#include "labels/LabelPdfPages.h"
#include "platform/Error.h"
#include "platform/print/PrintJob.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

class QIODevice;

namespace bp::report {
class ReportPage;
}

namespace bp::labels {

// The printer to print on cannot be used: it is not (or no longer) installed,
// or nothing can be drawn for it.
class PrinterNotValid : public Error {
public:
    PrinterNotValid() : Error("Printer selected is not valid") {}
    const char* className() const noexcept override { return "PrinterNotValid"; }
};

// What one print asks of the printer beyond the page itself.
struct PrintRun {
    QString title; // the job's name in the printer's queue
    int copies = 1;
    bool collate = true;
    int fromPage = 0; // 0: all pages
    int toPage = 0;
};

// A thermal label printer's resolution: the one a label is checked at where no
// printer says which it prints at.
inline constexpr int kLabelPrinterDpi = 203;

// The resolution a label is drawn at for `printer`: its driver's own, or 300
// dpi when the driver names none. Nothing when no such printer is installed.
std::optional<QSize> printingResolution(const QString& printer);

// The label as the printer prints it: the whole paper drawn at the printer's
// resolution (dots per inch across and down), one bit a dot, black where the
// drawing covers more than half of a dot. An empty resolution (a driver that
// names none) is 300 dpi, here and in the documents below.
//
// The printer gets dots rather than shapes because the drivers that turn shapes
// into dots blacken every dot a shape touches: each bar of a barcode comes out
// up to a dot wider and each space a dot narrower, which at two or three dots
// a module is enough to make a GS1-128 symbol unreadable. Drawn here, the
// bars keep their widths to the dot, as the label's own drawing places them.
QImage printerDots(const report::ReportPage& page, QSize dpi);

// What the printing system is asked for a job of the run on paper of
// `paperMm`, named `title` in the printer's queue.
platform::PrintJobOptions printJobOptions(const PrintRun& run, const QString& title, QSizeF paperMm);

// The page as the printer gets it: a PDF page of the label's exact paper size
// holding its dots at the printer's resolution, one image dot on one printer dot.
QByteArray printerDocument(const report::ReportPage& page, QSize dpi);

// The document of many labels as the printer gets it, written to `target` page
// by page as they come (one page in memory, however many labels): each page
// of its label's exact paper size holding the label's dots. A label that
// comes again (the same dots image) is stored once in the document and each
// further page refers to it.
class PrinterDocumentWriter {
public:
    PrinterDocumentWriter(QIODevice* target, QSize dpi);
    ~PrinterDocumentWriter();
    PrinterDocumentWriter(const PrinterDocumentWriter&) = delete;
    PrinterDocumentWriter& operator=(const PrinterDocumentWriter&) = delete;

    // One page of `paperMm` holding `dots` (printerDots() at this writer's resolution).
    void addPage(const QImage& dots, QSizeF paperMm);
    int pageCount() const { return pages_.pageCount(); }

    // Ends the document. Throws Error when `target` refused a write.
    void finish();

private:
    QSize dpi_;
    LabelPdfPages pages_;
};

// Prints the page on `printer` on paper of the label's own size, full page, at
// the printer's resolution, with the run's copies and collation. Returns the
// printing system's job id once the job is handed over, or 0 when the page
// range holds no page (nothing is printed). Throws PrinterNotValid when the
// printer cannot be used, and platform::PrintJobError when the printing system
// refuses the job.
int printPage(const report::ReportPage& page, const QString& printer, const PrintRun& run);

} // namespace bp::labels
