/*
 * Helpers the label commands share: they turn parsed arguments into a LabelSource, find a template
 * by name or list the known names, and write font, label and batch warnings. Every message goes to
 * ctx.err and nothing to stdout.
 */
#include "cli/LabelCommands.h"

#include "labels/LabelTemplates.h"
#include "report/LabelFonts.h"

#include <ostream>

namespace bp::cli {

// The parser's own problem is checked before any operand, so the message names the first table
// violation rather than a stray argument. When false is returned, `source` is left untouched.
bool readLabelSource(const ParsedArgs& args, LabelSource& source, QString& problem) {
    problem = args.problem();
    if (problem.isEmpty() && !args.operands().isEmpty()) problem = "unexpected argument " + args.operands().front();
    if (!problem.isEmpty()) return false;
    source.strict = args.has("--strict");
    source.skipMissing = args.has("--skip-missing");
    // templateName is read even without --template and is then empty, so haveTemplate is what
    // tells "given" from "not given".
    source.haveTemplate = args.has("--template");
    source.templateName = args.value("--template");
    // code and from stay nullopt when absent, so an empty value such as "--code=" still counts as
    // given.
    if (args.has("--code")) source.code = args.value("--code");
    if (args.has("--from")) source.from = args.value("--from");
    return true;
}

const labels::LabelTemplate* findTemplateOrSay(const CommandContext& ctx, const QString& name) {
    if (const labels::LabelTemplate* found = labels::findTemplate(name)) return found;
    // Writes the message and every name from templateNames, each quoted, on a single stderr line.
    ctx.err << "unknown template \"" << name.toStdString() << "\"; one of:";
    for (const QString& known : labels::templateNames())
        ctx.err << " \"" << known.toStdString() << '"';
    ctx.err << '\n';
    return nullptr;
}

void warnAboutLabelFonts(const CommandContext& ctx) {
    for (const QString& warning : report::labelFontWarnings())
        ctx.err << warning.toStdString() << '\n';
}

void warnAboutLabel(const CommandContext& ctx, const QStringList& warnings) {
    for (const QString& warning : warnings)
        ctx.err << "warning: " << warning.toStdString() << '\n';
}

void warnAboutBatch(const CommandContext& ctx, const labels::LabelBatch& batch,
                    const std::vector<std::pair<std::size_t, QStringList>>& warnings) {
    // The index points into batch, so the number printed is the list line the entry came from, not
    // its position in the batch.
    for (const auto& [index, texts] : warnings)
        for (const QString& warning : texts)
            ctx.err << "warning: line " << batch[index].line << ": " << warning.toStdString() << '\n';
}

} // namespace bp::cli
