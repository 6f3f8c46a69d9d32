/*
 * Turns an item record and a label template into one composed report page, then checks, prints or
 * renders that page, alone or for a whole batch. Each print, preview, warning and render path
 * calls compose first, which fills a fresh ReportData with the item's rows under kItemDataset in
 * the pipeline's locale. Printing goes through the member printer_, whose current printer is
 * shared by dialog prints and by direct prints given an empty printer name. Batch printing splits
 * the batch into paper runs, writes each run's labels to a temporary file, submits one job per run
 * and reports each job through the handedOver callback.
 */
#include "labels/LabelPipeline.h"

#include "data/ItemRecord.h"
#include "labels/ItemRows.h"
#include "labels/LabelFindings.h"
#include "labels/PdfLabelWriter.h"
#include "labels/PrinterOutput.h"
#include "platform/AtomicWrite.h"
#include "platform/Error.h"
#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "report/PageDrawing.h"
#include "report/ReportData.h"
#include "report/Units.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

namespace bp::labels {
namespace {

// The name the printing system gives a job on `printer` ("queue" or
// "queue/instance"): "queue-12" for job 12.
QString requestId(const QString& printer, int job) {
    // The part after the first slash is dropped, so "queue" and "queue/instance" give the same id;
    // a name without a slash is kept whole.
    return printer.section(u'/', 0, 0) + u'-' + QString::number(job);
}

} // namespace

// A new ReportData per call means nothing from one item carries into the next label; locale_ is
// whatever setLocale last set.
report::ReportPage LabelPipeline::compose(const LabelTemplate& label, const data::ItemRecord& item) const {
    const ItemRows rows(item);
    report::ReportData data(locale_);
    data.addDataset(kItemDataset, rows);
    return label.report.compose(data);
}

QStringList LabelPipeline::warnings(const LabelTemplate& label, const report::ReportPage& page, double dpiX,
                                    double dpiY) {
    return findingTexts(inspectLabel(label, page, dpiX, dpiY));
}

QString LabelPipeline::startingPrinterName(const LabelTemplate& label, const QString& printerLine) {
    // Any choice other than PrinterLine gives the presets' default name, which matches no printer
    // unless one is installed under that name, so the current printer stays.
    return label.printer == PrinterChoice::PrinterLine ? printerLine : PrintPresets().printerName;
}

QStringList LabelPipeline::warningsBeforePrint(const LabelTemplate& label, const report::ReportPage& page,
                                               const QString& printerLine) const {
    const QString printer = printer_.preselectedPrinter(startingPrinterName(label, printerLine));
    // An empty name means no printer is installed or the print system cannot be reached; then no
    // resolution is asked for.
    const std::optional<QSize> found = printer.isEmpty() ? std::nullopt : printingResolution(printer);
    // Both the no-printer case and a printer that names no resolution fall back to
    // kLabelPrinterDpi across and down.
    const QSize dpi = found.value_or(QSize(kLabelPrinterDpi, kLabelPrinterDpi));
    return warnings(label, page, dpi.width(), dpi.height());
}

void LabelPipeline::printWithDialog(const LabelTemplate& label, const report::ReportPage& page,
                                    const QString& printerLine) {
    PrintPresets presets;
    presets.printerName = startingPrinterName(label, printerLine);
    // The warnings lambda captures label and page by reference, so it must not be called after
    // this function returns.
    printer_.print(page, label.report.name, presets,
                   [&](QSize dpi) { return warnings(label, page, dpi.width(), dpi.height()); });
}

QString LabelPipeline::directPrinter(const QString& printer) {
    // Installed printers are checked first, so "No printers installed" is thrown even when a name
    // is given.
    const QStringList installed = platform::installedPrinters();
    if (installed.isEmpty()) throw Error("No printers installed on your system");
    // The current printer is settled on first use by LabelPrinter.
    if (printer.isEmpty()) return printer_.currentPrinter();
    const std::optional<QString> named = findPrinter(installed, printer);
    if (!named) throw PrinterNotValid();
    // The installed spelling is returned, so "labelzpl" yields "LabelZPL" when that is installed.
    return *named;
}

QString LabelPipeline::printDirect(const LabelTemplate& label, const report::ReportPage& page, const QString& printer,
                                   int copies) {
    const QString chosen = directPrinter(printer);
    PrintRun run;
    run.title = label.report.name;
    run.copies = copies;
    // printPage returns the job number, which requestId joins to the queue name.
    return requestId(chosen, printPage(page, chosen, run));
}

void LabelPipeline::render(const report::ReportPage& page, const QString& path, double dpi) {
    // The suffix test ignores case: "out.PDF" becomes a PDF, while any other suffix, or none,
    // becomes a PNG.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        // The PDF writer takes whole dots per inch, so 203.4 becomes 203; the PNG path uses the
        // unrounded dpi.
        PdfLabelWriter pdf(path, report::roundToInt(dpi));
        pdf.addPage(page);
        pdf.finish();
        return;
    }
    // An empty reason means the write succeeded; any other text is the failure, reported with the
    // path.
    if (const QString why = platform::writePngAtomically(path, report::renderPageImage(page, dpi)); !why.isEmpty())
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, why).toStdString());
}

