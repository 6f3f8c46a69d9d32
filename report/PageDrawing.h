#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace bp::report {

struct TfrxPreparedPage;

// Where a page lands on a device: its resolution and, on a printer, the
// unprintable border at the top left that the device's drawing origin sits
// behind (zero on an image or a PDF page).
struct DeviceGeometry {
    double DpiX = 96;
    double DpiY = 96;
    double BorderLeftMm = 0; // the printer's reported offset; used in whole millimetres
    double BorderTopMm = 0;
};

// Draws a prepared page: scales SX = DpiX / 96 and SY = DpiY / 96 device
// pixels per layout unit, the printable area's corner at
//   OX = LeftMargin * 3.77953 * SX - B * DpiX / 25.4,
//   OY = TopMargin * 3.77953 * SY - T * DpiY / 25.4
// with B and T the borders rounded to whole millimetres (ties to even); the
// objects in order; nothing clipped to the printable area. The same drawing
// serves printers, PDF pages, images and previews.
void DrawPreparedPage(QPainter& canvas, TfrxPreparedPage& page, const DeviceGeometry& device);

// The size of the whole paper at `dpi`: Round(paper mm * dpi / 25.4) each way.
QSize PaperPixelSize(const TfrxPreparedPage& page, double dpi);

// The whole paper at `dpi` on a white image that carries that resolution.
QImage RenderPageImage(TfrxPreparedPage& page, double dpi, QImage::Format format = QImage::Format_RGB32);

} // namespace bp::report
