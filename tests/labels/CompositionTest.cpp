// What the templates make of an item: the composed texts, and how the
// awkward ones (too long, too wide, broken, outside the code page) print.
#include "LabelImage.h"
#include "data/ItemRecord.h"
#include "labels/LabelPipeline.h"
#include "report/TextObject.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <map>

using namespace bp;
using report::TextObject;

namespace {

using Fields = std::map<QString, QVariant>;

// US English formats prices with a comma every three digits and a point before the decimals, as
// the expected texts below assume.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// The first two values are the horizontal and vertical resolution, as LabelFindingsTest builds
// them from a dpi pair, so every drawing here is made at 203 by 203 dpi.
const report::DeviceGeometry k203{203, 203, 0, 0};

// Composes one template for one item and keeps the result at hand.
struct Label {
    report::ReportPage page;

    // Only the given fields are set, so a field left out stays null in the record. The template
    // must exist because findTemplate's result is dereferenced.
    Label(const QString& name, const Fields& fields, const QLocale& locale = kEnglish) {
        data::ItemRecord item;
        for (const auto& [field, value] : fields)
            item.setValue(field, value);
        page = labels::LabelPipeline(locale).compose(*labels::findTemplate(name), item);
    }

    // The dynamic_cast to a reference throws std::bad_cast if the named object is not a
    // TextObject.
    TextObject& Text(const QString& name) const { return dynamic_cast<TextObject&>(*page.findObject(name)); }
    QImage draw(const TextObject& object) const { return test::drawAlone(object, page, k203); }
    // A clone is drawn with its text replaced and the composed page is left as it was. The image
    // is then compared against the drawing of the composed text.
    QImage drawWithText(const QString& object, const QString& text) const {
        auto copy = Text(object).clone();
        static_cast<TextObject&>(*copy).text = text;
        return test::drawAlone(*copy, page, k203);
    }
    // With clipping off, the image shows where ink would fall beyond the object's box. That is how
    // the tests detect a cut.
    QImage drawUncut(const TextObject& object) const {
        auto copy = object.clone();
        static_cast<TextObject&>(*copy).clipped = false;
        return test::drawAlone(*copy, page, k203);
    }
};

// Groups of consecutive inked rows: one per visible line of text.
int inkedLineCount(const QImage& image) {
    // A group starts each time a row has ink and the row above had none. For the rows blank, ink,
    // ink, blank, ink the count is 2.
    int groups = 0;
    bool inGroup = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool ink = test::rowHasInk(image, y);
        groups += ink && !inGroup;
        inGroup = ink;
    }
    return groups;
}

} // namespace

// Each case composes one template for one item and compares the text of a single object with the
// expected string.
TEST(Composition, FillsEachTextFromTheCurrentItem) {
    const struct {
        const char* label;
        Fields fields;
        QLocale locale;
        const char* object;
        const char* expected;
    } cases[] = {
        {"30 x 20", {{"list_price", 1234.5}}, kEnglish, "Memo3", "MVR 1,234.50"},
        {"30 x 20", {{"list_price", 0.0}}, kEnglish, "Memo3", "MVR 0.00"},
        {"30 x 20", {}, kEnglish, "Memo3", "MVR 0.00"}, // a null price
        {"30 x 20", {{"list_price", -12.5}}, kEnglish, "Memo3", "MVR -12.50"},
        {"30 x 20", {{"list_price", 1234.5}}, QLocale(QLocale::German, QLocale::Germany), "Memo3", "MVR 1.234,50"},
        {"30 x 20", {{"list_price", "n/a"}}, kEnglish, "Memo3", "MVR n/a"},  // not a number: its text
        {"55 x 25", {{"ws_price", 99.999}}, kEnglish, "Memo4", "100.00"},    // no prefix
        {"30 x 20", {{"list_price", 2.675}}, kEnglish, "Memo3", "MVR 2.68"}, // exact: halves away from zero
        {"30 x 20", {{"list_price", "12.125"}}, kEnglish, "Memo3", "MVR 12.13"},
        {"55 x 25", {{"ws_price", -2.675}}, kEnglish, "Memo4", "-2.68"},
        {"55 x 25", {{"code2", "C-77"}}, kEnglish, "frxDBDataset1code2", "C-77"},
        {"55 x 25", {}, kEnglish, "frxDBDataset1code2", ""},
        {"30 x 30", {{"bar_code", "4006381333931"}}, kEnglish, "Memo4", "4006381333931"},
        {"30 x 20", {{"item_id", " A-1 "}}, kEnglish, "Memo2", " A-1 "}, // as stored
        {"30 x 20", {}, kEnglish, "Memo1", ""},
    };
    for (const auto& c : cases) {
        const Label label(c.label, c.fields, c.locale);
        // The label and object names in the message identify which case failed.
        EXPECT_EQ(label.Text(c.object).text.toStdString(), c.expected) << c.label << " " << c.object;
    }
}

