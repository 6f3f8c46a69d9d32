#pragma once

// Labels as a till's scanner sees them: a template composed for an item id, printed as the
// printer's dots at a resolution, read back by an independent decoder (zxing-cpp), also after the
// bars came out wider, as a thermal head prints them.

#include "barcode/BarcodeDrawing.h"
#include "report/ReportPage.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace bp::labels {
struct LabelTemplate;
}

namespace bp::test {

// Item ids of the kinds whose capacity is measured: digits only (two to a symbol character) and
// letters and digits taking turns (one symbol character each, the densest an id gets).
enum class IdKind { Digits, LettersAndDigits };
inline constexpr int kLongestItemId = 32; // the store's item_id holds up to 32 characters
QString testItemId(IdKind kind, int length);

// One label of the template for an item of that id (and a description and a price that fit).
report::ReportPage composeWithId(const labels::LabelTemplate& label, const QString& itemId);

// How the label's barcode modules land on a printer of `dpi`; a template without a barcode
// gives a stretched fit of scale 0.
barcode::ModuleFit fitAt(const report::ReportPage& page, int dpi);

// The barcode's box on the printer's dots at `dpi` (right and bottom exclusive); empty without one.
QRect barcodeBox(const report::ReportPage& page, int dpi);

// The label as the printer prints it (labels::printerDots) in 8-bit grey: 0 a dot, 255 none.
QImage printedDots(const report::ReportPage& page, int dpi);

// The printed label seen at four samples per dot across, every black run a quarter dot wider at
// each of its edges: the half dot of growth a thermal head adds to each bar. Spaces lose as much.
QImage withHalfDotBarGrowth(const QImage& dots);

// Whether the image reads as the GS1-128 symbol of `itemId`.
bool readsAs(const QImage& image, const QString& itemId);

// The widths in device pixels of the label's bars and spaces, first bar to last, as the symbol's
// pattern and a module of `dots` dots make them.
std::vector<int> expectedRuns(const report::ReportPage& page, int dots);

// The runs of ink and no ink along row `y` of an 8-bit image, from the first ink in
// [x0, x1) to the last.
std::vector<int> inkRuns(const QImage& image, int y, int x0, int x1);

} // namespace bp::test
