#pragma once

#include <cmath>

namespace bp {

// Round to the nearest integer, ties to the even neighbour (the default floating-point rounding
// mode): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2. Plain C++, so the Qt-free encoder room can use it too.
inline int roundToInt(double x) {
    return static_cast<int>(std::nearbyint(x));
}

} // namespace bp
