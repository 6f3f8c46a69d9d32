#include "barcode/BarcodeDrawing.h"

#include "barcode/PlaneGeometry.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace bp::barcode {
namespace {

// Length of one element and where it stands, as y coordinates of its two ends before rotation.
struct Span {
    int y0;
    int y1;
};

Span barSpan(BarLineType type, int h) {
    switch (type) {
    case BarLineType::Space:
    case BarLineType::Bar:
        return {0, h};
    case BarLineType::HalfBar: {
        const int len = h * 2 / 5; // standing on the bottom edge
        return {h, h - len};
    }
    case BarLineType::Tracker: {
        const int len = roundToInt(h / 3.0); // centred between top and bottom
        return {h - len, h - 2 * len};
    }
    case BarLineType::Ascender:
        return {0, roundToInt(h * 2 / 3.0)}; // hanging from the top edge
    case BarLineType::Descender: {
        const int len = roundToInt(h * 2 / 3.0); // standing on the bottom edge
        return {h, h - len};
    }
    }
    return {0, h};
}

// Paints the collected cells in one colour with one call, and forgets them.
void flushCells(QPainter& painter, std::vector<QRect>& cells, const QColor& color) {
    if (cells.empty()) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(cells.data(), static_cast<int>(cells.size()));
    cells.clear();
}

} // namespace

QColor toQColor(const std::optional<Rgb>& color) {
    if (!color) return {};
    return QColor(color->red, color->green, color->blue);
}

std::optional<Rgb> toRgb(const QColor& color) {
    if (!color.isValid()) return std::nullopt;
    const QRgb rgb = color.rgb();
    return Rgb{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
               static_cast<std::uint8_t>(qBlue(rgb))};
}

bool isVerticalAngle(double angle) {
    const double a = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    return a == 90.0 || a == 270.0;
}

ModuleFit fitModules(int symbolWidth, int boxLength, bool wholeDots) {
    ModuleFit fit;
    if (symbolWidth <= 0 || boxLength <= 0) return fit;
    fit.scale = static_cast<double>(boxLength) / symbolWidth;
    if (!wholeDots || fit.scale >= 3) return fit;
    if (fit.scale < 1) {
        fit.sizing = ModuleSizing::TooLong;
        return fit;
    }
    fit.sizing = ModuleSizing::WholeDots;
    // Whole numbers, so the floor of the quotient needs no floating point.
    fit.dots = boxLength / symbolWidth;
    return fit;
}

QRect wholeDotTarget(const QRect& box, int symbolWidth, int dots, double angle) {
    const int length = symbolWidth * dots;
    if (isVerticalAngle(angle)) return QRect(box.left(), box.top() + (box.height() - length) / 2, box.width(), length);
    return QRect(box.left() + (box.width() - length) / 2, box.top(), length, box.height());
}

BarcodePlacement placeBarcode(int symbolWidth, double angle, const QRect& target) {
    BarcodePlacement p;
    if (!isVerticalAngle(angle)) {
        p.scale = static_cast<double>(target.width()) / symbolWidth;
        p.surfaceWidth = symbolWidth;
        p.surfaceHeight = p.scale > 0 ? roundToInt(target.height() / p.scale) : 0;
        p.barLength = p.surfaceHeight;
    } else {
        p.scale = static_cast<double>(target.height()) / symbolWidth;
        p.surfaceWidth = p.scale > 0 ? roundToInt(target.width() / p.scale) : 0;
        p.surfaceHeight = symbolWidth;
        p.barLength = p.surfaceWidth;
    }
    return p;
}

void drawBarcode(const BarcodeEngine& engine, std::string_view pattern, const ModuleWidths& widths, int symbolWidth,
                 QPainter& painter, const QRect& target) {
    const BarcodePlacement p = placeBarcode(symbolWidth, engine.angle, target);
    // A box without extent along the symbol (or across it) has nothing to show. A box of negative
    // extent is treated alike rather than drawn mirrored.
    if (p.scale <= 0 || p.surfaceWidth <= 0 || p.surfaceHeight <= 0) return;

    // The symbol's logical surface is mapped exactly onto the target by a scaling transform, and
    // drawing is clipped to the target, which is that surface; the device rasterises the stretched
    // elements itself. A QPicture recorded on that surface and played stretched puts the same edges
    // at the same places (an edge within a hair of a pixel centre may fall to the other pixel), but
    // recording and playing one costs about twenty times the drawing.
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.left(), target.top());
    painter.scale(static_cast<double>(target.width()) / p.surfaceWidth,
                  static_cast<double>(target.height()) / p.surfaceHeight);
    drawBars(engine, pattern, widths, symbolWidth, p.barLength, painter);
    painter.restore();
}

