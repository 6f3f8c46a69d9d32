#pragma once

#include <cmath>

namespace bp {

// Round to the nearest integer, ties to the even neighbour (the default
// floating-point rounding mode): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2. This is the
// rounding of every device position and size. Plain C++, so the Qt-free
// encoder room can use it too.
inline int roundToInt(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// Font sizes round halves away from zero: 7.5 pt -> 8 pt.
inline int roundHalfAway(double x) {
    return static_cast<int>(std::round(x));
}

} // namespace bp
