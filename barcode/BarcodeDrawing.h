#pragma once

// The drawing half of the barcode room: a module pattern becomes bars on any QPainter. Drawing
// changes nothing, neither the engine nor the pattern: the caller passes the pattern it already
// made, and the bar length, origin and scale belong to one draw.
//
// The symbol is drawn on a small logical surface whose units are class-1 modules, mapped onto the
// device so that it exactly covers the target rectangle. Where a module measures three device dots
// or more, or the device keeps shapes as vectors, the target is the whole box and the units are
// stretched over it. Where a module would measure one to three dots on a device that prints whole
// dots, a stretched module would print as one dot here and two there: readers tell the width
// classes apart by their proportions, so every module is made the same whole number of dots
// instead and the symbol is centred in the box (fitModules, wholeDotTarget).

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

// How a symbol's units land along its box on a device.
enum class ModuleSizing {
    Stretched, // the units stretched over the whole box, s device pixels each
    WholeDots, // every unit the same whole number of dots, the symbol centred in the box
    TooLong,   // less than one dot per unit: no bars can keep their widths
};

struct ModuleFit {
    ModuleSizing sizing = ModuleSizing::Stretched;
    double scale = 0; // s: the box's length along the symbol divided by the symbol's width in units
    int dots = 0;     // dots per unit when WholeDots: s rounded down
};

// The rule for a symbol of symbolWidth units (its modules plus one blank unit at each end) in a box
// of boxLength device pixels along the symbol. On a device printing whole dots: s of 3 and more is
// stretched (a dot more or less in a module of three still leaves the width classes apart), s from
// 1 to below 3 gives modules of floor(s) dots, s below 1 is too long. On a vector device the
// symbol is always stretched. A box without extent along the symbol (s = 0) counts as stretched:
// there is nothing to draw and nothing to report.
ModuleFit fitModules(int symbolWidth, int boxLength, bool wholeDots);

// The part of `box` a symbol of symbolWidth units at `dots` dots per unit covers: symbolWidth x
// dots along the symbol (the box's width, or its height when the angle turns the symbol on its
// side), centred, a dot left over going to the right or bottom; the box's full extent across.
QRect wholeDotTarget(const QRect& box, int symbolWidth, int dots, double angle);

// Where a symbol of symbolWidth units, turned by angle (degrees), lands in the target rectangle
// (right and bottom exclusive): along the symbol the units fill the rectangle exactly, across it
// they are as many as the rectangle holds at the same scale, rounded.
BarcodePlacement placeBarcode(int symbolWidth, double angle, const QRect& target);

// Draws the symbol of a pattern made by the engine into target (right and bottom exclusive),
// clipped to it, one blank unit at each end. `widths` are the engine's module widths and
// symbolWidth the pattern's width in units with them (BarcodeEngine::symbolWidth), which the
// caller has already measured. A target without extent along the symbol draws nothing. Throws
// BarcodeError for a pattern character the engine refuses.
void drawBarcode(const BarcodeEngine& engine, std::string_view pattern, const ModuleWidths& widths, int symbolWidth,
                 QPainter& painter, const QRect& target);

// Draws the bars, and the spaces in the engine's space colour, of a pattern on the symbol's
// logical surface at one unit per painter unit: one blank unit in front, bars barLength units long,
// the whole turned by the engine's angle and kept in the positive quadrant. `widths` and
// symbolWidth as for drawBarcode.
void drawBars(const BarcodeEngine& engine, std::string_view pattern, const ModuleWidths& widths, int symbolWidth,
              int barLength, QPainter& painter);

// The test line: a strip of `thickness` device pixels in the bar colour along the whole box edge
// that is the top of the symbol.
void drawTestLine(const BarcodeEngine& engine, QPainter& painter, const QRect& box, int thickness);

} // namespace bp::barcode
