/*
 * Looks up every line's code through the item finder, in list order, keeping the lines that found
 * an item and passing the rest to notFound. Each result points into list.lines, so the list must
 * outlive the returned vector and stay unchanged while it is used.
 */
#include "labels/LabelListItems.h"

#include "data/ItemFinder.h"

#include <optional>

namespace bp::labels {

std::vector<FoundLabelLine> findLabelListItems(const LabelList& list, data::ItemFinder& finder,
                                               const std::function<void(const LabelListLine&)>& notFound) {
    std::vector<FoundLabelLine> found;
    for (const LabelListLine& line : list.lines) {
        // Nothing is returned until every line has been looked up.
        std::optional<data::ItemRecord> item = finder.find(line.code);
        if (!item) {
            notFound(line);
            continue;
        }
        found.push_back({&line, std::move(*item)});
    }
    return found;
}

} // namespace bp::labels
