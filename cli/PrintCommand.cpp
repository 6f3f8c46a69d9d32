/*
 * Implements the print command. It reads its options on top of the shared LabelSource, then either
 * prints one label for one code or hands a list to printList. Both paths check the template, warn
 * about fonts and look items up, then ask the LabelPipeline for the printer, check the warnings at
 * that printer's resolution and print, writing each job's request id to stdout. Problems map to
 * exit codes: bad usage, items not found, warnings under --strict, and any exception, which is a
 * failure.
 */
#include "cli/Command.h"
#include "cli/LabelCommands.h"
#include "cli/ListInput.h"
#include "cli/StoreAccess.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "labels/PrinterOutput.h"

#include <optional>
#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] print --template NAME --code CODE [--printer P] [--copies N] [--strict]\n"
                           "       barcode-printer-cli [--config FILE] print --from FILE [--template NAME] "
                           "[--skip-missing] [--printer P] [--strict]";

// Entries with a null value name, --skip-missing and --strict, are flags that stand alone.
constexpr OptionSpec kOptions[] = {
    {"--template", "NAME",
     "the label template, exactly one of the seven names (see \"templates\"); with --from, "
     "the template of the lines that name none"},
    {"--code", "CODE", "the item, looked up in the store as the main window does"},
    {"--from", "FILE", "many labels in one job: the lines code,quantity[,template] of FILE (\"-\": standard input)"},
    {"--skip-missing", nullptr, "with --from: print the others when codes find nothing (they are still named)"},
    {"--printer", "P", "an installed printer, case aside (default: the system's default printer)"},
    {"--copies", "N",
     "1 to 999 copies of the label, collated (default 1); not with --from, where each line "
     "gives its quantity"},
    {"--strict", nullptr, "print nothing when a label has warnings (exit 4)"},
};

// Derives from LabelSource so readLabelSource can fill the shared part of the same object.
struct PrintOptions : LabelSource {
    QString printer; // empty: the system's default printer
    int copies = 1;
};

// The checks run in order: table problems and operands first, then the --copies range, then which
// options go together in each mode. The first failing check's message is the one returned.
bool readOptions(const ParsedArgs& args, PrintOptions& o, QString& problem) {
    if (!readLabelSource(args, o, problem)) return false;
    o.printer = args.value("--printer");
    if (args.has("--copies")) {
        bool ok = false;
        // toInt leaves ok false for text such as "1.5" or an empty value; "1000" parses but is out
        // of range; both get the same message.
        o.copies = args.value("--copies").toInt(&ok);
        if (!ok || o.copies < 1 || o.copies > 999) {
            problem = "--copies must be a whole number from 1 to 999";
            return false;
        }
    }
    // In list mode --template is optional and serves as the default for lines that name none;
    // --code and --copies are refused.
    if (o.from) {
        if (o.code) {
            problem = "give either --code or --from";
            return false;
        }
        // Each line gives its own quantity; copies of the whole list would be a second way to say it.
        if (args.has("--copies")) {
            problem = "--copies does not go with --from: each line gives its quantity";
            return false;
        }
        return true;
    }
    if (o.skipMissing) {
        problem = "--skip-missing goes with --from";
        return false;
    }
    // haveTemplate, not the name's text, is checked here; findTemplateOrSay checks the name
    // itself.
    if (!o.haveTemplate || !o.code) {
        problem = "--template and --code are required";
        return false;
    }
    return true;
}

