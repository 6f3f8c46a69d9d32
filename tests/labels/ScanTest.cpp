// The labels as a till's scanner sees them: every barcode template, drawn at a
// label printer's resolutions, read back by an independent decoder (zxing-cpp).
#include "barcode/BarcodeObject.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "report/PageDrawing.h"
#include "tests/support/BarcodeDecoder.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace bp;

namespace {

bool HasBarcode(const labels::LabelTemplate& label) {
    for (const auto& object : label.report.page.objects)
        if (dynamic_cast<const barcode::BarcodeObject*>(object.get())) return true;
    return false;
}

test_support::DecodedBarcode Scan(const QString& name, const QString& itemId, double dpi) {
    data::ItemRecord item;
    item.setValue(u"item_id", itemId);
    item.setValue(u"description", QString("Fresh full cream milk 1 litre, chilled"));
    item.setValue(u"list_price", 12.5);
    item.setValue(u"bar_code", QString("4006381333931")); // the symbol shows the item id, not this
    const report::ReportPage page = labels::LabelPipeline().compose(*labels::findTemplate(name), item);
    const QImage image = report::renderPageImage(page, dpi, QImage::Format_Grayscale8);
    return test_support::decodeLinear(image.constBits(), image.width(), image.height(), image.bytesPerLine());
}

bool ScansAs(const QString& name, const QString& itemId, double dpi) {
    const test_support::DecodedBarcode d = Scan(name, itemId, dpi);
    return d.found && d.symbologyIdentifier == "]C1" && d.bytes == itemId.toStdString();
}

} // namespace

TEST(LabelScan, EveryBarcodeTemplateScansAsTheItemIdAtPrinterResolutions) {
    // At 203 dpi a module of the narrow (24.10 mm) boxes is about 2.1 dots for
    // the sample text and shrinks as the id grows: longer ids scan there only
    // from 300 dpi up (see the next test for the limits).
    const struct {
        const char* id;
        bool narrowAt203;
    } ids[] = {
        {"A1", true},         {"100234", true},         {"MIL-12", true},     {"4006381333", true},
        {"MIL-000123", true}, {"4006381333931", false}, {"ITEM00042", false}, {"SKU-24-17", false},
    };
    int templates = 0;
    for (const labels::LabelTemplate& label : labels::labelTemplates()) {
        if (!HasBarcode(label)) continue;
        const QString& name = label.name;
        ++templates;
        const bool narrow = label.report.page.findObject("BarCode1")->width < 100;
        for (double dpi : {203.0, 300.0, 600.0})
            for (const auto& id : ids)
                if (dpi > 203 || !narrow || id.narrowAt203) {
                    EXPECT_TRUE(ScansAs(name, id.id, dpi)) << name.toStdString() << " at " << dpi << " dpi: " << id.id;
                }
    }
    EXPECT_EQ(templates, 5); // "40 x 30" and "60 x 40" carry no barcode
}

// How long an item id can grow before its label stops scanning at 203 dpi: the
// narrow boxes give a module fewer dots. Digits pack two to a symbol character;
// letters take one each.
TEST(LabelScan, LongestItemIdThatStillScansAt203Dpi) {
    const QString digits = "40063813339314006381333931400638";
    const QString mixed = "ITEM-A1B2C3D4E5F6G7H8J9K0L1M2N3P4";
    // The longest prefix of each kind that scans, with every shorter one, as
    // found when this was written (item ids hold up to 32 characters); a
    // smaller figure means the symbols have got worse.
    const struct {
        const char* name;
        int digits, mixed;
    } expected[] = {
        {"30 x 20", 10, 7}, {"30 x 30", 10, 7}, {"50 x 20", 30, 14}, {"50 x 25 - 1", 30, 14}, {"55 x 25", 12, 7},
    };
    for (const auto& e : expected) {
        int longest[2] = {0, 0};
        const QString* sources[2] = {&digits, &mixed};
        for (int k = 0; k < 2; ++k)
            for (int length = 1; length <= 32; ++length) {
                if (!ScansAs(e.name, sources[k]->left(length), 203)) break;
                longest[k] = length;
            }
        std::cout << e.name << ": digits " << longest[0] << ", letters and digits " << longest[1] << '\n';
        ::testing::Test::RecordProperty(std::string(e.name) + " digits", longest[0]);
        ::testing::Test::RecordProperty(std::string(e.name) + " mixed", longest[1]);
        EXPECT_GE(longest[0], e.digits) << e.name;
        EXPECT_GE(longest[1], e.mixed) << e.name;
    }
}
