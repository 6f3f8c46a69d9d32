#pragma once

#include <QString>
#include <optional>

namespace bp::report {
class TfrxReport;
}

namespace bp::labels {

class LabelReports;

// Which printer a template's print starts from before the print dialog opens.
enum class PrinterBeforeDialog {
    CurrentPrinter, // the one the last print left
    PrinterLine,    // the printer the main window's printer line names, when installed
};

// One row of the template table: what the operator's text picks.
struct TemplateTableRow {
    int index;         // in the template list's order
    QString name;      // "40 x 30"
    QString component; // "frx40x30"
    PrinterBeforeDialog printer;

    report::TfrxReport& Template(LabelReports& reports) const;
};

// The row whose name equals `text` exactly (case and blanks included, no
// trimming), or nothing.
std::optional<TemplateTableRow> FindTemplate(const QString& text);

} // namespace bp::labels
