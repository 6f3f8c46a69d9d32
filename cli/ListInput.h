#pragma once

#include "cli/Command.h"
#include "labels/LabelBatch.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace bp::cli {

// The list a --from names, read whole: a file, or standard input for "-".
// Nothing after "cannot read FILE: <why>" on stderr.
std::optional<QByteArray> readListInput(const CommandContext& ctx, const QString& path);

// What print --from and render --from share: reads the list (`defaultTemplate`
// for lines naming none), looks each distinct code up once, and makes the
// batch in list order. Every bad line goes to stderr, each naming its line
// (ExitUsage); every code that finds nothing as "line N: no item matches
// "CODE"" (ExitNotFound, unless `skipMissing`: then those lines are left out,
// and only a list left empty is ExitNotFound). ExitFailure when the list
// cannot be read or the store fails (said on stderr). ExitOk with the batch.
int batchFromList(const CommandContext& ctx, const QString& path, const QString& defaultTemplate, bool skipMissing,
                  labels::LabelBatch& batch);

} // namespace bp::cli
