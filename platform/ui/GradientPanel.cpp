/*
 * Paints a rounded panel in three passes: a linear fill, a white glow clipped to the rounded
 * shape, and the border. The border goes last, so the glow never covers it.
 */
#include "platform/ui/GradientPanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace bp::platform {

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent) {}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, topColor);
    fill.setColorAt(1, bottomColor);
    p.fillPath(shape, fill);

    // The glow: a wide, flat ellipse of light over the upper part of the panel.
    p.save();
    p.setClipPath(shape);
    // The glow's centre lies 15 percent of the height below the top edge.
    const QPointF centre(box.center().x(), box.top() + box.height() * 0.15);
    // The glow has radius 1 and is stretched by the scale below. Scaling by 0.55 of the width and
    // 0.7 of the height turns the unit circle into a flat ellipse; a 200 by 100 panel gives
    // half-axes of 110 and 70.
    QRadialGradient glow(centre, 1.0);
    glow.setColorAt(0, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.translate(centre);
    p.scale(box.width() * 0.55, box.height() * 0.7);
    p.translate(-centre);
    // After scaling, this 2 by 2 square around the centre becomes the ellipse's bounding box.
    p.fillRect(QRectF(centre.x() - 1, centre.y() - 1, 2, 2), glow);
    // Restoring drops the clip and the scale before the border is drawn.
    p.restore();

    p.setPen(QPen(borderColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace bp::platform
