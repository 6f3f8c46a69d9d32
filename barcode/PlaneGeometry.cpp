/*
 * Rotates integer points by an angle, rounding each coordinate with roundToInt. quadrantOffset
 * rotates a rectangle's four corners and returns the negated smallest x and y. Adding that offset
 * to every rotated point leaves all coordinates non-negative.
 */
#include "barcode/PlaneGeometry.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace bp::barcode {

IntPoint rotated(IntPoint point, double angle) {
    return rotated(point, std::cos(angle), std::sin(angle));
}

IntPoint rotated(IntPoint point, double cosA, double sinA) {
    return {roundToInt(point.x * cosA + point.y * sinA), roundToInt(-point.x * sinA + point.y * cosA)};
}

IntPoint quadrantOffset(double angle, IntPoint size) {
    const IntPoint corners[] = {
        rotated({0, 0}, angle),
        rotated({size.x, 0}, angle),
        rotated({0, size.y}, angle),
        rotated({size.x, size.y}, angle),
    };
    int minX = corners[0].x;
    int minY = corners[0].y;
    for (const IntPoint& p : corners) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    // With a size of (w, h) at 180 degrees, the corners reach (-w, -h), so the offset is (w, h).
    return {-minX, -minY};
}

} // namespace bp::barcode
