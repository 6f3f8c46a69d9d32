#pragma once

#include "platform/Rounding.h"

namespace bp::report {

// Label geometry is kept in layout units of 1/96 inch (a pixel of the screen the
// labels were designed on). Paper sizes and margins are in millimetres; this is
// the one place where the two meet.
inline constexpr double kUnitsPerMm = 3.77953;
inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;

inline constexpr double mmToUnits(double mm) {
    return mm * kUnitsPerMm;
}
inline constexpr double unitsToMm(double units) {
    return units / kUnitsPerMm;
}
inline constexpr double mmToPoints(double mm) {
    return mm / kMmPerInch * kPointsPerInch;
}

// An image's resolution in the unit it keeps: dots per metre at `dpi` dots per inch.
inline int dotsPerMeter(double dpi) {
    return roundToInt(dpi / kMmPerInch * 1000);
}

// Device pixels per layout unit on a device of `dpi` dots per inch.
inline constexpr double scaleForDpi(double dpi) {
    return dpi / kUnitsPerInch;
}

using bp::roundHalfAway;
using bp::roundToInt;

} // namespace bp::report
