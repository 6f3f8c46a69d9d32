/*
 * Turns label templates into printed dots and measurements for scanning tests. composeWithId
 * builds a label page for a fixed item with the chosen id. fitAt and barcodeBox find the page's
 * first BarcodeObject and map it at a square dpi, giving an empty result when there is none.
 * printedDots and withHalfDotBarGrowth give the page as printed, and readsAs decodes it.
 * expectedRuns and inkRuns give bar and space widths, predicted from the symbol and measured along
 * a row.
 */
#include "tests/labels/LabelScan.h"

#include "barcode/BarcodeObject.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "labels/PrinterOutput.h"
#include "report/PageDrawing.h"
#include "tests/support/BarcodeDecoder.h"

namespace bp::test {
namespace {

const barcode::BarcodeObject* barcodeOf(const report::ReportPage& page) {
    for (const auto& object : page.objects)
        if (const auto* symbol = dynamic_cast<const barcode::BarcodeObject*>(object.get())) return symbol;
    return nullptr;
}

} // namespace

QString testItemId(IdKind kind, int length) {
    // Both strings are 32 characters, so any length up to kLongestItemId takes a prefix: length 5
    // gives 40063 or A1B2C.
    const QString digits = QStringLiteral("40063813339314006381333931400638");
    const QString mixed = QStringLiteral("A1B2C3D4E5F6G7H8J9K0L1M2N3P4Q5R6");
    return (kind == IdKind::Digits ? digits : mixed).left(length);
}

report::ReportPage composeWithId(const labels::LabelTemplate& label, const QString& itemId) {
    data::ItemRecord item;
    item.setValue(u"item_id", itemId);
    item.setValue(u"description", QStringLiteral("Fresh milk 1 l"));
    item.setValue(u"list_price", 12.5);
    item.setValue(u"bar_code", QStringLiteral("4006381333931")); // the symbol shows the item id, not this
    return labels::LabelPipeline(QLocale(QLocale::English, QLocale::UnitedStates)).compose(label, item);
}

barcode::ModuleFit fitAt(const report::ReportPage& page, int dpi) {
    const barcode::BarcodeObject* symbol = barcodeOf(page);
    if (!symbol) return {};
    // A square resolution with no offset; barcodeBox maps the same way, so the fit and the box
    // describe one placement.
    const report::DeviceMapping mapping = report::pageMapping(page, {double(dpi), double(dpi), 0, 0});
    return symbol->moduleFit(mapping).value_or(barcode::ModuleFit{});
}

QRect barcodeBox(const report::ReportPage& page, int dpi) {
    const barcode::BarcodeObject* symbol = barcodeOf(page);
    if (!symbol) return {};
    const report::DeviceBox box = symbol->deviceBox(report::pageMapping(page, {double(dpi), double(dpi), 0, 0}));
    return QRect(box.x0, box.y0, box.width(), box.height());
}

QImage printedDots(const report::ReportPage& page, int dpi) {
    return labels::printerDots(page, QSize(dpi, dpi)).convertToFormat(QImage::Format_Grayscale8);
}

QImage withHalfDotBarGrowth(const QImage& dots) {
    constexpr int kSamples = 4; // per dot across: a quarter dot is one sample
    const QImage grey = dots.convertToFormat(QImage::Format_Grayscale8);
    QImage paper(grey.width() * kSamples, grey.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* out = paper.scanLine(y);
        const auto black = [&](int sample) {
            return sample >= 0 && sample < paper.width() && in[sample / kSamples] < 128;
        };
        for (int x = 0; x < paper.width(); ++x)
            out[x] = black(x - 1) || black(x) || black(x + 1) ? 0 : 255;
    }
    return paper;
}

bool readsAs(const QImage& image, const QString& itemId) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const test_support::DecodedBarcode decoded =
        test_support::decodeLinear(grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()));
    // Both the GS1-128 identifier ]C1 and the exact bytes must match, so a read as plain Code 128
    // of the same text fails.
    return decoded.found && decoded.symbologyIdentifier == "]C1" && decoded.bytes == itemId.toStdString();
}

std::vector<int> expectedRuns(const report::ReportPage& page, int dots) {
    const barcode::BarcodeObject* symbol = barcodeOf(page);
    if (!symbol) return {};
    barcode::BarcodeEngine engine;
    engine.text = symbol->text.toStdString();
    const barcode::ModuleWidths widths = engine.moduleWidths();
    std::vector<int> runs;
    for (const char c : engine.modulePattern())
        runs.push_back(barcode::BarcodeEngine::element(c, widths).width * dots);
    return runs;
}

std::vector<int> inkRuns(const QImage& image, int y, int x0, int x1) {
    const uchar* row = image.constScanLine(y);
    std::vector<int> runs;
    bool ink = false;
    for (int x = x0; x < x1; ++x) {
        const bool here = row[x] < 128;
        if (runs.empty() && !here) continue;
        // A run starts at the first ink and at each change: the row 255,0,0,255,0,255 gives
        // 2,1,1,1, and the trailing space is then dropped to leave 2,1,1.
        if (runs.empty() || here != ink) {
            runs.push_back(0);
            ink = here;
        }
        ++runs.back();
    }
    if (!runs.empty() && !ink) runs.pop_back(); // the white after the last bar
    return runs;
}

} // namespace bp::test
