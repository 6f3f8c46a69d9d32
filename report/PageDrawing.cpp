/*
 * Turns a composed page and a device's geometry into a layout-to-device mapping and draws the
 * objects through it, either on a given painter or on a new white image the size of the whole
 * paper. pageMapping feeds drawPage, and renderPageImage builds on both.
 */
#include "report/PageDrawing.h"

#include "report/ReportPage.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::report {

DeviceMapping pageMapping(const ReportPage& page, const DeviceGeometry& device) {
    DeviceMapping m;
    m.scaleX = scaleForDpi(device.dpiX);
    m.scaleY = scaleForDpi(device.dpiY);
    // The border is subtracted because the device origin already sits that far in: at 300 dpi a 2
    // mm margin with a 1.6 mm border rounds the border to 2 mm and gives 23.62 - 23.62 = 0 pixels.
    m.offsetX = mmToUnits(page.leftMargin) * m.scaleX - std::nearbyint(device.borderLeftMm) * device.dpiX / kMmPerInch;
    m.offsetY = mmToUnits(page.topMargin) * m.scaleY - std::nearbyint(device.borderTopMm) * device.dpiY / kMmPerInch;
    m.kind = device.kind;
    return m;
}

void drawPage(QPainter& painter, const ReportPage& page, const DeviceGeometry& device) {
    const DeviceMapping mapping = pageMapping(page, device);
    for (const auto& object : page.objects)
        object->draw(painter, mapping);
}

QSize paperPixelSize(const ReportPage& page, double dpiX, double dpiY) {
    return {roundToInt(page.paperWidth * dpiX / kMmPerInch), roundToInt(page.paperHeight * dpiY / kMmPerInch)};
}

QImage renderPageImage(const ReportPage& page, const DeviceGeometry& device, QImage::Format format) {
    QImage image(paperPixelSize(page, device.dpiX, device.dpiY), format);
    // A null image means the size could not be allocated; it is returned without drawing.
    if (image.isNull()) return image;
    image.setDotsPerMeterX(dotsPerMeter(device.dpiX));
    image.setDotsPerMeterY(dotsPerMeter(device.dpiY));
    image.fill(Qt::white);
    QPainter painter;
    // The painter ends when it goes out of scope at the return, so the image is complete when
    // handed back.
    if (!painter.begin(&image)) return QImage();
    drawPage(painter, page, device);
    return image;
}

QImage renderPageImage(const ReportPage& page, double dpi, QImage::Format format) {
    // Zero borders and the default WholeDots kind, as for a plain image.
    return renderPageImage(page, {dpi, dpi, 0, 0}, format);
}

} // namespace bp::report
