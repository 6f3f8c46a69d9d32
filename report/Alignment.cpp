#include "report/Alignment.h"

#include "report/TfrxView.h"

#include <algorithm>

namespace bp::report {
namespace {

constexpr double kOverlapTolerance = 0.0001;

bool OverlapVertically(const TfrxView& a, const TfrxView& b) {
    return a.Top < b.Top + b.Height - kOverlapTolerance && b.Top < a.Top + a.Height - kOverlapTolerance;
}

} // namespace

void AlignObjects(const std::vector<TfrxView*>& objects, double pageWidth) {
    // Objects in the order of their stored left edges (stored order among equals).
    std::vector<TfrxView*> byLeft = objects;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [](const TfrxView* a, const TfrxView* b) { return a->Left < b->Left; });
    // Which objects lie left or right of another goes by the stored left
    // edges; an object with the same left edge is on neither side.
    std::vector<double> stored;
    for (const TfrxView* v : byLeft)
        stored.push_back(v->Left);

    for (size_t i = 0; i < byLeft.size(); ++i) {
        TfrxView& v = *byLeft[i];
        if (v.Align != TfrxAlign::baLeft) continue;
        double left = 0;
        for (size_t j = i; j-- > 0;)
            if (stored[j] < stored[i] && OverlapVertically(*byLeft[j], v)) {
                left = byLeft[j]->Left + byLeft[j]->Width;
                break;
            }
        v.Left = left;
    }
    for (size_t i = byLeft.size(); i-- > 0;) {
        TfrxView& v = *byLeft[i];
        if (v.Align != TfrxAlign::baRight) continue;
        double right = pageWidth;
        for (size_t j = i + 1; j < byLeft.size(); ++j)
            if (stored[j] > stored[i] && OverlapVertically(*byLeft[j], v)) {
                right = byLeft[j]->Left;
                break;
            }
        v.Left = right - v.Width;
    }
    for (TfrxView* v : objects)
        if (v->Align == TfrxAlign::baCenter) v->Left = (pageWidth - v->Width) / 2;
}

} // namespace bp::report
