#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/ItemRecord.h"

#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] lookup CODE";

} // namespace

int runLookup(const CommandContext& ctx) {
    if (ctx.args.size() != 1) return usageError(ctx, kUsage);
    const QString code = ctx.args.first(); // exactly as given, blanks included

    data::ItemRecord item;
    if (const int status = fetchItem(ctx, code, item); status != ExitOk) return status;
    for (const data::ItemField& field : data::itemSchema) {
        // One line per field, whatever the value holds: a line break shows as \r or \n.
        QString text = item.displayText(QString::fromLatin1(field.name));
        text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        ctx.out << field.name << ": " << text.toStdString() << '\n';
    }
    return ExitOk;
}

} // namespace bp::cli
