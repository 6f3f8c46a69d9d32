#pragma once

#include <vector>

namespace bp::report {

class ReportObject;

// Settles the horizontal position of every object on a page of printable
// width `pageWidth` from its alignment:
//  - Center: centred on the page;
//  - Left: against the right edge of the nearest object on its left that
//    overlaps it vertically, else against the page's left edge (0);
//  - Right: against the left edge of the nearest object on its right that
//    overlaps it vertically, else against the page's right edge.
// "Nearest" follows the objects' left edges as they were before alignment; an
// object with the same left edge is on neither side.
// Two objects overlap vertically when each one's top lies more than 0.0001
// units above the other's bottom. Left-aligned objects are settled first, from
// left to right, then right-aligned ones from right to left, then centred ones.
// Only `left` changes.
void alignObjects(const std::vector<ReportObject*>& objects, double pageWidth);

} // namespace bp::report
