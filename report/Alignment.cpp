#include "report/Alignment.h"

#include "report/ReportObject.h"

#include <algorithm>

namespace bp::report {
namespace {

constexpr double kOverlapTolerance = 0.0001;

bool overlapVertically(const ReportObject& a, const ReportObject& b) {
    return a.top < b.top + b.height - kOverlapTolerance && b.top < a.top + a.height - kOverlapTolerance;
}

} // namespace

void alignObjects(const std::vector<ReportObject*>& objects, double pageWidth) {
    // Objects in the order of their stored left edges (stored order among equals).
    std::vector<ReportObject*> byLeft = objects;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [](const ReportObject* a, const ReportObject* b) { return a->left < b->left; });
    // Which objects lie left or right of another goes by the stored left
    // edges; an object with the same left edge is on neither side.
    std::vector<double> stored;
    for (const ReportObject* o : byLeft)
        stored.push_back(o->left);

    for (size_t i = 0; i < byLeft.size(); ++i) {
        ReportObject& o = *byLeft[i];
        if (o.align != ObjectAlign::Left) continue;
        double left = 0;
        for (size_t j = i; j-- > 0;)
            if (stored[j] < stored[i] && overlapVertically(*byLeft[j], o)) {
                left = byLeft[j]->left + byLeft[j]->width;
                break;
            }
        o.left = left;
    }
    for (size_t i = byLeft.size(); i-- > 0;) {
        ReportObject& o = *byLeft[i];
        if (o.align != ObjectAlign::Right) continue;
        double right = pageWidth;
        for (size_t j = i + 1; j < byLeft.size(); ++j)
            if (stored[j] > stored[i] && overlapVertically(*byLeft[j], o)) {
                right = byLeft[j]->left;
                break;
            }
        o.left = right - o.width;
    }
    for (ReportObject* o : objects)
        if (o->align == ObjectAlign::Center) o->left = (pageWidth - o->width) / 2;
}

} // namespace bp::report
