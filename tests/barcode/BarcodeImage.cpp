/*
 * Builds a GS1-128 test object, draws it onto an image at a chosen resolution, and reads the
 * pixels back. render turns the dpi into a scale and uses the margin as the offset of the box's
 * left and top edges, then sizes the image to reach the box's far edges plus the margin. It fills
 * the image with the paper colour and lets the object draw itself through the same mapping. The
 * pixel helpers count a pixel as ink when its grey level is below 128, and decode hands grey rows
 * to the decoder.
 */
#include "tests/barcode/BarcodeImage.h"

#include "barcode/BarcodeObject.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::test {

std::unique_ptr<barcode::BarcodeObject> templateBarcode(double width, double height, const QString& text,
                                                        int rotation) {
    auto object = std::make_unique<barcode::BarcodeObject>();
    object->barType = barcode::BarcodeType::Gs1128;
    object->wideBarRatio = 2.0;
    object->rotation = rotation;
    object->width = width;
    object->height = height;
    object->text = text;
    return object;
}

Rendered render(const barcode::BarcodeObject& object, double dpi, int margin, QColor paper, report::DeviceKind kind) {
    const double k = report::scaleForDpi(dpi);
    const report::DeviceMapping mapping{k, k, double(margin), double(margin), kind};
    Rendered r;
    r.box = object.deviceBox(mapping);
    // The larger coordinate of each pair is the box's far edge, so the margin is also added past
    // the right and bottom edges.
    r.image =
        QImage(std::max(r.box.x1, r.box.x0) + margin, std::max(r.box.y1, r.box.y0) + margin, QImage::Format_RGB32);
    r.image.setDotsPerMeterX(report::dotsPerMeter(dpi));
    r.image.setDotsPerMeterY(report::dotsPerMeter(dpi));
    r.image.fill(paper);
    QPainter painter(&r.image);
    object.draw(painter, mapping);
    return r;
}

bool isInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

std::vector<int> rowRuns(const QImage& image, int y, int x0, int x1) {
    // The leading zero-length run keeps runs alternating from no ink: pixels ink, ink, white give
    // {0, 2, 1}.
    std::vector<int> runs{0};
    bool ink = false;
    for (int x = x0; x < x1; ++x) {
        if (isInk(image.pixel(x, y)) != ink) {
            ink = !ink;
            runs.push_back(0);
        }
        ++runs.back();
    }
    return runs;
}

std::pair<int, int> inkSpanInRow(const QImage& image, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (isInk(image.pixel(x, y))) {
            if (first < 0) first = x;
            // Stored one past the column, so the span is half-open.
            last = x + 1;
        }
    return {first, last};
}

std::pair<int, int> inkSpanInColumn(const QImage& image, int x) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        if (isInk(image.pixel(x, y))) {
            if (first < 0) first = y;
            last = y + 1;
        }
    return {first, last};
}

test_support::DecodedBarcode decode(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The row stride is passed separately because grey scanlines can be padded beyond the image
    // width.
    return test_support::decodeLinear(grey.constBits(), grey.width(), grey.height(),
                                      static_cast<int>(grey.bytesPerLine()));
}

} // namespace bp::test
