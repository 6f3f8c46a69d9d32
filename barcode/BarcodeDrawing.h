#pragma once

// The drawing half of the barcode engine: a module pattern becomes bars on any QPainter.
//
// The symbol is drawn on a small logical surface whose units are class-1 modules (PW x PH), mapped
// onto the device so that it exactly covers the target rectangle. Module edges are deliberately not
// snapped to device pixels: the device rasterises the stretched elements, so the symbol always spans
// the whole box at any resolution.

#include "barcode/TfrxBarcode.h"

#include <QColor>
#include <QRect>
#include <string_view>

class QPainter;

namespace bp::barcode {

// The engine's colour as Qt sees it; clNone gives an invalid colour (nothing painted).
QColor ToQColor(TColor color);
// The reverse; an invalid colour gives clNone.
TColor ToTColor(const QColor& color);

// Whether an angle in degrees turns the symbol on its side (90 or 270).
bool IsVerticalAngle(double angle);

// Width in units of a pattern with the engine's current width classes: its elements plus one blank
// unit at each end (what GetWidth gives, without encoding again).
int PatternWidth(const TfrxBarcode& engine, std::string_view data);

// How a symbol of BarWidth units fits a device rectangle.
struct TfrxBarcodePlacement {
    int BarWidth = 0;
    double Scale = 0; // s: device pixels per unit along the symbol
    int PW = 0;       // the picture's logical width in units
    int PH = 0;       // its logical height in units
};

// Works out s, PW and PH for the rectangle (right and bottom exclusive) and sets the engine's
// working values: Left and Top 0, Height the bar length in units.
TfrxBarcodePlacement PlaceBarcode(TfrxBarcode& engine, int barWidth, const QRect& ARect);

// Draws the symbol of the engine's text into ARect (right and bottom exclusive), clipped to it.
// aScaleDPIX and aScaleDPIY would only size an intermediate picture; this means needs none. With DirectToEMF the bars
// go straight onto the canvas at one device pixel per unit from ARect's top-left. A box without extent along the symbol
// draws nothing. Throws what the encoder throws. ShowText only asks for room for human-readable text, which this system
// never draws: the bars keep the full length either way.
TfrxBarcodePlacement DrawBarcode(TfrxBarcode& engine, QPainter& Canvas, const QRect& ARect, bool ShowText,
                                 double aScaleDPIX, double aScaleDPIY, bool DirectToEMF);

// Draws the bars (and spaces, in the engine's Color) of a pattern with the engine's Left and Top as
// origin, moved xadd units along the symbol, turned by the engine's Angle; one unit per canvas unit.
void DoLines(TfrxBarcode& engine, std::string_view data, QPainter& Canvas, int xadd);

// The test line: a strip of `thickness` device pixels in the bar colour along the box edge that is
// the top of the symbol, less `roomBefore` and `roomAfter` pixels at its two ends.
void DrawTestLine(const TfrxBarcode& engine, QPainter& Canvas, const QRect& box, int thickness, int roomBefore,
                  int roomAfter);

} // namespace bp::barcode
