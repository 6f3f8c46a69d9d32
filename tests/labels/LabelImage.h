#pragma once

#include "report/PageDrawing.h"

#include <QImage>
#include <QRect>

namespace bp::report {
class ReportObject;
class ReportPage;
} // namespace bp::report

namespace bp::test {

// A white 8-bit image of the whole paper at the device's resolution.
QImage blankPaper(const report::ReportPage& page, const report::DeviceGeometry& device);

// Draws one object of a composed page alone, as the page drawing places it.
QImage drawAlone(const report::ReportObject& object, const report::ReportPage& page,
                 const report::DeviceGeometry& device);

// Pixels darker than mid-grey.
bool isInk(const QImage& image, int x, int y);
// The bounding box of all ink in `image`; empty when there is none.
QRect inkBox(const QImage& image);
bool rowHasInk(const QImage& image, int y);
bool columnHasInk(const QImage& image, int x);
// The same image with everything outside `keep` painted white.
QImage masked(const QImage& image, const QRect& keep);

} // namespace bp::test
