#pragma once

// The barcode object of a label: a report view whose box shows the symbol of its value, stretched
// over the whole box, or the reason why the value cannot be a symbol, in red.

#include "barcode/BarcodeEngine.h"
#include "barcode/BarcodeType.h"
#include "barcode/TfrxBarcodeText.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxView.h"

#include <QColor>
#include <QString>
#include <memory>
#include <string>

namespace bp::barcode {

using report::TfrxHAlign;

// How fixed-length symbologies fill missing digits; no effect on GS1-128.
enum class TfrxDigitsAutoFillMode { dafmLeftOnly, dafmRightChecksum };

class TfrxBarCodeView : public report::TfrxStyledView {
public:
    // A new object: Code 39 of "12345678", ratio 2.0, zoom 1, sized to its symbol, text shown.
    TfrxBarCodeView();
    ~TfrxBarCodeView() override;

    // The value to encode. Setting it on an object aligned baRight or baCenter measures the object at
    // once, so that its size (or, with AutoSize off, its Zoom) is right before the page is aligned.
    const QString& Text() const { return text_; }
    void SetText(const QString& text);

    // The symbology; measured on setting like Text.
    BarcodeType BarType() const { return barType_; }
    void SetBarType(BarcodeType type);

    QString TextSup;           // supplement text (add-on symbologies only)
    QString Expression;        // gives the value when no field binding applies
    bool CalcCheckSum = false; // append a modulo-10 check digit
    double WideBarRatio = 2.0;
    // Layout units per class-1 module. With AutoSize off every draw rewrites it to the box's length
    // divided by the symbol's width in units; with AutoSize on it sizes the box.
    double Zoom = 1.0;
    bool AutoSize = true;
    // Which edge stays in place when AutoSize changes the length of the box.
    TfrxHAlign HAlign = TfrxHAlign::haLeft;
    int Rotation = 0; // degrees: 0, 90, 180 or 270
    bool ShowText = true;
    bool TestLine = false;
    TfrxDigitsAutoFillMode DigitsAutoFillMode = TfrxDigitsAutoFillMode::dafmLeftOnly;

    // Colour of the bars (held by the engine); black at creation.
    QColor ColorBar() const;
    void SetColorBar(const QColor& color);

    // The main human-readable text's font; never larger than 9 points.
    const report::TfrxFont& Font() const { return barcodeText_.TextSettings().Font; }
    void SetFont(const report::TfrxFont& font) { barcodeText_.SetFont(font); }

    const TfrxBarcodeText& BarcodeText() const { return barcodeText_; }
    TfrxBarcodeText& BarcodeText() { return barcodeText_; }

    // The message of the last draw's failure, empty when the symbol was drawn.
    const QString& ErrorText() const { return errorText_; }

    // The object's engine; its settings are overwritten from the object at every draw.
    const BarcodeEngine& Barcode() const { return barcode_; }
    BarcodeEngine& Barcode() { return barcode_; }

    // The value from the field binding (a null field gives empty text), else from the expression,
    // else the stored Text, used exactly as given.
    void GetData() override;

    // Draws the symbol into the object's box, or the failure's message in red. Never throws.
    void Draw(QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) override;

    std::unique_ptr<report::TfrxView> Clone() const override;

protected:
    TfrxBarCodeView(const TfrxBarCodeView&) = default;

private:
    // Digit room before and after the bars, in units.
    struct DigitRoom {
        int before = 0;
        int after = 0;
    };

    // What the measuring part of a draw leaves for the drawing: the digit room and the pattern.
    struct Measured {
        DigitRoom room;
        std::string pattern;
    };

    // The measuring part of a draw: the engine's settings, the value, the zoom or size, the
    // alignment. Leaves ErrorText set when the value cannot be measured.
    Measured Measure();
    void DrawError(QPainter& Canvas, const report::TfrxDeviceBox& box, double ScaleY) const;
    void MeasureOnSet();

    QString text_ = QStringLiteral("12345678");
    BarcodeType barType_ = BarcodeType::Code39;
    TfrxBarcodeText barcodeText_;
    BarcodeEngine barcode_;
    QString errorText_;
};

} // namespace bp::barcode
