// Printed symbols read back by an independent decoder (zxing-cpp): item ids of 6 to 20 characters in
// the templates' barcode boxes at label-printer and office-printer resolutions.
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
QString ItemId(int length) {
    return QStringLiteral("MIL-000123-BLK-XL-04").left(length);
}

// Whether the value, drawn in a box of that width at that resolution on a label, reads back.
bool Scans(double width, double dpi, const QString& value) {
    auto object = test::TemplateBarcode(width, kHigh, value);
    // The label around the box: its margin of 1.5 mm is the quiet zone in front of the symbol.
    const test::Rendered r = test::Render(*object, dpi, roundToInt(1.5 * dpi / 25.4));
    const test_support::DecodedBarcode decoded = test::Decode(r.image);
    return decoded.found && decoded.symbologyIdentifier == "]C1" && decoded.bytes == value.toStdString();
}

// The bars are stretched over the box without snapping module edges to printer dots. Below about
// 1.5 dots per module, narrow elements print one or two dots wide at random and the decoder can no
// longer tell the width classes apart; from about 1.7 dots per module every value reads. The narrow
// box at a 203-dpi label printer gives 1.4 dots per module at 8 characters already, so longer item
// ids do not read there, and some lengths read only where the fraction happens to fall well.
TEST(BarcodeScan, ItemIdsReadBackInTheTemplatesBoxes) {
    struct Case {
        double width;
        double dpi;
        int allUpTo; // every item id up to this length reads back
        int longest; // the longest item id that still reads back
    };
    const Case cases[] = {
        {kWide, 203, 18, 18},  {kWide, 300, 20, 20},   {kWide, 600, 20, 20},
        {kNarrow, 203, 8, 14}, {kNarrow, 300, 14, 14}, {kNarrow, 600, 20, 20},
    };
    for (const Case& c : cases) {
        int allUpTo = 5;
        int longest = 0;
        std::string unread;
        for (int length = 6; length <= 20; ++length) {
            if (Scans(c.width, c.dpi, ItemId(length))) {
                longest = length;
                if (allUpTo == length - 1) allUpTo = length;
            } else {
                unread += " " + std::to_string(length);
            }
        }
        std::cout << "[ figures  ] box " << c.width << " units at " << c.dpi << " dpi: every item id up to " << allUpTo
                  << " characters reads, the longest read has " << longest
                  << "; unread lengths:" << (unread.empty() ? " none" : unread) << std::endl;
        EXPECT_EQ(allUpTo, c.allUpTo) << "box " << c.width << " at " << c.dpi << " dpi";
        EXPECT_EQ(longest, c.longest) << "box " << c.width << " at " << c.dpi << " dpi";
    }
}

} // namespace
} // namespace bp::barcode
