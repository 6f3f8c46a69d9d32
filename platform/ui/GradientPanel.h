#pragma once

#include <QColor>
#include <QWidget>

namespace bp::platform {

// A rounded panel filled with a vertical gradient and a soft radial glow near
// its top, with a thin border and no shadow or caption.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget* parent = nullptr);

    QColor topColor{0xEF, 0xF6, 0xFD};
    QColor bottomColor{0xC7, 0xDA, 0xF0};
    QColor borderColor{0x9F, 0xB2, 0xC7};
    qreal cornerRadius = 10;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace bp::platform
