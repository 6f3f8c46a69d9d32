#include "platform/ui/RoundedEdit.h"

#include <QPainter>

namespace bp::platform {

RoundedEdit::RoundedEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(5, 0, 5, 0);
    // The box draws its own face; the line edit only draws text and cursor on it.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RoundedEdit::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = qMin<qreal>(8, box.height() / 2);
        p.setPen(QPen(hasFocus() ? QColor(0x5B, 0x8F, 0xC9) : QColor(0x9F, 0xB2, 0xC7), 1));
        p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(box, radius, radius);
    }
    QLineEdit::paintEvent(event);
}

} // namespace bp::platform
