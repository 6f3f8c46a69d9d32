/*
 * Applies a page's scales and offsets to layout boxes and resolutions.
 */
#include "report/DeviceMapping.h"

#include "report/Units.h"

namespace bp::report {

DeviceBox DeviceMapping::box(double left, double top, double width, double height) const {
    // Edges are rounded separately, so at scale 1.5 a 1-unit box spans 0..2 at left 0 but 2..3 at
    // left 1.
    return {roundToInt(offsetX + scaleX * left), roundToInt(offsetY + scaleY * top),
            roundToInt(offsetX + scaleX * (left + width)), roundToInt(offsetY + scaleY * (top + height))};
}

double DeviceMapping::dpiX() const {
    return scaleX * kUnitsPerInch;
}

double DeviceMapping::dpiY() const {
    return scaleY * kUnitsPerInch;
}

} // namespace bp::report
