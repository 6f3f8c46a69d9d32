#pragma once

#include "labels/TfrxBarCodeObject.h"
#include "report/TfrxDataSet.h"
#include "report/TfrxReport.h"

#include <QLocale>
#include <QString>

namespace bp::labels {

// The seven label templates as report components, together with the report
// dataset they read, ready for a window (or the command line) to own. The
// dataset reads the rows of `items`, typically the item query left open on its
// current row, and never moves or closes it.
class LabelReports {
public:
    explicit LabelReports(report::TfrxRowSource* items = nullptr);
    LabelReports(const LabelReports&) = delete;
    LabelReports& operator=(const LabelReports&) = delete;

    // "frxDBDataset1" over the item rows; CloseDataSource false.
    report::TfrxDBDataset frxDBDataset1;
    // The barcode object kind the templates' barcodes come from.
    TfrxBarCodeObject frxBarCodeObject1;

    report::TfrxReport faxR30x20;  // "30 x 20"
    report::TfrxReport frxR30x30;  // "30 x 30"
    report::TfrxReport frx40x30;   // "40 x 30"
    report::TfrxReport frx60x40;   // "60 x 40"
    report::TfrxReport frx50x20;   // "50 x 20"
    report::TfrxReport frx50x25_1; // "50 x 25 - 1"
    report::TfrxReport frx55x25;   // "55 x 25"

    // The report of a template name compared exactly, or null.
    report::TfrxReport* Find(const QString& templateName);
    // The reports in the template list's order.
    report::TfrxReport& At(int index);

    // The rows the dataset reads.
    void SetItems(report::TfrxRowSource* items) { frxDBDataset1.DataSource = items; }
    // The separators prices are formatted with (the user's regional settings by default).
    void SetLocale(const QLocale& locale);
};

} // namespace bp::labels
