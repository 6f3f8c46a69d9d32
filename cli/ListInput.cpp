/*
 * Reads a label list from a file or from standard input and turns it into a label batch. The list
 * is parsed and every problem reported, then each code is looked up in the store through an
 * ItemFinder, and the found entries are copied into the batch in the order findLabelListItems
 * returns them. The status codes keep usage errors (a bad or empty list) apart from failures
 * (unreadable input, a store error) and from codes that find nothing.
 */
#include "cli/ListInput.h"

#include "cli/StoreAccess.h"
#include "data/ItemFinder.h"
#include "data/StoreDatabase.h"
#include "labels/LabelList.h"
#include "labels/LabelListItems.h"
#include "platform/sql/DatabaseError.h"

#include <QFile>
#include <iostream>
#include <iterator>
#include <ostream>

namespace bp::cli {

std::optional<QByteArray> readListInput(const CommandContext& ctx, const QString& path) {
    if (path == QLatin1String("-")) {
        std::cin >> std::noskipws;
        // istreambuf_iterator reads the stream's bytes unformatted up to end of input, line breaks
        // included.
        const std::string all{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        // Only bad() counts as a read failure; reaching end of input is the normal way out.
        if (std::cin.bad()) {
            ctx.err << "cannot read standard input\n";
            return std::nullopt;
        }
        return QByteArray::fromStdString(all);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.err << "cannot read " << path.toStdString() << ": " << file.errorString().toStdString() << '\n';
        return std::nullopt;
    }
    return file.readAll();
}

int batchFromList(const CommandContext& ctx, const QString& path, const QString& defaultTemplate, bool skipMissing,
                  labels::LabelBatch& batch) {
    const std::optional<QByteArray> content = readListInput(ctx, path);
    if (!content) return ExitFailure;
    const labels::LabelList list = labels::readLabelList(*content, defaultTemplate);
    for (const labels::LabelListProblem& problem : list.problems)
        ctx.err << problem.text.toStdString() << '\n';
    // Every problem is printed before stopping, so one run shows all the bad lines.
    if (!list.problems.empty()) return ExitUsage;
    // A list with no problems and no lines, such as empty input, is a usage error rather than an
    // empty success.
    if (list.lines.empty()) {
        ctx.err << (path == QLatin1String("-") ? std::string("standard input") : path.toStdString())
                << " holds no labels\n";
        return ExitUsage;
    }

    // The store is opened only after the list parsed cleanly, so a bad list never reaches the
    // database.
    data::StoreDatabase store;
    if (!connectStore(ctx, store)) return ExitFailure;
    data::ItemFinder finder(store.connection);
    bool missing = false;
    std::vector<labels::FoundLabelLine> found;
    try {
        // The callback only notes the miss and returns, so the lookup goes on and every code that
        // finds nothing gets named.
        found = labels::findLabelListItems(list, finder, [&](const labels::LabelListLine& line) {
            ctx.err << "line " << line.line << ": no item matches \"" << line.code.toStdString() << "\"\n";
            missing = true;
        });
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message() << '\n';
        return ExitFailure;
    }
    for (labels::FoundLabelLine& f : found)
        batch.push_back({f.line->line, f.line->label, std::move(f.item), f.line->quantity});
    // Without skipMissing, a single miss ends the run as ExitNotFound even though batch already
    // holds the found labels; with it, only an empty batch does.
    if (missing && !skipMissing) return ExitNotFound;
    return batch.empty() ? ExitNotFound : ExitOk;
}

} // namespace bp::cli
