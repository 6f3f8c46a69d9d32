#pragma once

// Test support for the barcode drawing: draw one barcode object on a white image at a device
// resolution and read the result back.

#include "report/DeviceMapping.h"
#include "tests/support/BarcodeDecoder.h"

#include <QColor>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

namespace bp::barcode {
class BarcodeObject;
} // namespace bp::barcode

namespace bp::test {

// A GS1-128 object as the templates store it: ratio 2.0, bars in black, at layout 0,0.
std::unique_ptr<barcode::BarcodeObject> templateBarcode(double width, double height, const QString& text,
                                                        int rotation = 0);

struct Rendered {
    QImage image;          // RGB32, white where nothing was drawn
    report::DeviceBox box; // the object's box on the image
};

// Draws the object on a white image that carries `dpi` as its resolution, with `margin` white
// pixels around the object's box (the box's left and top edges fall on whole pixels), as a device
// of that kind draws it: in whole dots, as an image or a printer is, or as a vector device would.
Rendered render(const barcode::BarcodeObject& object, double dpi, int margin = 0, QColor paper = Qt::white,
                report::DeviceKind kind = report::DeviceKind::WholeDots);

bool isInk(QRgb pixel);

// Alternating runs of ink and no ink along a row (from x0 to x1, exclusive), starting with no ink.
std::vector<int> rowRuns(const QImage& image, int y, int x0, int x1);

// First and one past the last column with ink in a row; (-1, -1) for none.
std::pair<int, int> inkSpanInRow(const QImage& image, int y);
std::pair<int, int> inkSpanInColumn(const QImage& image, int x);

// The image as 8-bit grey for the decoder, and what the decoder reads from it.
test_support::DecodedBarcode decode(const QImage& image);

} // namespace bp::test
