#pragma once

// The human-readable text settings of a barcode object: the fonts and positions of the main text and
// of the supplement (add-on) text.

#include "report/TfrxMemoView.h"

namespace bp::barcode {

// Where a text stands against the bars.
enum class TfrxBarTextPos { btpTop, btpBottom };

struct TfrxTextSettings {
    report::TfrxFont Font;
    TfrxBarTextPos BarTextPos = TfrxBarTextPos::btpBottom;
};

// The main text and the supplement text always stand on opposite sides of the bars: placing one
// moves the other to the other side. The main text is never larger than 9 points, so that it keeps
// to the small room a label leaves under the bars.
class TfrxBarcodeText {
public:
    // Main text Arial 9 pt at the bottom, supplement Arial 7 pt at the top.
    TfrxBarcodeText();

    const TfrxTextSettings& TextSettings() const { return text_; }
    const TfrxTextSettings& SupSettings() const { return sup_; }

    // Takes the settings (the font capped at 9 points) and puts the supplement opposite.
    void SetTextSettings(const TfrxTextSettings& settings);
    // Takes the settings and puts the main text opposite.
    void SetSupSettings(const TfrxTextSettings& settings);
    // The main text's font; a size above 9 points becomes 9.
    void SetFont(const report::TfrxFont& font);

private:
    TfrxTextSettings text_;
    TfrxTextSettings sup_;
};

// Character height in pixels at 96 dpi of a font of that many points (as TfrxFont::Height holds it).
int FontHeightForPoints(int points);

} // namespace bp::barcode
