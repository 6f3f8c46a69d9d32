// Every template at a label printer's 203 dpi: where each text object's box,
// text area, lines and cuts fall in device pixels, computed here from the
// drawing rules and read back from the drawn image.
#include "LabelImage.h"
#include "barcode/BarcodeObject.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "report/TextObject.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace bp;
using report::TextObject;

namespace {

constexpr double kUnitsPerMm = 3.77953;

int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
} // ties to even

struct ExpectedText {
    QRect box;  // device pixels, [x0, x1) x [y0, y1)
    QRect area; // the box inset by the gaps
};

ExpectedText expect(const TextObject& memo, const report::ReportPage& page, const report::DeviceGeometry& d) {
    const double sx = d.dpiX / 96, sy = d.dpiY / 96;
    const double ox = page.leftMargin * kUnitsPerMm * sx - std::nearbyint(d.borderLeftMm) * d.dpiX / 25.4;
    const double oy = page.topMargin * kUnitsPerMm * sy - std::nearbyint(d.borderTopMm) * d.dpiY / 25.4;
    const int x0 = roundEven(ox + sx * memo.left), x1 = roundEven(ox + sx * (memo.left + memo.width));
    const int y0 = roundEven(oy + sy * memo.top), y1 = roundEven(oy + sy * (memo.top + memo.height));
    const int gx = roundEven(sx * 2), gy = roundEven(sy * 1);
    return {QRect(x0, y0, x1 - x0, y1 - y0), QRect(x0 + gx, y0 + gy, x1 - x0 - 2 * gx, y1 - y0 - 2 * gy)};
}

// An item whose texts overflow their boxes: capital H has no descender and
// sits exactly on the baseline, so each line's last inked row is the one above
// it, as do the digit 1 and the full stop. The long price breaks after "MVR"
// and its number (whose commas reach below the baseline) falls below every
// price box; the wholesale price shows whole.
data::ItemRecord overflowingItem() {
    data::ItemRecord item;
    item.setValue(u"item_id", QString(32, 'H'));
    item.setValue(u"description", QString(255, 'H'));
    item.setValue(u"bar_code", QString(32, 'H'));
    item.setValue(u"code2", QString(32, 'H'));
    item.setValue(u"list_price", 11111111111.11);
    item.setValue(u"ws_price", 111.11);
    return item;
}

void checkTextObject(const TextObject& memo, const report::ReportPage& page, const report::DeviceGeometry& d,
                     const std::string& where) {
    const ExpectedText e = expect(memo, page, d);
    const QImage drawn = test::drawAlone(memo, page, d);
    const QRect ink = test::inkBox(drawn);
    ASSERT_FALSE(ink.isEmpty()) << where;

    // Cut: nothing outside the text area, and inside it exactly what the
    // uncut text shows there.
    const QRect onPaper = e.area & drawn.rect();
    EXPECT_TRUE(onPaper.contains(ink)) << where << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                       << ink.height();
    auto uncut = memo.clone();
    static_cast<TextObject&>(*uncut).clipped = false;
    const QImage free = test::drawAlone(*uncut, page, d);
    EXPECT_EQ(test::masked(free, e.area), drawn) << where << ": not cut at the text area";

    // Lines: the first starts at the area's top; each next one lower by
    // ascent + descent + 2 units; every line starts at the area's left edge.
    const QFont font = memo.font.deviceFont(d.dpiY);
    EXPECT_EQ(font.pixelSize(), roundEven(std::round(std::abs(memo.font.height) * 72.0 / 96) * d.dpiY / 72)) << where;
    const QFontMetrics m(font, &drawn);
    const double advance = m.ascent() + m.descent() + 2 * d.dpiY / 96;
    for (int i = 0;; ++i) {
        const int top = e.area.top() + roundEven(i * advance);
        const int baseline = top + m.ascent();
        // A line is there when the uncut text has ink in its band.
        bool there = false;
        for (int y = top; y < baseline && !there; ++y)
            there = test::rowHasInk(free, y);
        if (top > e.area.bottom() || !there) break;
        if (baseline - 1 > e.area.bottom() || baseline - 1 >= drawn.height())
            break; // the line is cut above its baseline
        EXPECT_TRUE(test::rowHasInk(drawn, baseline - 1)) << where << " line " << i;
        if (baseline <= e.area.bottom()) {
            EXPECT_FALSE(test::rowHasInk(drawn, baseline)) << where << " line " << i;
        }
    }
    const QString first = memo.text.left(1);
    // Glyphs keep their shape on paper: on a device whose dots are not square
    // they are narrowed by the ratio of the resolutions.
    const int bearing = int(std::floor(QFontMetricsF(font, &drawn).leftBearing(first[0]) * d.dpiX / d.dpiY));
    EXPECT_NEAR(ink.left(), e.area.left() + bearing, 1) << where;
}

} // namespace

