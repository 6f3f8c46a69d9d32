// The barcode engine: width classes, symbol width, pattern alphabet, symbology.
#include "barcode/TfrxBarcode.h"

#include "barcode/BarcodeError.h"

#include <gtest/gtest.h>

namespace bp::barcode {
namespace {

// The message of the BarcodeError that f raises, or empty.
template <typename F>
std::string errorOf(F f) {
    try {
        f();
    } catch (const BarcodeError& e) {
        return e.message();
    }
    return {};
}

// The type is set to bcCodeEAN128 because MakeData and GetWidth refuse the other types shown.
TfrxBarcode gs1Engine(const std::string& text, double ratio = 2.0) {
    TfrxBarcode engine;
    engine.SetTyp(bcCodeEAN128);
    engine.Text = text;
    engine.Ratio = ratio;
    return engine;
}

TEST(TfrxBarcode, StartsWithTheCreationDefaults) {
    const TfrxBarcode engine;
    EXPECT_EQ(engine.Typ(), bcCodeEAN13);
    EXPECT_EQ(engine.Modul, 1);
    EXPECT_EQ(engine.Ratio, 2.0);
    // Colours are packed integers: 0xFFFFFF, white, for the background and 0, black, for the bars.
    EXPECT_EQ(engine.Color, 0xFFFFFFu);
    EXPECT_EQ(engine.ColorBar, 0u);
    EXPECT_EQ(engine.Angle, 0.0);
    EXPECT_FALSE(engine.Checksum);
    EXPECT_TRUE(engine.Text.empty());
    // The enum's numeric value is pinned, so moving bcCodeEAN128 within the enum fails here.
    EXPECT_EQ(static_cast<int>(bcCodeEAN128), 23);
}

TEST(TfrxBarcode, MakeModulesDerivesTheWidthClassesFromTheRatio) {
    struct Case {
        TfrxBarcodeType type;
        double ratio;
        TModules modules;
    };
    const Case cases[] = {
        {bcCodeEAN128, 2.0, {1, 2, 3, 4}},
        {bcCodeEAN128, 2.5, {1, 2, 3, 4}}, // 2.5 rounds to the even 2
        {bcCodeEAN128, 3.0, {1, 3, 4, 6}},
        {bcCodeEAN128, 3.5, {1, 4, 6, 8}}, // 3.5 rounds to the even 4
        {bcCodeEAN128, 1.4, {1, 1, 1, 2}}, // not clamped for GS1-128
        {bcCode39, 1.4, {1, 2, 3, 4}},
        {bcCode39, 4.0, {1, 3, 4, 6}},                   // clamped to 2.0...3.0
        {bcCodeUSPSIntelligentMail, 2.0, {3, 6, 9, 12}}, // three units per module
    };
    // Code39 keeps the ratio between 2.0 and 3.0, so 1.4 gives the 2.0 classes and 4.0 the 3.0
    // classes. GS1-128 takes 1.4 as it is and reaches class 2 only in the fourth module.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " ratio " << c.ratio);
        TfrxBarcode engine;
        engine.SetTyp(c.type);
        engine.Ratio = c.ratio;
        engine.MakeModules();
        EXPECT_EQ(engine.modules, c.modules);
    }
}

TEST(TfrxBarcode, GetWidthIsTheSymbolPlusOneBlankUnitAtEachEnd) {
    // "12345678" has 22, 15, 10 and 2 elements of width class 1, 2, 3 and 4.
    EXPECT_EQ(gs1Engine("12345678").GetWidth(), 92);
    // At 2.0 the elements give 22×1 + 15×2 + 10×3 + 2×4 = 90, plus 2 blank units = 92. With
    // classes 1, 3, 4, 6 they give 22 + 45 + 40 + 12 = 119, plus 2 = 121. With 1, 1, 1, 2 they
    // give 51 + 2 = 53.
    EXPECT_EQ(gs1Engine("12345678", 3.0).GetWidth(), 121);
    EXPECT_EQ(gs1Engine("12345678", 1.4).GetWidth(), 53);
    EXPECT_EQ(gs1Engine("5901234123457").GetWidth(), 136);
}

TEST(TfrxBarcode, MakeDataEncodesOnlyGs1128) {
    TfrxBarcode engine = gs1Engine("12345678");
    // In the pattern, '0' to '3' are spaces and '5' to '8' are bars of width classes 1 to 4, the
    // alphabet OneBarProps reads below.
    EXPECT_EQ(engine.MakeData(), "6051718050705061715250627250606350516151706270506");

    engine.Text.clear();
    // An empty text has nothing to encode and raises the same "Invalid Barcode" the view shows.
    EXPECT_EQ(errorOf([&] { engine.MakeData(); }), "Invalid Barcode");

    TfrxBarcode other;
    other.Text = "12345678";
    const std::string refusal = errorOf([&] { other.MakeData(); }); // bcCodeEAN13, the default
    EXPECT_NE(refusal.find("bcCodeEAN128"), std::string::npos) << refusal;
    other.SetTyp(bcCode39);
    // GetWidth on Code39 raises exactly the refusal MakeData gave for the default type, so the
    // message does not change with the type refused.
    EXPECT_EQ(errorOf([&] { other.GetWidth(); }), refusal);
}

TEST(TfrxBarcode, OneBarPropsReadsThePatternAlphabet) {
    TfrxBarcode engine = gs1Engine("1", 3.0);
    // The widths come from these classes: '3' and '8' are class 4, 6 units, and '6' is class 2, 3
    // units.
    engine.MakeModules(); // 1, 3, 4, 6
    using enum TfrxBarLineType;
    const std::tuple<char, int, TfrxBarLineType> cases[] = {
        {'0', 1, white},        {'3', 6, white},         {'5', 1, black},      {'6', 3, black},
        {'8', 6, black},        {'A', 1, black_half},    {'D', 6, black_half}, {'F', 1, black_track},
        {'G', 1, black_ascend}, {'H', 1, black_descend},
    };
    for (const auto& [code, width, type] : cases) {
        const TfrxBarProps props = engine.OneBarProps(code);
        EXPECT_EQ(props.width, width) << code;
        EXPECT_EQ(props.lineType, type) << code;
    }
    // '4' lies between the space and bar ranges, '9' lies after them, 'E' is between 'D' and 'F',
    // 'I' is after 'H', and a space is outside the alphabet. Each raises the internal error.
    for (const char code : {'4', '9', 'E', 'I', ' '})
        EXPECT_EQ(errorOf([&] { engine.OneBarProps(code); }), "TfrxBarcode: internal Error") << code;
}

} // namespace
} // namespace bp::barcode
