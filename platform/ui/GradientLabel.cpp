/*
 * Paints the text as a path filled with a vertical gradient between two public colours. setText
 * repaints only when the text actually changes.
 */
#include "platform/ui/GradientLabel.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace bp::platform {

GradientLabel::GradientLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    // With a translucent background, only the letters are painted over the parent.
    setAttribute(Qt::WA_TranslucentBackground);
}

void GradientLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void GradientLabel::paintEvent(QPaintEvent*) {
    const QFontMetricsF metrics(font());
    // Centres the font's line height: for example, a height of 30 and a line height of 18 give top
    // 6, with the baseline at 6 plus the ascent.
    const qreal top = (height() - metrics.height()) / 2;
    const qreal baseline = top + metrics.ascent();
    QPainterPath letters;
    // The path starts at x 0, so the text sits at the left edge.
    letters.addText(QPointF(0, baseline), font(), text_);

    // Across the letters themselves, so the whole range of colour shows.
    const QRectF inked = letters.boundingRect();
    // The span is taken from the letters' inked bounds rather than the widget, so short text still
    // shows both colours.
    QLinearGradient fill(0, inked.top(), 0, inked.bottom());
    fill.setColorAt(0, topColor);
    fill.setColorAt(1, bottomColor);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(letters, fill);
}

} // namespace bp::platform
