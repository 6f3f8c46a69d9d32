/*
 * Implements the render subcommand. runRender reads and checks the options through readOptions,
 * then either hands a list to renderList or builds one item, from --set fields or a store lookup
 * by --code, and composes it into one label. Both paths work out the label warnings before writing
 * anything and print them. Under --strict they stop with ExitWarnings, so no file is written. Any
 * std::exception thrown while composing, checking or drawing becomes its message on stderr and
 * ExitFailure, and renderCommand joins the usage text, the option table and runRender into one
 * Command.
 */
#include "cli/Command.h"
#include "cli/LabelCommands.h"
#include "cli/ListInput.h"
#include "cli/StoreAccess.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <ostream>

namespace bp::cli {
namespace {

// Its continuation lines start with spaces to line up under the first; listCommands in main trims
// them, while writeHelp prints the text as it stands.
const char* const kUsage = "[--config FILE] render --template NAME (--code CODE | --set FIELD=VALUE ...) [--dpi D] "
                           "[--locale L] [--strict] --out FILE.png|FILE.pdf\n"
                           "       barcode-printer-cli [--config FILE] render --from FILE [--template NAME] "
                           "[--skip-missing] [--dpi D] [--locale L] [--strict] (--out FILE.pdf | --format png "
                           "--out DIR/)";

// Each entry is an option, its argument placeholder and its help text; nullptr stands where a flag
// takes no value, and writeHelp passes the table to writeOptionHelp.
constexpr OptionSpec kOptions[] = {
    {"--template", "NAME",
     "the label template, exactly one of the seven names (see \"templates\"); with --from, "
     "the template of the lines that name none"},
    {"--code", "CODE", "look the item up in the store as the main window does"},
    {"--set", "FIELD=VALUE",
     "give a field of the item instead (item_id, description, list_price, bar_code, code2, "
     "ws_price); a field not given is null"},
    {"--from", "FILE", "many labels: the lines code,quantity[,template] of FILE (\"-\": standard input)"},
    {"--skip-missing", nullptr, "with --from: leave out the lines whose code finds nothing (they are still named)"},
    {"--format", "png|pdf", "with --from: one PDF (default), or one PNG per label in the folder --out names"},
    {"--dpi", "D", "the resolution the label is drawn at, 1 to 4800 (default 203)"},
    {"--locale", "L", "the price separators of locale L (e.g. de_DE) instead of the user's"},
    {"--strict", nullptr, "write nothing when a label has warnings (exit 4)"},
    {"--out", "FILE", "the .png or .pdf file to write (replaced whole or not at all); a folder DIR/ for --format png"},
};

// Adds the render options to the source options LabelSource holds (from, code, template name,
// skip-missing, strict), as readOptions fills them.
struct RenderOptions : LabelSource {
    QList<QPair<QString, QString>> fields; // --set, in the order given
    // Unset means one PDF for a list, since renderList treats only the exact text "png" as PNG
    // output.
    std::optional<QString> format;
    // Used as both the horizontal and the vertical resolution of the warnings, and as the drawing
    // resolution.
    double dpi = 203;
    // Set only by --locale; when unset, the pipeline keeps its own locale.
    std::optional<QLocale> locale;
    // Empty when --out is missing, which both paths of readOptions reject.
    QString out;
};

// Reads the command's options; false, with the problem, on anything it does not understand.
bool readOptions(const ParsedArgs& args, RenderOptions& o, QString& problem) {
    // The shared source options are read first, so their problems are reported before any of this
    // command's.
    if (!readLabelSource(args, o, problem)) return false;
    if (args.has("--format")) o.format = args.value("--format");
    o.out = args.value("--out");
    for (const QString& value : args.values("--set")) {
        const qsizetype eq = value.indexOf('=');
        // -1 when there is no '=', 0 when the field name is empty: "=5" is refused, while
        // "ws_price=" is kept with an empty value.
        if (eq <= 0) {
            problem = "--set needs FIELD=VALUE";
            return false;
        }
        // Split at the first '=', so "description=a=b" gives field description and value "a=b";
        // unknown names are only rejected later, in runRender.
        o.fields.append({value.left(eq), value.mid(eq + 1)});
    }
    if (args.has("--dpi")) {
        bool ok = false;
        o.dpi = args.value("--dpi").toDouble(&ok);
        // The negated range test also rejects NaN, whose comparisons are all false; 0 and 4801
        // fail, while 1 and 4800 pass.
        if (!ok || !(o.dpi >= 1 && o.dpi <= 4800)) {
            problem = "--dpi must be a number from 1 to 4800";
            return false;
        }
    }
    if (args.has("--locale")) {
        // Qt takes a name it does not know for the C locale; a typo must not
        // silently print other separators.
        const QString value = args.value("--locale");
        o.locale = QLocale(value);
        // "C" and "POSIX" properly give the C locale, so only other names that land there are
        // refused.
        if (o.locale->language() == QLocale::C && value != "C" && value != "POSIX") {
            problem = "unknown locale " + value;
            return false;
        }
    }
    // A list excludes --code and --set; --template is optional here because each line may name its
    // own.
    if (o.from) {
        if (o.code || !o.fields.isEmpty()) {
            problem = "give one of --code, --set or --from";
            return false;
        }
        if (o.out.isEmpty()) {
            problem = "--out is required";
            return false;
        }
        // Only png and pdf pass here; whether --out suits the format is checked later, in
        // renderList.
        if (o.format && *o.format != "png" && *o.format != "pdf") {
            problem = "--format must be png or pdf";
            return false;
        }
        return true;
    }
    // Reached only without --from; when both list options are given, --skip-missing is the one
    // named.
    if (o.skipMissing || o.format) {
        problem = QStringLiteral("%1 goes with --from").arg(o.skipMissing ? "--skip-missing" : "--format");
        return false;
    }
    if (!o.haveTemplate || o.out.isEmpty()) {
        problem = "--template and --out are required";
        return false;
    }
    // True both when neither is given and when both are: "--code X --set item_id=1" fails, and so
    // does giving neither.
    if (o.code.has_value() == !o.fields.isEmpty()) {
        problem = "give either --code or --set";
        return false;
    }
    return true;
}

// Many labels: one PDF, or one PNG each in a folder.
int renderList(const CommandContext& ctx, const RenderOptions& o) {
    // A trailing slash marks a folder even if it does not exist yet; without one, only an existing
    // directory counts.
    const bool toFolder = o.out.endsWith(u'/') || QFileInfo(o.out).isDir();
    // An unset format compares unequal, so a list defaults to one PDF.
    const bool png = o.format == QLatin1String("png");
    if (png && !toFolder)
        return usageError(ctx, QStringLiteral("--format png writes into a folder: --out DIR/"), kUsage);
    // For a PDF, --out must be a non-folder whose suffix is pdf in any case: "labels.PDF" passes,
    // while "labels/" and "labels.png" do not.
    if (!png && (toFolder || QFileInfo(o.out).suffix().compare("pdf", Qt::CaseInsensitive) != 0))
        return usageError(ctx, QStringLiteral("--out must name a .pdf file, or give --format png and --out DIR/"),
                          kUsage);
    // The default template is checked before the list is read, so a bad name ends in ExitUsage
    // without any line being read.
    if (o.haveTemplate && !findTemplateOrSay(ctx, o.templateName)) return ExitUsage;
    warnAboutLabelFonts(ctx);

    labels::LabelBatch batch;
    // batchFromList's own status, for a bad line or a code that finds nothing, is passed straight
    // out.
    if (const int status = batchFromList(ctx, *o.from, o.templateName, o.skipMissing, batch); status != ExitOk)
        return status;
    // Errors thrown by the pipeline while checking or writing become a message on stderr and
    // ExitFailure.
    try {
        labels::LabelPipeline pipeline;
        if (o.locale) pipeline.setLocale(*o.locale);
        // Warnings for the whole batch at the drawing resolution are taken before anything is
        // written, so --strict leaves the output untouched.
        const auto warnings = pipeline.batchWarnings(batch, o.dpi, o.dpi);
        warnAboutBatch(ctx, batch, warnings);
        if (o.strict && !warnings.empty()) return ExitWarnings;
        if (png)
            pipeline.renderBatchPng(batch, o.out, o.dpi);
        else
            pipeline.renderBatchPdf(batch, o.out, o.dpi);
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

// Single-label path: options, output suffix, template and item fields, then the optional store
// lookup, then compose, check and draw; each failure returns before any file is written.
int runRender(const CommandContext& ctx) {
    RenderOptions o;
    QString problem;
    if (!readOptions(ctx.options, o, problem)) return usageError(ctx, problem, kUsage);
    if (o.from) return renderList(ctx, o);
    // Lowercased, so "LABEL.PNG" is taken as PNG; the list path skips this check and does its own.
    const QString suffix = QFileInfo(o.out).suffix().toLower();
    if (suffix != "png" && suffix != "pdf") return usageError(ctx, "--out must name a .png or a .pdf file", kUsage);
    const labels::LabelTemplate* label = findTemplateOrSay(ctx, o.templateName);
    if (!label) return ExitUsage;
    data::ItemRecord item;
    // Fields are applied in the order given, and a repeated field keeps its last value, since
    // setText replaces it.
    for (const auto& [field, value] : o.fields) {
        // Field names as the templates write them, exactly.
        const bool known = std::any_of(data::itemSchema.begin(), data::itemSchema.end(),
                                       [&](const data::ItemField& f) { return field == QLatin1String(f.name); });
        // setText would only return false for an unknown name, so the name is checked here to
        // report it as bad usage.
        if (!known) return usageError(ctx, "unknown field \"" + field + "\"", kUsage);
        // An empty number is a null number, as a database would hold it.
        item.setText(field, value);
    }

    // Font warnings go out before the store lookup, so they appear even when the code finds
    // nothing.
    warnAboutLabelFonts(ctx);

    // With --code, the item comes from the store exactly as the main window finds it.
    if (o.code)
        if (const int status = fetchItem(ctx, *o.code, item); status != ExitOk) return status;
    try {
        labels::LabelPipeline pipeline;
        if (o.locale) pipeline.setLocale(*o.locale);
        // The one composed page is both checked and drawn, so the warnings describe exactly what
        // is written.
        const report::ReportPage page = pipeline.compose(*label, item);
        // Checked at the resolution the label is drawn at: a PDF's too, since
        // that is the printer it is meant for.
        const QStringList warnings = labels::LabelPipeline::warnings(*label, page, o.dpi, o.dpi);
        warnAboutLabel(ctx, warnings);
        // Under --strict any warning stops here with ExitWarnings, after the warnings were printed
        // and before render writes.
        if (o.strict && !warnings.isEmpty()) return ExitWarnings;
        labels::LabelPipeline::render(page, o.out, o.dpi);
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

// Built once, on the first call, as a function-local static, so main's command table can hold its
// address.
const Command& renderCommand() {
    static const Command command{
        "render",
        kUsage,
        "Composes labels and draws them as the printer would: one label of template NAME into a PNG (the\n"
        "whole paper at D dpi, barcodes in whole dots) or a PDF (one page of exactly the paper size,\n"
        "vectors); with --from, every label of a list, each as many times as its quantity, into one PDF\n"
        "(a page per label) or one PNG per label named LINE-ITEMID.png (LINE-ITEMID-2.png, ... for\n"
        "further copies). A label's warnings go to stderr as lines beginning \"warning: \".\n"
        "Exit status: 0 done, 1 a store or file error, 2 bad usage or a bad line of the list, 3 a code\n"
        "that finds nothing, 4 --strict and a label has warnings.",
        nullptr,
        kOptions,
        runRender};
    return command;
}

} // namespace bp::cli
