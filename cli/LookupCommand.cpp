#include "cli/Command.h"
#include "cli/ListInput.h"
#include "cli/StoreAccess.h"
#include "data/ItemJson.h"
#include "data/ItemQuery.h"
#include "data/ItemRecord.h"
#include "data/StoreDatabase.h"
#include "labels/LabelList.h"
#include "platform/sql/DatabaseError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <ostream>
#include <vector>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] lookup [--all] CODE\n"
                           "       barcode-printer-cli [--config FILE] lookup [--all] [--format json|csv] "
                           "(CODE | --from FILE)";

constexpr OptionSpec kOptions[] = {
    {"--all", nullptr, "every matching item, not only the first"},
    {"--format", "json|csv",
     "json: an array of one object per item with the six fields, prices as decimal strings, nulls as null; "
     "csv: a header line, then one line per item (RFC 4180 quoting)"},
    {"--from", "FILE", "look up the codes of FILE, one a line, exactly as written (\"-\": standard input)"},
};

enum class Format { Lines, Json, Csv };

// The six lines of one item.
void writeItem(std::ostream& out, const data::ItemRecord& item) {
    for (const data::ItemField& field : data::itemSchema) {
        // One line per field, whatever the value holds: a line break shows as \r or \n.
        QString text = item.displayText(QString::fromLatin1(field.name));
        text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        out << field.name << ": " << text.toStdString() << '\n';
    }
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
QString csvField(QString text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n')) return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + text + u'"';
}

// One item as a JSON object, its fields in the store's column order.
std::string jsonObject(const data::ItemRecord& item) {
    const QJsonObject values = data::itemToJson(item);
    std::string text = "{";
    for (const data::ItemField& field : data::itemSchema) {
        const QJsonValue value = values.value(QLatin1String(field.name));
        // A one-element array is the way to have Qt write one value as JSON.
        const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        if (text.size() > 1) text += ',';
        text += '"' + std::string(field.name) + "\":" + json.mid(1, json.size() - 2).toStdString();
    }
    return text + '}';
}

// Writes the items found, in the chosen format, one after the other.
class ItemWriter {
public:
    ItemWriter(std::ostream& out, Format format) : out_(out), format_(format) {
        if (format_ == Format::Csv) {
            QStringList names;
            for (const data::ItemField& field : data::itemSchema)
                names << QLatin1String(field.name);
            line(names);
        }
        if (format_ == Format::Json) out_ << '[';
    }

    void write(const data::ItemRecord& item) {
        switch (format_) {
        case Format::Lines:
            if (written_ > 0) out_ << '\n';
            writeItem(out_, item);
            break;
        case Format::Json:
            out_ << (written_ > 0 ? ",\n" : "\n") << jsonObject(item);
            break;
        case Format::Csv: {
            // The exact values, as the JSON has them: a price as its decimal text, a null as nothing.
            const QJsonObject object = data::itemToJson(item);
            QStringList fields;
            for (const data::ItemField& field : data::itemSchema)
                fields << csvField(object.value(QLatin1String(field.name)).toString());
            line(fields);
            break;
        }
        }
        ++written_;
    }

    void finish() {
        if (format_ == Format::Json) out_ << (written_ > 0 ? "\n]\n" : "]\n");
    }

private:
    void line(const QStringList& fields) { out_ << fields.join(u',').toStdString() << "\r\n"; }

    std::ostream& out_;
    Format format_;
    int written_ = 0;
};

// Every item the code finds, in the window's order.
std::vector<data::ItemRecord> lookUpAll(data::ItemQuery& items, const QString& code) {
    std::vector<data::ItemRecord> found;
    data::lookUpItem(items, code);
    if (items.isOpen())
        for (items.first(); !items.eof(); items.next())
            found.push_back(items.currentItem());
    items.close();
    return found;
}

// Looks the codes up and writes what they find; `fromList`: the codes are a
// list's, each named with its line when it finds nothing.
int lookUp(const CommandContext& ctx, const std::vector<std::pair<int, QString>>& codes, bool fromList, Format format,
           bool all);

int runLookup(const CommandContext& ctx) {
    // A lone argument is the code, whatever it looks like, as it always was:
    // "lookup --all" looks up "--all" ("--help" alone asks for the help).
    if (ctx.args.size() == 1) return lookUp(ctx, {{0, ctx.args.first()}}, false, Format::Lines, false);
    const ParsedArgs& options = ctx.options;
    if (!options.problem().isEmpty()) return usageError(ctx, options.problem(), kUsage);
    const bool fromList = options.has("--from");
    if (options.operands().size() != (fromList ? 0 : 1))
        return usageError(ctx, fromList ? QStringLiteral("give either CODE or --from") : QString(), kUsage);
    Format format = Format::Lines;
    if (options.has("--format")) {
        const QString name = options.value("--format");
        if (name == QLatin1String("json"))
            format = Format::Json;
        else if (name == QLatin1String("csv"))
            format = Format::Csv;
        else
            return usageError(ctx, QStringLiteral("--format must be json or csv"), kUsage);
    }
    const bool all = options.has("--all");

    // The codes: the one given (exactly as given, blanks included), or the list's.
    std::vector<std::pair<int, QString>> codes;
    if (fromList) {
        const std::optional<QByteArray> content = readListInput(ctx, options.value("--from"));
        if (!content) return ExitFailure;
        labels::CodeList list = labels::readCodeList(*content);
        for (const labels::LabelListProblem& problem : list.problems)
            ctx.err << problem.text.toStdString() << '\n';
        if (!list.problems.empty()) return ExitUsage;
        codes = std::move(list.codes);
    } else {
        codes.emplace_back(0, options.operands().front());
    }

    return lookUp(ctx, codes, fromList, format, all);
}

int lookUp(const CommandContext& ctx, const std::vector<std::pair<int, QString>>& codes, bool fromList, Format format,
           bool all) {
    data::StoreDatabase store;
    if (!connectStore(ctx, store)) return ExitFailure;
    data::ItemQuery items(store.connection);
    ItemWriter writer(ctx.out, format);
    bool missing = false;
    for (const auto& [line, code] : codes) {
        // Said per line for a list, as before for one code.
        const std::string where = fromList ? "line " + std::to_string(line) + ": " : std::string();
        std::vector<data::ItemRecord> found;
        try {
            found = lookUpAll(items, code);
        } catch (const platform::sql::DatabaseError& e) {
            writer.finish();
            ctx.err << e.message() << '\n';
            return ExitFailure;
        }
        if (found.empty()) {
            ctx.err << where << (fromList ? "no item matches \"" + code.toStdString() + "\"" : "no item matches")
                    << '\n';
            missing = true;
            continue;
        }
        if (!all && found.size() > 1)
            ctx.err << where << found.size() << " items match \"" << code.toStdString() << "\"\n";
        for (std::size_t i = 0; i < (all ? found.size() : 1); ++i)
            writer.write(found[i]);
    }
    writer.finish();
    return missing ? ExitNotFound : ExitOk;
}

} // namespace

// Six lines for the first match; with --all every match, one blank line
// between two. Without --all, a count on stderr says when more items match,
// so a script that reads the six lines can still tell.
const Command& lookupCommand() {
    static const Command command{
        "lookup",
        kUsage,
        "Looks CODE up in the store as the main window does, as a barcode number or an item id, exactly\n"
        "as given, and prints the first matching item as six lines \"field: value\" (with --all every\n"
        "match, a blank line between two). Nothing found: \"no item matches\" on stderr, exit 3; with\n"
        "--from each such code is named with its line on stderr, the others are printed, exit 3.",
        "CODE  a barcode number or item id (one beginning with \"--\" goes after \"--\")",
        kOptions,
        runLookup};
    return command;
}

} // namespace bp::cli
