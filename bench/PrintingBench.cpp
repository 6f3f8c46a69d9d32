// Printing one "30 x 20" label on a private CUPS scheduler.
//
// BM_ConfirmedToCups: what follows the operator's confirmation in the print
// dialog, up to the job handed to CUPS: the printer asked for its resolution
// (which also tells that it is installed), the page drawn into dots at its
// 203 dpi and put on an exact-size PDF page, and the job with its document
// sent in one request. The queue is stopped, so no driver runs beside the
// measurement; the jobs wait in it. The parts are measured on their own too.
//
// BM_WarningsPerScan/<template>: what every scan adds to the main window for
// the warning beside the item: the label composed for the item, and its
// warnings at the resolution of the printer its print would start from (CUPS
// asked for the preselected printer, then for that printer's resolution).
// "40 x 30" starts from the printer line's printer, "30 x 20" from the current one.
//
// BM_DriverTime/<queue>: from the job handed over to the job completed on a
// running queue: CUPS's filters and backend (ZPL raster driver, cups-pdf).
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "labels/PrinterOutput.h"
#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "tests/support/CupsServer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <iostream>

namespace {

using namespace bp;

bp::test::CupsServer* cups = nullptr;

data::ItemRecord milk() {
    data::ItemRecord item;
    item.setValue(u"item_id", QStringLiteral("MIL-000123"));
    item.setValue(u"description", QStringLiteral("Fresh full cream milk 1 litre, chilled"));
    item.setValue(u"list_price", 1234.5);
    item.setValue(u"bar_code", QStringLiteral("4006381333931"));
    return item;
}

struct Label {
    report::ReportPage composed;

    Label() { composed = labels::LabelPipeline().compose(*labels::findTemplate("30 x 20"), milk()); }
    const report::ReportPage& page() const { return composed; }
};

// Removes every job of the queue, history included: a scheduler holding
// thousands of jobs answers more slowly, and later figures would suffer.
void purge(const char* queue) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, CUPS_JOBID_ALL, 1);
}

labels::PrintRun run() {
    labels::PrintRun run;
    run.title = QStringLiteral("faxR30x20");
    return run;
}

void BM_ConfirmedToCups(benchmark::State& state) {
    Label label;
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(labels::printPage(label.page(), QStringLiteral("Stopped"), run()));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    purge("Stopped");
}
BENCHMARK(BM_ConfirmedToCups)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_PartDrawPdfAt203(benchmark::State& state) {
    Label label;
    for (auto _ : state)
        benchmark::DoNotOptimize(labels::printerDocument(label.page(), QSize(203, 203)));
}
BENCHMARK(BM_PartDrawPdfAt203)->Unit(benchmark::kMillisecond);

void BM_PartAskPrinter(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::printerResolution(QStringLiteral("Stopped")));
}
BENCHMARK(BM_PartAskPrinter)->Unit(benchmark::kMillisecond);

void BM_PartSubmit(benchmark::State& state) {
    Label label;
    const QByteArray pdf = labels::printerDocument(label.page(), QSize(203, 203));
    platform::PrintJobOptions options;
    options.title = QStringLiteral("faxR30x20");
    options.pageSize = platform::customPageSize(30, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::submitPdf(QStringLiteral("Stopped"), pdf, options));
    purge("Stopped");
}
BENCHMARK(BM_PartSubmit)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_WarningsPerScan(benchmark::State& state, const char* templateName) {
    const data::ItemRecord item = milk();
    const labels::LabelTemplate& chosen = *labels::findTemplate(QString::fromLatin1(templateName));
    labels::LabelPipeline pipeline;
    for (auto _ : state) {
        const report::ReportPage page = pipeline.compose(chosen, item);
        benchmark::DoNotOptimize(pipeline.warningsBeforePrint(chosen, page, QStringLiteral("LabelZPL")));
    }
}
BENCHMARK_CAPTURE(BM_WarningsPerScan, 30x20, "30 x 20")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WarningsPerScan, 40x30, "40 x 30")->Unit(benchmark::kMillisecond);

// Polls the job until it has left the queue; false when it did not complete.
bool waitForCompletion(const char* queue, int job) {
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(30000)) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == job) state = jobs[i].state;
        cupsFreeJobs(count, jobs);
        if (state >= IPP_JSTATE_CANCELED) return state == IPP_JSTATE_COMPLETED;
        QThread::usleep(500);
    }
    return false;
}

void BM_DriverTime(benchmark::State& state, const char* queue) {
    Label label;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int job = labels::printPage(label.page(), QString::fromLatin1(queue), run());
        const qint64 handedOver = clock.nsecsElapsed();
        if (!waitForCompletion(queue, job)) {
            state.SkipWithError("the job did not complete");
            break;
        }
        state.SetIterationTime((clock.nsecsElapsed() - handedOver) / 1e9);
    }
    purge(queue);
}
BENCHMARK_CAPTURE(BM_DriverTime, LabelZPL, "LabelZPL")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DriverTime, LabelPDF, "LabelPDF")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bp::test::CupsServer server;
    QString error;
    if (!server.start(&error) || !server.addZplQueue("Stopped", &error) || !server.addZplQueue("LabelZPL", &error) ||
        !server.addPdfQueue("LabelPDF", &error)) {
        std::cerr << "printing_bench: " << error.toStdString() << '\n';
        return 1;
    }
    // A stopped queue takes jobs and keeps them: nothing runs after the hand-over.
    if (QProcess::execute("cupsdisable", {"Stopped"}) != 0) {
        std::cerr << "printing_bench: cannot stop the queue\n";
        return 1;
    }
    cups = &server;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
