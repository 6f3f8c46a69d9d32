#include "cli/Command.h"
#include "cli/LabelCommands.h"
#include "cli/OptionReader.h"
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

const char* const kUsage = "[--config FILE] render --template NAME (--code CODE | --set FIELD=VALUE ...) [--dpi D] "
                           "[--locale L] [--strict] --out FILE.png|FILE.pdf";

struct RenderOptions {
    QString templateName;
    std::optional<QString> code;
    QList<QPair<QString, QString>> fields; // --set, in the order given
    double dpi = 203;
    std::optional<QLocale> locale;
    bool strict = false; // any warning: write nothing
    QString out;
};

// Reads the command's options; false on anything it does not understand.
bool parseOptions(const QStringList& args, RenderOptions& o, QString& problem) {
    bool haveTemplate = false;
    OptionReader options(args, {QStringLiteral("--strict")});
    QString opt;
    QString value;
    while (options.next(opt, value, problem)) {
        if (opt == "--strict") {
            o.strict = true;
        } else if (opt == "--template") {
            o.templateName = value;
            haveTemplate = true;
        } else if (opt == "--code") {
            o.code = value;
        } else if (opt == "--set") {
            const qsizetype eq = value.indexOf('=');
            if (eq <= 0) {
                problem = "--set needs FIELD=VALUE";
                return false;
            }
            o.fields.append({value.left(eq), value.mid(eq + 1)});
        } else if (opt == "--dpi") {
            bool ok = false;
            o.dpi = value.toDouble(&ok);
            if (!ok || !(o.dpi >= 1 && o.dpi <= 4800)) {
                problem = "--dpi must be a number from 1 to 4800";
                return false;
            }
        } else if (opt == "--locale") {
            // Qt takes a name it does not know for the C locale; a typo must not
            // silently print other separators.
            o.locale = QLocale(value);
            if (o.locale->language() == QLocale::C && value != "C" && value != "POSIX") {
                problem = "unknown locale " + value;
                return false;
            }
        } else if (opt == "--out") {
            o.out = value;
        } else {
            problem = "unknown option " + opt;
            return false;
        }
    }
    if (!problem.isEmpty()) return false;
    if (!haveTemplate || o.out.isEmpty()) {
        problem = "--template and --out are required";
        return false;
    }
    if (o.code.has_value() == !o.fields.isEmpty()) {
        problem = "give either --code or --set";
        return false;
    }
    return true;
}

} // namespace

int runRender(const CommandContext& ctx) {
    RenderOptions o;
    QString problem;
    if (!parseOptions(ctx.args, o, problem)) {
        ctx.err << problem.toStdString() << '\n';
        return usageError(ctx, kUsage);
    }
    const QString suffix = QFileInfo(o.out).suffix().toLower();
    if (suffix != "png" && suffix != "pdf") {
        ctx.err << "--out must name a .png or a .pdf file\n";
        return usageError(ctx, kUsage);
    }
    const labels::LabelTemplate* label = findTemplateOrSay(ctx, o.templateName);
    if (!label) return ExitUsage;
    data::ItemRecord item;
    for (const auto& [field, value] : o.fields) {
        // Field names as the templates write them, exactly.
        const bool known = std::any_of(data::itemSchema.begin(), data::itemSchema.end(),
                                       [&](const data::ItemField& f) { return field == QLatin1String(f.name); });
        if (!known) {
            ctx.err << "unknown field \"" << field.toStdString() << "\"\n";
            return usageError(ctx, kUsage);
        }
        // An empty number is a null number, as a database would hold it.
        item.setText(field, value);
    }

    warnAboutLabelFonts(ctx);

    // With --code, the item comes from the store exactly as the main window finds it.
    if (o.code)
        if (const int status = fetchItem(ctx, *o.code, item); status != ExitOk) return status;
    try {
        labels::LabelPipeline pipeline;
        if (o.locale) pipeline.setLocale(*o.locale);
        const report::ReportPage page = pipeline.compose(*label, item);
        // Checked at the resolution the label is drawn at: a PDF's too, since
        // that is the printer it is meant for.
        const QStringList warnings = labels::LabelPipeline::warnings(*label, page, o.dpi, o.dpi);
        warnAboutLabel(ctx, warnings);
        if (o.strict && !warnings.isEmpty()) return ExitWarnings;
        labels::LabelPipeline::render(page, o.out, o.dpi);
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace bp::cli
