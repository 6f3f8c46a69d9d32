// Where the bars land: the symbol stretched over the box on a vector device, in modules of whole
// dots centred in it on a device that prints dots, or not at all when a module would be narrower
// than a dot; width classes, the four rotations, the test line and the colour of the spaces, read
// back from rendered images.
#include "barcode/BarcodeDrawing.h"

#include "barcode/BarcodeObject.h"
#include "barcode/Code128Encoder.h"
#include "tests/barcode/BarcodeImage.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace bp::barcode {
namespace {

using test::render;
using test::templateBarcode;

// The symbol's width in units of a GS1-128 value at ratio 2.0.
int symbolUnits(const QString& value) {
    BarcodeEngine engine;
    engine.text = value.toStdString();
    return BarcodeEngine::symbolWidth(engine.modulePattern(), engine.moduleWidths());
}

constexpr double kNarrow = 91.08658;                     // 24.10 mm
constexpr double kWide = 162.89765;                      // 43.10 mm
constexpr double kHigh = 22.67718;                       // 6.00 mm
const QString kSample = QStringLiteral("12345678");      // 90 modules
const QString kRetail = QStringLiteral("5901234123457"); // 134 modules

// A vector device keeps the exact stretch at any number of dots per module.
TEST(BarcodeDrawing, WorkedExampleBoxesStretchTheSymbolOverTheWholeBoxOnAVectorDevice) {
    struct Case {
        double width;
        double dpi;
        QString value;
        int boxWidth, boxHeight; // device pixels
        double s;                // device pixels per unit, to 4 decimals
        int ph;                  // picture height in units
    };
    const Case cases[] = {
        {kNarrow, 96, kSample, 91, 23, 0.9891, 23},   {kNarrow, 96, kRetail, 91, 23, 0.6691, 34},
        {kWide, 96, kSample, 163, 23, 1.7717, 13},    {kWide, 96, kRetail, 163, 23, 1.1985, 19},
        {kNarrow, 203, kSample, 193, 48, 2.0978, 23}, {kNarrow, 203, kRetail, 193, 48, 1.4191, 34},
        {kWide, 203, kSample, 344, 48, 3.7391, 13},   {kWide, 203, kRetail, 344, 48, 2.5294, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " units at " << c.dpi << " dpi, " << c.value.toStdString());
        auto object = templateBarcode(c.width, kHigh, c.value);
        const test::Rendered r = render(*object, c.dpi, 10, Qt::white, report::DeviceKind::Vector);
        ASSERT_TRUE(object->failure().isEmpty());
        EXPECT_EQ(r.box.width(), c.boxWidth);
        EXPECT_EQ(r.box.height(), c.boxHeight);

        const int units = symbolUnits(c.value);
        const BarcodePlacement p = placeBarcode(units, 0, QRect(r.box.x0, r.box.y0, r.box.width(), r.box.height()));
        EXPECT_NEAR(p.scale, c.s, 0.00005);
        EXPECT_EQ(p.surfaceHeight, c.ph);
        EXPECT_EQ(p.barLength, c.ph);
        // One module measures the box's width divided by the symbol's units, whatever the value.
        EXPECT_DOUBLE_EQ(object->moduleWidth(), c.width / units);
        EXPECT_DOUBLE_EQ(object->width, c.width);

        // First bar at the box's left + s, last bar ending at its right - s, bars over the full height.
        const auto [first, last] = test::inkSpanInRow(r.image, r.box.y0 + r.box.height() / 2);
        EXPECT_NEAR(first, r.box.x0 + c.s, 1.0);
        EXPECT_NEAR(last, r.box.x1 - c.s, 1.0);
        EXPECT_EQ(test::inkSpanInColumn(r.image, first), std::make_pair(r.box.y0, r.box.y1));
        EXPECT_EQ(test::inkSpanInColumn(r.image, last - 1), std::make_pair(r.box.y0, r.box.y1));
    }
}

TEST(BarcodeDrawing, DotsPerModuleChooseStretchWholeDotsOrNothing) {
    struct Case {
        int units;  // the symbol's width in units, N + 2
        int length; // the box along the symbol, device pixels
        bool wholeDots;
        ModuleSizing sizing;
        int dots;
    };
    const Case cases[] = {
        {92, 344, true, ModuleSizing::Stretched, 0},   // s = 3.74: as on a vector device
        {92, 276, true, ModuleSizing::Stretched, 0},   // s = 3 exactly
        {92, 275, true, ModuleSizing::WholeDots, 2},   // just below 3
        {92, 193, true, ModuleSizing::WholeDots, 2},   // s = 2.0978: the narrow box at 203 dpi
        {136, 344, true, ModuleSizing::WholeDots, 2},  // s = 2.5294
        {136, 193, true, ModuleSizing::WholeDots, 1},  // s = 1.4191
        {92, 92, true, ModuleSizing::WholeDots, 1},    // s = 1 exactly
        {92, 91, true, ModuleSizing::TooLong, 0},      // s = 0.9891
        {92, 91, false, ModuleSizing::Stretched, 0},   // a vector device stretches whatever s is
        {136, 193, false, ModuleSizing::Stretched, 0}, //
        {92, 0, true, ModuleSizing::Stretched, 0},     // no box: nothing to draw, nothing to say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " units in " << c.length << " pixels, whole dots "
                                        << c.wholeDots);
        const ModuleFit fit = fitModules(c.units, c.length, c.wholeDots);
        EXPECT_EQ(fit.sizing, c.sizing);
        EXPECT_EQ(fit.dots, c.dots);
        EXPECT_DOUBLE_EQ(fit.scale, double(c.length) / c.units);
    }
}

