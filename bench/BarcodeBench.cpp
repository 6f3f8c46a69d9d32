// How fast a barcode object draws: one GS1-128 object in the 43.10 mm box of the "50 x 20" and
// "50 x 25 - 1" labels, at a label printer's 203 dpi, into a reused 8-bit image, in whole dots (2.5
// dots per module there, so modules of 2 dots) and stretched as on a vector device; beside it the
// same bars and spaces drawn straight with fillRect at their device positions (the floor any
// drawing stands on), the same symbol through a recorded QPicture, and the encoding alone.
#include "barcode/BarcodeDrawing.h"
#include "barcode/BarcodeObject.h"
#include "barcode/Code128Encoder.h"
#include "report/Units.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace bp;

constexpr double kDpi = 203;
constexpr double kWidth = 162.89765;
constexpr double kHeight = 22.67718;
const QString kItemId = QStringLiteral("MIL-000123");

QImage boxImage() {
    const int w = roundToInt(kWidth * kDpi / 96);
    const int h = roundToInt(kHeight * kDpi / 96);
    QImage image(w, h, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(report::dotsPerMeter(kDpi));
    image.setDotsPerMeterY(report::dotsPerMeter(kDpi));
    image.fill(Qt::white);
    return image;
}

void drawBarcodeObject(benchmark::State& state, report::DeviceKind kind) {
    barcode::BarcodeObject object;
    object.barType = barcode::BarcodeType::Gs1128;
    object.width = kWidth;
    object.height = kHeight;
    object.text = kItemId;
    QImage image = boxImage();
    QPainter painter(&image);
    const double k = report::scaleForDpi(kDpi);
    const report::DeviceMapping mapping{k, k, 0, 0, kind};
    for (auto _ : state) {
        object.draw(painter, mapping);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!object.failure().isEmpty()) state.SkipWithError("the value did not encode");
}

void BM_DrawBarcodeObject(benchmark::State& state) {
    drawBarcodeObject(state, report::DeviceKind::WholeDots);
}
BENCHMARK(BM_DrawBarcodeObject);

void BM_DrawBarcodeObjectStretched(benchmark::State& state) {
    drawBarcodeObject(state, report::DeviceKind::Vector);
}
BENCHMARK(BM_DrawBarcodeObjectStretched);

// The same elements at the same device positions, each one fillRect straight on the image.
void BM_FillRectBars(benchmark::State& state) {
    barcode::BarcodeEngine engine;
    engine.type = barcode::BarcodeType::Gs1128;
    engine.text = kItemId.toStdString();
    const std::string pattern = engine.modulePattern();
    const barcode::ModuleWidths widths = engine.moduleWidths();
    QImage image = boxImage();
    const double s = static_cast<double>(image.width()) / barcode::BarcodeEngine::symbolWidth(pattern, widths);
    struct Element {
        QRectF rect;
        bool bar;
    };
    std::vector<Element> elements;
    int x = 1;
    for (const char c : pattern) {
        const int w = barcode::BarcodeEngine::element(c, widths).width;
        elements.push_back({QRectF(x * s, 0, w * s, image.height()), c >= '5'});
        x += w;
    }
    QPainter canvas(&image);
    for (auto _ : state) {
        for (const Element& e : elements)
            canvas.fillRect(e.rect, e.bar ? Qt::black : Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillRectBars);

// The other means of stretching the symbol onto its box: record the elements into a QPicture of the
// symbol's logical surface and play it stretched onto the box (undoing the picture's own scaling to the device's
// resolution). The same edges in the same places; kept here to show what that means costs.
void BM_DrawThroughQPicture(benchmark::State& state) {
    barcode::BarcodeEngine engine;
    engine.type = barcode::BarcodeType::Gs1128;
    engine.text = kItemId.toStdString();
    QImage image = boxImage();
    const QRect box = image.rect();
    QPainter canvas(&image);
    for (auto _ : state) {
        const barcode::ModuleWidths widths = engine.moduleWidths();
        const std::string pattern = engine.modulePattern();
        const int units = barcode::BarcodeEngine::symbolWidth(pattern, widths);
        const barcode::BarcodePlacement p = barcode::placeBarcode(units, engine.angle, box);
        QPicture picture;
        {
            QPainter recorder(&picture);
            barcode::drawBars(engine, pattern, widths, units, p.barLength, recorder);
        }
        canvas.save();
        canvas.setClipRect(box);
        canvas.scale(static_cast<double>(picture.logicalDpiX()) / image.logicalDpiX() * box.width() / p.surfaceWidth,
                     static_cast<double>(picture.logicalDpiY()) / image.logicalDpiY() * box.height() / p.surfaceHeight);
        canvas.drawPicture(0, 0, picture);
        canvas.restore();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawThroughQPicture);

// What the object's draw spends on the encoder alone: it measures the symbol, then draws it.
void BM_EncodeOnly(benchmark::State& state) {
    const std::string text = kItemId.toStdString();
    barcode::Code128Symbol symbol;
    for (auto _ : state) {
        barcode::encodeGs1128(text, false, symbol);
        benchmark::DoNotOptimize(symbol.pattern.data());
    }
}
BENCHMARK(BM_EncodeOnly);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