TEST(TemplateGeometry, TextBoxesLinesAndCutsFollowTheDrawingRules) {
    const data::ItemRecord item = overflowingItem();
    const labels::LabelPipeline pipeline;
    const report::DeviceGeometry devices[] = {
        {203, 203, 0, 0},     // a label printer, or an image
        {203, 203, 2.5, 0.5}, // a printer whose unprintable border counts as 2 mm left, 0 mm top
        {300, 600, 0, 0},
    };
    for (const report::DeviceGeometry& d : devices)
        for (const QString& name : labels::templateNames()) {
            const report::ReportPage page = pipeline.compose(*labels::findTemplate(name), item);
            for (const auto& object : page.objects)
                if (auto* memo = dynamic_cast<const TextObject*>(object.get()))
                    checkTextObject(*memo, page, d,
                                    QStringLiteral("%1 %2 at %3x%4 dpi border %5,%6")
                                        .arg(name, memo->name)
                                        .arg(d.dpiX)
                                        .arg(d.dpiY)
                                        .arg(d.borderLeftMm)
                                        .arg(d.borderTopMm)
                                        .toStdString());
        }
}

// The symbol fills its box on a vector device, and from 3 dots a module on a device that prints dots:
// one blank unit of box width / (N + 2) at each end. Below that, on dots, the units are whole dots,
// the symbol centred in the box. Either way the bars run from the box's top row to its bottom row.
TEST(TemplateGeometry, BarcodesFillTheirBoxesInDevicePixels) {
    data::ItemRecord item;
    item.setValue(u"item_id", QString("MIL-000123"));
    const labels::LabelPipeline pipeline;
    const auto Vector = report::DeviceKind::Vector;
    int checked = 0;
    for (const report::DeviceGeometry& d :
         {report::DeviceGeometry{203, 203, 0, 0}, report::DeviceGeometry{203, 203, 2.5, 0.5},
          report::DeviceGeometry{300, 300, 0, 0}, report::DeviceGeometry{203, 203, 0, 0, Vector},
          report::DeviceGeometry{203, 203, 2.5, 0.5, Vector}})
        for (const QString& name : labels::templateNames()) {
            const report::ReportPage page = pipeline.compose(*labels::findTemplate(name), item);
            for (const auto& object : page.objects) {
                const auto* barcode = dynamic_cast<const barcode::BarcodeObject*>(object.get());
                if (!barcode) continue;
                const int units = roundEven(barcode->width / barcode->moduleWidth()); // N + 2
                const double sx = d.dpiX / 96, sy = d.dpiY / 96;
                const double ox = page.leftMargin * kUnitsPerMm * sx - std::nearbyint(d.borderLeftMm) * d.dpiX / 25.4;
                const double oy = page.topMargin * kUnitsPerMm * sy - std::nearbyint(d.borderTopMm) * d.dpiY / 25.4;
                const int x0 = roundEven(ox + sx * object->left),
                          x1 = roundEven(ox + sx * (object->left + object->width));
                const int y0 = roundEven(oy + sy * object->top),
                          y1 = roundEven(oy + sy * (object->top + object->height));
                // Where unit 0 starts and how wide a unit is.
                double start = x0, unit = double(x1 - x0) / units;
                if (d.kind == report::DeviceKind::WholeDots && unit < 3) {
                    unit = std::floor(unit);
                    start = x0 + (x1 - x0 - units * int(unit)) / 2;
                }
                const QRect ink = test::inkBox(test::drawAlone(*object, page, d));
                const std::string where = name.toStdString() + " at " + std::to_string(int(d.dpiX)) + " dpi" +
                                          (d.kind == Vector ? " as vectors" : "");
                EXPECT_NEAR(ink.left(), std::max(0.0, start + unit), 1) << where; // the paper's edge cuts the rest
                EXPECT_NEAR(ink.right() + 1, start + (units - 1) * unit, 1) << where;
                EXPECT_EQ(ink.top(), y0) << where;
                EXPECT_EQ(ink.bottom(), y1 - 1) << where;
                ++checked;
            }
        }
    EXPECT_EQ(checked, 5 * 5);
}

TEST(TemplateGeometry, AlignedObjectsStayWhereTheyAreStored) {
    const labels::LabelPipeline pipeline;
    for (const labels::LabelTemplate& label : labels::labelTemplates()) {
        const QString& name = label.name;
        const report::ReportPage& stored = label.report.page;
        const double W = (stored.paperWidth - 3) * kUnitsPerMm;
        const report::ReportPage page = pipeline.compose(label, data::ItemRecord());
        for (const auto& object : stored.objects) {
            const double composed = page.findObject(object->name)->left;
            EXPECT_NEAR(composed, object->left, 1e-5) << name.toStdString() << " " << object->name.toStdString();
            // And the aligned position is the one the rule gives on this page.
            if (object->align == report::ObjectAlign::Center) {
                EXPECT_NEAR(composed, (W - object->width) / 2, 1e-5);
            } else if (object->align == report::ObjectAlign::Right) {
                EXPECT_NEAR(composed, W - object->width, 1e-5);
            } else if (object->align == report::ObjectAlign::Left) {
                EXPECT_EQ(composed, 0);
            }
        }
    }
}

TEST(TemplateGeometry, PaperImagesHaveTheWholePaperAtTheirResolution) {
    const labels::LabelPipeline pipeline;
    for (const QString& name : labels::templateNames())
        for (double dpi : {203.0, 300.0, 600.0}) {
            const QImage image =
                report::renderPageImage(pipeline.compose(*labels::findTemplate(name), data::ItemRecord()), dpi);
            const QStringList mm = name.split(' '); // "30 x 20", "50 x 25 - 1"
            EXPECT_EQ(image.width(), roundEven(mm[0].toDouble() * dpi / 25.4)) << name.toStdString();
            EXPECT_EQ(image.height(), roundEven(mm[2].toDouble() * dpi / 25.4)) << name.toStdString();
            EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
        }
}
