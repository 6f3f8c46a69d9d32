#include "report/PageDrawing.h"

#include "report/ReportPage.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::report {

DeviceMapping pageMapping(const ReportPage& page, const DeviceGeometry& device) {
    DeviceMapping m;
    m.scaleX = scaleForDpi(device.dpiX);
    m.scaleY = scaleForDpi(device.dpiY);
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

QSize paperPixelSize(const ReportPage& page, double dpi) {
    return {roundToInt(page.paperWidth * dpi / kMmPerInch), roundToInt(page.paperHeight * dpi / kMmPerInch)};
}

QImage renderPageImage(const ReportPage& page, double dpi, QImage::Format format) {
    QImage image(paperPixelSize(page, dpi), format);
    const int dotsPerMeter = roundToInt(dpi / kMmPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, page, {dpi, dpi, 0, 0});
    return image;
}

} // namespace bp::report
