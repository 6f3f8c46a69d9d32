// How fast a label is made: composition plus drawing of one "30 x 20" label at
// a label printer's 203 dpi into a reused 8-bit image, beside bare Qt drawing
// the same texts (and bars) at the same places; and 1,000 labels into one PDF.
#include "barcode/BarcodeEngine.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "labels/PdfLabelWriter.h"
#include "report/PageDrawing.h"
#include "report/TextObject.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace bp;

// The same item for every benchmark; its item_id is the text whose bars BM_BareQtDraw30x20 lays
// out.
data::ItemRecord sampleItem() {
    data::ItemRecord item;
    item.setValue(u"item_id", QStringLiteral("MIL-000123"));
    item.setValue(u"description", QStringLiteral("Fresh full cream milk 1 litre, chilled"));
    item.setValue(u"list_price", 1234.5);
    item.setValue(u"bar_code", QStringLiteral("4006381333931"));
    item.setValue(u"ws_price", 1100.0);
    return item;
}

const labels::LabelTemplate& label30x20() {
    return *labels::findTemplate("30 x 20");
}

// 240 x 160 dots is 30 x 20 at about 8 dots per millimetre, and 203 / 0.0254 gives the 7992 dots
// per metre recorded in the image.
QImage labelImage() {
    QImage image(240, 160, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(7992);
    image.setDotsPerMeterY(7992);
    return image;
}

// Each iteration composes the page from the item and draws it, so composition and painting are
// both timed; the template, the pipeline and the image are made once, outside the loop.
void BM_ComposeAndDraw30x20(benchmark::State& state) {
    const data::ItemRecord item = sampleItem();
    // A fixed English (United States) locale, so prices are formatted the same wherever the
    // benchmark runs.
    const labels::LabelPipeline pipeline(QLocale(QLocale::English, QLocale::UnitedStates));
    const labels::LabelTemplate& label = label30x20();
    QImage image = labelImage();
    for (auto _ : state) {
        // Clearing to white each time means every iteration draws on a blank image, not over the
        // last label.
        image.fill(Qt::white);
        const report::ReportPage page = pipeline.compose(label, item);
        QPainter painter(&image);
        report::drawPage(painter, page, {203, 203, 0, 0});
        // The painter is ended before the bits are read, so the drawing has reached the image.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ComposeAndDraw30x20);

// The same texts and bars drawn straight with QPainter, where the composition
// would put them: the floor any report engine stands on.
void BM_BareQtDraw30x20(benchmark::State& state) {
    // Composition happens once, outside the timed loop; only the drawing below is measured, at
    // positions taken from this composed page.
    const report::ReportPage page = labels::LabelPipeline().compose(label30x20(), sampleItem());
    struct Text {
        QFont font;
        QRect clip;
        QPoint baseline;
        QString text;
    };
    std::vector<Text> texts;
    std::vector<QRectF> bars;
    // s maps layout units (1/96 inch) to 203 dpi dots, about 2.115. o is 1.5 x 3.77953 layout
    // units, which is 1.5 mm since 96 / 25.4 = 3.77953, or about 12 dots of offset on each axis.
    const double s = 203.0 / 96, o = 1.5 * 3.77953 * s;
    for (const auto& object : page.objects) {
        const auto box = object->deviceBox({s, s, o, o});
        if (auto* text = dynamic_cast<const report::TextObject*>(object.get())) {
            const QFont font = text->font.deviceFont(203);
            // Text is clipped to the box inset by 4 dots left and right and 2 dots top and bottom,
            // and is drawn from a baseline one font ascent below the inset top.
            const QRect area(box.x0 + 4, box.y0 + 2, box.width() - 8, box.height() - 4);
            texts.push_back(
                {font, area, QPoint(area.left(), area.top() + QFontMetrics(font).ascent()), text->drawnText()});
        } else {
            // The item id's GS1-128 bars stretched over the box, one blank unit at each end.
            barcode::BarcodeEngine engine;
            // The same text as sampleItem's item_id, written out again.
            engine.text = "MIL-000123";
            const std::string pattern = engine.modulePattern();
            const barcode::ModuleWidths widths = engine.moduleWidths();
            // symbolWidth counts a blank unit at each end, so unit is the box width divided by the
            // whole count, and x starts one unit in. For example, a 100-dot box and a width of 50
            // give 2-dot units starting at x0 + 2.
            const double unit = box.width() / double(barcode::BarcodeEngine::symbolWidth(pattern, widths));
            double x = box.x0 + unit;
            for (char c : pattern) {
                const auto bar = barcode::BarcodeEngine::element(c, widths);
                // Only bars become rectangles; spaces just advance x by their width.
                if (bar.lineType == barcode::BarLineType::Bar)
                    bars.emplace_back(x, box.y0, bar.width * unit, box.height());
                x += bar.width * unit;
            }
        }
    }
    QImage image = labelImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter canvas(&image);
        for (const QRectF& bar : bars)
            canvas.fillRect(bar, Qt::black);
        // Each text is drawn under its own clip, and save and restore keep one text's clip and
        // font from carrying over to the next.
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

// Each iteration writes a new 1,000-page PDF to the same path inside a temporary directory, which
// is removed when dir goes out of scope.
void BM_ThousandLabelsToPdf(benchmark::State& state) {
    data::ItemRecord item = sampleItem();
    const labels::LabelPipeline pipeline;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("labels.pdf");
    const labels::LabelTemplate& label = label30x20();
    for (auto _ : state) {
        labels::PdfLabelWriter pdf(path, 203);
        for (int i = 0; i < 1000; ++i) {
            // The item id changes on every page, so no two pages are the same; i = 42 gives
            // MIL-000042 (six digits, zero-padded).
            item.setValue(u"item_id", QStringLiteral("MIL-%1").arg(i, 6, 10, QChar('0')));
            pdf.addPage(pipeline.compose(label, item));
        }
        pdf.finish();
    }
}
// Reported in milliseconds, since one iteration is a thousand labels.
BENCHMARK(BM_ThousandLabelsToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the environment already names one. The QGuiApplication
    // must exist before fonts and painting are used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
