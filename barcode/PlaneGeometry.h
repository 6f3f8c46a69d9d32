#pragma once

// Integer plane geometry of the bar drawing: rotating a bar's corners and bringing a rotated
// symbol back into the positive quadrant.

namespace bp::barcode {

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// (x, y) -> (Round(x cos a + y sin a), Round(-x sin a + y cos a)), a in radians.
TPoint Rotate2D(TPoint point, double angle);
// The same with the angle's cosine and sine worked out once, for loops over many points.
TPoint Rotate2D(TPoint point, double cosA, double sinA);

// The sum of two points.
TPoint Translate2D(TPoint point, TPoint offset);

// origin moved by the offset that brings a size.x by size.y rectangle, rotated by angle (radians)
// about its top-left corner, back into the positive quadrant: (0, 0) at 0, (0, w) at 90 degrees,
// (w, h) at 180, (h, 0) at 270.
TPoint TranslateQuad2D(double angle, TPoint origin, TPoint size);

} // namespace bp::barcode
