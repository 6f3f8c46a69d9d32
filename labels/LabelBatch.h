#pragma once

#include "data/ItemRecord.h"

#include <QSizeF>
#include <QString>
#include <vector>

namespace bp::labels {

struct LabelTemplate;

// One item's labels in a batch: the item as found, on a template, so many times.
struct BatchLabel {
    int line = 0; // where it came from: its line in a list, its row in the queue (from 1)
    const LabelTemplate* label = nullptr;
    data::ItemRecord item;
    int quantity = 1;
};

// Labels to print or render together, in order, each as many times as its quantity.
using LabelBatch = std::vector<BatchLabel>;

// The labels of a batch that share one paper size: a label printer holds one
// roll of one size, so each of these goes to the printer as a job of its own.
struct PaperRun {
    QSizeF paperMm;
    std::vector<std::size_t> entries; // indexes into the batch, in batch order
    int labels = 0;                   // their quantities added up
};

// The batch's paper sizes in the order they first appear, each with its
// entries in batch order. One run when every label shares a size.
std::vector<PaperRun> paperRuns(const LabelBatch& batch);

// The labels of the whole batch, quantities added up.
int labelCount(const LabelBatch& batch);

// What the operator is told before a batch of several paper sizes prints:
// "These labels go out as 2 print jobs, one per paper size: 30 x 20 mm (12
// labels), 60 x 40 mm (3 labels)"; empty for a batch of one size.
QString paperRunsNotice(const std::vector<PaperRun>& runs);

} // namespace bp::labels
