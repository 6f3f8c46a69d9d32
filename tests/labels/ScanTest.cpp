// The labels as a till's scanner sees them: every barcode template composed for item ids of every
// length, printed as the printer's dots at a label printer's 203 and 300 dpi, and read back by an
// independent decoder (zxing-cpp), also after the bars came out half a dot wider.
#include "labels/LabelTemplates.h"
#include "tests/labels/LabelScan.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace bp;
using barcode::ModuleSizing;

namespace {

bool hasBarcode(const labels::LabelTemplate& label) {
    return !test::barcodeBox(test::composeWithId(label, "1"), 203).isEmpty();
}

bool twoDotsOrMore(const barcode::ModuleFit& fit) {
    return fit.sizing == ModuleSizing::Stretched || (fit.sizing == ModuleSizing::WholeDots && fit.dots >= 2);
}

const char* kindName(test::IdKind kind) {
    return kind == test::IdKind::Digits ? "digits" : "letters and digits";
}

} // namespace

// What each template carries, as the README's table gives it: every item id up to these lengths
// gets modules of 2 dots or more, or fits at all. A digit id of odd length needs one more symbol
// character than the even one after it, so a few longer ids fare better than these figures say.
TEST(LabelScan, EveryIdLengthThatFitsReadsAndNoLongerOnePrintsBars) {
    const struct {
        const char* name;
        int dpi;
        int digitsTwoDots, digitsFit, mixedTwoDots, mixedFit;
    } expected[] = {
        {"30 x 20", 203, 6, 24, 4, 13},       {"30 x 20", 300, 14, 32, 8, 21},      {"30 x 30", 203, 6, 24, 4, 13},
        {"30 x 30", 300, 14, 32, 8, 21},      {"50 x 20", 203, 20, 32, 11, 26},     {"50 x 20", 300, 32, 32, 18, 32},
        {"50 x 25 - 1", 203, 20, 32, 11, 26}, {"50 x 25 - 1", 300, 32, 32, 18, 32}, {"55 x 25", 203, 6, 24, 4, 13},
        {"55 x 25", 300, 14, 32, 8, 21},
    };
    int templates = 0;
    for (const labels::LabelTemplate& label : labels::labelTemplates()) {
        if (!hasBarcode(label)) continue;
        ++templates;
        for (const int dpi : {203, 300}) {
            int found[2][2] = {}; // per kind: every length up to it with 2+ dots, fitting
            for (const test::IdKind kind : {test::IdKind::Digits, test::IdKind::LettersAndDigits}) {
                bool allTwoDots = true, allFit = true;
                for (int length = 1; length <= test::kLongestItemId; ++length) {
                    const QString id = test::testItemId(kind, length);
                    const report::ReportPage page = test::composeWithId(label, id);
                    const barcode::ModuleFit fit = test::fitAt(page, dpi);
                    const bool fits = fit.sizing != ModuleSizing::TooLong;
                    EXPECT_EQ(test::readsAs(test::printedDots(page, dpi), id), fits)
                        << label.name.toStdString() << " at " << dpi << " dpi: " << id.toStdString();
                    allTwoDots = allTwoDots && twoDotsOrMore(fit);
                    allFit = allFit && fits;
                    found[int(kind)][0] += allTwoDots;
                    found[int(kind)][1] += allFit;
                }
            }
            std::cout << "[ figures  ] " << label.name.toStdString() << " at " << dpi << " dpi: digits " << found[0][0]
                      << " / " << found[0][1] << ", letters and digits " << found[1][0] << " / " << found[1][1]
                      << " (2+ dots / fitting)" << std::endl;
            bool pinned = false;
            for (const auto& e : expected)
                if (label.name == e.name && dpi == e.dpi) {
                    pinned = true;
                    EXPECT_EQ(found[0][0], e.digitsTwoDots) << e.name << " at " << dpi;
                    EXPECT_EQ(found[0][1], e.digitsFit) << e.name << " at " << dpi;
                    EXPECT_EQ(found[1][0], e.mixedTwoDots) << e.name << " at " << dpi;
                    EXPECT_EQ(found[1][1], e.mixedFit) << e.name << " at " << dpi;
                }
            EXPECT_TRUE(pinned) << label.name.toStdString();
        }
    }
    EXPECT_EQ(templates, 5); // "40 x 30" and "60 x 40" carry no barcode
}

