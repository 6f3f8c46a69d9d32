#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/SiteLookup.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"

#include <ostream>

namespace bp::cli {

int runSites(const CommandContext& ctx) {
    if (!ctx.args.isEmpty()) return usageError(ctx, "[--config FILE] sites");

    data::StoreDatabase store;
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

} // namespace bp::cli
