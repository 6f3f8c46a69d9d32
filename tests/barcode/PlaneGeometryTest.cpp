// Turning a bar's corners and bringing the turned symbol back into the positive quadrant.
#include "barcode/PlaneGeometry.h"

#include <gtest/gtest.h>
#include <numbers>
#include <tuple>

namespace bp::barcode {
namespace {

TEST(PlaneGeometry, RotatesAndBringsTheSymbolBackIntoThePositiveQuadrant) {
    constexpr double pi = std::numbers::pi;
    const IntPoint size{92, 23};
    const std::tuple<double, IntPoint, IntPoint> cases[] = {
        {0, {3, 1}, {0, 0}},
        {pi / 2, {1, -3}, {0, 92}},
        {pi, {-3, -1}, {92, 23}},
        {3 * pi / 2, {-1, 3}, {23, 0}},
    };
    for (const auto& [angle, turned, offset] : cases) {
        EXPECT_EQ(rotated({3, 1}, angle), turned) << angle;
        EXPECT_EQ(quadrantOffset(angle, size), offset) << angle;
    }
}

} // namespace
} // namespace bp::barcode
