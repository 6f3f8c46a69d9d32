/*
 * A flat button that paints itself. Enter and leave events track the hover state. paintEvent draws
 * a gradient face when the button is hovered, pressed or captioned, then draws the glyph, either
 * centred or at the left with the caption beside it. While the button is down, the glyph and
 * caption move one pixel down and to the right.
 */
#include "platform/ui/GlyphButton.h"

#include <QLinearGradient>
#include <QPainter>

namespace bp::platform {

GlyphButton::GlyphButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), glyph_(glyph) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize GlyphButton::sizeHint() const {
    return {35, 35};
}

void GlyphButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    // Repaint at once so the face appears as soon as the mouse arrives.
    update();
    QAbstractButton::enterEvent(event);
}

void GlyphButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    // Repaint so a bare glyph drops its face when the mouse leaves.
    update();
    QAbstractButton::leaveEvent(event);
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it stays crisp under
    // antialiasing.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool down = isDown();
    const bool captioned = !text().isEmpty();

    // A button with a caption always shows its face; a bare glyph only when lit.
    if (hovered_ || down || captioned) {
        QLinearGradient face(box.topLeft(), box.bottomLeft());
        face.setColorAt(0, down ? QColor(0xC4, 0xDD, 0xF5) : QColor(0xFD, 0xFE, 0xFF));
        face.setColorAt(0.5, down ? QColor(0xB0, 0xCF, 0xEE) : QColor(0xE6, 0xF0, 0xFB));
        face.setColorAt(1, down ? QColor(0xA2, 0xC4, 0xE8) : QColor(0xD2, 0xE3, 0xF6));
        // The blue border is used only while hovered or down; a captioned button at rest gets the
        // grey one.
        p.setPen(QPen(hovered_ || down ? QColor(0x6F, 0x9F, 0xD0) : QColor(0x9F, 0xB2, 0xC7), 1));
        p.setBrush(face);
        p.drawRoundedRect(box, 4, 4);
    }

    // The glyph is at most 25 pixels, or else 6 less than the shorter side: the 35 by 35 hint
    // gives 25, and a 24-high button gives 18.
    const qreal side = qMin<qreal>(25, qMin(width(), height()) - 6);
    const qreal shift = down ? 1 : 0;
    if (!captioned) {
        const QRectF glyphBox(box.center().x() - side / 2 + shift, box.center().y() - side / 2 + shift, side, side);
        drawGlyph(p, glyph_, glyphBox);
        return;
    }
    const QRectF glyphBox(6 + shift, (height() - side) / 2 + shift, side, side);
    drawGlyph(p, glyph_, glyphBox);
    // The Disabled palette group greys out the caption when the button is disabled.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    // The text starts 6 pixels right of the glyph and stops 6 pixels short of the right edge; the
    // shift moves it with the glyph.
    const QRectF textBox = QRectF(glyphBox.right() + 6, shift, width() - glyphBox.right() - 12, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace bp::platform
