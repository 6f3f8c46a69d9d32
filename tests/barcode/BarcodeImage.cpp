#include "tests/barcode/BarcodeImage.h"

#include "barcode/TfrxBarCodeView.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::test {

std::unique_ptr<barcode::TfrxBarCodeView> TemplateBarcode(double width, double height, const QString& text,
                                                          int rotation) {
    auto object = std::make_unique<barcode::TfrxBarCodeView>();
    object->SetBarType(barcode::BarcodeType::Gs1128);
    object->AutoSize = false;
    object->ShowText = false;
    object->WideBarRatio = 2.0;
    object->Rotation = rotation;
    object->Width = width;
    object->Height = height;
    object->SetText(text);
    return object;
}

Rendered Render(barcode::TfrxBarCodeView& object, double dpi, int margin, QColor paper) {
    const double k = report::ScaleForDpi(dpi);
    Rendered r;
    r.box = object.DeviceBox(k, k, margin, margin);
    r.image =
        QImage(std::max(r.box.X1, r.box.X0) + margin, std::max(r.box.Y1, r.box.Y0) + margin, QImage::Format_RGB32);
    const int dotsPerMeter = report::RoundToInt(dpi / 0.0254);
    r.image.setDotsPerMeterX(dotsPerMeter);
    r.image.setDotsPerMeterY(dotsPerMeter);
    r.image.fill(paper);
    QPainter canvas(&r.image);
    object.Draw(canvas, k, k, margin, margin);
    return r;
}

bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

std::vector<int> RowRuns(const QImage& image, int y, int x0, int x1) {
    std::vector<int> runs{0};
    bool ink = false;
    for (int x = x0; x < x1; ++x) {
        if (IsInk(image.pixel(x, y)) != ink) {
            ink = !ink;
            runs.push_back(0);
        }
        ++runs.back();
    }
    return runs;
}

std::pair<int, int> InkSpanInRow(const QImage& image, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (IsInk(image.pixel(x, y))) {
            if (first < 0) first = x;
            last = x + 1;
        }
    return {first, last};
}

std::pair<int, int> InkSpanInColumn(const QImage& image, int x) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        if (IsInk(image.pixel(x, y))) {
            if (first < 0) first = y;
            last = y + 1;
        }
    return {first, last};
}

test_support::DecodedBarcode Decode(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return test_support::decodeLinear(grey.constBits(), grey.width(), grey.height(),
                                      static_cast<int>(grey.bytesPerLine()));
}

} // namespace bp::test
