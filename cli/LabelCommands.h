#pragma once

#include "cli/Command.h"
#include "labels/LabelBatch.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace bp::labels {
struct LabelTemplate;
}

namespace bp::cli {

// What the commands that make labels share.

// The options by which render and print name their labels: one template and
// one item (--template, --code), or a list (--from, --skip-missing), and
// whether any warning stops them (--strict).
struct LabelSource {
    QString templateName;
    bool haveTemplate = false;
    std::optional<QString> code;
    std::optional<QString> from;
    bool skipMissing = false;
    bool strict = false;
};

// Reads those options of `args`; false, with the problem, when the command
// line holds something the command's table does not allow or an operand.
bool readLabelSource(const ParsedArgs& args, LabelSource& source, QString& problem);

// The template of exactly that name; when there is none, says so on stderr with
// the seven names and returns null (the command then exits with ExitUsage).
const labels::LabelTemplate* findTemplateOrSay(const CommandContext& ctx, const QString& name);

// Says on stderr when "Arial" or "Arial Narrow" is missing and which font stands in.
void warnAboutLabelFonts(const CommandContext& ctx);

// Writes each of the label's warnings to stderr as a line beginning "warning: ".
void warnAboutLabel(const CommandContext& ctx, const QStringList& warnings);

// The same for a batch: "warning: line N: <warning>" for each entry's warnings.
void warnAboutBatch(const CommandContext& ctx, const labels::LabelBatch& batch,
                    const std::vector<std::pair<std::size_t, QStringList>>& warnings);

} // namespace bp::cli
