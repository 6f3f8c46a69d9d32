#include "cli/Command.h"
#include "cli/LabelCommands.h"
#include "cli/OptionReader.h"
#include "cli/StoreAccess.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] print --template NAME --code CODE [--printer P] [--copies N]";

struct PrintOptions {
    QString templateName;
    std::optional<QString> code;
    QString printer; // empty: the system's default printer
    int copies = 1;
};

bool parseOptions(const QStringList& args, PrintOptions& o, QString& problem) {
    bool haveTemplate = false;
    OptionReader options(args);
    QString opt;
    QString value;
    while (options.next(opt, value, problem)) {
        if (opt == "--template") {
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
        const QString job = pipeline.printDirect(*label, pipeline.compose(*label, item), o.printer, o.copies);
        ctx.out << job.toStdString() << '\n';
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace bp::cli
