#include "barcode/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

namespace bp::barcode {

TPoint Rotate2D(TPoint point, double angle) {
    return Rotate2D(point, std::cos(angle), std::sin(angle));
}

TPoint Rotate2D(TPoint point, double c, double s) {
    // nearbyint rounds ties to the even neighbour, as Round does everywhere in the drawing.
    return {static_cast<int>(std::nearbyint(point.x * c + point.y * s)),
            static_cast<int>(std::nearbyint(-point.x * s + point.y * c))};
}

TPoint Translate2D(TPoint point, TPoint offset) {
    return {point.x + offset.x, point.y + offset.y};
}

TPoint TranslateQuad2D(double angle, TPoint origin, TPoint size) {
    const TPoint corners[] = {
        Rotate2D({0, 0}, angle),
        Rotate2D({size.x, 0}, angle),
        Rotate2D({0, size.y}, angle),
        Rotate2D({size.x, size.y}, angle),
    };
    int minX = corners[0].x;
    int minY = corners[0].y;
    for (const TPoint& p : corners) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    return Translate2D(origin, {-minX, -minY});
}

} // namespace bp::barcode
