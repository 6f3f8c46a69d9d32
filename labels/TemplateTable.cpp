#include "labels/TemplateTable.h"

#include "labels/LabelReports.h"
#include "labels/LabelTemplates.h"

namespace bp::labels {
namespace {

// Only the "40 x 30" labels go to a printer of their own: the shop's label
// printer named on the printer line. Every other template prints wherever the
// last print went.
constexpr const char* kPrinterLineTemplates[] = {"40 x 30"};

PrinterBeforeDialog PrinterRule(const QString& name) {
    for (const char* t : kPrinterLineTemplates)
        if (name == QLatin1String(t)) return PrinterBeforeDialog::PrinterLine;
    return PrinterBeforeDialog::CurrentPrinter;
}

} // namespace

report::TfrxReport& TemplateTableRow::Template(LabelReports& reports) const {
    return reports.At(index);
}

std::optional<TemplateTableRow> FindTemplate(const QString& text) {
    const int index = TemplateIndex(text);
    if (index < 0) return std::nullopt;
    const QString& name = TemplateNames().at(index);
    return TemplateTableRow{index, name, TemplateComponentName(index), PrinterRule(name)};
}

} // namespace bp::labels
