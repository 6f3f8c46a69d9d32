// Every template at a label printer's 203 dpi: where each text object's box,
// text area, lines and cuts fall in device pixels, computed here from the
// drawing rules and read back from the drawn image.
#include "LabelImage.h"
#include "barcode/BarcodeEngine.h"
#include "barcode/TfrxBarCodeView.h"
#include "labels/LabelReports.h"
#include "labels/LabelTemplates.h"
#include "report/MemoryRowSource.h"
#include "report/TfrxMemoView.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace bp;
using report::TfrxMemoView;

namespace {

constexpr double kUnitsPerMm = 3.77953;

int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
} // ties to even

struct ExpectedText {
    QRect box;  // device pixels, [x0, x1) x [y0, y1)
    QRect area; // the box inset by the gaps
};

ExpectedText Expect(const TfrxMemoView& memo, const report::TfrxPreparedPage& page, const report::DeviceGeometry& d) {
    const double sx = d.DpiX / 96, sy = d.DpiY / 96;
    const double ox = page.LeftMargin * kUnitsPerMm * sx - std::nearbyint(d.BorderLeftMm) * d.DpiX / 25.4;
    const double oy = page.TopMargin * kUnitsPerMm * sy - std::nearbyint(d.BorderTopMm) * d.DpiY / 25.4;
    const int x0 = Round(ox + sx * memo.Left), x1 = Round(ox + sx * (memo.Left + memo.Width));
    const int y0 = Round(oy + sy * memo.Top), y1 = Round(oy + sy * (memo.Top + memo.Height));
    const int gx = Round(sx * 2), gy = Round(sy * 1);
    return {QRect(x0, y0, x1 - x0, y1 - y0), QRect(x0 + gx, y0 + gy, x1 - x0 - 2 * gx, y1 - y0 - 2 * gy)};
}

// An item whose texts overflow their boxes: capital H has no descender and
// sits exactly on the baseline, so each line's last inked row is the one above
// it, as do the digit 1 and the full stop. The long price breaks after "MVR"
// and its number (whose commas reach below the baseline) falls below every
// price box; the wholesale price shows whole.
void FillWithOverflowingItem(report::MemoryRowSource& row) {
    row.Set("item_id", QString(32, 'H'));
    row.Set("description", QString(255, 'H'));
    row.Set("bar_code", QString(32, 'H'));
    row.Set("code2", QString(32, 'H'));
    row.Set("list_price", 11111111111.11);
    row.Set("ws_price", 111.11);
}

void CheckTextObject(TfrxMemoView& memo, const report::TfrxPreparedPage& page, const report::DeviceGeometry& d,
                     const std::string& where) {
    const ExpectedText e = Expect(memo, page, d);
    const QImage drawn = test::DrawAlone(memo, page, d);
    const QRect ink = test::InkBox(drawn);
    ASSERT_FALSE(ink.isEmpty()) << where;

    // Cut: nothing outside the text area, and inside it exactly what the
    // uncut text shows there.
    const QRect onPaper = e.area & drawn.rect();
    EXPECT_TRUE(onPaper.contains(ink)) << where << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                       << ink.height();
    auto uncut = memo.Clone();
    static_cast<TfrxMemoView&>(*uncut).Clipped = false;
    const QImage free = test::DrawAlone(*uncut, page, d);
    EXPECT_EQ(test::Masked(free, e.area), drawn) << where << ": not cut at the text area";

    // Lines: the first starts at the area's top; each next one lower by
    // ascent + descent + 2 units; every line starts at the area's left edge.
    const QFont font = memo.Font.DeviceFont(d.DpiY);
    EXPECT_EQ(font.pixelSize(), Round(std::round(std::abs(memo.Font.Height) * 72.0 / 96) * d.DpiY / 72)) << where;
    const QFontMetrics m(font, &drawn);
    const double advance = m.ascent() + m.descent() + 2 * d.DpiY / 96;
    for (int i = 0;; ++i) {
        const int top = e.area.top() + Round(i * advance);
        const int baseline = top + m.ascent();
        // A line is there when the uncut text has ink in its band.
        bool there = false;
        for (int y = top; y < baseline && !there; ++y)
            there = test::RowHasInk(free, y);
        if (top > e.area.bottom() || !there) break;
        if (baseline - 1 > e.area.bottom() || baseline - 1 >= drawn.height())
            break; // the line is cut above its baseline
        EXPECT_TRUE(test::RowHasInk(drawn, baseline - 1)) << where << " line " << i;
        if (baseline <= e.area.bottom()) {
            EXPECT_FALSE(test::RowHasInk(drawn, baseline)) << where << " line " << i;
        }
    }
    const QString first = memo.Memo.left(1);
    // Glyphs keep their shape on paper: on a device whose dots are not square
    // they are narrowed by the ratio of the resolutions.
    const int bearing = int(std::floor(QFontMetricsF(font, &drawn).leftBearing(first[0]) * d.DpiX / d.DpiY));
    EXPECT_NEAR(ink.left(), e.area.left() + bearing, 1) << where;
}

} // namespace

