#include "report/PageDrawing.h"

#include "report/TfrxPage.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::report {

void DrawPreparedPage(QPainter& canvas, TfrxPreparedPage& page, const DeviceGeometry& device) {
    const double sx = ScaleForDpi(device.DpiX);
    const double sy = ScaleForDpi(device.DpiY);
    const double ox = MmToUnits(page.LeftMargin) * sx - Round(device.BorderLeftMm) * device.DpiX / MmPerInch;
    const double oy = MmToUnits(page.TopMargin) * sy - Round(device.BorderTopMm) * device.DpiY / MmPerInch;
    for (const auto& object : page.Objects)
        object->Draw(canvas, sx, sy, ox, oy);
}

QSize PaperPixelSize(const TfrxPreparedPage& page, double dpi) {
    return {RoundToInt(page.PaperWidth * dpi / MmPerInch), RoundToInt(page.PaperHeight * dpi / MmPerInch)};
}

QImage RenderPageImage(TfrxPreparedPage& page, double dpi, QImage::Format format) {
    QImage image(PaperPixelSize(page, dpi), format);
    const int dotsPerMeter = RoundToInt(dpi / MmPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter canvas(&image);
    DrawPreparedPage(canvas, page, {dpi, dpi, 0, 0});
    return image;
}

} // namespace bp::report
