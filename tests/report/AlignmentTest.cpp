/*
 * Checks alignObjects on a page 100 wide. Each case builds plain boxes, aligns them together and
 * compares every box's left edge with the expected one; top and width must stay as stored.
 * Left-aligned boxes slide to the right edge of the nearest box on their left that overlaps them
 * vertically, right-aligned boxes go to the left edge of one on their right, and centred boxes go
 * to the middle of the page.
 */
#include "report/Alignment.h"

#include "report/ReportObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace bp::report;

namespace {

// The smallest concrete ReportObject, so the test can set the inherited box and alignment
// directly.
class Box : public ReportObject {
public:
    Box(ObjectAlign align, double left, double top, double width, double height) {
        this->align = align;
        this->left = left;
        this->top = top;
        this->width = width;
        this->height = height;
    }
    std::unique_ptr<ReportObject> clone() const override { return std::make_unique<Box>(*this); }
};

// One box of a case and the left edge it must end at.
struct Placed {
    ObjectAlign align;
    double left, top, width, height;
    double expectedLeft;
};

} // namespace

TEST(Alignment, SettlesLeftThenRightThenCentredObjects) {
    constexpr auto N = ObjectAlign::None, L = ObjectAlign::Left, R = ObjectAlign::Right, C = ObjectAlign::Center;
    // Width of the page the boxes align within: a centred box 40 wide lands at (100 - 40) / 2 =
    // 30.
    const double W = 100;
    const struct {
        const char* what;
        std::vector<Placed> objects;
    } cases[] = {
        {"centred on the page", {{C, 7, 0, 40, 10, 30}}},
        {"left with nothing beside it goes to 0", {{L, 33, 0, 20, 10, 0}}},
        {"right with nothing beside it goes to the right edge", {{R, 3, 0, 20, 10, 80}}},
        {"left against the right edge of an overlapping neighbour", {{N, 5, 0, 10, 10, 5}, {L, 40, 5, 20, 10, 15}}},
        {"a neighbour that does not overlap vertically is ignored", {{N, 5, 0, 10, 10, 5}, {L, 40, 10, 20, 10, 0}}},
        {"touching within 0.0001 is no overlap", {{N, 5, 0, 10, 10.00009, 5}, {L, 40, 10, 20, 10, 0}}},
        {"overlapping by more than 0.0001 is", {{N, 5, 0, 10, 10.00011, 5}, {L, 40, 10, 20, 10, 15}}},
        {"the nearest by stored left edge wins", {{N, 5, 0, 50, 10, 5}, {N, 20, 0, 5, 10, 20}, {L, 60, 0, 10, 10, 25}}},
        {"right against the left edge of a neighbour on its right", {{R, 10, 0, 20, 10, 50}, {N, 70, 5, 10, 10, 70}}},
        {"left-aligned objects chain from left to right",
         {{N, 2, 0, 8, 10, 2}, {L, 30, 0, 10, 10, 10}, {L, 50, 0, 10, 10, 20}}},
        {"right-aligned objects chain from right to left", {{R, 10, 0, 10, 10, 80}, {R, 40, 0, 10, 10, 90}}},
        {"an object at the same left edge is on neither side",
         {{N, 40, 0, 10, 10, 40}, {L, 40, 0, 10, 10, 0}, {R, 40, 0, 10, 10, 90}}},
        {"negative positions take part like any other", {{N, -5, -2, 10, 10, -5}, {L, 20, 0, 10, 10, 5}}},
    };
    for (const auto& c : cases) {
        // owned keeps the boxes alive for the case; alignObjects gets the raw pointers in case
        // order.
        std::vector<std::unique_ptr<Box>> owned;
        std::vector<ReportObject*> objects;
        for (const Placed& p : c.objects) {
            owned.push_back(std::make_unique<Box>(p.align, p.left, p.top, p.width, p.height));
            objects.push_back(owned.back().get());
        }
        // In "the nearest by stored left edge wins", the box at 20 (right edge 25) beats the box
        // at 5 (right edge 55), so the left-aligned box lands at 25. Right-aligned boxes settle
        // from the right: the box at 40 goes to 90, then the box at 10 goes to 80.
        alignObjects(objects, W);
        for (size_t i = 0; i < c.objects.size(); ++i) {
            EXPECT_DOUBLE_EQ(objects[i]->left, c.objects[i].expectedLeft) << c.what << ", object " << i;
            EXPECT_EQ(objects[i]->top, c.objects[i].top) << c.what;
            EXPECT_EQ(objects[i]->width, c.objects[i].width) << c.what;
        }
    }
}
