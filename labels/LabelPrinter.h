#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bp::report {
class ReportPage;
}

namespace bp::labels {

struct PrintRun;

// What one print starts from: the printer it names and the print dialog's
// presets. Every print starts from its own presets, so what the operator
// changes in the dialog (copies, collation, pages) holds for that print only.
struct PrintPresets {
    QString printerName = QStringLiteral("Default"); // no particular printer: the current one
    int copies = 1;
    bool collate = true;
    int fromPage = 0; // 0: all pages
    int toPage = 0;
};

// What would go wrong with a label printed at a resolution (dots per inch across
// and down), one line per finding.
using LabelWarnings = std::function<QStringList(QSize dpi)>;

// What one print through the dialog prints: one label, or a batch of them.
struct PrintWork {
    int pageCount = 1; // labels, for the dialog's page range
    // The label (the first of a batch) as `printer` prints it, shrunk to fit the box.
    std::function<QImage(QSize box, const QString& printer)> preview;
    LabelWarnings warnings;
    // Prints on `printer` with the operator's choices. Throws PrinterNotValid
    // when the printer cannot be used.
    std::function<void(const QString& printer, const PrintRun& run)> printOn;
};

// The page as `printer` prints it, shrunk to fit `box`, for the dialog's
// preview: the printer's own dots (at a label printer's 203 dpi when the
// printer cannot say), so that the preview shows what the dots show, a barcode
// too long for them included.
QImage labelPreview(const report::ReportPage& page, QSize box, const QString& printer);

// The printer of `installed` that `name` names, compared without case, or nothing.
std::optional<QString> findPrinter(const QStringList& installed, const QString& name);

// The printing side of the program: prints composed labels through the print
// dialog and keeps the one current printer that every template shares.
//
// The current printer is settled when printing is first used: the system's
// default printer, or the first installed printer when the default is not
// among them. After that it is whichever printer a print selected by name or
// the operator confirmed in the dialog; it is never reset, so the printer
// chosen for one label is offered for the next, whatever its template.
class LabelPrinter {
public:
    // Prints `page`:
    //  1. no printer installed: the message "No printers installed on your
    //     system", nothing printed; the print system not reachable at all:
    //     the message "Cannot reach the print system at <its scheduler>";
    //  2. the presets' printer name, looked up among the installed printers
    //     ignoring case, becomes the current printer when installed ("Default",
    //     an empty or an unknown name leave the current printer as it is);
    //  3. the print dialog opens on the current printer with the presets, a
    //     preview of the label as the printer chosen prints it, and the
    //     `warnings` for that printer's resolution; cancelling restores the
    //     printer preselected and ends here;
    //  4. the confirmed printer becomes current, and copies, collation and page
    //     range apply to this print;
    //  5. the page is printed on paper of the label's size, or the message
    //     "Printer selected is not valid" when the printer cannot be used.
    // Errors of the printing system reach the caller.
    void print(const report::ReportPage& page, const QString& jobTitle, const PrintPresets& presets = {},
               const LabelWarnings& warnings = {});

    // The same steps for any work: the dialog shows its preview, warnings and
    // page count, and step 5 is its printOn. Returns whether the operator
    // confirmed the dialog.
    bool print(const PrintWork& work, const PrintPresets& presets = {});

    // The current printer (settled on first use); empty while no printer is installed.
    QString currentPrinter();

    // The printer a print naming `printerName` would preselect in the dialog
    // now, without settling anything; empty while no printer is installed.
    QString preselectedPrinter(const QString& printerName) const;

private:
    void settle(const QStringList& installed);
    // The printer a first print starts from: the system's default, or the first installed.
    static QString firstChoice(const QStringList& installed);

    QString current_;
    bool settled_ = false;
};

} // namespace bp::labels
