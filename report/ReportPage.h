#pragma once

#include "report/ReportObject.h"

#include <QString>
#include <memory>
#include <vector>

namespace bp::report {

// A label page: the paper and its margins in millimetres, and the objects
// placed relative to the printable area's corner, which lies at (leftMargin,
// topMargin) from the paper's corner. The margins clip nothing: objects may
// start inside them. The objects are kept in stored order, which is also the
// order in which they are filled and drawn.
//
// A template holds one page; composing it gives another page of the same
// paper holding filled copies of the objects.
class ReportPage {
public:
    ReportPage() = default;
    ReportPage(ReportPage&&) = default;
    ReportPage& operator=(ReportPage&&) = default;

    double paperWidth = 210;                                                     // mm
    double paperHeight = 297;                                                    // mm
    double leftMargin = 10, rightMargin = 10, topMargin = 10, bottomMargin = 10; // mm

    std::vector<std::unique_ptr<ReportObject>> objects;

    ReportObject& add(std::unique_ptr<ReportObject> object);
    // The object of that name (compared without case), or null.
    ReportObject* findObject(const QString& name) const;

    // The same paper with copies of every object.
    ReportPage clone() const;

    // The printable area in layout units.
    double printableWidth() const;
    double printableHeight() const;
};

} // namespace bp::report
