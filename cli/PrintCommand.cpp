#include "cli/Command.h"
#include "cli/OptionReader.h"
#include "cli/StoreAccess.h"
#include "data/ItemQuery.h"
#include "data/StoreDatabase.h"
#include "labels/ItemsRowSource.h"
#include "labels/LabelPrinter.h"
#include "labels/LabelReports.h"
#include "labels/LabelTemplates.h"
#include "labels/PagePrinting.h"
#include "labels/TemplateTable.h"
#include "platform/print/Printers.h"
#include "platform/sql/DatabaseError.h"
#include "report/LabelFonts.h"
#include "report/TfrxReport.h"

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

bool ParseOptions(const QStringList& args, PrintOptions& o, QString& problem) {
    bool haveTemplate = false;
    OptionReader options(args);
    QString opt;
    QString value;
    while (options.Next(opt, value, problem)) {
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
    if (!ParseOptions(ctx.args, o, problem)) {
        ctx.err << problem.toStdString() << '\n';
        return usageError(ctx, kUsage);
    }
    const std::optional<labels::TemplateTableRow> row = labels::FindTemplate(o.templateName);
    if (!row) {
        ctx.err << "unknown template \"" << o.templateName.toStdString() << "\"; one of:";
        for (const QString& name : labels::TemplateNames())
            ctx.err << " \"" << name.toStdString() << '"';
        ctx.err << '\n';
        return ExitUsage;
    }
    for (const QString& warning : report::LabelFontWarnings())
        ctx.err << warning.toStdString() << '\n';

    try {
        data::StoreDatabase store;
        if (!ConnectStore(ctx, store)) return ExitFailure;
        data::ItemQuery items(store.connection);
        if (!FindItem(ctx, items, *o.code)) return ExitNotFound;

        labels::ItemsRowSource rows(items);
        labels::LabelReports reports(&rows);
        report::TfrxReport& label = row->Template(reports);
        label.PrepareReport();

        const QStringList installed = platform::installedPrinters();
        if (installed.isEmpty()) {
            ctx.err << "No printers installed on your system\n";
            return ExitFailure;
        }
        QString printer;
        if (o.printer.isEmpty()) {
            printer = labels::LabelPrinter().CurrentPrinter();
        } else {
            // Named as the window names a template's printer: case does not matter.
            const auto named = std::find_if(installed.begin(), installed.end(), [&](const QString& p) {
                return p.compare(o.printer, Qt::CaseInsensitive) == 0;
            });
            if (named == installed.end()) throw labels::PrinterNotValid();
            printer = *named;
        }

        labels::PrintRun run;
        run.title = label.Name;
        run.copies = o.copies;
        run.collate = label.PrintOptions.Collate;
        const int job = labels::PrintPreparedPage(*label.PreparedPage(), printer, run);
        ctx.out << printer.section(u'/', 0, 0).toStdString() << '-' << job << '\n';
    } catch (const platform::sql::DatabaseError& e) {
        ctx.err << e.message().toStdString() << '\n';
        return ExitFailure;
    } catch (const std::exception& e) {
        ctx.err << e.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace bp::cli
