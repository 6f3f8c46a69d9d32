#pragma once

#include "platform/ui/Glyph.h"

#include <QAbstractButton>

namespace bp::platform {

// A flat button showing a glyph (and an optional caption beside it) that lights
// up under the mouse. Like a speed button it never takes the keyboard focus.
class GlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GlyphButton(Glyph glyph, QWidget* parent = nullptr);

    Glyph glyph() const { return glyph_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Glyph glyph_;
    bool hovered_ = false;
};

} // namespace bp::platform
