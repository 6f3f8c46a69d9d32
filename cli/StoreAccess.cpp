#include "cli/StoreAccess.h"

#include "data/ItemQuery.h"
#include "data/ItemRecord.h"
#include "data/StoreConfig.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/session/NonDumpable.h"
#include "platform/sql/DatabaseError.h"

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
    return store.connection.isConnected();
}

int fetchItem(const CommandContext& ctx, const QString& code, data::ItemRecord& item) {
    std::vector<data::ItemRecord> items;
    const int status = fetchItems(ctx, code, items);
    if (status == ExitOk) item = items.front();
    return status;
}

int fetchItems(const CommandContext& ctx, const QString& code, std::vector<data::ItemRecord>& found) {
    data::StoreDatabase store;
    if (!connectStore(ctx, store)) return ExitFailure;
    data::ItemQuery items(store.connection);
    try {
        data::lookUpItem(items, code);
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message() << '\n';
        return ExitFailure;
    }
    if (!items.isOpen()) {
        ctx.err << "no item matches\n";
        return ExitNotFound;
    }
    for (items.first(); !items.eof(); items.next())
        found.push_back(items.currentItem());
    return ExitOk;
}

} // namespace bp::cli