// A thermal head prints each bar about half a dot wider than its dots, and each space as much
// narrower. Seen at four samples per dot, every bar gains a quarter dot at each edge: a module of
// 2 dots still leaves a narrow space of 1.5 dots against a narrow bar of 2.5, which a reader tells
// from the wide ones; a module of 1 dot would leave spaces of half a dot.
TEST(LabelScan, ModulesOfTwoDotsOrMoreStillReadAfterHalfADotOfBarGrowth) {
    int checked = 0;
    for (const labels::LabelTemplate& label : labels::labelTemplates()) {
        if (!hasBarcode(label)) continue;
        for (const int dpi : {203, 300})
            for (const test::IdKind kind : {test::IdKind::Digits, test::IdKind::LettersAndDigits})
                for (int length = 1; length <= test::kLongestItemId; ++length) {
                    const QString id = test::testItemId(kind, length);
                    const report::ReportPage page = test::composeWithId(label, id);
                    if (!twoDotsOrMore(test::fitAt(page, dpi))) continue;
                    EXPECT_TRUE(test::readsAs(test::withHalfDotBarGrowth(test::printedDots(page, dpi)), id))
                        << label.name.toStdString() << " at " << dpi << " dpi, " << kindName(kind) << ": "
                        << id.toStdString();
                    ++checked;
                }
    }
    EXPECT_EQ(checked, 266); // the lengths in the first column of each kind in the README's table
}

// On the printer's dots every bar and space is its width in modules times the same whole number
// of dots, the symbol centred in its box; from 3 dots a module on, the bars are stretched over the
// box, each within a dot of its share.
TEST(LabelScan, PrintersDotsGiveEveryModuleTheSameWholeNumberOfDots) {
    const QString ids[] = {"100001", "MIL-000123", "4006381333931", "A1B2C3D4E5"};
    int wholeDots = 0, stretched = 0;
    for (const labels::LabelTemplate& label : labels::labelTemplates()) {
        if (!hasBarcode(label)) continue;
        for (const int dpi : {203, 300})
            for (const QString& id : ids) {
                SCOPED_TRACE(label.name.toStdString() + " at " + std::to_string(dpi) + " dpi: " + id.toStdString());
                const report::ReportPage page = test::composeWithId(label, id);
                const barcode::ModuleFit fit = test::fitAt(page, dpi);
                const QRect box = test::barcodeBox(page, dpi);
                const QImage dots = test::printedDots(page, dpi);
                const int y = box.center().y();
                const std::vector<int> runs = test::inkRuns(dots, y, box.left(), box.left() + box.width());
                ASSERT_NE(fit.sizing, ModuleSizing::TooLong);
                if (fit.sizing == ModuleSizing::WholeDots) {
                    EXPECT_EQ(runs, test::expectedRuns(page, fit.dots));
                    // Centred: the blank unit in front, after half of what the symbol leaves of the box.
                    const int units = int(std::lround(box.width() / fit.scale));
                    int first = box.left();
                    while (dots.constScanLine(y)[first] >= 128)
                        ++first;
                    EXPECT_EQ(first, box.left() + (box.width() - units * fit.dots) / 2 + fit.dots);
                    ++wholeDots;
                } else {
                    const std::vector<int> modules = test::expectedRuns(page, 1);
                    ASSERT_EQ(runs.size(), modules.size());
                    for (std::size_t i = 0; i < runs.size(); ++i)
                        EXPECT_NEAR(runs[i], modules[i] * fit.scale, 1.0) << "element " << i;
                    ++stretched;
                }
            }
    }
    EXPECT_GT(wholeDots, 0);
    EXPECT_GT(stretched, 0);
}