// The same 78-character description goes into the description object of five templates. Only "30 x
// 30" wraps it.
TEST(Composition, LongDescriptionRunsOnAndIsCutOrWrapsAndIsCut) {
    const QString description = "Fresh orange juice from Valencia oranges, not from concentrate, 1 litre carton";
    const struct {
        const char* label;
        const char* object;
        bool wraps;
    } cases[] = {
        {"30 x 20", "Memo1", false},        {"50 x 20", "frxMemoView1", false}, {"50 x 25 - 1", "Memo1", false},
        {"55 x 25", "frxMemoView1", false}, {"30 x 30", "frxMemoView1", true},
    };
    for (const auto& c : cases) {
        const Label label(c.label, {{"description", description}});
        const TextObject& memo = label.Text(c.object);
        const QImage drawn = label.draw(memo);
        const int lines = inkedLineCount(drawn);
        // A wrapping object must show at least two lines, and every other object must show exactly
        // one.
        if (c.wraps)
            EXPECT_GE(lines, 2) << c.label;
        else
            EXPECT_EQ(lines, 1) << c.label;
        // The line that runs on is cut (where exactly is the geometry test's business).
        if (!c.wraps) {
            // With the cut removed, the ink must reach more than 20 pixels further right. The clip
            // therefore removed real text, not just an edge.
            const QImage uncut = label.drawUncut(memo);
            EXPECT_GT(test::inkBox(uncut).right(), test::inkBox(drawn).right() + 20) << c.label;
        }
    }
}

TEST(Composition, APriceTooWideForItsBoxShowsOnlyMvr) {
    // This runs for every template. The drawing of a twelve-digit price must match, pixel for
    // pixel, the drawing of the bare text "MVR".
    for (const QString& name : labels::templateNames()) {
        const Label l(name, {{"list_price", 123456789012.34}});
        EXPECT_EQ(l.draw(l.Text("Memo3")), l.drawWithText("Memo3", "MVR")) << name.toStdString();
    }
}

TEST(Composition, TallPriceLinesAreCutAtTheBottomOfTheirBoxes) {
    // A price of 7 is enough: these templates' price boxes are lower than the text line. The uncut
    // drawing must therefore reach further down than the clipped one.
    for (const char* name : {"40 x 30", "60 x 40", "50 x 20"}) {
        const Label label(name, {{"list_price", 7.0}});
        const TextObject& memo = label.Text("Memo3");
        const QImage drawn = label.draw(memo);
        const QImage uncut = label.drawUncut(memo);
        EXPECT_GT(test::inkBox(uncut).bottom(), test::inkBox(drawn).bottom()) << name;
    }
}

TEST(Composition, ALineBreakStartsANewLineEvenWithoutWordWrap) {
    const Label label("50 x 25 - 1", {{"description", "FIRST LINE\nSECOND LINE"}});
    // If this assertion fails the test stops, because with word wrap on, two lines could come from
    // wrapping rather than from the "\n".
    ASSERT_FALSE(label.Text("Memo1").wordWrap);
    EXPECT_EQ(inkedLineCount(label.draw(label.Text("Memo1"))), 2);
}

TEST(Composition, CharactersOutsideWindows1252PrintAsSubstitutesOnlyInAnsiObjects) {
    const QString text = QString::fromUtf8("Cr\u00e8me \u03a9 br\u00fbl\u00e9e"); // omega is not in the code page
    const QString substituted = QString::fromUtf8("Cr\u00e8me ? br\u00fbl\u00e9e");
    // "40 x 30" prints its Memo1 through the code page, so the omega must draw exactly like '?'.
    // "30 x 20" must draw it differently, and its stored text keeps the omega, so any substitution
    // happens only when drawing.
    const Label ansi("40 x 30", {{"description", text}});
    EXPECT_EQ(ansi.draw(ansi.Text("Memo1")), ansi.drawWithText("Memo1", substituted));
    const Label unicode("30 x 20", {{"description", text}});
    EXPECT_NE(unicode.draw(unicode.Text("Memo1")), unicode.drawWithText("Memo1", substituted));
    EXPECT_EQ(unicode.Text("Memo1").text, text);
}

// No label font holds Thaana (Dhivehi); whatever stands for those letters, the
// digits after them are the font's own and must print as digits.
TEST(Composition, TextAfterLettersNoFontHoldsStillPrints) {
    const QString dhivehi = QString::fromUtf8("\u0783\u07a8\u0780\u07a7");
    const Label label("55 x 25", {{"description", "AB " + dhivehi + " 200"}});
    const TextObject& memo = label.Text("frxMemoView1");
    // whole is the ink of the full text and head the ink without " 200". Their right edges must
    // differ by the advance width of " 200", within 3 pixels.
    const QRect whole = test::inkBox(label.draw(memo));
    const QRect head = test::inkBox(label.drawWithText("frxMemoView1", "AB " + dhivehi));
    const QImage paper = test::blankPaper(label.page, k203);
    // The metrics are taken on the blank paper, so they use that device's resolution.
    const QFontMetricsF font(memo.font.deviceFont(203), &paper);
    EXPECT_NEAR(whole.right() - head.right(), font.horizontalAdvance(" 200"), 3);
}
