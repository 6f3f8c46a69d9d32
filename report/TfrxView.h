#pragma once

#include "report/ExpressionEvaluator.h"
#include "report/TfrxDataSet.h"

#include <QColor>
#include <QFlags>
#include <QString>
#include <memory>

class QPainter;

namespace bp::report {

// Horizontal placement of an object on its page, settled before the page is filled.
enum class TfrxAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };

enum class TfrxFrameType : unsigned { ftLeft = 1, ftRight = 2, ftTop = 4, ftBottom = 8 };
Q_DECLARE_FLAGS(TfrxFrameTypes, TfrxFrameType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxFrameTypes)

// Lines around an object's box. Empty on every label.
struct TfrxFrame {
    TfrxFrameTypes Typ;
    double Width = 1.0; // layout units
    QColor Color = Qt::black;
};

// An object's box on the device, in whole device pixels.
struct TfrxDeviceBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    int Width() const { return X1 - X0; }
    int Height() const { return Y1 - Y0; }
};

// The common base of everything placed on a report page: a named box in layout
// units (1/96 inch) relative to the printable area's corner, its alignment, its
// data binding and its frame.
//
// A prepared page holds copies of the template's objects (Clone); drawing may
// change such a copy (a barcode rewrites its zoom), never the template.
class TfrxView {
public:
    TfrxView();
    virtual ~TfrxView();

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    TfrxAlign Align = TfrxAlign::baNone;

    // Data binding: an object bound to a dataset field (both set) takes that
    // field's value instead of whatever else it would show.
    TfrxDataSet* DataSet = nullptr;
    QString DataSetName;
    QString DataField;

    TfrxFrame Frame;

    // The report that owns the object and evaluates its expressions; set when
    // the object joins a report.
    const ExpressionEvaluator* Report = nullptr;

    // Objects lie directly on a band-less page: absolute = relative position.
    double AbsLeft() const { return Left; }
    double AbsTop() const { return Top; }

    bool IsDataField() const { return DataSet != nullptr && !DataField.isEmpty(); }

    // Evaluates an expression through the owning report; throws without one.
    QVariant Calc(const QString& expression) const;

    // The common data step of composition (the templates carry no tags, hints
    // or links, so it does nothing yet). Subclasses call it first.
    virtual void GetData();

    // Draws the object on a device: scales in device pixels per layout unit,
    // offsets in device pixels (where the printable area's corner lies). The
    // base draws the background and the frame.
    virtual void Draw(QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY);

    // A full copy of the object's state.
    virtual std::unique_ptr<TfrxView> Clone() const = 0;

    // The box on the device: x0 = Round(OffsetX + ScaleX * AbsLeft), x1 =
    // Round(OffsetX + ScaleX * (AbsLeft + Width)), y likewise; Round is to the
    // nearest integer, ties to even.
    TfrxDeviceBox DeviceBox(double ScaleX, double ScaleY, double OffsetX, double OffsetY) const;

    // Paints the background fill into the device box (none for a plain view).
    virtual void DrawBackground(QPainter& Canvas, const TfrxDeviceBox& Box) const;
    // Draws the frame lines named in Frame.Typ along the device box.
    void DrawFrame(QPainter& Canvas, const TfrxDeviceBox& Box, double ScaleX, double ScaleY) const;

protected:
    TfrxView(const TfrxView&) = default;
    TfrxView& operator=(const TfrxView&) = default;
};

enum class TfrxFillType { ftBrush, ftGradient, ftGlass };

// A view with a background fill.
class TfrxStyledView : public TfrxView {
public:
    // The fill colour; an invalid colour means none (the object is transparent).
    QColor Color;
    TfrxFillType FillType = TfrxFillType::ftBrush;

    bool HasFill() const { return Color.isValid(); }

    void DrawBackground(QPainter& Canvas, const TfrxDeviceBox& Box) const override;

protected:
    TfrxStyledView() = default;
    TfrxStyledView(const TfrxStyledView&) = default;
    TfrxStyledView& operator=(const TfrxStyledView&) = default;
};

} // namespace bp::report
