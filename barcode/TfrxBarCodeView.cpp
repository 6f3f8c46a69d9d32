#include "barcode/TfrxBarCodeView.h"

#include "barcode/BarcodeDrawing.h"
#include "barcode/BarcodeError.h"
#include "platform/text/AnsiCodePage.h"
#include "report/LabelFonts.h"
#include "report/Units.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <exception>

namespace bp::barcode {
namespace {

using report::RoundToInt;

constexpr char kNoCodeSetCharacter = '\x7f';

// The error's message as the operator reads it; encoder messages are 8-bit system code page text.
QString MessageOf(const std::exception& e) {
    if (const auto* be = dynamic_cast<const BarcodeError*>(&e)) return platform::fromAnsi(be->message());
    return platform::fromAnsi(e.what());
}

} // namespace

TfrxBarCodeView::TfrxBarCodeView() = default;
TfrxBarCodeView::~TfrxBarCodeView() = default;

std::unique_ptr<report::TfrxView> TfrxBarCodeView::Clone() const {
    return std::unique_ptr<report::TfrxView>(new TfrxBarCodeView(*this));
}

void TfrxBarCodeView::SetText(const QString& text) {
    text_ = text;
    MeasureOnSet();
}

void TfrxBarCodeView::SetBarType(BarcodeType type) {
    barType_ = type;
    MeasureOnSet();
}

void TfrxBarCodeView::MeasureOnSet() {
    // An object kept at its right edge or centre must know its size before the page aligns it.
    // Measuring is what a draw on a scratch canvas would change, without the painting.
    if (Align == report::TfrxAlign::baRight || Align == report::TfrxAlign::baCenter) Measure();
}

QColor TfrxBarCodeView::ColorBar() const {
    return toQColor(barcode_.barColor);
}

void TfrxBarCodeView::SetColorBar(const QColor& color) {
    barcode_.barColor = toRgb(color);
}

void TfrxBarCodeView::GetData() {
    report::TfrxStyledView::GetData();
    if (IsDataField()) {
        const QVariant value = DataSet->Value(DataField);
        text_ = value.isNull() ? QString() : value.toString();
    } else if (!Expression.isEmpty()) {
        text_ = Calc(Expression).toString();
    }
}

TfrxBarCodeView::Measured TfrxBarCodeView::Measure() {
    // The engine takes the object's settings afresh every time.
    barcode_.angle = Rotation;
    barcode_.checkDigit = CalcCheckSum;
    barcode_.type = barType_;
    barcode_.wideBarRatio = WideBarRatio;

    // Spaces take white, or the object's own plain fill colour; over a gradient or glass fill they
    // are left unpainted so that the fill shows through.
    barcode_.spaceColor = kWhite;
    if (FillType != report::TfrxFillType::ftBrush)
        barcode_.spaceColor = std::nullopt;
    else if (HasFill())
        barcode_.spaceColor = toRgb(Color);

    const bool vertical = isVerticalAngle(Rotation);
    double& length = vertical ? Height : Width;
    const double oldLength = length;

    // A character the code page lacks becomes DEL, which no code set holds, so the value is refused
    // instead of printing the symbol of a stand-in character such as "?" (another value).
    barcode_.text = platform::toAnsi(text_, kNoCodeSetCharacter);
    errorText_.clear();

    if (Zoom < 0.0001) Zoom = 1;

    // Room for human-readable digits beside the bars; none of the symbologies here has any.
    Measured measured;
    DigitRoom& room = measured.room;
    if (Rotation == 180 || Rotation == 270) std::swap(room.before, room.after);

    try {
        // The widths first: a ratio that cannot be drawn is the first thing to report.
        const ModuleWidths widths = barcode_.moduleWidths();
        measured.pattern = barcode_.modulePattern();
        const int w = BarcodeEngine::symbolWidth(measured.pattern, widths) + room.before + room.after;
        if (AutoSize)
            length = w * Zoom;
        else
            Zoom = length / w;
    } catch (const std::exception& e) {
        errorText_ = MessageOf(e);
    } catch (...) {
        errorText_ = QStringLiteral("TfrxBarcode: internal Error");
    }

    double& position = vertical ? Top : Left;
    if (HAlign == TfrxHAlign::haRight)
        position += oldLength - length;
    else if (HAlign == TfrxHAlign::haCenter)
        position += (oldLength - length) / 2;
    return measured;
}

void TfrxBarCodeView::Draw(QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    Measured measured;
    try {
        measured = Measure();
    } catch (const std::exception& e) {
        // Only the guarded step is expected to fail, but whatever fails, the label still prints.
        errorText_ = MessageOf(e);
    }

    const report::TfrxDeviceBox box = DeviceBox(ScaleX, ScaleY, OffsetX, OffsetY);
    DrawBackground(Canvas, box);

    if (errorText_.isEmpty()) {
        const DigitRoom& room = measured.room;
        const bool vertical = isVerticalAngle(Rotation);
        QRect aRect;
        if (!vertical) {
            const int before = RoundToInt(room.before * ScaleX * Zoom);
            const int after = RoundToInt(room.after * ScaleX * Zoom);
            aRect = QRect(QPoint(box.X0 + before, box.Y0), QPoint(box.X1 - after - 1, box.Y1 - 1));
        } else {
            const int before = RoundToInt(room.before * ScaleY * Zoom);
            const int after = RoundToInt(room.after * ScaleY * Zoom);
            aRect = QRect(QPoint(box.X0, box.Y0 + before), QPoint(box.X1 - 1, box.Y1 - after - 1));
        }
        try {
            drawBarcode(barcode_, measured.pattern, Canvas, aRect);
            if (TestLine)
                drawTestLine(barcode_, Canvas, QRect(QPoint(box.X0, box.Y0), QPoint(box.X1 - 1, box.Y1 - 1)),
                             RoundToInt(2 * ScaleY), RoundToInt(room.before * ScaleX), RoundToInt(room.after * ScaleX));
        } catch (const std::exception& e) {
            errorText_ = MessageOf(e);
        } catch (...) {
            errorText_ = QStringLiteral("TfrxBarcode: internal Error");
        }
    }
    if (!errorText_.isEmpty()) DrawError(Canvas, box, ScaleY);

    DrawFrame(Canvas, box, ScaleX, ScaleY);
}

void TfrxBarCodeView::DrawError(QPainter& Canvas, const report::TfrxDeviceBox& box, double ScaleY) const {
    const QRect area(QPoint(box.X0 + 2, box.Y0 + 2), QPoint(box.X1 - 1, box.Y1 - 1));
    if (area.isEmpty()) return;
    // Points are the canvas's own: the device's resolution decides how many pixels they make.
    QFont font(report::LabelFontFamily(QStringLiteral("Arial")));
    font.setPointSize(std::max(1, RoundToInt(8 * ScaleY)));
    Canvas.save();
    Canvas.setClipRect(area, Qt::IntersectClip);
    Canvas.setFont(font);
    Canvas.setPen(QColor(Qt::red));
    Canvas.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, errorText_);
    Canvas.restore();
}

} // namespace bp::barcode
