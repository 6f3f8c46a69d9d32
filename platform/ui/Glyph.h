#pragma once

#include <QRectF>

class QPainter;

namespace bp::platform {

// The button pictures, drawn as vectors so they stay sharp at any size.
enum class Glyph {
    None,
    Wrench,      // settings
    Printer,     // print
    TealCross,   // close
    RedCross,    // cancel
    ShieldCheck, // store (an orange shield with a check mark)
    List,        // label queue (a sheet with three ticked lines)
};

// Draws `glyph` fitted into `box` (the pictures are designed on a 32 x 32 grid).
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box);

} // namespace bp::platform