// The pattern's element widths in units, first bar to last.
std::vector<int> patternRuns(const QString& value, int dots) {
    std::vector<int> runs;
    for (const char e : encodeGs1128(value.toStdString()).pattern)
        runs.push_back((e >= '5' ? e - '5' + 1 : e - '0' + 1) * dots);
    return runs;
}

// Drawn in whole dots, the worked example's boxes: below three dots per unit every bar and space is
// its width times the same whole number of dots, the symbol centred in the box; from three dots on
// the stretch is drawn exactly as on a vector device; below one dot the box shows why instead.
TEST(BarcodeDrawing, WorkedExampleBoxesInWholeDots) {
    struct Case {
        double width;
        double dpi;
        QString value;
        ModuleSizing sizing;
        int dots;
        int first, last; // the first bar's left and the last bar's right edge, pixels from the box's left
    };
    const Case cases[] = {
        // Blank units of 2 and 4 dots left over: (193 - 92 x 2) / 2 = 4.5, so 4 + 2 in front of the bars.
        {kNarrow, 203, kSample, ModuleSizing::WholeDots, 2, 6, 186},
        {kNarrow, 203, kRetail, ModuleSizing::WholeDots, 1, 29, 163},
        {kWide, 203, kRetail, ModuleSizing::WholeDots, 2, 38, 306},
        {kWide, 96, kSample, ModuleSizing::WholeDots, 1, 36, 126},
        {kWide, 96, kRetail, ModuleSizing::WholeDots, 1, 14, 148},
        {kWide, 203, kSample, ModuleSizing::Stretched, 0, 0, 0},
        {kNarrow, 96, kSample, ModuleSizing::TooLong, 0, 0, 0},
        {kNarrow, 96, kRetail, ModuleSizing::TooLong, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " units at " << c.dpi << " dpi, " << c.value.toStdString());
        auto object = templateBarcode(c.width, kHigh, c.value);
        const test::Rendered r = render(*object, c.dpi, 10);
        const double k = c.dpi / 96;
        const std::optional<ModuleFit> fit = object->moduleFit({k, k, 10, 10});
        ASSERT_TRUE(fit.has_value());
        EXPECT_EQ(fit->sizing, c.sizing);
        EXPECT_EQ(fit->dots, c.dots);
        EXPECT_DOUBLE_EQ(object->width, c.width);

        switch (c.sizing) {
        case ModuleSizing::WholeDots: {
            const int y = r.box.y0 + r.box.height() / 2;
            const auto [first, last] = test::inkSpanInRow(r.image, y);
            EXPECT_EQ(first - r.box.x0, c.first);
            EXPECT_EQ(last - r.box.x0, c.last);
            const std::vector<int> runs = test::rowRuns(r.image, y, first, last);
            EXPECT_EQ(std::vector<int>(runs.begin() + 1, runs.end()), patternRuns(c.value, c.dots));
            // Bars over the box's full height.
            EXPECT_EQ(test::inkSpanInColumn(r.image, first), std::make_pair(r.box.y0, r.box.y1));
            EXPECT_EQ(test::inkSpanInColumn(r.image, last - 1), std::make_pair(r.box.y0, r.box.y1));
            break;
        }
        case ModuleSizing::Stretched:
            EXPECT_EQ(r.image, render(*object, c.dpi, 10, Qt::white, report::DeviceKind::Vector).image);
            break;
        case ModuleSizing::TooLong:
            // No bars: whatever is not white is the message in red.
            for (int y = 0; y < r.image.height(); ++y)
                for (int x = 0; x < r.image.width(); ++x)
                    ASSERT_TRUE(r.image.pixel(x, y) == qRgb(255, 255, 255) || qRed(r.image.pixel(x, y)) == 255)
                        << x << "," << y;
            EXPECT_NE(test::inkSpanInRow(r.image, r.box.y0 + 10), std::make_pair(-1, -1));
            break;
        }
    }
}

