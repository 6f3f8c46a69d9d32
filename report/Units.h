#pragma once

#include <cmath>

namespace bp::report {

// Label geometry is kept in layout units of 1/96 inch (a pixel of the screen the
// labels were designed on). Paper sizes and margins are in millimetres; this is
// the one place where the two meet.
inline constexpr double UnitsPerMm = 3.77953;
inline constexpr double UnitsPerInch = 96.0;
inline constexpr double MmPerInch = 25.4;
inline constexpr double PointsPerInch = 72.0;

inline constexpr double MmToUnits(double mm) {
    return mm * UnitsPerMm;
}
inline constexpr double UnitsToMm(double units) {
    return units / UnitsPerMm;
}

// Device pixels per layout unit on a device of `dpi` dots per inch.
inline constexpr double ScaleForDpi(double dpi) {
    return dpi / UnitsPerInch;
}

// Round to the nearest integer, ties to the even neighbour (the default
// floating-point rounding mode): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
inline double Round(double x) {
    return std::nearbyint(x);
}
inline int RoundToInt(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// Font sizes round halves away from zero: 7.5 pt -> 8 pt.
inline int RoundHalfAway(double x) {
    return static_cast<int>(std::round(x));
}

} // namespace bp::report