namespace {

// The paper of an entry's template, in millimetres.
QSizeF paperOf(const BatchLabel& entry) {
    return {entry.label->report.page.paperWidth, entry.label->report.page.paperHeight};
}

QByteArray pngBytes(const QImage& image) {
    QString why;
    // Failure comes back through `why` rather than the return value, so the bytes are used only
    // when `why` stays empty.
    QByteArray png = platform::pngBytes(image, why);
    if (!why.isEmpty()) throw Error(QStringLiteral("cannot make a PNG: %1").arg(why).toStdString());
    return png;
}

} // namespace

// Indices are positions in the batch; a batch of three where only the second entry has findings
// gives one pair, (1, its texts). Each entry is composed once, whatever its quantity.
std::vector<std::pair<std::size_t, QStringList>> LabelPipeline::batchWarnings(const LabelBatch& batch, double dpiX,
                                                                              double dpiY) const {
    std::vector<std::pair<std::size_t, QStringList>> found;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const BatchLabel& entry = batch[i];
        QStringList texts = warnings(*entry.label, compose(*entry.label, entry.item), dpiX, dpiY);
        if (!texts.isEmpty()) found.emplace_back(i, std::move(texts));
    }
    return found;
}

void LabelPipeline::printBatch(const LabelBatch& batch, const QString& printer, const PrintRun& run,
                               const BatchJobHandedOver& handedOver) {
    // Asking the printer for its resolution also tells whether it is (still) installed.
    // A driver that names no resolution gives an empty one: the dots and the
    // document are then made at their fallback resolution.
    const std::optional<QSize> dpi = platform::printerResolution(printer);
    // Thrown before any file or job exists, so nothing is submitted for a missing printer.
    if (!dpi) throw PrinterNotValid();
    const int total = labelCount(batch);
    // The range is 1-based over all labels of the batch: fromPage 0 starts at 1, toPage 0 runs to
    // the last label.
    const int from = std::max(run.fromPage, 1);
    const int to = run.toPage > 0 ? run.toPage : total;

    int number = 0; // the labels of the batch so far
    for (const PaperRun& paper : paperRuns(batch)) {
        // The job's document goes to a file, not to memory, however many labels it holds.
        QTemporaryFile file;
        if (!file.open())
            throw Error(QStringLiteral("Cannot hold the labels for the printing system: %1")
                            .arg(file.errorString())
                            .toStdString());
        PrinterDocumentWriter document(&file, *dpi);
        BatchJob job;
        for (const std::size_t index : paper.entries) {
            const BatchLabel& entry = batch[index];
            // Worked example: quantities 3 and 4 with range 2..5 give labels 2-3 of the first
            // entry and 4-5 of the second; neither is whole, so neither joins job.entries.
            const int first = std::max(number + 1, from);
            const int last = std::min(number + entry.quantity, to);
            const bool whole = first == number + 1 && last == number + entry.quantity;
            // Advanced before the skip below, so entries outside the range still shift the
            // numbering of later ones.
            number += entry.quantity;
            if (first > last) continue;
            // Drawn once; each further copy's page refers to the same dots.
            const QImage dots = printerDots(compose(*entry.label, entry.item), *dpi);
            for (int copy = first; copy <= last; ++copy)
                document.addPage(dots, paperOf(entry));
            // Only wholly printed entries are listed, so a caller can tell which entries are done
            // and which were cut by the range.
            if (whole) job.entries.push_back(index);
        }
        // A paper run lying wholly outside the range makes no job and no handedOver call.
        if (document.pageCount() == 0) continue;
        document.finish();
        // The document is flushed and the descriptor rewound to offset 0, because the raw handle,
        // not the QFile, is handed to the printing system.
        if (!file.flush() || ::lseek(file.handle(), 0, SEEK_SET) != 0)
            throw Error(QStringLiteral("Cannot hold the labels for the printing system: %1")
                            .arg(file.errorString())
                            .toStdString());

        // The run's title wins; otherwise a single-entry batch takes its template's report name,
        // and anything else is named by this job's page count, such as "7 labels". The test counts
        // entries, not labels.
        const QString title = !run.title.isEmpty() ? run.title
                              : batch.size() == 1  ? batch.front().label->report.name
                                                   : QStringLiteral("%1 labels").arg(document.pageCount());
        // The temporary file is removed at the end of each loop pass, after the submission has
        // returned.
        const int id = platform::submitPdfFile(printer, file.handle(), printJobOptions(run, title, paper.paperMm));
        job.requestId = requestId(printer, id);
        job.labels = document.pageCount();
        // The callback is optional; an empty one is skipped.
        if (handedOver) handedOver(job);
    }
}

