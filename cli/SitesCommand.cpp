/*
 * Implements the sites subcommand, which takes no options or operands. It connects to the store
 * through connectStore and prints each site id that data::activeSites returns, one per line. A
 * failed connection, or a database error during the query, ends with ExitFailure, the error after
 * its message on stderr.
 */
#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/SiteLookup.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"

#include <ostream>

namespace bp::cli {
namespace {

int runSites(const CommandContext& ctx) {
    // Any parse problem or any operand is a usage error, because the command takes nothing after
    // its name.
    if (!ctx.options.problem().isEmpty() || !ctx.options.operands().isEmpty())
        return usageError(ctx, "[--config FILE] sites");

    data::StoreDatabase store;
    // connectStore has already written its messages to stderr.
    if (!connectStore(ctx, store)) return ExitFailure;

    try {
        for (const QString& site : data::activeSites(store))
            ctx.out << site.toStdString() << '\n';
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

const Command& sitesCommand() {
    static const Command command{"sites",
                                 "[--config FILE] sites",
                                 "Prints the store's active site ids, one a line, in the database's order.",
                                 nullptr,
                                 {},
                                 runSites};
    return command;
}

} // namespace bp::cli
