#include "cli/Command.h"
#include "labels/LabelTemplates.h"

#include <ostream>

namespace bp::cli {

int runTemplates(const CommandContext& ctx) {
    if (!ctx.args.isEmpty()) return usageError(ctx, "templates");
    for (const QString& name : labels::templateNames())
        ctx.out << name.toStdString() << '\n';
    return ExitOk;
}

} // namespace bp::cli
