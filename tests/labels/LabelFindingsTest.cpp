// What a label is warned of before it leaves: the cases the shop meets, and agreement with what the
// drawing actually cuts.
#include "labels/LabelFindings.h"

#include "LabelImage.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "report/TextObject.h"

#include <QFontMetricsF>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace bp;
using labels::FindingKind;

namespace {

using Fields = std::map<QString, QVariant>;

// The locale is fixed to US English so that expected price texts such as "11,111,111,111.0" use
// comma grouping.
report::ReportPage compose(const QString& name, const Fields& fields) {
    data::ItemRecord item;
    for (const auto& [field, value] : fields)
        item.setValue(field, value);
    return labels::LabelPipeline(QLocale(QLocale::English, QLocale::UnitedStates))
        .compose(*labels::findTemplate(name), item);
}

// An item that fits every template at 203 dpi.
Fields plainItem(Fields changes = {}) {
    // Each entry in changes replaces or adds one field. code2 is never set, so it stays null.
    Fields fields{
        {"item_id", "A-1"}, {"description", "Milk"}, {"list_price", 12.5}, {"bar_code", "4006381"}, {"ws_price", 10.0}};
    for (const auto& [field, value] : changes)
        fields[field] = value;
    return fields;
}

// One expected finding: its kind, the name of the object it is about, and its exact text.
struct Expected {
    FindingKind kind;
    const char* object;
    const char* text;
};

// All three parts must match. Findings are compared by index, so their order matters too.
bool operator==(const labels::LabelFinding& f, const Expected& e) {
    return f.kind == e.kind && f.objectName == e.object && f.text == e.text;
}

} // namespace

