// Printed symbols read back by an independent decoder (zxing-cpp): item ids of 6 to 20 characters in
// the templates' barcode boxes at label-printer and office-printer resolutions, drawn in whole dots.
#include "barcode/BarcodeObject.h"
#include "report/Units.h"
#include "tests/barcode/BarcodeImage.h"

#include <gtest/gtest.h>
#include <iostream>

namespace bp::barcode {
namespace {

constexpr double kNarrow = 91.08658; // "30 x 20", "30 x 30", "55 x 25"
constexpr double kWide = 162.89765;  // "50 x 20", "50 x 25 - 1"
constexpr double kHigh = 22.67718;

// Item-id-like values of every length from 6 to 20: letters, a dash, digit runs.
QString itemId(int length) {
    return QStringLiteral("MIL-000123-BLK-XL-04").left(length);
}

// Whether the value, drawn in a box of that width at that resolution on a label, reads back.
bool scans(const BarcodeObject& object, double dpi, const QString& value) {
    // The label around the box: its margin of 1.5 mm is the quiet zone in front of the symbol.
    const test::Rendered r = test::render(object, dpi, roundToInt(1.5 * dpi / 25.4));
    const test_support::DecodedBarcode decoded = test::decode(r.image);
    return decoded.found && decoded.symbologyIdentifier == "]C1" && decoded.bytes == value.toStdString();
}

// In whole dots every value whose modules get a dot or more reads back, at any length; a longer one
// draws no bars at all (the box says why), so nothing wrong is ever read. Stretched over the box
// instead, narrow elements printed one or two dots wide at random and the decoder lost the width
// classes from about 1.5 dots per module: the narrow box read item ids only up to 8 characters at
// 203 dpi (14 by chance), the wide one up to 18 at 203 dpi.
TEST(BarcodeScan, ItemIdsReadBackInTheTemplatesBoxesWhereverTheyFit) {
    struct Case {
        double width;
        double dpi;
        int longestFitting; // the longest item id whose modules get a dot or more
    };
    const Case cases[] = {
        {kWide, 203, 20},   {kWide, 300, 20},   {kWide, 600, 20},
        {kNarrow, 203, 14}, {kNarrow, 300, 20}, {kNarrow, 600, 20},
    };
    for (const Case& c : cases) {
        int longest = 0;
        int marginal = 0; // lengths with modules of one dot
        for (int length = 6; length <= 20; ++length) {
            const QString value = itemId(length);
            auto object = test::templateBarcode(c.width, kHigh, value);
            const double k = c.dpi / 96;
            const ModuleFit fit = object->moduleFit({k, k, 0, 0}).value();
            const bool fits = fit.sizing != ModuleSizing::TooLong;
            EXPECT_EQ(scans(*object, c.dpi, value), fits) << "box " << c.width << " at " << c.dpi << " dpi, " << length;
            if (fits) longest = length;
            marginal += fit.sizing == ModuleSizing::WholeDots && fit.dots == 1;
        }
        std::cout << "[ figures  ] box " << c.width << " units at " << c.dpi << " dpi: item ids up to " << longest
                  << " characters fit and read, " << marginal << " of the lengths 6 to 20 in modules of 1 dot"
                  << std::endl;
        EXPECT_EQ(longest, c.longestFitting) << "box " << c.width << " at " << c.dpi << " dpi";
    }
}

} // namespace
} // namespace bp::barcode
