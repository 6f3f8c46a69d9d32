#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/DataModule.h"
#include "data/ItemQuery.h"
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
    if (!ConnectStore(ctx, DM)) return ExitFailure;

    data::ItemQuery qItems(DM.con);
    try {
        if (!FindItem(ctx, qItems, code)) return ExitNotFound;
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message().toStdString() << '\n';
        return ExitFailure;
    }
    for (const char* column : {"item_id", "description", "list_price", "bar_code", "code2", "ws_price"}) {
        // One line per field, whatever the value holds: a line break shows as \r or \n.
        QString text = qItems.displayText(QLatin1String(column));
        text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        ctx.out << column << ": " << text.toStdString() << '\n';
    }
    return ExitOk;
}

} // namespace bp::cli
