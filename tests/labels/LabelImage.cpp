#include "LabelImage.h"

#include "report/ReportPage.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::test {

QImage blankPaper(const report::ReportPage& page, const report::DeviceGeometry& device) {
    QImage image(report::roundToInt(page.paperWidth * device.dpiX / 25.4),
                 report::roundToInt(page.paperHeight * device.dpiY / 25.4), QImage::Format_Grayscale8);
    image.setDotsPerMeterX(report::roundToInt(device.dpiX / 0.0254));
    image.setDotsPerMeterY(report::roundToInt(device.dpiY / 0.0254));
    image.fill(Qt::white);
    return image;
}

QImage DrawAlone(const report::ReportObject& object, const report::ReportPage& page,
                 const report::DeviceGeometry& device) {
    QImage image = blankPaper(page, device);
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
