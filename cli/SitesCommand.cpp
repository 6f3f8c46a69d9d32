#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/DataModule.h"
#include "data/SiteLookup.h"
#include "platform/sql/DatabaseError.h"

#include <ostream>

namespace bp::cli {

int runSites(const CommandContext& ctx) {
    if (!ctx.args.isEmpty()) return usageError(ctx, "[--config FILE] sites");

    data::TDM DM;
    if (!ConnectStore(ctx, DM)) return ExitFailure;

    try {
        for (const QString& site : data::activeSites(DM))
            ctx.out << site.toStdString() << '\n';
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message().toStdString() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace bp::cli
