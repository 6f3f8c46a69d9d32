#pragma once

// The items a list of labels names, looked up before anything is made of them:
// the label queue's import and the command line's --from both take a list in
// whole or not at all, so a store that fails part-way leaves nothing half-added.

#include "data/ItemRecord.h"
#include "labels/LabelList.h"

#include <functional>
#include <vector>

namespace bp::data {
class ItemFinder;
}

namespace bp::labels {

// A line of a list with the item its code found.
struct FoundLabelLine {
    const LabelListLine* line = nullptr; // into the list looked up
    data::ItemRecord item;
};

// Looks the code of every line of `list` up through `finder` (each distinct
// code once), in list order, and returns the lines that found an item. Each
// line whose code finds nothing is left out and goes to `notFound` as it is
// met. The store's errors reach the caller before it has anything of the list.
std::vector<FoundLabelLine> findLabelListItems(const LabelList& list, data::ItemFinder& finder,
                                               const std::function<void(const LabelListLine&)>& notFound);

} // namespace bp::labels
