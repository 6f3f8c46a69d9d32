#pragma once

// The seven built-in label templates, compiled in so that nobody can change
// them. Each is one report page of a custom paper size with 1.5 mm margins and
// a handful of objects placed directly on it, reading the item through the
// dataset "frxDBDataset1". One table holds them; everything else is derived.

#include "report/LabelReport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace bp::labels {

// Which printer a template's print starts from before the print dialog opens.
enum class PrinterChoice {
    CurrentPrinter, // the one the last print left
    PrinterLine,    // the label printer the main window's printer line names, when installed
};

// What a template object shows.
enum class LabelField { Barcode, Description, ItemId, Price, BarcodeNumber, SecondCode, WholesalePrice };

// The field as the operator calls it: "item id", "barcode number", "price", ...
QString fieldName(LabelField field);

struct LabelTemplate {
    QString name;          // what the operator picks: "40 x 30"
    PrinterChoice printer; // "40 x 30" alone goes to the printer line's printer
    report::LabelReport report;
    std::vector<LabelField> shows; // what each object of the page shows, in the page's order
};

// The name under which the templates read the item.
inline const QString kItemDataset = QStringLiteral("frxDBDataset1");

// The templates in the order the operator sees them: "30 x 20", "30 x 30",
// "40 x 30", "60 x 40", "50 x 20", "50 x 25 - 1", "55 x 25". Built on first use.
const std::vector<LabelTemplate>& labelTemplates();

// Their names, in that order.
const QStringList& templateNames();

// The template whose name equals `text` exactly (case and blanks included, no
// trimming), or null.
const LabelTemplate* findTemplate(const QString& text);

} // namespace bp::labels