bool LabelPipeline::printBatchWithDialog(const LabelBatch& batch, const QString& printerLine,
                                         const BatchJobHandedOver& handedOver) {
    // An empty batch opens no dialog.
    if (batch.empty()) return false;
    const BatchLabel& first = batch.front();
    // Composed once here and captured by reference in the preview, so every preview request reuses
    // the same page.
    const report::ReportPage firstPage = compose(*first.label, first.item);
    const QString notice = paperRunsNotice(paperRuns(batch));

    PrintWork work;
    work.pageCount = labelCount(batch);
    work.preview = [&firstPage](QSize box, const QString& printer) { return labelPreview(firstPage, box, printer); };
    work.warnings = [this, &batch, &notice](QSize dpi) {
        // The dialog has room for a few lines: the rest are counted.
        constexpr int kShown = 6;
        QStringList lines;
        if (!notice.isEmpty()) lines << notice;
        int more = 0;
        // batchWarnings composes every entry again on each call, that is, each time the dialog
        // asks for a printer's warnings.
        for (const auto& [index, texts] : batchWarnings(batch, dpi.width(), dpi.height())) {
            const QString code = batch[index].item.displayText(u"item_id");
            for (const QString& text : texts) {
                // The limit counts the notice line when there is one. Example: a notice and nine
                // findings show the notice, six findings and "... and 3 more".
                if (lines.size() < kShown + (notice.isEmpty() ? 0 : 1))
                    lines << QStringLiteral("%1 (%2): %3").arg(code, batch[index].label->name, text);
                else
                    ++more;
            }
        }
        if (more > 0) lines << QStringLiteral("... and %1 more").arg(more);
        return lines;
    };
    // The dialog's copies and range reach printBatch as `run`; a PrinterNotValid it throws is
    // caught and shown by LabelPrinter::print.
    work.printOn = [&](const QString& printer, const PrintRun& run) { printBatch(batch, printer, run, handedOver); };

    PrintPresets presets;
    presets.printerName = startingPrinterName(*first.label, printerLine);
    return printer_.print(work, presets);
}

void LabelPipeline::renderBatchPdf(const LabelBatch& batch, const QString& path, double dpi) const {
    PdfLabelWriter pdf(path, report::roundToInt(dpi));
    for (const BatchLabel& entry : batch) {
        const report::ReportPage page = compose(*entry.label, entry.item);
        // Each entry is composed once and its page added quantity times; a quantity below 1 adds
        // no page.
        for (int copy = 1; copy <= entry.quantity; ++copy)
            pdf.addPage(page);
    }
    pdf.finish();
}

QStringList LabelPipeline::renderBatchPng(const LabelBatch& batch, const QString& folder, double dpi) const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) throw Error(QStringLiteral("cannot make the folder %1").arg(folder).toStdString());
    const QDir dir(folder);
    QStringList written;
    for (const BatchLabel& entry : batch) {
        // Encoded once per entry, and the same bytes are written for every copy.
        const QByteArray png = pngBytes(report::renderPageImage(compose(*entry.label, entry.item), dpi));
        const QString itemId = entry.item.displayText(u"item_id");
        for (int copy = 1; copy <= entry.quantity; ++copy) {
            const QString path = dir.filePath(pngFileName(entry.line, itemId, copy));
            // A failure throws after earlier files were already written, and their paths are not
            // returned.
            if (const QString why = platform::writeFileAtomically(path, png); !why.isEmpty())
                throw Error(QStringLiteral("cannot write %1: %2").arg(path, why).toStdString());
            written << path;
        }
    }
    return written;
}

QString LabelPipeline::pngFileName(int line, const QString& itemId, int copy) {
    QString safe = itemId;
    for (QChar& c : safe) {
        const char16_t u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' ||
                          u == '-' || u == '_';
        if (!keep) c = u'_';
    }
    const QString name = QString::number(line) + u'-' + safe;
    return (copy > 1 ? name + u'-' + QString::number(copy) : name) + QStringLiteral(".png");
}

} // namespace bp::labels
