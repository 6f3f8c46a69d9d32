#include "cli/Command.h"

#include <ostream>

namespace bp::cli {

// Placeholder until this command is built.
int runPrint(const CommandContext& ctx) {
    ctx.err << "not built yet\n";
    return ExitFailure;
}

} // namespace bp::cli
