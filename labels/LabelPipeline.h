#pragma once

#include "labels/LabelBatch.h"
#include "labels/LabelPrinter.h"
#include "labels/LabelTemplates.h"
#include "report/ReportPage.h"

#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bp::data {
class ItemRecord;
}

namespace bp::labels {

struct PrintRun;

// One print job of a batch, once the printing system holds it.
struct BatchJob {
    QString requestId;                // "LabelZPL-12"
    int labels = 0;                   // the labels it holds
    std::vector<std::size_t> entries; // the batch entries all of whose labels it holds
};
using BatchJobHandedOver = std::function<void(const BatchJob&)>;

// The one way from an item to a label, for the window, the command line and
// the label queue alike: find the template, compose it from the item, then
// preview, print or render it. It keeps the one current printer that every
// print shares.
class LabelPipeline {
public:
    explicit LabelPipeline(QLocale locale = QLocale()) : locale_(std::move(locale)) {}

    // The separators prices are formatted with (the user's regional settings by default).
    void setLocale(const QLocale& locale) { locale_ = locale; }

    // One label of the template for the item: exactly one page.
    report::ReportPage compose(const LabelTemplate& label, const data::ItemRecord& item) const;

    // What would go wrong with the label printed at dpiX x dpiY dots per inch,
    // one line per finding (LabelFindings.h).
    static QStringList warnings(const LabelTemplate& label, const report::ReportPage& page, double dpiX, double dpiY);

    // The warnings for the printer a print of the label would start from now
    // (the one the print dialog would preselect), at that printer's
    // resolution, or at a label printer's 203 dpi when no printer is installed.
    QStringList warningsBeforePrint(const LabelTemplate& label, const report::ReportPage& page,
                                    const QString& printerLine) const;

    // Prints a label through the print dialog, starting from the printer the
    // template names: "Default" (the current printer), or for a template whose
    // labels go to the printer line's printer, `printerLine`. The dialog shows
    // the label's warnings for the printer chosen in it.
    void printWithDialog(const LabelTemplate& label, const report::ReportPage& page, const QString& printerLine);

    // The printer a print without a dialog goes to: `printer` (named ignoring
    // case; it must be installed), or, when that is empty, the current
    // printer. Throws "Cannot reach the print system at <its scheduler>", "No
    // printers installed on your system" or "Printer selected is not valid".
    QString directPrinter(const QString& printer);

    // Prints a label without a dialog on directPrinter(printer). Returns the
    // job's request id ("LabelPDF-12"). Throws the printing side's errors, as
    // directPrinter does, and a job the printing system refuses.
    QString printDirect(const LabelTemplate& label, const report::ReportPage& page, const QString& printer, int copies);

    // Renders a label into a file: a .png is the whole paper at `dpi` on white,
    // a .pdf one page of exactly the paper size drawn at `dpi`. The file is
    // replaced whole or not at all (a temporary file beside it, renamed over
    // it); throws with the reason when it cannot be written.
    static void render(const report::ReportPage& page, const QString& path, double dpi);

    // Many labels: a batch, each entry as many times as its quantity, in order.
    // Each entry is composed once, whatever its quantity, and the labels are
    // drawn and written one after the other, never all held at once.

    // Each entry's warnings at dpiX x dpiY, in batch order; entries without
    // any are left out.
    std::vector<std::pair<std::size_t, QStringList>> batchWarnings(const LabelBatch& batch, double dpiX,
                                                                   double dpiY) const;

    // Prints the batch without a dialog on `printer` (installed; see
    // directPrinter()): one job per paper size (paperRuns()), each holding its
    // labels in batch order as pages of their own, so the order holds, at the
    // printer's resolution. The run's page range counts labels across the
    // whole batch; its copies repeat each job. `handedOver` hears of each job
    // once the printing system holds it. Throws PrinterNotValid, and the
    // printing system's refusal (earlier jobs stay printed).
    void printBatch(const LabelBatch& batch, const QString& printer, const PrintRun& run,
                    const BatchJobHandedOver& handedOver);

    // Prints the batch through the print dialog, asked once: it starts from the
    // printer the first entry's template names (as printWithDialog does),
    // previews the first label, and shows the batch's warnings for the printer
    // chosen, preceded by how many jobs it makes when it holds several paper
    // sizes. Returns whether the operator confirmed.
    bool printBatchWithDialog(const LabelBatch& batch, const QString& printerLine,
                              const BatchJobHandedOver& handedOver);

    // Renders the batch into one PDF file, one page per label, each page of
    // its label's paper; replaced whole or not at all.
    void renderBatchPdf(const LabelBatch& batch, const QString& path, double dpi) const;

    // Renders the batch as PNG files in `folder` (made when missing), one per
    // label, named by pngFileName(); each replaced whole or not at all.
    // Returns their paths in batch order.
    QStringList renderBatchPng(const LabelBatch& batch, const QString& folder, double dpi) const;

    // "LINE-ITEMID.png" for a label's first copy, "LINE-ITEMID-2.png" for its
    // second, ...; the item id made safe as a file name: every character but
    // the ASCII letters and digits, ".", "-" and "_" becomes "_", so it never
    // names a path.
    static QString pngFileName(int line, const QString& itemId, int copy);

    LabelPrinter& printer() { return printer_; }

private:
    // The printer name a print of the template starts from.
    static QString startingPrinterName(const LabelTemplate& label, const QString& printerLine);

    QLocale locale_;
    LabelPrinter printer_;
};

} // namespace bp::labels
