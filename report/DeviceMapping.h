#pragma once

namespace bp::report {

// What a device makes of the shapes drawn on it. A device that prints whole
// dots (an image, a printer's dots, a preview) turns every edge into a dot
// boundary, so a drawing that must keep widths equal to the dot (a barcode's
// modules) has to choose those boundaries itself. A vector device (a PDF page)
// keeps every edge where it falls and leaves the dots to whoever prints it.
enum class DeviceKind { WholeDots, Vector };

// An object's box on a device, in whole device pixels; right and bottom exclusive.
struct DeviceBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// How layout units land on a device: scales in device pixels per layout unit
// and the offset, in device pixels, of the printable area's corner from the
// device's drawing origin. One value for a whole page.
struct DeviceMapping {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
    DeviceKind kind = DeviceKind::WholeDots;

    // The device box of a box in layout units: left = Round(offsetX + scaleX *
    // left), right = Round(offsetX + scaleX * (left + width)), top and bottom
    // likewise; Round is to the nearest integer, ties to even.
    DeviceBox box(double left, double top, double width, double height) const;

    // Dots per inch across and down.
    double dpiX() const;
    double dpiY() const;
};

} // namespace bp::report
