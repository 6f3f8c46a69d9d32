#pragma once

// The drawing half of the barcode room: a module pattern becomes bars on any QPainter. Drawing
// changes nothing, neither the engine nor the pattern: the caller passes the pattern it already
// made, and the bar length, origin and scale belong to one draw.
//
// The symbol is drawn on a small logical surface whose units are class-1 modules, mapped onto the
// device so that it exactly covers the target rectangle. Module edges are deliberately not snapped
// to device pixels: the device rasterises the stretched elements, so the symbol always spans the
// whole box at any resolution.

#include "barcode/BarcodeEngine.h"

#include <QColor>
#include <QRect>
#include <optional>
#include <string_view>

class QPainter;

namespace bp::barcode {

// A colour of the engine as Qt sees it; none gives an invalid colour (nothing painted).
QColor toQColor(const std::optional<Rgb>& color);
// The reverse; an invalid colour gives none.
std::optional<Rgb> toRgb(const QColor& color);

// Whether an angle in degrees turns the symbol on its side (90 or 270).
bool isVerticalAngle(double angle);

// How a symbol of a given width in units fits a device rectangle.
struct BarcodePlacement {
    double scale = 0;      // device pixels per unit along the symbol
    int surfaceWidth = 0;  // the logical surface's width in units
    int surfaceHeight = 0; // and its height
    int barLength = 0;     // units across the symbol
};

// Where a symbol of symbolWidth units, turned by angle (degrees), lands in the target rectangle
// (right and bottom exclusive): along the symbol the units fill the rectangle exactly, across it
// they are as many as the rectangle holds at the same scale, rounded.
BarcodePlacement placeBarcode(int symbolWidth, double angle, const QRect& target);

// Draws the symbol of a pattern made by the engine into target (right and bottom exclusive),
// clipped to it, one blank unit at each end. A target without extent along the symbol draws
// nothing. Throws BarcodeError for a ratio or a pattern character the engine refuses.
void drawBarcode(const BarcodeEngine& engine, std::string_view pattern, QPainter& painter, const QRect& target);

// Draws the bars, and the spaces in the engine's space colour, of a pattern on the symbol's
// logical surface at one unit per painter unit: one blank unit in front, bars barLength units long,
// the whole turned by the engine's angle and kept in the positive quadrant.
void drawBars(const BarcodeEngine& engine, std::string_view pattern, int barLength, QPainter& painter);

// The test line: a strip of `thickness` device pixels in the bar colour along the box edge that is
// the top of the symbol, less `roomBefore` and `roomAfter` pixels at its two ends.
void drawTestLine(const BarcodeEngine& engine, QPainter& painter, const QRect& box, int thickness, int roomBefore,
                  int roomAfter);

} // namespace bp::barcode
