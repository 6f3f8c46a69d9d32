/*
 * Sets up the two human-readable texts of a barcode object. The constructor puts Arial 9 pt main
 * text below the bars and Arial 7 pt supplement text above them. Each placing setter moves the
 * other text to the opposite side, and SetFont caps the main font at 9 points.
 */
#include "barcode/TfrxBarcodeText.h"

#include "report/Units.h"

namespace bp::barcode {
namespace {

constexpr int kMaxTextPoints = 9;

TfrxBarTextPos Opposite(TfrxBarTextPos pos) {
    return pos == TfrxBarTextPos::btpTop ? TfrxBarTextPos::btpBottom : TfrxBarTextPos::btpTop;
}

report::TfrxFont ArialOf(int points) {
    report::TfrxFont font;
    font.Name = QStringLiteral("Arial");
    font.Height = FontHeightForPoints(points);
    return font;
}

} // namespace

int FontHeightForPoints(int points) {
    // Rounds half away from zero and negates the result. For example, 9 points at 96 units and 72
    // points per inch gives 12, stored as -12.
    return -report::RoundHalfAway(points * report::UnitsPerInch / report::PointsPerInch);
}

TfrxBarcodeText::TfrxBarcodeText() {
    text_ = {ArialOf(9), TfrxBarTextPos::btpBottom};
    sup_ = {ArialOf(7), TfrxBarTextPos::btpTop};
}

void TfrxBarcodeText::SetTextSettings(const TfrxTextSettings& settings) {
    text_.BarTextPos = settings.BarTextPos;
    sup_.BarTextPos = Opposite(settings.BarTextPos);
    SetFont(settings.Font);
}

void TfrxBarcodeText::SetSupSettings(const TfrxTextSettings& settings) {
    sup_ = settings;
    text_.BarTextPos = Opposite(settings.BarTextPos);
}

void TfrxBarcodeText::SetFont(const report::TfrxFont& font) {
    text_.Font = font;
    // Only Height is replaced, so the rest of the given font is kept at the capped size.
    if (font.PointSize() > kMaxTextPoints) text_.Font.Height = FontHeightForPoints(kMaxTextPoints);
}

} // namespace bp::barcode
