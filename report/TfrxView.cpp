/*
 * Gives every report object its device geometry and its shared drawing steps. Draw turns the
 * layout box into whole device pixels, then paints the background and the frame in that order, so
 * frame lines lie over the fill. Subclasses supply the fill through DrawBackground, and
 * expressions are forwarded to the owning report.
 */
#include "report/TfrxView.h"

#include "report/Units.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace bp::report {

TfrxView::TfrxView() = default;
TfrxView::~TfrxView() = default;

QVariant TfrxView::Calc(const QString& expression) const {
    // An object not yet added to a report has no evaluator, so the error names both the object and
    // the expression.
    if (!Report)
        throw std::runtime_error(
            QStringLiteral("%1: no report to evaluate \"%2\"").arg(Name, expression).toStdString());
    return Report->Calc(expression);
}

void TfrxView::GetData() {}

void TfrxView::Draw(QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    const TfrxDeviceBox box = DeviceBox(ScaleX, ScaleY, OffsetX, OffsetY);
    DrawBackground(Canvas, box);
    DrawFrame(Canvas, box, ScaleX, ScaleY);
}

TfrxDeviceBox TfrxView::DeviceBox(double ScaleX, double ScaleY, double OffsetX, double OffsetY) const {
    TfrxDeviceBox b;
    // Example: Left 10, Width 20, scale 2 and offset 5 give X0 = 25 and X1 = 65, so Width() is 40
    // pixels.
    b.X0 = RoundToInt(OffsetX + ScaleX * AbsLeft());
    b.X1 = RoundToInt(OffsetX + ScaleX * (AbsLeft() + Width));
    b.Y0 = RoundToInt(OffsetY + ScaleY * AbsTop());
    b.Y1 = RoundToInt(OffsetY + ScaleY * (AbsTop() + Height));
    return b;
}

void TfrxView::DrawBackground(QPainter&, const TfrxDeviceBox&) const {}

void TfrxView::DrawFrame(QPainter& Canvas, const TfrxDeviceBox& Box, double ScaleX, double ScaleY) const {
    if (!Frame.Typ) return;
    Canvas.save();
    // A frame line is Frame.Width units thick, at least one device pixel, laid
    // inside the box so that it never reaches a neighbour.
    const int tx = std::max(1, RoundToInt(Frame.Width * ScaleX));
    // Example: a width of 1 at scale 0.3 rounds to 0 and is raised to 1 pixel.
    const int ty = std::max(1, RoundToInt(Frame.Width * ScaleY));
    // An invalid frame colour falls back to black rather than drawing nothing.
    const QColor c = Frame.Color.isValid() ? Frame.Color : QColor(Qt::black);
    if (Frame.Typ & TfrxFrameType::ftLeft) Canvas.fillRect(Box.X0, Box.Y0, tx, Box.Height(), c);
    // The right and bottom lines start thickness pixels back from X1 and Y1, so they stay inside
    // the box.
    if (Frame.Typ & TfrxFrameType::ftRight) Canvas.fillRect(Box.X1 - tx, Box.Y0, tx, Box.Height(), c);
    if (Frame.Typ & TfrxFrameType::ftTop) Canvas.fillRect(Box.X0, Box.Y0, Box.Width(), ty, c);
    if (Frame.Typ & TfrxFrameType::ftBottom) Canvas.fillRect(Box.X0, Box.Y1 - ty, Box.Width(), ty, c);
    Canvas.restore();
}

void TfrxStyledView::DrawBackground(QPainter& Canvas, const TfrxDeviceBox& Box) const {
    // A transparent object, or a box with zero or negative device extent, draws no background at
    // all.
    if (!HasFill() || Box.Width() <= 0 || Box.Height() <= 0) return;
    const QRect r(Box.X0, Box.Y0, Box.Width(), Box.Height());
    switch (FillType) {
    case TfrxFillType::ftBrush:
        Canvas.fillRect(r, Color);
        break;
    case TfrxFillType::ftGradient: {
        // From the fill colour at the top to white at the bottom.
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, Color);
        g.setColorAt(1, Qt::white);
        Canvas.fillRect(r, g);
        break;
    }
    case TfrxFillType::ftGlass: {
        // The fill colour with a lighter upper half, like light on glass.
        Canvas.fillRect(r, Color);
        // The half is found by integer division, so a height of 7 pixels lightens the top 3 rows.
        Canvas.fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), Color.lighter(130));
        break;
    }
    }
}

} // namespace bp::report
