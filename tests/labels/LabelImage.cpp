#include "LabelImage.h"

#include "report/TfrxPage.h"
#include "report/Units.h"

#include <QPainter>

namespace bp::test {

QImage BlankPaper(const report::TfrxPreparedPage& page, const report::DeviceGeometry& device) {
    QImage image(report::RoundToInt(page.PaperWidth * device.DpiX / 25.4),
                 report::RoundToInt(page.PaperHeight * device.DpiY / 25.4), QImage::Format_Grayscale8);
    image.setDotsPerMeterX(report::RoundToInt(device.DpiX / 0.0254));
    image.setDotsPerMeterY(report::RoundToInt(device.DpiY / 0.0254));
    image.fill(Qt::white);
    return image;
}

QImage DrawAlone(report::TfrxView& object, const report::TfrxPreparedPage& page, const report::DeviceGeometry& device) {
    QImage image = BlankPaper(page, device);
    report::TfrxPreparedPage single;
    single.PaperWidth = page.PaperWidth;
    single.PaperHeight = page.PaperHeight;
    single.LeftMargin = page.LeftMargin;
    single.TopMargin = page.TopMargin;
    single.Objects.push_back(object.Clone());
    QPainter painter(&image);
    report::DrawPreparedPage(painter, single, device);
    return image;
}

bool IsInk(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

bool RowHasInk(const QImage& image, int y) {
    if (y < 0 || y >= image.height()) return false;
    for (int x = 0; x < image.width(); ++x)
        if (IsInk(image, x, y)) return true;
    return false;
}

bool ColumnHasInk(const QImage& image, int x) {
    if (x < 0 || x >= image.width()) return false;
    for (int y = 0; y < image.height(); ++y)
        if (IsInk(image, x, y)) return true;
    return false;
}

QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

QImage Masked(const QImage& image, const QRect& keep) {
    QImage out = image.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (!keep.contains(x, y)) out.setPixel(x, y, qRgb(255, 255, 255));
    return out;
}

} // namespace bp::test
