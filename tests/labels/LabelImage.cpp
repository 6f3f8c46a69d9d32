/*
 * Renders report objects onto white greyscale paper and checks the result for ink. blankPaper
 * sizes an 8-bit image from the page's paper at the device dpi and stores that resolution in the
 * image. drawAlone builds a page holding a clone of just one object on the same paper and margins,
 * then draws it onto such paper, so the object lands where it would on the full page. The ink
 * helpers count a pixel as ink when its grey is below 128.
 */
#include "LabelImage.h"

#include "report/ReportPage.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::test {

QImage blankPaper(const report::ReportPage& page, const report::DeviceGeometry& device) {
    QImage image(report::paperPixelSize(page, device.dpiX, device.dpiY), QImage::Format_Grayscale8);
    image.setDotsPerMeterX(report::dotsPerMeter(device.dpiX));
    image.setDotsPerMeterY(report::dotsPerMeter(device.dpiY));
    image.fill(Qt::white);
    return image;
}

QImage drawAlone(const report::ReportObject& object, const report::ReportPage& page,
                 const report::DeviceGeometry& device) {
    QImage image = blankPaper(page, device);
    // Only the paper size and the left and top margins carry over; every other page field keeps
    // its default.
    report::ReportPage single;
    single.paperWidth = page.paperWidth;
    single.paperHeight = page.paperHeight;
    single.leftMargin = page.leftMargin;
    single.topMargin = page.topMargin;
    single.objects.push_back(object.clone());
    QPainter painter(&image);
    report::drawPage(painter, single, device);
    return image;
}

bool isInk(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

bool rowHasInk(const QImage& image, int y) {
    if (y < 0 || y >= image.height()) return false;
    for (int x = 0; x < image.width(); ++x)
        if (isInk(image, x, y)) return true;
    return false;
}

bool columnHasInk(const QImage& image, int x) {
    if (x < 0 || x >= image.width()) return false;
    for (int y = 0; y < image.height(); ++y)
        if (isInk(image, x, y)) return true;
    return false;
}

QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

QImage masked(const QImage& image, const QRect& keep) {
    QImage out = image.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (!keep.contains(x, y)) out.setPixel(x, y, qRgb(255, 255, 255));
    return out;
}

} // namespace bp::test