TEST(BarcodeDrawing, WideBarRatioSetsTheWidthOfEachWidthClass) {
    struct Case {
        double ratio;
        int classes[4]; // units of width classes 1 to 4
    };
    const Case cases[] = {{2.0, {1, 2, 3, 4}}, {2.5, {1, 2, 3, 4}}, {3.0, {1, 3, 4, 6}}, {1.4, {1, 1, 1, 2}}};
    const std::string pattern = encodeGs1128("12345678").pattern;
    constexpr int kPixelsPerUnit = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio);
        std::vector<int> expected{kPixelsPerUnit}; // the blank unit in front
        int units = 2;
        for (const char e : pattern) {
            const int w = c.classes[e >= '5' ? e - '5' : e - '0'];
            expected.push_back(w * kPixelsPerUnit);
            units += w;
        }
        expected.push_back(kPixelsPerUnit); // and behind

        // A box of exactly the symbol's units, drawn at four device pixels per unit.
        auto object = templateBarcode(units, kHigh, kSample);
        object->wideBarRatio = c.ratio;
        const test::Rendered r = render(*object, 96.0 * kPixelsPerUnit);
        EXPECT_DOUBLE_EQ(object->moduleWidth(), 1.0);
        EXPECT_EQ(test::rowRuns(r.image, r.box.y0 + 5, r.box.x0, r.box.x1), expected);
    }
}

TEST(BarcodeDrawing, EveryRotationTurnsTheSymbolInsideItsBox) {
    // Blank units in front of and behind the bars, in reading order of the box (left to right for
    // 0 and 180, top to bottom for 90 and 270); at 203 dpi the wide box gives 2.53 dots per unit,
    // so whole dots of 2, at 300 dpi 3.74, so the stretch.
    // Turned back upright, the symbols of 90 and 270 degrees read from right to left.
    struct Case {
        int rotation;
        double dpi;
        int blankBefore, blankAfter;
        bool backwards;
    };
    const Case cases[] = {{0, 203, 1, 1, false},   {90, 203, 2, 0, true}, {180, 203, 2, 0, false},
                          {270, 203, 1, 1, true},  {0, 300, 1, 1, false}, {90, 300, 2, 0, true},
                          {180, 300, 2, 0, false}, {270, 300, 1, 1, true}};
    const QString value = QStringLiteral("MIL-000123");
    const int units = symbolUnits(value);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " degrees at " << c.dpi << " dpi");
        const bool vertical = c.rotation == 90 || c.rotation == 270;
        auto object = templateBarcode(vertical ? kHigh : kWide, vertical ? kWide : kHigh, value, c.rotation);
        const test::Rendered r = render(*object, c.dpi, 40);
        ASSERT_TRUE(object->failure().isEmpty());

        const int along0 = vertical ? r.box.y0 : r.box.x0;
        const int along1 = vertical ? r.box.y1 : r.box.x1;
        const ModuleFit fit = fitModules(units, along1 - along0, true);
        ASSERT_NE(fit.sizing, ModuleSizing::TooLong);
        const bool whole = fit.sizing == ModuleSizing::WholeDots;
        // Where unit 0 starts and how long a unit is.
        const double start = whole ? along0 + (along1 - along0 - units * fit.dots) / 2 : along0;
        const double unit = whole ? fit.dots : fit.scale;
        const auto [first, last] = vertical ? test::inkSpanInColumn(r.image, (r.box.x0 + r.box.x1) / 2)
                                            : test::inkSpanInRow(r.image, (r.box.y0 + r.box.y1) / 2);
        EXPECT_NEAR(first, start + c.blankBefore * unit, whole ? 0 : 1.0);
        EXPECT_NEAR(last, start + (units - c.blankAfter) * unit, whole ? 0 : 1.0);

        // The bars run across the symbol: every line across the box reads the same.
        for (int i = 0; i < (vertical ? r.box.width() : r.box.height()); ++i) {
            const auto span =
                vertical ? test::inkSpanInColumn(r.image, r.box.x0 + i) : test::inkSpanInRow(r.image, r.box.y0 + i);
            ASSERT_EQ(span, std::make_pair(first, last)) << "line " << i;
        }

        // Turned back, it is the same symbol, in whole dots where the rule asks for them.
        QImage upright = r.image.transformed(QTransform().rotate(-c.rotation));
        if (whole) {
            const int y = upright.height() / 2;
            const auto [from, to] = test::inkSpanInRow(upright, y);
            const std::vector<int> runs = test::rowRuns(upright, y, from, to);
            std::vector<int> expected = patternRuns(value, fit.dots);
            if (c.backwards) std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(std::vector<int>(runs.begin() + 1, runs.end()), expected);
        }
        const test_support::DecodedBarcode decoded = test::decode(upright);
        EXPECT_TRUE(decoded.found);
        EXPECT_EQ(decoded.symbologyIdentifier, "]C1");
        EXPECT_EQ(decoded.bytes, value.toStdString());
    }
}

