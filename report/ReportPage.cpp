/*
 * Keeps a page's objects in the order they were added, finds one by name without regard to case,
 * copies a whole page object by object through each object's clone(), and turns the paper size
 * less its margins from millimetres into layout units.
 */
#include "report/ReportPage.h"

#include "report/Units.h"

namespace bp::report {

ReportObject& ReportPage::add(std::unique_ptr<ReportObject> object) {
    objects.push_back(std::move(object));
    // The object lives on the heap, so this reference stays valid when the vector grows and moves
    // only its pointers.
    return *objects.back();
}

ReportObject* ReportPage::findObject(const QString& name) const {
    for (const auto& o : objects)
        if (o->name.compare(name, Qt::CaseInsensitive) == 0) return o.get();
    return nullptr;
}

ReportPage ReportPage::clone() const {
    ReportPage copy;
    copy.paperWidth = paperWidth;
    copy.paperHeight = paperHeight;
    copy.leftMargin = leftMargin;
    copy.rightMargin = rightMargin;
    copy.topMargin = topMargin;
    copy.bottomMargin = bottomMargin;
    copy.objects.reserve(objects.size());
    for (const auto& o : objects)
        copy.objects.push_back(o->clone());
    return copy;
}

double ReportPage::printableWidth() const {
    return mmToUnits(paperWidth - leftMargin - rightMargin);
}

double ReportPage::printableHeight() const {
    return mmToUnits(paperHeight - topMargin - bottomMargin);
}

} // namespace bp::report
