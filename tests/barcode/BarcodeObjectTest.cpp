// The barcode object: defaults, where its value comes from, the module width it settles on, and what
// it draws when the value cannot be a symbol.
#include "barcode/BarcodeObject.h"

#include "report/LabelFonts.h"
#include "report/ReportData.h"
#include "report/RowSource.h"
#include "tests/barcode/BarcodeImage.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace bp::barcode {
namespace {

using test::render;
using test::templateBarcode;

constexpr double kNarrow = 91.08658;
constexpr double kHigh = 22.67718;

TEST(BarcodeObject, StartsWithTheCreationDefaults) {
    const BarcodeObject object;
    EXPECT_EQ(object.barType, BarcodeType::Code39);
    EXPECT_EQ(object.text, "12345678");
    EXPECT_TRUE(object.expression.isEmpty());
    EXPECT_FALSE(object.checkDigit);
    EXPECT_EQ(object.wideBarRatio, 2.0);
    EXPECT_EQ(object.rotation, 0);
    EXPECT_FALSE(object.testLine);
    EXPECT_EQ(object.barColor, QColor(Qt::black));
    EXPECT_FALSE(object.hasFill());
    // Code 39 is no symbology this system encodes: drawn, the object says so.
    EXPECT_EQ(object.failure(), "Unsupported barcode type: only GS1-128 (bcCodeEAN128) can be encoded");
}

// One row whose item_id the test sets and whose bar_code is fixed; a missing value reads as a typed null.
class OneRow : public report::RowSource {
public:
    QVariant itemId;
    std::optional<QVariant> value(QStringView field) const override {
        if (field == u"item_id") return itemId.isValid() ? itemId : QVariant(QMetaType::fromType<QString>());
        if (field == u"bar_code") return QVariant(QStringLiteral("4006381333931"));
        return std::nullopt;
    }
};

TEST(BarcodeObject, TakesTheFieldThenTheExpressionThenTheStoredText) {
    struct Case {
        const char* name;
        QString datasetName;
        QString dataField;
        QVariant field; // item_id in the current row
        QString expression;
        QString expected;
    };
    const QString expr = QStringLiteral("<frxDBDataset1.\"bar_code\">");
    const Case cases[] = {
        {"binding wins", "frxDBDataset1", "item_id", QStringLiteral("MIL-000123"), expr, "MIL-000123"},
        {"null field", "frxDBDataset1", "item_id", QVariant(), expr, ""},
        {"kept as given", "frxDBDataset1", "item_id", QStringLiteral(" A 1 "), expr, " A 1 "},
        {"no field name", "frxDBDataset1", "", QStringLiteral("MIL-000123"), expr, "4006381333931"},
        {"no such dataset", "Other", "item_id", QStringLiteral("MIL-000123"), expr, "4006381333931"},
        {"nothing bound", "", "", QVariant(), "", "12345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneRow row;
        row.itemId = c.field;
        report::ReportData data;
        data.addDataset(QStringLiteral("frxDBDataset1"), row);
        BarcodeObject object;
        object.datasetName = c.datasetName;
        object.dataField = c.dataField;
        object.expression = c.expression;
        object.fillData(data);
        EXPECT_EQ(object.text, c.expected);
    }
}

TEST(BarcodeObject, TheModuleFollowsTheBoxAndDrawingChangesNothing) {
    const struct {
        QString value;
        int units; // the symbol's width in units
    } cases[] = {{"12345678", 92}, {"5901234123457", 136}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        auto object = templateBarcode(kNarrow, kHigh, c.value);
        EXPECT_DOUBLE_EQ(object->moduleWidth(), kNarrow / c.units);
        const test::Rendered first = render(*object, 203);
        EXPECT_EQ(render(*object, 203).image, first.image);
        EXPECT_DOUBLE_EQ(object->width, kNarrow);
        EXPECT_DOUBLE_EQ(object->height, kHigh);
        EXPECT_EQ(object->text, c.value);
    }
}

TEST(BarcodeObject, ValueWithoutASymbolInItsBoxShowsWhyInRedInsideTheBox) {
    struct Case {
        QString value;
        QString failure; // the encoder's; empty when the value encodes
        QString message; // drawn instead of bars
    };
    const QString tooLong = BarcodeObject::kTooLongMessage;
    const Case cases[] = {
        // Nothing to encode, a character no code set holds, and one the system code page lacks:
        // that one must not turn into a stand-in character that would print a symbol of another value.
        {QString(), "Invalid Barcode", "Invalid Barcode"},
        {QStringLiteral("AB\x7F"), "Invalid Barcode", "Invalid Barcode"},
        {QStringLiteral("A") + QChar(0x03A9) + u'B', "Invalid Barcode", "Invalid Barcode"},
        // 32 letters and digits: 387 units in 344 dots, less than a dot each.
        {QStringLiteral("A1B2C3D4E5F6G7H8J9K0L1M2N3P4Q5R6"), "", tooLong},
    };
    for (const Case& c : cases) {
        const QString& value = c.value;
        SCOPED_TRACE(testing::Message() << '"' << value.toStdString() << '"');
        auto object = templateBarcode(162.89765, kHigh, value);
        const test::Rendered r = render(*object, 203, 20);
        EXPECT_EQ(object->failure(), c.failure);
        EXPECT_EQ(object->moduleWidth() == 0, !c.failure.isEmpty());
        EXPECT_DOUBLE_EQ(object->width, 162.89765);

        const QRect area(QPoint(r.box.x0 + 2, r.box.y0 + 2), QPoint(r.box.x1 - 1, r.box.y1 - 1));
        int red = 0;
        for (int y = 0; y < r.image.height(); ++y)
            for (int x = 0; x < r.image.width(); ++x) {
                const QRgb p = r.image.pixel(x, y);
                if (p == qRgb(255, 255, 255)) continue;
                ASSERT_TRUE(area.contains(x, y)) << x << "," << y;
                // Red, or red blended into the white paper at a glyph's edge.
                ASSERT_EQ(qRed(p), 255) << x << "," << y;
                ASSERT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
                red += qGreen(p) < 64;
            }
        EXPECT_GT(red, 100);

        // Exactly the message as the device writes it: Arial at round(8 x 203 / 96) = 17 points of
        // the device, word-wrapped from 2 pixels inside the box's top-left corner, clipped to the box.
        QImage expected(r.image.size(), r.image.format());
        expected.setDotsPerMeterX(r.image.dotsPerMeterX());
        expected.setDotsPerMeterY(r.image.dotsPerMeterY());
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            QFont font(report::labelFontFamily(QStringLiteral("Arial")));
            font.setPointSize(17);
            painter.setFont(font);
            painter.setPen(Qt::red);
            painter.setClipRect(area);
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.message);
        }
        EXPECT_EQ(r.image, expected);
    }
}

TEST(BarcodeObject, BoxWithoutWidthDrawsNothing) {
    for (const char* value : {"12345678", ""}) {
        SCOPED_TRACE(value);
        auto object = templateBarcode(0, kHigh, QString::fromLatin1(value));
        const test::Rendered r = render(*object, 203, 20);
        QImage blank(r.image.size(), r.image.format());
        blank.fill(Qt::white);
        EXPECT_EQ(r.image, blank);
    }
}

} // namespace
} // namespace bp::barcode