// This test is table-driven. Each case composes a template, may edit the page, inspects it at one
// resolution used on both axes, and compares the findings in order.
TEST(LabelFindings, NameWhatWillNotScanOrIsCutInTheOperatorsWords) {
    const auto Marginal = FindingKind::BarcodeMarginal;
    const auto TooLong = FindingKind::BarcodeTooLong;
    const auto NotEncoded = FindingKind::BarcodeNotEncoded;
    const auto Right = FindingKind::TextCutRight;
    const auto Bottom = FindingKind::TextCutBottom;
    const auto Hidden = FindingKind::TextLinesHidden;
    // 32 characters, 16 letters each followed by a digit, long enough to be too long for the "50 x
    // 20" barcode box.
    const QString longMixed = "A1B2C3D4E5F6G7H8J9K0L1M2N3P4Q5R6";
    const struct {
        const char* what;
        const char* label;
        Fields fields;
        int dpi;
        std::vector<Expected> expected;
        // This is an optional edit of the composed page made before inspection. Only the last case
        // uses it, to turn word wrap off.
        std::function<void(report::ReportPage&)> change = {};
    } cases[] = {
        {"a plain item", "30 x 20", plainItem(), 203, {}},
        {"a plain item", "30 x 30", plainItem(), 203, {}},
        {"a plain item", "50 x 25 - 1", plainItem(), 300, {}},
        {"a plain item", "55 x 25", plainItem(), 203, {}},
        // The 8-point item id and barcode number boxes hold 11 digits of 13: the rest wraps below.
        {"13 digits",
         "30 x 30",
         plainItem({{"bar_code", "4006381333931"}}),
         203,
         {{Hidden, "Memo4", "barcode number shows only \"40063813339\": the rest falls below its box"}}},
        {"13-digit item id",
         "50 x 25 - 1",
         plainItem({{"item_id", "4006381333931"}}),
         203,
         {{Hidden, "Memo2", "item id shows only \"400638133\": the rest falls below its box"}}},
        {"13-digit item id",
         "30 x 20",
         plainItem({{"item_id", "4006381333931"}}),
         203,
         {{Marginal, "BarCode1", "barcode modules are 1 dot wide at 203 dpi: may not scan"},
          {Hidden, "Memo2", "item id shows only \"40063813339\": the rest falls below its box"}}},
        // 12-point prices in 4 mm boxes, an 8-point one in 3 mm.
        {"any price", "40 x 30", plainItem(), 203, {{Bottom, "Memo3", "price cut at the bottom of its box"}}},
        {"any price", "60 x 40", plainItem(), 300, {{Bottom, "Memo3", "price cut at the bottom of its box"}}},
        {"any price", "50 x 20", plainItem(), 203, {{Bottom, "Memo3", "price cut at the bottom of its box"}}},
        {"a price of a million",
         "30 x 20",
         plainItem({{"list_price", 1234567.891}}),
         203,
         {{Hidden, "Memo3", "price shows only \"MVR\": the rest falls below its box"}}},
        {"a wholesale price of billions",
         "55 x 25",
         plainItem({{"ws_price", 11111111111.0}}),
         203,
         {{Hidden, "Memo4", "wholesale price shows only \"11,111,111,111.0\": the rest falls below its box"}}},
        {"10 characters in the narrow box",
         "55 x 25",
         plainItem({{"item_id", "MIL-000123"}}),
         203,
         {{Marginal, "BarCode1", "barcode modules are 1 dot wide at 203 dpi: may not scan"}}},
        {"10 characters in the narrow box", "55 x 25", plainItem({{"item_id", "MIL-000123"}}), 300, {}},
        {"32 letters and digits",
         "50 x 20",
         plainItem({{"item_id", longMixed}}),
         203,
         {{TooLong, "BarCode1", "barcode too long for its box at 203 dpi: it prints without bars"},
          {Hidden, "Memo2", "item id shows only \"A1B2C3D4E5\": the rest falls below its box"},
          {Bottom, "Memo3", "price cut at the bottom of its box"}}},
        {"no item id",
         "30 x 20",
         plainItem({{"item_id", QString()}}),
         203,
         {{NotEncoded, "BarCode1", "barcode cannot be encoded: \"Invalid Barcode\" prints instead of bars"}}},
        // A line that does not wrap runs on to the right and is cut there.
        {"13 digits without word wrap",
         "30 x 30",
         plainItem({{"bar_code", "4006381333931"}}),
         203,
         {{Right, "Memo4",
           "barcode number cut at the right of its box: only \"40063813339\" of \"4006381333931\" shows"}},
         [](report::ReportPage& page) {
             static_cast<report::TextObject*>(page.findObject("Memo4"))->wordWrap = false;
         }},
    };
    for (const auto& c : cases) {
        // Every failure inside the loop is reported with the template, resolution and case
        // description.
        SCOPED_TRACE(testing::Message() << c.label << " at " << c.dpi << " dpi, " << c.what);
        report::ReportPage page = compose(c.label, c.fields);
        if (c.change) c.change(page);
        const std::vector<labels::LabelFinding> found =
            labels::inspectLabel(*labels::findTemplate(c.label), page, c.dpi, c.dpi);
        // The joined texts are compared first, so a failure message shows every found and expected
        // text side by side.
        EXPECT_EQ(labels::findingTexts(found).join(" / ").toStdString(), [&] {
            QStringList texts;
            for (const Expected& e : c.expected)
                texts << e.text;
            return texts.join(" / ").toStdString();
        }());
        // ASSERT_EQ returns from the whole test body. A count mismatch therefore also skips the
        // cases that follow, and the loop below never indexes past either vector.
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_TRUE(found[i] == c.expected[i]) << i << ": " << found[i].objectName.toStdString();
    }
}

