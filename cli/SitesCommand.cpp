#include "cli/Command.h"
#include "data/ConnectionStep.h"
#include "data/DataModule.h"
#include "data/SiteLookup.h"
#include "data/StoreConfig.h"
#include "platform/sql/DatabaseError.h"

#include <ostream>

namespace bp::cli {

int runSites(const CommandContext& ctx) {
    if (!ctx.args.isEmpty()) return usageError(ctx, "[--config FILE] sites");

    data::TDM DM;
    data::InitializeConnectionPooling(
        DM,
        [&ctx] {
            data::StoreConfig config = data::StoreConfig::load(ctx.configFile);
            for (const QString& warning : config.warnings)
                ctx.err << warning.toStdString() << '\n';
            return config;
        },
        [&ctx](const QString& message) { ctx.err << message.toStdString() << '\n'; });
    if (!DM.con.isConnected()) return ExitFailure;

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