void drawBars(const BarcodeEngine& engine, std::string_view pattern, const ModuleWidths& widths, int symbolWidth,
              int barLength, QPainter& painter) {
    const double angle = engine.angle / 180.0 * std::numbers::pi;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const int h = barLength;

    // One blank unit in front of the first bar, along the symbol; then the turned symbol is brought
    // back into the positive quadrant.
    const IntPoint origin = rotated({1, 0}, cosA, sinA) + quadrantOffset(angle, {symbolWidth, h});

    const QColor barColor = toQColor(engine.barColor);
    const QColor spaceColor = toQColor(engine.spaceColor);

    // Each element is a polygon through its four corners, filled and outlined with a one-unit pen:
    // for an upright rectangle that covers the unit cells from the smallest to the largest corner
    // coordinate, both included, and those cells are what is painted. Elements of at least one unit
    // never overlap, so all spaces can go in one call and all bars in another: the result is the
    // same as element by element, and the picture stays small.
    thread_local std::vector<QRect> bars;
    thread_local std::vector<QRect> spaces;
    bars.clear();
    spaces.clear();
    bool inOrder = false; // overlapping or turned elements must be painted one by one, in order

    painter.save();
    int x = 0;
    for (const char c : pattern) {
        const BarElement element = BarcodeEngine::element(c, widths);
        const int w = element.width;
        const bool space = element.lineType == BarLineType::Space;
        const QColor& color = space ? spaceColor : barColor;
        if (color.isValid()) {
            const Span span = barSpan(element.lineType, h);
            const IntPoint corners[4] = {
                rotated({x, span.y0}, cosA, sinA) + origin,
                rotated({x, span.y1}, cosA, sinA) + origin,
                rotated({x + w - 1, span.y1}, cosA, sinA) + origin,
                rotated({x + w - 1, span.y0}, cosA, sinA) + origin,
            };
            const bool upright = corners[0].x == corners[1].x || corners[0].y == corners[1].y;
            if (upright) {
                const int x0 = std::min(corners[0].x, corners[2].x);
                const int x1 = std::max(corners[0].x, corners[2].x);
                const int y0 = std::min(corners[0].y, corners[2].y);
                const int y1 = std::max(corners[0].y, corners[2].y);
                const QRect cells(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
                if (!inOrder && w < 1) {
                    inOrder = true;
                    flushCells(painter, spaces, spaceColor);
                    flushCells(painter, bars, barColor);
                }
                if (inOrder)
                    painter.fillRect(cells, color);
                else
                    (space ? spaces : bars).push_back(cells);
            } else {
                if (!inOrder) {
                    inOrder = true;
                    flushCells(painter, spaces, spaceColor);
                    flushCells(painter, bars, barColor);
                }
                // Any other angle: the polygon itself, its one-unit outline centred on the cells.
                QPolygonF polygon;
                for (const IntPoint& corner : corners)
                    polygon << QPointF(corner.x + 0.5, corner.y + 0.5);
                painter.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.setBrush(color);
                painter.drawPolygon(polygon);
            }
        }
        x += w;
    }
    flushCells(painter, spaces, spaceColor);
    flushCells(painter, bars, barColor);
    painter.restore();
}

void drawTestLine(const BarcodeEngine& engine, QPainter& painter, const QRect& box, int thickness) {
    const QColor color = toQColor(engine.barColor);
    if (!color.isValid() || thickness <= 0) return;
    const int a = static_cast<int>(std::fmod(std::fmod(std::nearbyint(engine.angle), 360.0) + 360.0, 360.0));
    const int l = box.left(), t = box.top(), r = box.left() + box.width(), b = box.top() + box.height();
    QRect strip;
    switch (a) {
    case 90: // the top of the symbol is the box's left edge
        strip = QRect(QPoint(l, t), QPoint(l + thickness - 1, b - 1));
        break;
    case 180:
        strip = QRect(QPoint(l, b - thickness), QPoint(r - 1, b - 1));
        break;
    case 270:
        strip = QRect(QPoint(r - thickness, t), QPoint(r - 1, b - 1));
        break;
    default:
        strip = QRect(QPoint(l, t), QPoint(r - 1, t + thickness - 1));
        break;
    }
    if (strip.isValid()) painter.fillRect(strip, color);
}

} // namespace bp::barcode
