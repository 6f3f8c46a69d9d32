#include "cli/Command.h"
#include "cli/OptionReader.h"
#include "cli/StoreAccess.h"
#include "data/ItemQuery.h"
#include "data/StoreDatabase.h"
#include "labels/ItemsRowSource.h"
#include "labels/LabelReports.h"
#include "labels/LabelTemplates.h"
#include "platform/sql/DatabaseError.h"
#include "report/LabelFonts.h"
#include "report/MemoryRowSource.h"
#include "report/PageDrawing.h"
#include "report/PdfLabelWriter.h"
#include "report/Units.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <ostream>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] render --template NAME (--code CODE | --set FIELD=VALUE ...) [--dpi D] "
                           "[--locale L] --out FILE.png|FILE.pdf";

struct RenderOptions {
    QString templateName;
    std::optional<QString> code;
    QList<QPair<QString, QString>> fields; // --set, in the order given
    double dpi = 203;
    std::optional<QLocale> locale;
    QString out;
};

// Reads the command's options; false on anything it does not understand.
bool ParseOptions(const QStringList& args, RenderOptions& o, QString& problem) {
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
    if (!ParseOptions(ctx.args, o, problem)) {
        ctx.err << problem.toStdString() << '\n';
        return usageError(ctx, kUsage);
    }
    const QString suffix = QFileInfo(o.out).suffix().toLower();
    if (suffix != "png" && suffix != "pdf") {
        ctx.err << "--out must name a .png or a .pdf file\n";
        return usageError(ctx, kUsage);
    }
    if (labels::TemplateIndex(o.templateName) < 0) {
        ctx.err << "unknown template \"" << o.templateName.toStdString() << "\"; one of:";
        for (const QString& name : labels::TemplateNames())
            ctx.err << " \"" << name.toStdString() << '"';
        ctx.err << '\n';
        return ExitUsage;
    }
    const QList<report::TfrxFieldDef> fieldDefs = labels::ItemFieldDefs();
    report::MemoryRowSource given;
    for (const auto& [field, value] : o.fields) {
        const auto def = std::find_if(fieldDefs.begin(), fieldDefs.end(),
                                      [&](const report::TfrxFieldDef& d) { return d.FieldName == field; });
        if (def == fieldDefs.end()) {
            ctx.err << "unknown field \"" << field.toStdString() << "\"\n";
            return usageError(ctx, kUsage);
        }
        // A number field given empty is a null number, as a database would hold it.
        const bool null = value.isEmpty() && def->FieldType == report::TfrxFieldType::fftNumeric;
        given.Set(field, null ? QVariant() : QVariant(value));
    }

    for (const QString& warning : report::LabelFontWarnings())
        ctx.err << warning.toStdString() << '\n';

    try {
        // With --code, the item comes from the store exactly as the main window finds it.
        std::optional<data::StoreDatabase> store;
        std::optional<data::ItemQuery> items;
        std::optional<labels::ItemsRowSource> storeRows;
        report::TfrxRowSource* rows = &given;
        if (o.code) {
            store.emplace();
            if (!ConnectStore(ctx, *store)) return ExitFailure;
            items.emplace(store->connection);
            if (!FindItem(ctx, *items, *o.code)) return ExitNotFound;
            rows = &storeRows.emplace(*items);
        }

        labels::LabelReports reports(rows);
        if (o.locale) reports.SetLocale(*o.locale);
        report::TfrxReport& label = *reports.Find(o.templateName);
        label.PrepareReport();
        report::TfrxPreparedPage& page = *label.PreparedPage();

        if (suffix == "png") {
            QImageWriter writer(o.out, "png");
            if (!writer.write(report::RenderPageImage(page, o.dpi))) {
                ctx.err << "cannot write " << o.out.toStdString() << ": " << writer.errorString().toStdString() << '\n';
                return ExitFailure;
            }
        } else {
            report::PdfLabelWriter pdf(o.out, report::RoundToInt(o.dpi));
            pdf.AddPage(page);
            pdf.Finish();
        }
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
