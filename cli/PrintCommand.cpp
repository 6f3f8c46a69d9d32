#include "cli/Command.h"
#include "cli/LabelCommands.h"
#include "cli/OptionReader.h"
#include "cli/StoreAccess.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "labels/PrinterOutput.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] print --template NAME --code CODE [--printer P] [--copies N] [--strict]";

struct PrintOptions {
    QString templateName;
    std::optional<QString> code;
    QString printer; // empty: the system's default printer
    int copies = 1;
    bool strict = false; // any warning: print nothing
};

bool parseOptions(const QStringList& args, PrintOptions& o, QString& problem) {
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
        } else if (opt == "--printer") {
            o.printer = value;
        } else if (opt == "--copies") {
            bool ok = false;
            o.copies = value.toInt(&ok);
            if (!ok || o.copies < 1 || o.copies > 999) {
                problem = "--copies must be a whole number from 1 to 999";
                return false;
            }
        } else {
            problem = "unknown option " + opt;
            return false;
        }
    }
    if (!problem.isEmpty()) return false;
    if (!haveTemplate || !o.code) {
        problem = "--template and --code are required";
        return false;
    }
    return true;
}

} // namespace

// Prints one label without a dialog: the same lookup, composition and page as
// the main window's Print button, on the printer named (or the system's
// default printer), with the copies asked for. Prints the job's request id.
// The label's warnings for that printer's resolution go to stderr first; with
// --strict any of them prints nothing.
int runPrint(const CommandContext& ctx) {
    PrintOptions o;
    QString problem;
    if (!parseOptions(ctx.args, o, problem)) {
        ctx.err << problem.toStdString() << '\n';
        return usageError(ctx, kUsage);
    }
    const labels::LabelTemplate* label = findTemplateOrSay(ctx, o.templateName);
    if (!label) return ExitUsage;
    warnAboutLabelFonts(ctx);

    data::ItemRecord item;
    if (const int status = fetchItem(ctx, *o.code, item); status != ExitOk) return status;
    try {
        labels::LabelPipeline pipeline;
        const report::ReportPage page = pipeline.compose(*label, item);
        const QString printer = pipeline.directPrinter(o.printer);
        // A printer that cannot say its resolution is no longer there: the
        // print below says so.
        if (const std::optional<QSize> dpi = labels::printingResolution(printer)) {
            const QStringList warnings = labels::LabelPipeline::warnings(*label, page, dpi->width(), dpi->height());
            warnAboutLabel(ctx, warnings);
            if (o.strict && !warnings.isEmpty()) return ExitWarnings;
        }
        const QString job = pipeline.printDirect(*label, page, printer, o.copies);
        ctx.out << job.toStdString() << '\n';
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace bp::cli
