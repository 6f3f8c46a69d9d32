#pragma once

// The barcode object of a label: a report object whose box shows the symbol of
// its value, stretched over the whole box or, on a device printing whole dots,
// in modules of whole dots centred in it (see BarcodeDrawing.h), or the reason
// why the value cannot be a symbol there, in red.

#include "barcode/BarcodeDrawing.h"
#include "barcode/BarcodeEngine.h"
#include "report/ReportObject.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

namespace bp::barcode {

class BarcodeObject : public report::ReportObject {
public:
    QString text = QStringLiteral("12345678"); // the value to encode; the data's value after composition
    QString expression;                        // gives the value when no field binding applies
    BarcodeType barType = BarcodeType::Code39;
    bool checkDigit = false; // append a modulo-10 check digit to the data
    double wideBarRatio = 2.0;
    int rotation = 0; // degrees: 0, 90, 180 or 270
    bool testLine = false;
    QColor barColor = Qt::black;

    // The value from the field binding (a null field gives empty text), else
    // from the expression, else the stored text, used exactly as given.
    void fillData(const report::ReportData& data) override;

    // What the box shows instead of bars when the symbol's modules would be
    // narrower than a dot on a device printing whole dots.
    static inline const QString kTooLongMessage = QStringLiteral("Barcode too long for its box");

    // Draws the symbol into the object's box, or the failure's message in red:
    // the encoder's, or kTooLongMessage. Never throws.
    void draw(QPainter& painter, const report::DeviceMapping& mapping) const override;

    std::unique_ptr<report::ReportObject> clone() const override;

    // Why the value cannot be drawn as a symbol (the encoder's message), or
    // empty when it can.
    QString failure() const;

    // Layout units per class-1 module: the box's length along the symbol
    // divided by the symbol's width in units (its modules plus one blank unit
    // at each end); 0 when the value cannot be encoded.
    double moduleWidth() const;

    // How the symbol's units land in the object's box on a device (fitModules);
    // nothing when the value cannot be encoded.
    std::optional<ModuleFit> moduleFit(const report::DeviceMapping& mapping) const;

private:
    // The engine with this object's settings and value.
    BarcodeEngine engine() const;
    // The symbol's width in units, its modules plus one blank unit at each end. Throws BarcodeError.
    int symbolWidth() const;
    void drawFailure(QPainter& painter, const report::DeviceBox& box, double scaleY, const QString& message) const;
};

} // namespace bp::barcode
