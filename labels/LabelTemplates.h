#pragma once

#include "report/TfrxDataSet.h"
#include "report/TfrxView.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace bp::report {
class TfrxReport;
} // namespace bp::report

namespace bp::labels {

class TfrxBarCodeObject;

// The seven built-in label templates, compiled in so that nobody can change
// them. Each is one report page of a custom paper size with 1.5 mm margins and
// a handful of objects placed directly on it.

// The template names in the order the operator sees them: "30 x 20", "30 x 30",
// "40 x 30", "60 x 40", "50 x 20", "50 x 25 - 1", "55 x 25".
const QStringList& TemplateNames();

// The index of a template name compared as exact text (case and blanks
// included), or -1.
int TemplateIndex(const QString& name);

// The report component's name of a template by index ("faxR30x20", ...).
QString TemplateComponentName(int index);

// The report dataset's field list, from the item schema: its Text fields as
// strings of their size (item_id 32, description 255, bar_code 32, code2 32),
// its Decimal fields (list_price, ws_price) numeric.
QList<report::TfrxFieldDef> ItemFieldDefs();

// The barcode object of a template, as the template stores it.
struct BarcodeSettings {
    QString Name;
    report::TfrxAlign Align = report::TfrxAlign::baNone;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Zoom = 1;
};

// The barcode object a template stores: GS1-128 of the dataset's item_id
// (the expression naming bar_code stays as stored; the field binding wins),
// no text, no automatic size, bars in black.
std::unique_ptr<report::TfrxView> MakeBarcodeObject(const TfrxBarCodeObject& kind, const BarcodeSettings& settings,
                                                    report::TfrxDataSet& dataset);

// Fills `report` (fresh) with template `index`: the report settings, the page
// and its objects in stored order, reading `dataset`, its barcode made by `barcodes`.
void BuildTemplate(report::TfrxReport& report, int index, report::TfrxDataSet& dataset,
                   const TfrxBarCodeObject& barcodes);

} // namespace bp::labels
