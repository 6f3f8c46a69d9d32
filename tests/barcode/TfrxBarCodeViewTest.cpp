// The barcode object: defaults, where its value comes from, the zoom it settles on, and what it
// draws when the value cannot be a symbol.
#include "barcode/TfrxBarCodeView.h"

#include "report/ExpressionEvaluator.h"
#include "report/LabelFonts.h"
#include "report/TfrxDataSet.h"
#include "tests/barcode/BarcodeImage.h"

#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

namespace bp::barcode {
namespace {

using test::Render;
using test::TemplateBarcode;

// kNarrow and kHigh are the box's width and height. For the 92-unit symbol of "12345678", the zoom
// the box settles on is kNarrow / 92 = 0.99007152..., which is the second stored zoom in the
// auto-size cases.
constexpr double kNarrow = 91.08658;
constexpr double kHigh = 22.67718;

TEST(TfrxBarCodeView, StartsWithTheCreationDefaults) {
    const TfrxBarCodeView object;
    EXPECT_EQ(object.BarType(), BarcodeType::Code39);
    EXPECT_EQ(object.Text(), "12345678");
    EXPECT_TRUE(object.TextSup.isEmpty());
    EXPECT_TRUE(object.Expression.isEmpty());
    EXPECT_FALSE(object.CalcCheckSum);
    EXPECT_EQ(object.WideBarRatio, 2.0);
    EXPECT_EQ(object.Zoom, 1.0);
    EXPECT_TRUE(object.AutoSize);
    EXPECT_EQ(object.HAlign, TfrxHAlign::haLeft);
    EXPECT_EQ(object.Rotation, 0);
    EXPECT_TRUE(object.ShowText);
    EXPECT_FALSE(object.TestLine);
    EXPECT_EQ(object.ColorBar(), QColor(Qt::black));
    EXPECT_EQ(object.DigitsAutoFillMode, TfrxDigitsAutoFillMode::dafmLeftOnly);
    EXPECT_FALSE(object.HasFill());

    const TfrxTextSettings& text = object.BarcodeText().TextSettings();
    const TfrxTextSettings& sup = object.BarcodeText().SupSettings();
    EXPECT_EQ(text.Font.Name, "Arial");
    EXPECT_EQ(text.Font.PointSize(), 9);
    EXPECT_EQ(text.BarTextPos, TfrxBarTextPos::btpBottom);
    EXPECT_EQ(sup.Font.Name, "Arial");
    EXPECT_EQ(sup.Font.PointSize(), 7);
    EXPECT_EQ(sup.BarTextPos, TfrxBarTextPos::btpTop);
    // Font() returns the main text settings' font itself rather than a separate copy, as the
    // matching addresses show, so a change through either one reaches the other.
    EXPECT_EQ(&object.Font(), &text.Font);
}

TEST(TfrxBarCodeView, MainTextStaysAtMostNinePointsAndOppositeTheSupplement) {
    TfrxBarCodeView object;
    report::TfrxFont font;
    font.Height = FontHeightForPoints(14);
    object.SetFont(font);
    // 9 points is an upper bound: 14 points is held at 9, while 6 points passes unchanged.
    EXPECT_EQ(object.Font().PointSize(), 9);
    font.Height = FontHeightForPoints(6);
    object.SetFont(font);
    EXPECT_EQ(object.Font().PointSize(), 6);

    TfrxBarcodeText& settings = object.BarcodeText();
    settings.SetTextSettings({font, TfrxBarTextPos::btpTop});
    // Each setter puts the other text on the opposite side, whichever of the two is set.
    EXPECT_EQ(settings.SupSettings().BarTextPos, TfrxBarTextPos::btpBottom);
    settings.SetSupSettings({font, TfrxBarTextPos::btpTop});
    EXPECT_EQ(settings.TextSettings().BarTextPos, TfrxBarTextPos::btpBottom);
    font.Height = FontHeightForPoints(12);
    settings.SetTextSettings({font, TfrxBarTextPos::btpBottom});
    // The 9-point cap also holds when the font arrives through the text settings rather than
    // SetFont, and Font() reads it back from there.
    EXPECT_EQ(object.Font().PointSize(), 9);
}

// A dataset of one row whose values the test sets; a missing value reads as null.
class OneRow : public report::TfrxDataSet {
public:
    // The name matches DataSetName and the dataset named in the GetData test's expression.
    OneRow() : TfrxDataSet(QStringLiteral("frxDBDataset1")) {}
    QMap<QString, QVariant> row;
    QList<report::TfrxFieldDef> FieldDefs() const override {
        return {{QStringLiteral("item_id")}, {QStringLiteral("bar_code")}};
    }
    // QMap::value gives a null QVariant for a field the row lacks, which is how a missing value
    // reads as null.
    QVariant Value(const QString& field) const override { return row.value(field); }
    bool IsActive() const override { return true; }
};

// Evaluates every expression to a fixed value and remembers that it was asked.
class FixedEvaluator : public report::ExpressionEvaluator {
public:
    QVariant value;
    // Mutable because Calc is const yet has to record each expression it is given.
    mutable QStringList asked;
    QVariant Calc(const QString& expression) const override {
        asked << expression;
        return value;
    }
};

TEST(TfrxBarCodeView, GetDataTakesTheFieldThenTheExpressionThenTheStoredText) {
    struct Case {
        const char* name;
        bool bound;        // DataSet set
        QString dataField; // DataField
        QVariant field;    // item_id in the current row
        QString expression;
        QString expected;
        bool evaluated;
    };
    const QString expr = QStringLiteral("<frxDBDataset1.\"bar_code\">");
    // Rule traced by the cases: with DataSet set and DataField non-empty, the field value is taken
    // as it is, so a null gives empty text and " A 1 " keeps its spaces. Otherwise the expression
    // is evaluated. With neither a binding nor an expression, the stored "12345678" stays.
    const Case cases[] = {
        {"binding wins", true, "item_id", QStringLiteral("MIL-000123"), expr, "MIL-000123", false},
        {"null field", true, "item_id", QVariant(), expr, "", false},
        {"kept as given", true, "item_id", QStringLiteral(" A 1 "), expr, " A 1 ", false},
        {"no field name", true, "", QStringLiteral("MIL-000123"), expr, "4006381333931", true},
        {"no dataset", false, "item_id", QStringLiteral("MIL-000123"), expr, "4006381333931", true},
        {"nothing bound", false, "", QVariant(), "", "12345678", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneRow dataset;
        dataset.row["item_id"] = c.field;
        FixedEvaluator report;
        // The evaluator's value differs from the field's, so the resulting Text shows which source
        // won.
        report.value = QStringLiteral("4006381333931");
        TfrxBarCodeView object;
        object.Report = &report;
        object.DataSet = c.bound ? &dataset : nullptr;
        // DataSetName is set even in the unbound case, showing that a name alone does not bind the
        // field.
        object.DataSetName = QStringLiteral("frxDBDataset1");
        object.DataField = c.dataField;
        object.Expression = c.expression;
        object.GetData();
        EXPECT_EQ(object.Text(), c.expected);
        // When the binding wins, the evaluator must never have been called. When it is used, it
        // must have been asked exactly once, for the expression.
        EXPECT_EQ(report.asked, c.evaluated ? QStringList{expr} : QStringList{});
    }
}

TEST(TfrxBarCodeView, WithoutAutoSizeTheZoomFollowsTheBoxWhateverWasStored) {
    struct Case {
        double storedZoom;
        QString value;
        int units; // the symbol's width in units
    };
    // Zero, negative and oversized stored zooms all end at kNarrow / units: 91.08658 / 92 ≈ 0.990
    // for "12345678", and 91.08658 / 136 ≈ 0.670 for the 136-unit value.
    const Case cases[] = {
        {1.0, "12345678", 92},  {0.9900715217391304, "12345678", 92}, {0.0, "12345678", 92}, {7.5, "12345678", 92},
        {-3.0, "12345678", 92}, {0.0, "5901234123457", 136},
    };
    QImage reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.storedZoom << ", " << c.value.toStdString());
        auto object = TemplateBarcode(kNarrow, kHigh, c.value);
        object->Zoom = c.storedZoom;
        const test::Rendered r = Render(*object, 203);
        // Zoom is read after rendering. Width and Height stay as the box, and only the zoom moves
        // to fit the symbol into it.
        EXPECT_DOUBLE_EQ(object->Zoom, kNarrow / c.units);
        EXPECT_DOUBLE_EQ(object->Width, kNarrow);
        EXPECT_DOUBLE_EQ(object->Height, kHigh);
        // Every stored zoom prints the same label.
        if (c.value == "12345678") {
            // The first "12345678" image becomes the reference, and every other stored zoom must
            // reproduce it pixel for pixel. The 136-unit value draws a different symbol, so it is
            // left out.
            if (reference.isNull()) reference = r.image;
            EXPECT_EQ(r.image, reference);
        }
    }
}

TEST(TfrxBarCodeView, MeasuresItselfWhenTheValueIsSetOnARightOrCentreAlignedObject) {
    struct Case {
        report::TfrxAlign align;
        TfrxHAlign hAlign;
        double left, width; // after setting the value
    };
    // A 100-unit object at 10 whose symbol measures 92 units.
    const Case cases[] = {
        {report::TfrxAlign::baCenter, TfrxHAlign::haCenter, 14, 92},
        {report::TfrxAlign::baRight, TfrxHAlign::haRight, 18, 92},
        {report::TfrxAlign::baRight, TfrxHAlign::haLeft, 10, 92},
        {report::TfrxAlign::baLeft, TfrxHAlign::haCenter, 10, 100}, // measured at the next draw only
    };
    for (const Case& c : cases) {
        TfrxBarCodeView object;
        // The default type is Code39. These cases rely on the GS1-128 width of 92 units for
        // "12345678".
        object.SetBarType(BarcodeType::Gs1128);
        object.Align = c.align;
        object.HAlign = c.hAlign;
        object.Left = 10;
        object.Width = 100;
        // Setting the value measures at once only for centre or right Align. Width becomes 92, and
        // Left moves by the 8 units of shrinkage as HAlign places it: 4 gives 14 for centre, 8
        // gives 18 for right, 0 keeps 10 for left. A left-aligned object keeps 100 until drawn.
        object.SetText(QStringLiteral("12345678"));
        EXPECT_DOUBLE_EQ(object.Left, c.left);
        EXPECT_DOUBLE_EQ(object.Width, c.width);
    }
}

TEST(TfrxBarCodeView, ValueThatCannotBeEncodedShowsTheMessageInRedInsideTheBox) {
    // Nothing to encode, a character no code set holds, and one the system code page lacks: that
    // one must not turn into a stand-in character that would print a symbol of another value.
    const QString values[] = {QString(), QStringLiteral("AB\x7F"), QStringLiteral("A") + QChar(0x03A9) + u'B'};
    for (const QString& value : values) {
        SCOPED_TRACE(testing::Message() << '"' << value.toStdString() << '"');
        auto object = TemplateBarcode(162.89765, kHigh, value);
        // A zoom unlike the one the box would give shows that a failed value leaves Zoom
        // untouched, unlike the successful draws.
        object->Zoom = 1.7706;
        const test::Rendered r = Render(*object, 203, 20);
        EXPECT_EQ(object->ErrorText(), "Invalid Barcode");
        EXPECT_DOUBLE_EQ(object->Zoom, 1.7706); // kept as it was
        EXPECT_DOUBLE_EQ(object->Width, 162.89765);

        // The area begins 2 pixels inside the box's top-left corner, where the message starts, and
        // ends 1 pixel inside its bottom-right corner.
        const QRect area(QPoint(r.box.X0 + 2, r.box.Y0 + 2), QPoint(r.box.X1 - 1, r.box.Y1 - 1));
        int red = 0;
        for (int y = 0; y < r.image.height(); ++y)
            for (int x = 0; x < r.image.width(); ++x) {
                const QRgb p = r.image.pixel(x, y);
                if (p == qRgb(255, 255, 255)) continue;
                // ASSERT leaves the test at the first stray pixel instead of reporting every pixel
                // of a misplaced drawing.
                ASSERT_TRUE(area.contains(x, y)) << x << "," << y;
                // Red, or red blended into the white paper at a glyph's edge.
                ASSERT_EQ(qRed(p), 255) << x << "," << y;
                // Red blended with white keeps full red and equal green and blue, for example
                // (255, 128, 128) at half coverage. Any other tint fails.
                ASSERT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
                // Pixels with green under 64 are nearly pure red. More than 100 of them shows the
                // message itself was drawn, not only faint glyph edges.
                red += qGreen(p) < 64;
            }
        EXPECT_GT(red, 100);

        // Exactly the message as the device writes it: Arial at Round(8 x 203 / 96) = 17 points of
        // the device, word-wrapped from 2 pixels inside the box's top-left corner, clipped to the box.
        QImage expected(r.image.size(), r.image.format());
        // Copying the resolution makes the painter convert the 17 points to the same pixel size as
        // the rendered image.
        expected.setDotsPerMeterX(r.image.dotsPerMeterX());
        expected.setDotsPerMeterY(r.image.dotsPerMeterY());
        expected.fill(Qt::white);
        {
            QPainter canvas(&expected);
            QFont font(report::LabelFontFamily(QStringLiteral("Arial")));
            font.setPointSize(17);
            canvas.setFont(font);
            canvas.setPen(Qt::red);
            canvas.setClipRect(area);
            canvas.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("Invalid Barcode"));
        }
        // The comparison is exact, so the message's size, wrapping, placement and clipping must
        // all match.
        EXPECT_EQ(r.image, expected);
    }
}

TEST(TfrxBarCodeView, BoxWithoutWidthDrawsNothing) {
    // Both a value that encodes and an empty one must leave the image plain white when the width
    // is zero: no symbol and no error message.
    for (const char* value : {"12345678", ""}) {
        SCOPED_TRACE(value);
        auto object = TemplateBarcode(0, kHigh, QString::fromLatin1(value));
        const test::Rendered r = Render(*object, 203, 20);
        QImage blank(r.image.size(), r.image.format());
        blank.fill(Qt::white);
        EXPECT_EQ(r.image, blank);
    }
}

} // namespace
} // namespace bp::barcode
