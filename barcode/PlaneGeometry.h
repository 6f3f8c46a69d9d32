#pragma once

// Integer plane geometry of the bar drawing: turning a bar's corners about the symbol's origin and
// bringing a turned symbol back into the positive quadrant.

namespace bp::barcode {

struct IntPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
    friend IntPoint operator+(IntPoint a, IntPoint b) { return {a.x + b.x, a.y + b.y}; }
};

// (x, y) -> (round(x cos a + y sin a), round(-x sin a + y cos a)), a in radians, rounding ties to
// the even neighbour.
IntPoint rotated(IntPoint point, double angle);
// The same with the angle's cosine and sine worked out once, for loops over many points.
IntPoint rotated(IntPoint point, double cosA, double sinA);

// The offset that brings a size.x by size.y rectangle, turned by angle (radians) about its top-left
// corner, back into the positive quadrant: (0, 0) at 0, (0, w) at 90 degrees, (w, h) at 180,
// (h, 0) at 270.
IntPoint quadrantOffset(double angle, IntPoint size);

} // namespace bp::barcode
