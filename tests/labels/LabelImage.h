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
QImage BlankPaper(const report::ReportPage& page, const report::DeviceGeometry& device);

// Draws one object of a composed page alone, as the page drawing places it.
QImage DrawAlone(const report::ReportObject& object, const report::ReportPage& page,
                 const report::DeviceGeometry& device);

// Pixels darker than mid-grey.
bool IsInk(const QImage& image, int x, int y);
// The bounding box of all ink in `image`; empty when there is none.
QRect InkBox(const QImage& image);
bool RowHasInk(const QImage& image, int y);
bool ColumnHasInk(const QImage& image, int x);
// The same image with everything outside `keep` painted white.
QImage Masked(const QImage& image, const QRect& keep);

} // namespace bp::test
