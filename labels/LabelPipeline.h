#pragma once

#include "labels/LabelPrinter.h"
#include "labels/LabelTemplates.h"
#include "report/ReportPage.h"

#include <QLocale>
#include <QString>

namespace bp::data {
class ItemRecord;
}

namespace bp::labels {

// The one way from an item to a label, for the window, the command line and
// the label queue alike: find the template, compose it from the item, then
// preview, print or render it. It keeps the one current printer that every
// print shares.
class LabelPipeline {
public:
    explicit LabelPipeline(QLocale locale = QLocale()) : locale_(std::move(locale)) {}

    // The separators prices are formatted with (the user's regional settings by default).
    void setLocale(const QLocale& locale) { locale_ = locale; }

    // The template of that name (exact text), or null.
    static const LabelTemplate* findTemplate(const QString& name) { return labels::findTemplate(name); }

    // One label of the template for the item: exactly one page.
    report::ReportPage compose(const LabelTemplate& label, const data::ItemRecord& item) const;

    // Prints a label through the print dialog, starting from the printer the
    // template names: "Default" (the current printer), or for a template whose
    // labels go to the printer line's printer, `printerLine`.
    void printWithDialog(const LabelTemplate& label, const report::ReportPage& page, const QString& printerLine);

    // Prints a label without a dialog on `printer` (named ignoring case; it must
    // be installed), or, when that is empty, on the current printer. Returns
    // the job's request id ("LabelPDF-12"). Throws the printing side's errors:
    // "No printers installed on your system", "Printer selected is not valid",
    // a job the printing system refuses.
    QString printDirect(const LabelTemplate& label, const report::ReportPage& page, const QString& printer, int copies);

    // Renders a label into a file: a .png is the whole paper at `dpi` on white,
    // a .pdf one page of exactly the paper size drawn at `dpi`. The file is
    // replaced whole or not at all (a temporary file beside it, renamed over
    // it); throws with the reason when it cannot be written.
    static void render(const report::ReportPage& page, const QString& path, double dpi);

    LabelPrinter& printer() { return printer_; }

private:
    QLocale locale_;
    LabelPrinter printer_;
};

} // namespace bp::labels
