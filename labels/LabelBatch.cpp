/*
 * Groups a batch by paper size, counts its labels and words the notice shown when a batch needs
 * several print jobs. For each entry, paperRuns searches the runs found so far, so runs stay in
 * the order their size first appears.
 */
#include "labels/LabelBatch.h"

#include "labels/LabelTemplates.h"

#include <QStringList>
#include <algorithm>

namespace bp::labels {

std::vector<PaperRun> paperRuns(const LabelBatch& batch) {
    std::vector<PaperRun> runs;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const report::LabelReport& report = batch[i].label->report;
        const QSizeF paper(report.page.paperWidth, report.page.paperHeight);
        // Example: entries on 30x20, 60x40 and 30x20 paper give the runs [30x20: entries 0, 2] and
        // [60x40: entry 1].
        auto run = std::find_if(runs.begin(), runs.end(), [&](const PaperRun& r) { return r.paperMm == paper; });
        if (run == runs.end()) run = runs.insert(runs.end(), PaperRun{paper, {}, 0});
        run->entries.push_back(i);
        run->labels += batch[i].quantity;
    }
    return runs;
}

int labelCount(const LabelBatch& batch) {
    int count = 0;
    for (const BatchLabel& entry : batch)
        count += entry.quantity;
    return count;
}

QString paperRunsNotice(const std::vector<PaperRun>& runs) {
    // A batch of one paper size, or none, prints as a single job, so there is nothing to tell.
    if (runs.size() < 2) return {};
    QStringList sizes;
    for (const PaperRun& run : runs)
        sizes << QStringLiteral("%1 x %2 mm (%3 label%4)")
                     .arg(run.paperMm.width())
                     .arg(run.paperMm.height())
                     .arg(run.labels)
                     .arg(run.labels == 1 ? "" : "s");
    return QStringLiteral("These labels go out as %1 print jobs, one per paper size: %2")
        .arg(runs.size())
        .arg(sizes.join(QStringLiteral(", ")));
}

} // namespace bp::labels
