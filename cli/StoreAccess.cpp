/*
 * Connects the command-line tool to the store and looks items up. connectStore gives
 * data::connectStore a loader that reads the configuration and a sink for messages, both writing
 * to the context's stderr, and reports success by whether the connection is open afterwards.
 * fetchItem builds a fresh store and ItemFinder for one code, so nothing is cached between calls.
 */
#include "cli/StoreAccess.h"

#include "data/ItemFinder.h"
#include "data/ItemRecord.h"
#include "data/StoreConfig.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/session/NonDumpable.h"
#include "platform/sql/DatabaseError.h"

#include <optional>
#include <ostream>

namespace bp::cli {

bool connectStore(const CommandContext& ctx, data::StoreDatabase& store) {
    data::connectStore(
        store,
        [&ctx] {
            platform::makeNonDumpable(); // the configuration holds the store's password
            data::StoreConfig config = data::StoreConfig::load(ctx.configFile);
            for (const QString& warning : config.warnings)
                ctx.err << warning.toStdString() << '\n';
            return config;
        },
        [&ctx](const QString& message) { ctx.err << message.toStdString() << '\n'; });
    // True only if the connection is open afterwards, whatever messages the step wrote.
    return store.connection.isConnected();
}

int fetchItem(const CommandContext& ctx, const QString& code, data::ItemRecord& item) {
    data::StoreDatabase store;
    if (!connectStore(ctx, store)) return ExitFailure;
    std::optional<data::ItemRecord> found;
    try {
        found = data::ItemFinder(store.connection).find(code);
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message() << '\n';
        return ExitFailure;
    }
    // No match is ExitNotFound, kept apart from the ExitFailure of store errors.
    if (!found) {
        ctx.err << "no item matches\n";
        return ExitNotFound;
    }
    item = *found;
    return ExitOk;
}

} // namespace bp::cli
