// The barcode engine: its defaults, width classes, symbol width, pattern alphabet and symbology.
#include "barcode/BarcodeEngine.h"

#include "ErrorMessage.h"

#include <gtest/gtest.h>
#include <limits>
#include <tuple>

namespace bp::barcode {
namespace {

// The engine's other fields keep their defaults, so each test sets only the text and the ratio.
BarcodeEngine gs1Engine(const std::string& text, double ratio = 2.0) {
    BarcodeEngine engine;
    engine.type = BarcodeType::Gs1128;
    engine.text = text;
    engine.wideBarRatio = ratio;
    return engine;
}

// The symbol's width in units, worked out from the engine's own pattern and width classes.
int symbolUnits(const BarcodeEngine& engine) {
    return BarcodeEngine::symbolWidth(engine.modulePattern(), engine.moduleWidths());
}

TEST(BarcodeEngine, StartsWithTheDefaults) {
    const BarcodeEngine engine;
    EXPECT_EQ(engine.type, BarcodeType::Gs1128);
    EXPECT_TRUE(engine.text.empty());
    EXPECT_FALSE(engine.checkDigit);
    EXPECT_EQ(engine.wideBarRatio, 2.0);
    EXPECT_EQ(engine.angle, 0.0);
    EXPECT_EQ(engine.barColor, kBlack);
    EXPECT_EQ(engine.spaceColor, kWhite);
}

TEST(BarcodeEngine, ModuleWidthsFollowTheRatio) {
    struct Case {
        double ratio;
        ModuleWidths widths;
    };
    const Case cases[] = {
        {2.0, {1, 2, 3, 4}},        {2.5, {1, 2, 3, 4}}, // 2.5 rounds to the even 2
        {3.0, {1, 3, 4, 6}},        {3.5, {1, 4, 6, 8}}, // 3.5 rounds to the even 4
        {1.4, {1, 1, 1, 2}},                             // not clamped for GS1-128
        {200, {1, -56, -84, -112}},                      // each width is a signed byte: 200 wraps to -56
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio);
        EXPECT_EQ(gs1Engine("1", c.ratio).moduleWidths(), c.widths);
    }
    // Ratios too large to fit, and NaN, throw instead of wrapping.
    for (const double ratio : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(errorMessageOf([&] { gs1Engine("1", ratio).moduleWidths(); }), "Invalid wide bar ratio") << ratio;
}

TEST(BarcodeEngine, SymbolWidthIsThePatternPlusOneBlankUnitAtEachEnd) {
    // "12345678" has 22, 15, 10 and 2 elements of width class 1, 2, 3 and 4.
    EXPECT_EQ(symbolUnits(gs1Engine("12345678")), 92);
    // At 3.0 the classes are 1, 3, 4 and 6: 22 + 45 + 40 + 12 = 119, plus 2 blank units = 121. At
    // 2.0 the sum is 22 + 30 + 30 + 8 = 90, plus 2 = 92.
    EXPECT_EQ(symbolUnits(gs1Engine("12345678", 3.0)), 121);
    // At 1.4 the classes are 1, 1, 1 and 2: 22 + 15 + 10 + 4 = 51, plus 2 = 53.
    EXPECT_EQ(symbolUnits(gs1Engine("12345678", 1.4)), 53);
    EXPECT_EQ(symbolUnits(gs1Engine("5901234123457")), 136);
}

TEST(BarcodeEngine, ModulePatternEncodesOnlyGs1128) {
    BarcodeEngine engine = gs1Engine("12345678");
    // Bars ('5' to '8') alternate with spaces ('0' to '3'); the 22 + 15 + 10 + 2 elements give 49
    // characters.
    EXPECT_EQ(engine.modulePattern(), "6051718050705061715250627250606350516151706270506");

    engine.checkDigit = true;
    engine.text = "123x";
    // With checkDigit set, a character that is not a digit is rejected before anything is encoded.
    EXPECT_EQ(errorMessageOf([&] { engine.modulePattern(); }), "'x' is not a valid integer value");

    engine.checkDigit = false;
    engine.text.clear();
    // Empty text without a check digit throws "Invalid Barcode".
    EXPECT_EQ(errorMessageOf([&] { engine.modulePattern(); }), "Invalid Barcode");

    // Any type other than GS1-128 throws, even when its text is valid.
    engine.type = BarcodeType::Code39;
    engine.text = "12345678";
    EXPECT_EQ(errorMessageOf([&] { engine.modulePattern(); }),
              "Unsupported barcode type: only GS1-128 (bcCodeEAN128) can be encoded");
}

TEST(BarcodeEngine, ElementReadsThePatternAlphabet) {
    const ModuleWidths widths{1, 3, 4, 6};
    using enum BarLineType;
    // '0' to '3' are spaces of width class 1 to 4, '5' to '8' are bars, and 'A' to 'D' are half
    // bars. 'F', 'G' and 'H' are always one unit wide, whatever the widths are.
    const std::tuple<char, int, BarLineType> cases[] = {
        {'0', 1, Space},   {'3', 6, Space},   {'5', 1, Bar},     {'6', 3, Bar},      {'8', 6, Bar},
        {'A', 1, HalfBar}, {'D', 6, HalfBar}, {'F', 1, Tracker}, {'G', 1, Ascender}, {'H', 1, Descender},
    };
    for (const auto& [code, width, type] : cases) {
        const BarElement element = BarcodeEngine::element(code, widths);
        EXPECT_EQ(element.width, width) << code;
        EXPECT_EQ(element.lineType, type) << code;
    }
    // Characters in the gaps between the ranges, or outside them, throw an internal error.
    for (const char code : {'4', '9', 'E', 'I', ' '})
        EXPECT_EQ(errorMessageOf([&] { BarcodeEngine::element(code, widths); }), "TfrxBarcode: internal Error") << code;
}

} // namespace
} // namespace bp::barcode
