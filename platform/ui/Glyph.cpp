/*
 * Paints the button pictures as vector paths on a 32 by 32 design grid. drawGlyph saves the
 * painter, maps the grid onto the largest square centred in the box, and calls one routine per
 * glyph. It then restores the painter, so the routines may change the pen, brush and transform
 * freely. The routines share vertical() for their top-to-bottom gradients.
 */
#include "platform/ui/Glyph.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace bp::platform {
namespace {

// The gradient is in the painter's current coordinates, so top and bottom are grid units; both
// ends sit at x 0, so only the vertical position matters.
QLinearGradient vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

void wrench(QPainter& p) {
    // Drawn upright around the centre, then turned so the jaw points up right.
    p.translate(16, 16);
    // Turning about the grid centre keeps the tilted shape inside the 32-unit square.
    p.rotate(45);
    QPainterPath head;
    head.addEllipse(QPointF(0, -8), 7.5, 7.5);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-2.8, -4, 5.6, 18.5), 2.8, 2.8);
    QPainterPath jaw;
    jaw.addRect(QRectF(-2.6, -17, 5.2, 9.5));
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 11), 1.3, 1.3);
    // Head and handle are united into one outline, and then the jaw slot and the hanging hole are
    // cut out. The jaw spans y -17 to -7.5, past the head's top at -15.5, so it opens the head.
    const QPainterPath shape = head.united(handle).subtracted(jaw).subtracted(hole);
    p.setPen(QPen(QColor(0x3A, 0x46, 0x52), 1.1));
    // In the turned frame the gradient runs from -16 to 15, covering the shape from the jaw tips
    // to the handle's end at 14.5.
    p.setBrush(vertical(-16, 15, QColor(0xB8, 0xC4, 0xD0), QColor(0x56, 0x65, 0x74)));
    p.drawPath(shape);
}

void printer(QPainter& p) {
    const QPen outline(QColor(0x44, 0x4C, 0x56), 1.1);
    p.setPen(outline);
    // Paper going in at the back.
    p.setBrush(Qt::white);
    // Drawn before the body so the body hides its lower part: the paper spans y 3.5 to 13.5, and
    // the body starts at 11.5.
    p.drawRect(QRectF(9, 3.5, 14, 10));
    // Body.
    p.setBrush(vertical(11, 24, QColor(0xD4, 0xDA, 0xE1), QColor(0x7C, 0x87, 0x93)));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12.5), 2.5, 2.5);
    // Slot and lamp.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x3A, 0x42));
    p.drawRect(QRectF(8, 19.5, 16, 1.6));
    p.setBrush(QColor(0x3C, 0xC0, 0x4A));
    p.drawEllipse(QPointF(24.5, 15), 1.3, 1.3);
    // The printed sheet coming out, with lines of text.
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20.5, 14, 8.5));
    p.setPen(QPen(QColor(0x8A, 0x96, 0xA3), 1));
    for (qreal y : {23.5, 26.0})
        p.drawLine(QPointF(11.5, y), QPointF(20.5, y));
}

// Both strokes go into one path. The stroker turns them into a 5.5-wide outline, and simplified()
// merges the overlap so no border is drawn across the centre.
void cross(QPainter& p, const QColor& light, const QColor& dark) {
    QPainterPath x;
    x.moveTo(8, 8);
    x.lineTo(24, 24);
    x.moveTo(24, 8);
    x.lineTo(8, 24);
    QPainterPathStroker stroker;
    stroker.setWidth(5.5);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath shape = stroker.createStroke(x).simplified();
    // The border is a shade darker than `dark`, so it stays visible against the gradient's lower
    // end.
    p.setPen(QPen(dark.darker(130), 1));
    p.setBrush(vertical(5, 27, light, dark));
    p.drawPath(shape);
}

void shieldCheck(QPainter& p) {
    QPainterPath shield;
    // The path is four cubic curves, mirrored about x 16: the top point is at y 3, the shoulders
    // at y 6.5 and the tip at y 29.5.
    shield.moveTo(16, 3);
    shield.cubicTo(20, 5.5, 24, 6.5, 27, 6.5);
    shield.cubicTo(27, 17, 23, 25, 16, 29.5);
    shield.cubicTo(9, 25, 5, 17, 5, 6.5);
    shield.cubicTo(8, 6.5, 12, 5.5, 16, 3);
    shield.closeSubpath();
    p.setPen(QPen(QColor(0xA8, 0x4A, 0x05), 1.1));
    p.setBrush(vertical(3, 29, QColor(0xFF, 0xC0, 0x4D), QColor(0xE0, 0x6A, 0x0C)));
    p.drawPath(shield);
    QPainterPath check;
    check.moveTo(10.5, 16);
    check.lineTo(14.5, 20.5);
    check.lineTo(22, 11.5);
    // A wide white stroke with round caps and joins. The brush is cleared so the open check path
    // is not filled.
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
}

void list(QPainter& p) {
    // A sheet of labels to print.
    p.setPen(QPen(QColor(0x44, 0x4C, 0x56), 1.1));
    p.setBrush(vertical(3, 29, Qt::white, QColor(0xE2, 0xE8, 0xEF)));
    p.drawRoundedRect(QRectF(5.5, 3.5, 21, 25), 2, 2);
    // Three lines, each with its square marker.
    for (const qreal y : {9.5, 16.0, 22.5}) {
        // The pen is cleared on each pass because the line below sets it again.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1A, 0x8C, 0x8C));
        p.drawRect(QRectF(8.5, y - 1.6, 3.2, 3.2));
        p.setPen(QPen(QColor(0x56, 0x65, 0x74), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, y), QPointF(23.5, y));
    }
}

} // namespace

void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box) {
    // Nothing is drawn for None or an empty box, and the painter is left untouched.
    if (glyph == Glyph::None || box.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Example: a 40 by 24 box at the origin gives side 24, an offset of (8, 0) and a scale of
    // 0.75.
    const qreal side = qMin(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 32, side / 32);
    switch (glyph) {
    case Glyph::Wrench:
        wrench(painter);
        break;
    case Glyph::Printer:
        printer(painter);
        break;
    case Glyph::TealCross:
        cross(painter, QColor(0x1A, 0xA5, 0xA5), QColor(0, 0x6E, 0x6E));
        break;
    case Glyph::RedCross:
        cross(painter, QColor(0xF2, 0x5C, 0x54), QColor(0xB8, 0x1C, 0x16));
        break;
    case Glyph::ShieldCheck:
        shieldCheck(painter);
        break;
    case Glyph::List:
        list(painter);
        break;
    // Listed so the switch names every enumerator; the early return above means it is never
    // reached.
    case Glyph::None:
        break;
    }
    painter.restore();
}

} // namespace bp::platform
