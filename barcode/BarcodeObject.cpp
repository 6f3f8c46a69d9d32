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

BarcodeEngine BarcodeObject::engine() const {
    BarcodeEngine e;
    e.type = barType;
    e.text = platform::toAnsi(text, kNoCodeSetCharacter);
    e.checkDigit = checkDigit;
    e.wideBarRatio = wideBarRatio;
    e.angle = rotation;
    e.barColor = toRgb(barColor);
    // Spaces take white, or the object's own plain fill colour; over a gradient
    // or glass fill they are left unpainted so that the fill shows through.
    e.spaceColor = kWhite;
    if (fillType != report::FillType::Brush)
        e.spaceColor.reset();
    else if (hasFill())
        e.spaceColor = toRgb(fillColor);
    return e;
}

int BarcodeObject::symbolWidth() const {
    const BarcodeEngine e = engine();
    // The ratio is checked before the text, so its error is the one reported.
    const ModuleWidths widths = e.moduleWidths();
    return BarcodeEngine::symbolWidth(e.modulePattern(), widths);
}

QString BarcodeObject::failure() const {
    try {
        symbolWidth();
        return {};
    } catch (const std::exception& e) {
        return messageOf(e);
    } catch (...) {
        return kInternalError;
    }
}

double BarcodeObject::moduleWidth() const {
    try {
        const double length = isVerticalAngle(rotation) ? height : width;
        return length / symbolWidth();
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
        const BarcodeEngine e = engine();
        e.moduleWidths(); // a ratio it refuses is reported before the text
        drawBarcode(e, e.modulePattern(), painter, target);
        if (testLine) drawTestLine(e, painter, target, roundToInt(2 * mapping.scaleY), 0, 0);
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
