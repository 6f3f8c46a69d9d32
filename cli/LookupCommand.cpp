#include "cli/Command.h"
#include "data/ConnectionStep.h"
#include "data/DataModule.h"
#include "data/ItemQuery.h"
#include "data/StoreConfig.h"
#include "platform/sql/DatabaseError.h"

#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] lookup CODE";

} // namespace

int runLookup(const CommandContext& ctx) {
    if (ctx.args.size() != 1) return usageError(ctx, kUsage);
    const QString code = ctx.args.first(); // exactly as given, blanks included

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

    data::ItemQuery qItems(DM.con);
    try {
        data::loadItem(qItems, code);
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message().toStdString() << '\n';
        return ExitFailure;
    }
    if (!qItems.isOpen()) {
        ctx.err << "no item matches\n";
        return ExitNotFound;
    }
    for (const char* column : {"item_id", "description", "list_price", "bar_code", "code2", "ws_price"})
        ctx.out << column << ": " << qItems.displayText(QLatin1String(column)).toStdString() << '\n';
    return ExitOk;
}

} // namespace bp::cli
