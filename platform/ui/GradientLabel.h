#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace bp::platform {

// A transparent one-line label whose letters are filled with a vertical
// gradient; the text sits at the left, centred vertically.
class GradientLabel : public QWidget {
    Q_OBJECT
public:
    explicit GradientLabel(const QString& text = {}, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QColor topColor{0, 128, 128};
    QColor bottomColor{0x00, 0x4F, 0x75};

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

} // namespace bp::platform
