#include "cli/Command.h"
#include "cli/StoreAccess.h"
#include "data/ItemRecord.h"

#include <ostream>
#include <vector>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] lookup [--all] CODE";

// The six lines of one item.
void writeItem(std::ostream& out, const data::ItemRecord& item) {
    for (const data::ItemField& field : data::itemSchema) {
        // One line per field, whatever the value holds: a line break shows as \r or \n.
        QString text = item.displayText(QString::fromLatin1(field.name));
        text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        out << field.name << ": " << text.toStdString() << '\n';
    }
}

} // namespace

// Six lines for the first match; with --all every match, one blank line
// between two. Without --all, a count on stderr says when more items match,
// so a script that reads the six lines can still tell.
int runLookup(const CommandContext& ctx) {
    const bool all = ctx.args.size() == 2 && ctx.args.first() == QLatin1String("--all");
    if (ctx.args.size() != 1 && !all) return usageError(ctx, kUsage);
    const QString code = ctx.args.last(); // exactly as given, blanks included

    std::vector<data::ItemRecord> items;
    if (const int status = fetchItems(ctx, code, items); status != ExitOk) return status;
    if (!all && items.size() > 1) ctx.err << items.size() << " items match \"" << code.toStdString() << "\"\n";
    for (std::size_t i = 0; i < (all ? items.size() : 1); ++i) {
        if (i > 0) ctx.out << '\n';
        writeItem(ctx.out, items[i]);
    }
    return ExitOk;
}

} // namespace bp::cli
