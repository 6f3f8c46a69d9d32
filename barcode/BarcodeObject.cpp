#include "barcode/BarcodeObject.h"

#include "barcode/BarcodeDrawing.h"
#include "barcode/BarcodeError.h"
#include "platform/text/AnsiCodePage.h"
#include "report/LabelFonts.h"
#include "report/ReportData.h"
#include "report/Units.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <exception>

namespace bp::barcode {
namespace {

using report::roundToInt;

// A character the code page lacks becomes DEL, which no code set holds, so the
// value is refused instead of printing the symbol of a stand-in character such
// as "?" (another value).
constexpr char kNoCodeSetCharacter = '\x7f';

const QString kInternalError = QStringLiteral("TfrxBarcode: internal Error");

// The error's message as the operator reads it; encoder messages are 8-bit
// system code page text.
QString messageOf(const std::exception& e) {
    if (const auto* be = dynamic_cast<const BarcodeError*>(&e)) return platform::fromAnsi(be->message());
    return platform::fromAnsi(e.what());
}

} // namespace

std::unique_ptr<report::ReportObject> BarcodeObject::clone() const {
    return std::make_unique<BarcodeObject>(*this);
}

void BarcodeObject::fillData(const report::ReportData& data) {
    if (isBound(data)) {
        const QVariant value = data.field(datasetName, dataField);
        text = value.isNull() ? QString() : value.toString();
    } else if (!expression.isEmpty()) {
        text = data.evaluate(expression).toString();
    }
}

TfrxBarcode BarcodeObject::engine() const {
    TfrxBarcode e;
    e.Angle = rotation;
    e.Checksum = checkDigit;
    e.SetTyp(barType);
    e.Ratio = wideBarRatio;
    e.ColorBar = ToTColor(barColor);
    // Spaces take white, or the object's own plain fill colour; over a gradient
    // or glass fill they are left unpainted so that the fill shows through.
    e.Color = clWhite;
    if (fillType != report::FillType::Brush)
        e.Color = clNone;
    else if (hasFill())
        e.Color = ToTColor(fillColor);
    e.Text = platform::toAnsi(text, kNoCodeSetCharacter);
    return e;
}

QString BarcodeObject::failure() const {
    try {
        engine().GetWidth();
        return {};
    } catch (const std::exception& e) {
        return messageOf(e);
    } catch (...) {
        return kInternalError;
    }
}

double BarcodeObject::moduleWidth() const {
    try {
        const double length = IsVerticalAngle(rotation) ? height : width;
        return length / engine().GetWidth();
    } catch (...) {
        return 0;
    }
}

void BarcodeObject::draw(QPainter& painter, const report::DeviceMapping& mapping) const {
    const report::DeviceBox box = deviceBox(mapping);
    drawBackground(painter, box);
    const QRect target(QPoint(box.x0, box.y0), QPoint(box.x1 - 1, box.y1 - 1));
    QString message;
    try {
        TfrxBarcode e = engine();
        DrawBarcode(e, painter, target, false, 1, 1, false);
        if (testLine) DrawTestLine(e, painter, target, roundToInt(2 * mapping.scaleY), 0, 0);
    } catch (const std::exception& e) {
        message = messageOf(e);
    } catch (...) {
        message = kInternalError;
    }
    if (!message.isEmpty()) drawFailure(painter, box, mapping.scaleY, message);
}

void BarcodeObject::drawFailure(QPainter& painter, const report::DeviceBox& box, double scaleY,
                                const QString& message) const {
    const QRect area(QPoint(box.x0 + 2, box.y0 + 2), QPoint(box.x1 - 1, box.y1 - 1));
    if (area.isEmpty()) return;
    // Points are the device's own: its resolution decides how many pixels they make.
    QFont font(report::labelFontFamily(QStringLiteral("Arial")));
    font.setPointSize(std::max(1, roundToInt(8 * scaleY)));
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(QColor(Qt::red));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message);
    painter.restore();
}

} // namespace bp::barcode
