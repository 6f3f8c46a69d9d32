#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/ItemQuery.h"
#include "data/ItemSchema.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"

#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] lookup CODE";

} // namespace

int runLookup(const CommandContext& ctx) {
    if (ctx.args.size() != 1) return usageError(ctx, kUsage);
    const QString code = ctx.args.first(); // exactly as given, blanks included

    data::StoreDatabase store;
    if (!ConnectStore(ctx, store)) return ExitFailure;

    data::ItemQuery items(store.connection);
    try {
        if (!FindItem(ctx, items, code)) return ExitNotFound;
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message().toStdString() << '\n';
        return ExitFailure;
    }
    const data::ItemRecord item = items.currentItem();
    for (const data::ItemField& field : data::itemSchema) {
        // One line per field, whatever the value holds: a line break shows as \r or \n.
        QString text = item.displayText(QString::fromLatin1(field.name));
        text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        ctx.out << field.name << ": " << text.toStdString() << '\n';
    }
    return ExitOk;
}

} // namespace bp::cli
