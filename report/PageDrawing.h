#pragma once

#include "report/DeviceMapping.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace bp::report {

class ReportPage;

// Where a page lands on a device: its resolution and, on a printer, the
// unprintable border at the top left that the device's drawing origin sits
// behind (zero on an image or a PDF page).
struct DeviceGeometry {
    double dpiX = 96;
    double dpiY = 96;
    double borderLeftMm = 0; // the printer's reported offset; used in whole millimetres
    double borderTopMm = 0;
    DeviceKind kind = DeviceKind::WholeDots;
};

// The page's mapping onto the device: scales SX = dpiX / 96 and SY = dpiY / 96
// device pixels per layout unit, the printable area's corner at
//   OX = leftMargin * 3.77953 * SX - B * dpiX / 25.4,
//   OY = topMargin * 3.77953 * SY - T * dpiY / 25.4
// with B and T the borders rounded to whole millimetres (ties to even), and
// the device's kind.
DeviceMapping pageMapping(const ReportPage& page, const DeviceGeometry& device);

// Draws a composed page: the objects in order, nothing clipped to the
// printable area. The same drawing serves printers, PDF pages, images and previews.
void drawPage(QPainter& painter, const ReportPage& page, const DeviceGeometry& device);

// The size of the whole paper at dpiX x dpiY: Round(paper mm * dpi / 25.4) each way.
QSize paperPixelSize(const ReportPage& page, double dpiX, double dpiY);

// The whole paper at the device's resolution on a white image of `format`
// that carries that resolution, the page drawn on it as on the device. A null
// image when no such image can be made (a paper too large for one).
QImage renderPageImage(const ReportPage& page, const DeviceGeometry& device, QImage::Format format);

// The whole paper at `dpi` each way, on a white image.
QImage renderPageImage(const ReportPage& page, double dpi, QImage::Format format = QImage::Format_RGB32);

} // namespace bp::report
