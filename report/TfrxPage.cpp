/*
 * Keeps a page's objects in insertion order and finds one by name regardless of case, returning
 * the first match or null. It also works out a report page's printable area as the paper size less
 * its margins.
 */
#include "report/TfrxPage.h"

#include "report/Units.h"

namespace bp::report {

TfrxPage::TfrxPage(QString name) : Name(std::move(name)) {}
TfrxPage::~TfrxPage() = default;

TfrxView& TfrxPage::Add(std::unique_ptr<TfrxView> object) {
    Objects.push_back(std::move(object));
    return *Objects.back();
}

TfrxView* TfrxPage::FindObject(const QString& name) const {
    for (const auto& o : Objects)
        if (o->Name.compare(name, Qt::CaseInsensitive) == 0) return o.get();
    return nullptr;
}

double TfrxReportPage::PrintableWidth() const {
    // With the default A4 paper and 10 mm margins this is 210 − 10 − 10 = 190 mm, converted from
    // millimetres into layout units.
    return MmToUnits(PaperWidth - LeftMargin - RightMargin);
}
double TfrxReportPage::PrintableHeight() const {
    return MmToUnits(PaperHeight - TopMargin - BottomMargin);
}

TfrxView* TfrxPreparedPage::FindObject(const QString& name) const {
    for (const auto& o : Objects)
        if (o->Name.compare(name, Qt::CaseInsensitive) == 0) return o.get();
    return nullptr;
}

} // namespace bp::report