TEST(BarcodeDrawing, TestLineRunsAlongTheTopOfTheSymbol) {
    const int thickness = 4; // round(2 x 203 / 96)
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(testing::Message() << rotation << " degrees");
        const bool vertical = rotation == 90 || rotation == 270;
        auto object = templateBarcode(vertical ? kHigh : kWide, vertical ? kWide : kHigh, kSample, rotation);
        object->testLine = true;
        const test::Rendered r = render(*object, 203, 10);
        const auto& b = r.box;
        // Lines parallel to the edge, counted from the edge inwards.
        auto solid = [&](int fromEdge) {
            for (int i = 0; i < (vertical ? b.height() : b.width()); ++i) {
                QPoint p;
                switch (rotation) {
                case 0:
                    p = {b.x0 + i, b.y0 + fromEdge};
                    break;
                case 90:
                    p = {b.x0 + fromEdge, b.y0 + i};
                    break;
                case 180:
                    p = {b.x0 + i, b.y1 - 1 - fromEdge};
                    break;
                default:
                    p = {b.x1 - 1 - fromEdge, b.y0 + i};
                    break;
                }
                if (!test::isInk(r.image.pixel(p))) return false;
            }
            return true;
        };
        for (int i = 0; i < thickness; ++i)
            EXPECT_TRUE(solid(i)) << "line " << i;
        EXPECT_FALSE(solid(thickness));
    }
}

TEST(BarcodeDrawing, SpacesTakeTheObjectsPlainFillAndShowAGradientThrough) {
    const QColor paper(0x80, 0x80, 0x80);
    const QColor yellow(Qt::yellow);
    struct Case {
        const char* name;
        QColor fill;
        report::FillType type;
        QColor space; // invalid: the same as the blank unit in that row
        QColor blank;
    };
    const Case cases[] = {
        {"no fill", QColor(), report::FillType::Brush, Qt::white, paper},
        {"plain fill", yellow, report::FillType::Brush, yellow, yellow},
        {"gradient", yellow, report::FillType::Gradient, QColor(), QColor()},
    };
    constexpr int kPixelsPerUnit = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = templateBarcode(92 * 1.0, kHigh, kSample); // one unit per layout unit
        object->fillColor = c.fill;
        object->fillType = c.type;
        const test::Rendered r = render(*object, 96.0 * kPixelsPerUnit, 0, paper);
        const int y = r.box.height() / 2;
        const QColor blank = r.image.pixelColor(r.box.x0 + 1, y);
        // The first space: units 3 to 4, behind the blank unit and the two-module first bar.
        const QColor space = r.image.pixelColor(r.box.x0 + 3 * kPixelsPerUnit + 1, y);
        ASSERT_TRUE(test::isInk(r.image.pixel(r.box.x0 + 2 * kPixelsPerUnit, y)));
        if (c.blank.isValid()) {
            EXPECT_EQ(blank, c.blank);
        }
        EXPECT_EQ(space, c.space.isValid() ? c.space : blank);
        if (!c.space.isValid()) {
            EXPECT_NE(space, QColor(Qt::white));
        }
    }
}

} // namespace
} // namespace bp::barcode
