#include "barcode/BarcodeDrawing.h"

#include "barcode/PlaneGeometry.h"
#include "barcode/Rounding.h"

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

Span BarSpan(TfrxBarLineType type, int h) {
    switch (type) {
    case TfrxBarLineType::white:
    case TfrxBarLineType::black:
        return {0, h};
    case TfrxBarLineType::black_half: {
        const int len = h * 2 / 5; // standing on the bottom edge
        return {h, h - len};
    }
    case TfrxBarLineType::black_track: {
        const int len = roundToInt(h / 3.0); // centred between top and bottom
        return {h - len, h - 2 * len};
    }
    case TfrxBarLineType::black_ascend:
        return {0, roundToInt(h * 2 / 3.0)}; // hanging from the top edge
    case TfrxBarLineType::black_descend: {
        const int len = roundToInt(h * 2 / 3.0); // standing on the bottom edge
        return {h, h - len};
    }
    }
    return {0, h};
}

// Paints the collected cells in one colour with one call, and forgets them.
void FlushCells(QPainter& canvas, std::vector<QRect>& cells, const QColor& color) {
    if (cells.empty()) return;
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.drawRects(cells.data(), static_cast<int>(cells.size()));
    cells.clear();
}

} // namespace

QColor ToQColor(TColor color) {
    if (color == clNone) return {};
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TColor ToTColor(const QColor& color) {
    if (!color.isValid()) return clNone;
    const QRgb rgb = color.rgb();
    return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
           static_cast<TColor>(qBlue(rgb)) << 16;
}

bool IsVerticalAngle(double angle) {
    const double a = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    return a == 90.0 || a == 270.0;
}

int PatternWidth(const TfrxBarcode& engine, std::string_view data) {
    int width = 2;
    for (const char c : data)
        width += engine.OneBarProps(c).width;
    return width;
}

TfrxBarcodePlacement PlaceBarcode(TfrxBarcode& engine, int barWidth, const QRect& ARect) {
    TfrxBarcodePlacement p;
    p.BarWidth = barWidth;
    engine.Left = 0;
    engine.Top = 0;
    if (!IsVerticalAngle(engine.Angle)) {
        p.Scale = static_cast<double>(ARect.width()) / barWidth;
        p.PW = barWidth;
        p.PH = p.Scale > 0 ? roundToInt(ARect.height() / p.Scale) : 0;
        engine.Height = p.PH;
    } else {
        p.Scale = static_cast<double>(ARect.height()) / barWidth;
        p.PW = p.Scale > 0 ? roundToInt(ARect.width() / p.Scale) : 0;
        p.PH = barWidth;
        engine.Height = p.PW;
    }
    return p;
}

TfrxBarcodePlacement DrawBarcode(TfrxBarcode& engine, QPainter& Canvas, const QRect& ARect, bool /*ShowText*/,
                                 double aScaleDPIX, double aScaleDPIY, bool DirectToEMF) {
    const std::string data = engine.MakeData();
    const TfrxBarcodePlacement p = PlaceBarcode(engine, PatternWidth(engine, data), ARect);
    // A box without extent along the symbol (or across it) has nothing to show. A box of negative
    // extent is treated alike rather than drawn mirrored.
    if (p.Scale <= 0 || p.PW <= 0 || p.PH <= 0) return p;

    if (DirectToEMF) {
        engine.Left = ARect.left();
        engine.Top = ARect.top();
        DoLines(engine, data, Canvas, 1);
        return p;
    }

    // The symbol's logical surface of PW x PH units is mapped exactly onto ARect by a scaling
    // transform, and drawing is clipped to ARect, which is that surface; the device rasterises the
    // stretched elements itself. A QPicture recorded on that surface and played stretched puts the
    // same edges at the same places (an edge within a hair of a pixel centre may fall to the other
    // pixel), but recording and playing one costs about twenty times the drawing. The picture's
    // nominal size, Round(PW x aScaleDPIX) by Round(PH x aScaleDPIY), has no part in this means.
    (void)aScaleDPIX;
    (void)aScaleDPIY;
    Canvas.save();
    Canvas.setClipRect(ARect, Qt::IntersectClip);
    Canvas.translate(ARect.left(), ARect.top());
    Canvas.scale(static_cast<double>(ARect.width()) / p.PW, static_cast<double>(ARect.height()) / p.PH);
    DoLines(engine, data, Canvas, 1);
    Canvas.restore();
    return p;
}

void DoLines(TfrxBarcode& engine, std::string_view data, QPainter& Canvas, int xadd) {
    const double angle = engine.Angle / 180.0 * std::numbers::pi;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const int barWidth = PatternWidth(engine, data);
    const int h = engine.Height;

    IntPoint origin{engine.Left, engine.Top};
    origin = origin + rotated({xadd, 0}, cosA, sinA);
    origin = origin + quadrantOffset(angle, {barWidth, h});

    const QColor barColor = ToQColor(engine.ColorBar);
    const QColor spaceColor = ToQColor(engine.Color);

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

    Canvas.save();
    int x = 0;
    for (const char c : data) {
        const TfrxBarProps props = engine.OneBarProps(c);
        const int w = props.width;
        const bool space = props.lineType == TfrxBarLineType::white;
        const QColor& color = space ? spaceColor : barColor;
        if (color.isValid()) {
            const Span span = BarSpan(props.lineType, h);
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
                    FlushCells(Canvas, spaces, spaceColor);
                    FlushCells(Canvas, bars, barColor);
                }
                if (inOrder)
                    Canvas.fillRect(cells, color);
                else
                    (space ? spaces : bars).push_back(cells);
            } else {
                if (!inOrder) {
                    inOrder = true;
                    FlushCells(Canvas, spaces, spaceColor);
                    FlushCells(Canvas, bars, barColor);
                }
                // Any other angle: the polygon itself, its one-unit outline centred on the cells.
                QPolygonF polygon;
                for (const IntPoint& corner : corners)
                    polygon << QPointF(corner.x + 0.5, corner.y + 0.5);
                Canvas.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                Canvas.setBrush(color);
                Canvas.drawPolygon(polygon);
            }
        }
        x += w;
    }
    FlushCells(Canvas, spaces, spaceColor);
    FlushCells(Canvas, bars, barColor);
    Canvas.restore();
}

void DrawTestLine(const TfrxBarcode& engine, QPainter& Canvas, const QRect& box, int thickness, int roomBefore,
                  int roomAfter) {
    const QColor color = ToQColor(engine.ColorBar);
    if (!color.isValid() || thickness <= 0) return;
    const int a = static_cast<int>(std::fmod(std::fmod(std::nearbyint(engine.Angle), 360.0) + 360.0, 360.0));
    const int l = box.left(), t = box.top(), r = box.left() + box.width(), b = box.top() + box.height();
    QRect strip;
    switch (a) {
    case 90: // the top of the symbol is the box's left edge
        strip = QRect(QPoint(l, t + roomBefore), QPoint(l + thickness - 1, b - roomAfter - 1));
        break;
    case 180:
        strip = QRect(QPoint(l + roomBefore, b - thickness), QPoint(r - roomAfter - 1, b - 1));
        break;
    case 270:
        strip = QRect(QPoint(r - thickness, t + roomBefore), QPoint(r - 1, b - roomAfter - 1));
        break;
    default:
        strip = QRect(QPoint(l + roomBefore, t), QPoint(r - roomAfter - 1, t + thickness - 1));
        break;
    }
    if (strip.isValid()) Canvas.fillRect(strip, color);
}

} // namespace bp::barcode
