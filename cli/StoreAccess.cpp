#include "cli/StoreAccess.h"

#include "data/ItemQuery.h"
#include "data/StoreConfig.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"

#include <ostream>

namespace bp::cli {

bool ConnectStore(const CommandContext& ctx, data::StoreDatabase& store) {
    data::connectStore(
        store,
        [&ctx] {
            data::StoreConfig config = data::StoreConfig::load(ctx.configFile);
            for (const QString& warning : config.warnings)
                ctx.err << warning.toStdString() << '\n';
            return config;
        },
        [&ctx](const QString& message) { ctx.err << message.toStdString() << '\n'; });
    return store.connection.isConnected();
}

bool FindItem(const CommandContext& ctx, data::ItemQuery& items, const QString& code) {
    data::lookUpItem(items, code);
    if (items.isOpen()) return true;
    ctx.err << "no item matches\n";
    return false;
}

} // namespace bp::cli
