/*
 * Composes a label page by aligning and then filling clones of the template's objects, leaving the
 * template page untouched.
 */
#include "report/LabelReport.h"

#include "report/Alignment.h"

namespace bp::report {

ReportPage LabelReport::compose(const ReportData& data) const {
    ReportPage composed = page.clone();
    std::vector<ReportObject*> objects;
    for (const auto& object : composed.objects)
        objects.push_back(object.get());
    alignObjects(objects, page.printableWidth());
    for (ReportObject* object : objects)
        object->fillData(data);
    return composed;
}

} // namespace bp::report