// Many labels: one job per paper size, a request id line for each.
int printList(const CommandContext& ctx, const PrintOptions& o) {
    // The default template is checked before the list is read, so a bad name ends the run before
    // any input is consumed or the store is opened. Without --template, nothing is checked here.
    if (o.haveTemplate && !findTemplateOrSay(ctx, o.templateName)) return ExitUsage;
    warnAboutLabelFonts(ctx);
    labels::LabelBatch batch;
    // Any status other than ExitOk stops the run before printing, including ExitNotFound for
    // missing codes.
    if (const int status = batchFromList(ctx, *o.from, o.templateName, o.skipMissing, batch); status != ExitOk)
        return status;
    try {
        labels::LabelPipeline pipeline;
        const QString printer = pipeline.directPrinter(o.printer);
        // Warnings need the printer's resolution; when it is unknown they are skipped and
        // printBatch is still tried.
        if (const std::optional<QSize> dpi = labels::printingResolution(printer)) {
            const auto warnings = pipeline.batchWarnings(batch, dpi->width(), dpi->height());
            warnAboutBatch(ctx, batch, warnings);
            // Under --strict, one warning on any entry stops the whole batch before anything
            // prints.
            if (o.strict && !warnings.empty()) return ExitWarnings;
        }
        labels::PrintRun run;
        // The callback writes each job's id as soon as that job is made; endl flushes, so the id
        // reaches stdout before the next job starts.
        pipeline.printBatch(batch, printer, run, [&ctx](const labels::BatchJob& job) {
            ctx.out << job.requestId.toStdString() << std::endl;
        });
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

// Prints one label without a dialog: the same lookup, composition and page as
// the main window's Print button, on the printer named (or the system's
// default printer), with the copies asked for. Prints the job's request id.
// The label's warnings for that printer's resolution go to stderr first; with
// --strict any of them prints nothing.
int runPrint(const CommandContext& ctx) {
    PrintOptions o;
    QString problem;
    if (!readOptions(ctx.options, o, problem)) return usageError(ctx, problem, kUsage);
    // List mode branches off before the single-template lookup, since in that mode --template may
    // be absent.
    if (o.from) return printList(ctx, o);
    const labels::LabelTemplate* label = findTemplateOrSay(ctx, o.templateName);
    if (!label) return ExitUsage;
    warnAboutLabelFonts(ctx);

    data::ItemRecord item;
    // fetchItem's non-OK status is passed on unchanged.
    if (const int status = fetchItem(ctx, *o.code, item); status != ExitOk) return status;
    try {
        labels::LabelPipeline pipeline;
        // The page is composed before the printer is resolved, so the warnings judge the exact
        // page that then prints.
        const report::ReportPage page = pipeline.compose(*label, item);
        const QString printer = pipeline.directPrinter(o.printer);
        // A printer that cannot say its resolution is no longer there: the
        // print below says so.
        if (const std::optional<QSize> dpi = labels::printingResolution(printer)) {
            const QStringList warnings = labels::LabelPipeline::warnings(*label, page, dpi->width(), dpi->height());
            warnAboutLabel(ctx, warnings);
            if (o.strict && !warnings.isEmpty()) return ExitWarnings;
        }
        // printDirect receives the same page the warnings were computed for, along with the copies
        // count.
        const QString job = pipeline.printDirect(*label, page, printer, o.copies);
        ctx.out << job.toStdString() << '\n';
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

// A single static Command is built on the first call and returned by reference on every later one;
// print takes no operands, so its operand help entry is null.
const Command& printCommand() {
    static const Command command{
        "print",
        kUsage,
        "Prints labels without a dialog, as the main window's Print button would: one label of template\n"
        "NAME for CODE, or with --from every label of a list, each as many times as its quantity, in\n"
        "list order, in one print job (one job per paper size when the list mixes sizes). Each job's\n"
        "request id (\"LabelPDF-12\") goes to stdout once CUPS holds it; the labels' warnings for the\n"
        "printer's resolution go to stderr first, as lines beginning \"warning: \".\n"
        "Exit status: 0 printed, 1 a print system, store or file error, 2 bad usage or a bad line of the\n"
        "list, 3 a code that finds nothing (nothing printed, unless --skip-missing), 4 --strict and a\n"
        "label has warnings.",
        nullptr,
        kOptions,
        runPrint};
    return command;
}

} // namespace bp::cli