// A text is reported cut exactly where its drawing, left uncut, puts ink outside the text area:
// past the right edge for a cut at the right, below the bottom for a cut at the bottom or lines
// that fall below. Ink is what a printer blackens: more than half a dot covered.
TEST(LabelFindings, TextFindingsAgreeWithWhatTheDrawingCuts) {
    // Item ids and barcodes are paired as k and 3-k so the two always differ. For k = 0 that is
    // item_id "A-1", bar_code "WWWWWWWWWW", list price 7 and wholesale price 1234567.891.
    const QString ids[] = {"A-1", "HHHHHHHHHHHHHHHH", "4006381333931", "WWWWWWWWWW"};
    const double prices[] = {7, 12.5, 99999.99, 1234567.891};
    int cut = 0, whole = 0;
    // This covers every template at three resolutions, including 300 by 600 with unequal axes, for
    // four items, with word wrap on and then off.
    for (const QSize dpi : {QSize(203, 203), QSize(300, 300), QSize(300, 600)})
        for (const labels::LabelTemplate& label : labels::labelTemplates())
            for (int k = 0; k < 4; ++k)
                for (const bool wrap : {true, false}) {
                    report::ReportPage page = compose(label.name, plainItem({{"item_id", ids[k]},
                                                                             {"bar_code", ids[3 - k]},
                                                                             {"list_price", prices[k]},
                                                                             {"ws_price", prices[3 - k]}}));
                    // Word wrap is forced the same way on every text object, so both the
                    // cut-at-right and the lines-below findings occur.
                    for (auto& object : page.objects)
                        if (auto* text = dynamic_cast<report::TextObject*>(object.get())) text->wordWrap = wrap;
                    const std::vector<labels::LabelFinding> found =
                        labels::inspectLabel(label, page, dpi.width(), dpi.height());
                    const report::DeviceGeometry device{double(dpi.width()), double(dpi.height()), 0, 0};
                    const report::DeviceMapping mapping = report::pageMapping(page, device);
                    const QImage paper = test::blankPaper(page, device);
                    // label.shows is read by the same index as page.objects, so the template must
                    // list its fields in the same order as the page lists its objects.
                    for (std::size_t i = 0; i < page.objects.size(); ++i) {
                        const auto* text = dynamic_cast<const report::TextObject*>(page.objects[i].get());
                        const labels::LabelField field = label.shows[i];
                        // Description and second-code texts are not compared with the drawing.
                        // Only the remaining text objects count toward cut and whole.
                        if (!text || field == labels::LabelField::Description ||
                            field == labels::LabelField::SecondCode)
                            continue;
                        auto uncut = text->clone();
                        static_cast<report::TextObject&>(*uncut).clipped = false;
                        const QImage drawn = test::drawAlone(*uncut, page, device);
                        // The text area, at this device's mapping, is the box against which the
                        // uncut ink is judged.
                        const QRect area = text->place(mapping, &paper).area;
                        bool inkRight = false, inkBelow = false;
                        // Every pixel of the uncut drawing is scanned. Any ink to the right of the
                        // area or below its bottom counts.
                        for (int y = 0; y < drawn.height(); ++y)
                            for (int x = 0; x < drawn.width(); ++x)
                                if (test::isInk(drawn, x, y)) {
                                    inkRight = inkRight || x > area.right();
                                    inkBelow = inkBelow || y > area.bottom();
                                }
                        bool right = false, below = false;
                        // Lines pushed below the box count as a cut at the bottom, just like a
                        // bottom cut.
                        for (const labels::LabelFinding& f : found)
                            if (f.objectName == text->name) {
                                right = right || f.kind == FindingKind::TextCutRight;
                                below = below || f.kind == FindingKind::TextCutBottom ||
                                        f.kind == FindingKind::TextLinesHidden;
                            }
                        const std::string where = label.name.toStdString() + " " + text->name.toStdString() + " at " +
                                                  std::to_string(dpi.width()) + "x" + std::to_string(dpi.height()) +
                                                  (wrap ? "" : " unwrapped") + ": " + text->text.toStdString();
                        // Each direction is checked on its own: a finding without matching ink
                        // fails, and so does ink without a finding.
                        EXPECT_EQ(right, inkRight) << where;
                        EXPECT_EQ(below, inkBelow) << where;
                        (right || below ? cut : whole) += 1;
                    }
                }
    // Both kinds of answer were put to the test.
    EXPECT_GT(cut, 50);
    // Both counts must be over 50, so neither side of the agreement check passes just because it
    // was never tested.
    EXPECT_GT(whole, 50);
}
