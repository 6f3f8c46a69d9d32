/*
 * Implements the templates subcommand: with no options or operands it prints each name from
 * labels::templateNames on its own line; anything else is a usage error.
 */
#include "cli/Command.h"
#include "labels/LabelTemplates.h"

#include <ostream>

namespace bp::cli {
namespace {

int runTemplates(const CommandContext& ctx) {
    if (!ctx.options.problem().isEmpty() || !ctx.options.operands().isEmpty()) return usageError(ctx, "templates");
    for (const QString& name : labels::templateNames())
        ctx.out << name.toStdString() << '\n';
    return ExitOk;
}

} // namespace

const Command& templatesCommand() {
    static const Command command{
        "templates", "templates", "Prints the seven label template names, one a line, in the main window's order.",
        nullptr,     {},          runTemplates};
    return command;
}

} // namespace bp::cli
