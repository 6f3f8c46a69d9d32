/*
 * Builds the label report components. The constructor points the shared dataset at the given row
 * source, leaves it open and gives it the item field definitions. It then builds each template's
 * report against that dataset and the barcode object. At() maps a template index to its member
 * report, Find() maps a name through TemplateIndex(), and SetLocale() sets every report's locale.
 */
#include "labels/LabelReports.h"

#include "labels/LabelTemplates.h"

#include <stdexcept>

namespace bp::labels {

LabelReports::LabelReports(report::TfrxRowSource* items) : frxDBDataset1(QStringLiteral("frxDBDataset1")) {
    frxDBDataset1.DataSource = items;
    frxDBDataset1.CloseDataSource = false;
    frxDBDataset1.BCDToCurrency = false;
    frxDBDataset1.Fields = ItemFieldDefs();
    for (int i = 0; i < TemplateNames().size(); ++i)
        BuildTemplate(At(i), i, frxDBDataset1, frxBarCodeObject1);
}

report::TfrxReport& LabelReports::At(int index) {
    report::TfrxReport* const reports[] = {&faxR30x20, &frxR30x30,  &frx40x30, &frx60x40,
                                           &frx50x20,  &frx50x25_1, &frx55x25};
    // Indices outside 0 to 6 throw std::out_of_range. Find() avoids this by returning null for a
    // negative index.
    if (index < 0 || index >= int(std::size(reports))) throw std::out_of_range("no such label template");
    return *reports[index];
}

report::TfrxReport* LabelReports::Find(const QString& templateName) {
    const int index = TemplateIndex(templateName);
    return index < 0 ? nullptr : &At(index);
}

void LabelReports::SetLocale(const QLocale& locale) {
    for (int i = 0; i < TemplateNames().size(); ++i)
        At(i).Locale = locale;
}

} // namespace bp::labels
