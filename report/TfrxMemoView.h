#pragma once

#include "report/DisplayFormat.h"
#include "report/TfrxView.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

namespace bp::report {

enum class TfrxFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TfrxFontStyles, TfrxFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxFontStyles)

// The character sets the labels use: ANSI_CHARSET text goes through the
// Windows-1252 code page, DEFAULT_CHARSET text draws any character the font has.
enum class TfrxCharset { ANSI_CHARSET, DEFAULT_CHARSET };

struct TfrxFont {
    QString Name = QStringLiteral("Arial");
    int Height = -13; // negative: character height in pixels at 96 dpi (10 pt)
    TfrxFontStyles Style;
    TfrxCharset Charset = TfrxCharset::DEFAULT_CHARSET;
    QColor Color = Qt::black;

    // |Height| * 72 / 96 rounded to whole points, halves away from zero.
    int PointSize() const;
    // The font on a device of `dpi` dots per inch down, with the character
    // height of PointSize() at that resolution in whole device pixels.
    QFont DeviceFont(double dpi) const;
};

enum class TfrxHAlign { haLeft, haRight, haCenter, haBlock };
enum class TfrxVAlign { vaTop, vaBottom, vaCenter };

struct TfrxContentScaleConstraints {
    int MaxIterationValue = 0;
    int MinIterationValue = 0;
};

// A text object: its content with expressions between "[" and "]", filled in
// from the report's data, laid out in its box and cut at the box's inner edge.
class TfrxMemoView : public TfrxStyledView {
public:
    TfrxMemoView();

    QString Memo; // the content; after composition, the final text
    TfrxFont Font;
    bool ParentFont = true;
    TfrxFormat DisplayFormat;
    bool WordWrap = true;
    TfrxHAlign HAlign = TfrxHAlign::haLeft;
    TfrxVAlign VAlign = TfrxVAlign::vaTop;
    double GapX = 2;        // inner gap left and right, layout units
    double GapY = 1;        // inner gap top and bottom, layout units
    double LineSpacing = 2; // added to each line's height, layout units
    bool Clipped = true;
    bool AllowExpressions = true;
    QString ExpressionDelimiters = QStringLiteral("[,]");
    bool HideZeros = false;
    bool SuppressRepeated = false;
    bool AllowVectorExport = true;
    TfrxContentScaleConstraints ContentScaleConstraints; // kept as stored; scaling is off
    int IndexTag = 0;                                    // a designer tag

    // Fills the content: a field-bound object takes the field's text, any other
    // keeps its content with each expression replaced by its formatted value.
    void GetData() override;

    void Draw(QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) override;

    std::unique_ptr<TfrxView> Clone() const override;

    // The text as drawn: through Windows-1252 for ANSI_CHARSET.
    QString DrawnText() const;

    // The value's text under this object's display format.
    QString FormatData(const QVariant& value) const;

protected:
    TfrxMemoView(const TfrxMemoView&) = default;
};

} // namespace bp::report
