// How fast a label is made: composition plus drawing of one "30 x 20" label at
// a label printer's 203 dpi into a reused 8-bit image, beside bare Qt drawing
// the same texts (and bars) at the same places; and 1,000 labels into one PDF.
#include "barcode/BarcodeEngine.h"
#include "labels/LabelReports.h"
#include "report/MemoryRowSource.h"
#include "report/PageDrawing.h"
#include "report/PdfLabelWriter.h"
#include "report/TfrxMemoView.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace bp;

void FillItem(report::MemoryRowSource& row) {
    row.Set("item_id", "MIL-000123");
    row.Set("description", "Fresh full cream milk 1 litre, chilled");
    row.Set("list_price", 1234.5);
    row.Set("bar_code", "4006381333931");
    row.Set("code2", QVariant());
    row.Set("ws_price", 1100.0);
}

QImage LabelImage() {
    QImage image(240, 160, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(7992);
    image.setDotsPerMeterY(7992);
    return image;
}

void BM_ComposeAndDraw30x20(benchmark::State& state) {
    report::MemoryRowSource row;
    FillItem(row);
    labels::LabelReports reports(&row);
    reports.SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    report::TfrxReport& label = *reports.Find("30 x 20");
    QImage image = LabelImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        label.PrepareReport();
        QPainter canvas(&image);
        report::DrawPreparedPage(canvas, *label.PreparedPage(), {203, 203, 0, 0});
        canvas.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ComposeAndDraw30x20);

// The same texts and bars drawn straight with QPainter, where the composition
// would put them: the floor any report engine stands on.
void BM_BareQtDraw30x20(benchmark::State& state) {
    report::MemoryRowSource row;
    FillItem(row);
    labels::LabelReports reports(&row);
    report::TfrxReport& label = *reports.Find("30 x 20");
    label.PrepareReport();
    struct Text {
        QFont font;
        QRect clip;
        QPoint baseline;
        QString text;
    };
    std::vector<Text> texts;
    std::vector<QRectF> bars;
    const double s = 203.0 / 96, o = 1.5 * 3.77953 * s;
    for (const auto& object : label.PreparedPage()->Objects) {
        const auto box = object->DeviceBox(s, s, o, o);
        if (auto* memo = dynamic_cast<report::TfrxMemoView*>(object.get())) {
            const QFont font = memo->Font.DeviceFont(203);
            const QRect area(box.X0 + 4, box.Y0 + 2, box.Width() - 8, box.Height() - 4);
            texts.push_back(
                {font, area, QPoint(area.left(), area.top() + QFontMetrics(font).ascent()), memo->DrawnText()});
        } else {
            // The item id's GS1-128 bars stretched over the box, one blank unit at each end.
            barcode::BarcodeEngine engine;
            engine.text = "MIL-000123";
            const std::string pattern = engine.modulePattern();
            const barcode::ModuleWidths widths = engine.moduleWidths();
            const double unit = box.Width() / double(barcode::BarcodeEngine::symbolWidth(pattern, widths));
            double x = box.X0 + unit;
            for (char c : pattern) {
                const auto bar = barcode::BarcodeEngine::element(c, widths);
                if (bar.lineType == barcode::BarLineType::Bar)
                    bars.emplace_back(x, box.Y0, bar.width * unit, box.Height());
                x += bar.width * unit;
            }
        }
    }
    QImage image = LabelImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter canvas(&image);
        for (const QRectF& bar : bars)
            canvas.fillRect(bar, Qt::black);
        for (const Text& t : texts) {
            canvas.save();
            canvas.setClipRect(t.clip);
            canvas.setFont(t.font);
            canvas.setPen(Qt::black);
            canvas.drawText(t.baseline, t.text);
            canvas.restore();
        }
        canvas.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BareQtDraw30x20);

void BM_ThousandLabelsToPdf(benchmark::State& state) {
    report::MemoryRowSource row;
    FillItem(row);
    labels::LabelReports reports(&row);
    report::TfrxReport& label = *reports.Find("30 x 20");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("labels.pdf");
    for (auto _ : state) {
        report::PdfLabelWriter pdf(path, 203);
        for (int i = 0; i < 1000; ++i) {
            row.Set("item_id", QStringLiteral("MIL-%1").arg(i, 6, 10, QChar('0')));
            label.PrepareReport();
            pdf.AddPage(*label.PreparedPage());
        }
        pdf.Finish();
    }
}
BENCHMARK(BM_ThousandLabelsToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
