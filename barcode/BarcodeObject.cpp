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

namespace {

// The box on the device as a rectangle, right and bottom exclusive.
QRect targetOf(const report::DeviceBox& box) {
    return QRect(QPoint(box.x0, box.y0), QPoint(box.x1 - 1, box.y1 - 1));
}

// The symbol's box length along the symbol, in device pixels.
int lengthAlong(const QRect& target, int rotation) {
    return isVerticalAngle(rotation) ? target.height() : target.width();
}

} // namespace

std::optional<ModuleFit> BarcodeObject::moduleFit(const report::DeviceMapping& mapping) const {
    try {
        return fitModules(symbolWidth(), lengthAlong(targetOf(deviceBox(mapping)), rotation),
                          mapping.kind == report::DeviceKind::WholeDots);
    } catch (...) {
        return std::nullopt;
    }
}

void BarcodeObject::draw(QPainter& painter, const report::DeviceMapping& mapping) const {
    const report::DeviceBox box = deviceBox(mapping);
    drawBackground(painter, box);
    const QRect target = targetOf(box);
    QString message;
    try {
        const BarcodeEngine e = engine();
        const ModuleWidths widths = e.moduleWidths(); // a ratio it refuses is reported before the text
        const std::string pattern = e.modulePattern();
        const int units = BarcodeEngine::symbolWidth(pattern, widths);
        const ModuleFit fit =
            fitModules(units, lengthAlong(target, rotation), mapping.kind == report::DeviceKind::WholeDots);
        switch (fit.sizing) {
        case ModuleSizing::Stretched:
            drawBarcode(e, pattern, widths, units, painter, target);
            break;
        case ModuleSizing::WholeDots:
            drawBarcode(e, pattern, widths, units, painter, wholeDotTarget(target, units, fit.dots, rotation));
            break;
        case ModuleSizing::TooLong:
            // Bars merged into each other are worse than none: a reader may
            // take them for another value.
            message = kTooLongMessage;
            break;
        }
        if (testLine && message.isEmpty()) drawTestLine(e, painter, target, roundToInt(2 * mapping.scaleY));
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
