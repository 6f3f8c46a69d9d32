#include "cli/StoreAccess.h"

#include "data/ConnectionStep.h"
#include "data/DataModule.h"
#include "data/ItemQuery.h"
#include "data/StoreConfig.h"

#include <ostream>

namespace bp::cli {

bool ConnectStore(const CommandContext& ctx, data::TDM& DM) {
    data::InitializeConnectionPooling(
        DM,
        [&ctx] {
            data::StoreConfig config = data::StoreConfig::load(ctx.configFile);
            for (const QString& warning : config.warnings)
                ctx.err << warning.toStdString() << '\n';
            return config;
        },
        [&ctx](const QString& message) { ctx.err << message.toStdString() << '\n'; });
    return DM.con.isConnected();
}

bool FindItem(const CommandContext& ctx, data::ItemQuery& qItems, const QString& code) {
    data::loadItem(qItems, code);
    if (qItems.isOpen())
        return true;
    ctx.err << "no item matches\n";
    return false;
}

} // namespace bp::cli