TEST(TemplateGeometry, TextBoxesLinesAndCutsFollowTheDrawingRules) {
    report::MemoryRowSource row;
    FillWithOverflowingItem(row);
    labels::LabelReports reports(&row);
    const report::DeviceGeometry devices[] = {
        {203, 203, 0, 0},     // a label printer, or an image
        {203, 203, 2.5, 0.5}, // a printer whose unprintable border counts as 2 mm left, 0 mm top
        {300, 600, 0, 0},
    };
    for (const report::DeviceGeometry& d : devices)
        for (const QString& name : labels::TemplateNames()) {
            report::TfrxReport& label = *reports.Find(name);
            ASSERT_TRUE(label.PrepareReport());
            report::TfrxPreparedPage& page = *label.PreparedPage();
            for (const auto& object : page.Objects)
                if (auto* memo = dynamic_cast<TfrxMemoView*>(object.get()))
                    CheckTextObject(*memo, page, d,
                                    QStringLiteral("%1 %2 at %3x%4 dpi border %5,%6")
                                        .arg(name, memo->Name)
                                        .arg(d.DpiX)
                                        .arg(d.DpiY)
                                        .arg(d.BorderLeftMm)
                                        .arg(d.BorderTopMm)
                                        .toStdString());
        }
}

// The symbol fills its box: one blank unit of box width / (N + 2) at each
// end, bars from the box's top row to its bottom row.
TEST(TemplateGeometry, BarcodesFillTheirBoxesInDevicePixels) {
    report::MemoryRowSource row;
    row.Set("item_id", "MIL-000123");
    labels::LabelReports reports(&row);
    barcode::BarcodeEngine engine;
    engine.text = "MIL-000123";
    const int units = barcode::BarcodeEngine::symbolWidth(engine.modulePattern(), engine.moduleWidths()); // N + 2
    int checked = 0;
    for (const report::DeviceGeometry& d :
         {report::DeviceGeometry{203, 203, 0, 0}, report::DeviceGeometry{203, 203, 2.5, 0.5},
          report::DeviceGeometry{300, 300, 0, 0}})
        for (const QString& name : labels::TemplateNames()) {
            report::TfrxReport& label = *reports.Find(name);
            label.PrepareReport();
            const report::TfrxPreparedPage& page = *label.PreparedPage();
            for (const auto& object : page.Objects) {
                if (!dynamic_cast<barcode::TfrxBarCodeView*>(object.get())) continue;
                const double sx = d.DpiX / 96, sy = d.DpiY / 96;
                const double ox = page.LeftMargin * kUnitsPerMm * sx - std::nearbyint(d.BorderLeftMm) * d.DpiX / 25.4;
                const double oy = page.TopMargin * kUnitsPerMm * sy - std::nearbyint(d.BorderTopMm) * d.DpiY / 25.4;
                const int x0 = Round(ox + sx * object->Left), x1 = Round(ox + sx * (object->Left + object->Width));
                const int y0 = Round(oy + sy * object->Top), y1 = Round(oy + sy * (object->Top + object->Height));
                const double s = double(x1 - x0) / units;
                const QRect ink = test::InkBox(test::DrawAlone(*object, page, d));
                const std::string where = name.toStdString() + " at " + std::to_string(int(d.DpiX)) + " dpi";
                EXPECT_NEAR(ink.left(), std::max(0.0, x0 + s), 1) << where; // the paper's edge cuts the rest
                EXPECT_NEAR(ink.right() + 1, x1 - s, 1) << where;
                EXPECT_EQ(ink.top(), y0) << where;
                EXPECT_EQ(ink.bottom(), y1 - 1) << where;
                ++checked;
            }
        }
    EXPECT_EQ(checked, 3 * 5);
}

TEST(TemplateGeometry, AlignedObjectsStayWhereTheyAreStored) {
    report::MemoryRowSource row;
    labels::LabelReports reports(&row);
    for (const QString& name : labels::TemplateNames()) {
        report::TfrxReport& label = *reports.Find(name);
        const double W = (label.Page1().PaperWidth - 3) * kUnitsPerMm;
        label.PrepareReport();
        for (const auto& stored : label.Page1().Objects) {
            const double composed = label.PreparedPage()->FindObject(stored->Name)->Left;
            EXPECT_NEAR(composed, stored->Left, 1e-5) << name.toStdString() << " " << stored->Name.toStdString();
            // And the aligned position is the one the rule gives on this page.
            if (stored->Align == report::TfrxAlign::baCenter) {
                EXPECT_NEAR(composed, (W - stored->Width) / 2, 1e-5);
            } else if (stored->Align == report::TfrxAlign::baRight) {
                EXPECT_NEAR(composed, W - stored->Width, 1e-5);
            } else if (stored->Align == report::TfrxAlign::baLeft) {
                EXPECT_EQ(composed, 0);
            }
        }
    }
}

TEST(TemplateGeometry, PaperImagesHaveTheWholePaperAtTheirResolution) {
    report::MemoryRowSource row;
    labels::LabelReports reports(&row);
    for (const QString& name : labels::TemplateNames())
        for (double dpi : {203.0, 300.0, 600.0}) {
            report::TfrxReport& label = *reports.Find(name);
            label.PrepareReport();
            const QImage image = report::RenderPageImage(*label.PreparedPage(), dpi);
            const QStringList mm = name.split(' '); // "30 x 20", "50 x 25 - 1"
            EXPECT_EQ(image.width(), Round(mm[0].toDouble() * dpi / 25.4)) << name.toStdString();
            EXPECT_EQ(image.height(), Round(mm[2].toDouble() * dpi / 25.4)) << name.toStdString();
            EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
        }
}
