#pragma once

// The barcode engine: the symbology settings of one barcode and what follows from them: the module
// pattern of its text, the width in units of each pattern element and of the whole symbol. Plain
// C++ without working state: nothing here changes while a symbol is measured or drawn. The drawing
// on a painter lives on the Qt side (BarcodeDrawing.h) and takes the pattern that its caller made.

#include "barcode/BarcodeType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bp::barcode {

// A colour of bars or spaces.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Widths in units of the width classes 1 to 4. Each is held in a signed byte, as the engine always
// has: only absurd ratios wrap.
using ModuleWidths = std::array<std::int8_t, 4>;

// What one pattern character draws. GS1-128 patterns hold only spaces and bars; the shorter bars
// belong to the pattern alphabet, which the drawing honours whatever its source.
enum class BarLineType : std::uint8_t {
    Space,     // the full length, in the space colour
    Bar,       // the full length
    HalfBar,   // two fifths of the length, standing on the bottom edge
    Tracker,   // a third, centred
    Ascender,  // two thirds, hanging from the top edge
    Descender, // two thirds, standing on the bottom edge
};

// One pattern character: its width in units and what it draws.
struct BarElement {
    int width;
    BarLineType lineType;
};

class BarcodeEngine {
public:
    BarcodeType type = BarcodeType::Gs1128;
    std::string text;        // 8-bit text in the system code page
    bool checkDigit = false; // a modulo-10 check digit behind the data
    double wideBarRatio = 2.0;
    double angle = 0;                       // degrees: the barcode's rotation
    std::optional<Rgb> barColor = kBlack;   // none: bars are not painted
    std::optional<Rgb> spaceColor = kWhite; // none: spaces are not painted, what lies below shows

    // The module pattern of text. Throws BarcodeError for a text that cannot be encoded and for any
    // symbology but GS1-128.
    std::string modulePattern() const;

    // Widths of the classes 1 to 4: 1, the ratio rounded (ties to even), that times 3 div 2, that
    // times 2. Throws BarcodeError "Invalid wide bar ratio" for a ratio too large to round.
    ModuleWidths moduleWidths() const;

    // Width in units and line type of one pattern character; "TfrxBarcode: internal Error" for a
    // character outside the pattern alphabet.
    static BarElement element(char code, const ModuleWidths& widths);

    // Width of the whole symbol in units: the pattern's elements plus one blank unit at each end.
    static int symbolWidth(std::string_view pattern, const ModuleWidths& widths);

private:
    [[noreturn]] static void internalError();
};

// Inline: it runs once per element on every measurement and draw.
inline BarElement BarcodeEngine::element(char code, const ModuleWidths& widths) {
    switch (code) {
    case '0':
    case '1':
    case '2':
    case '3':
        return {widths[code - '0'], BarLineType::Space};
    case '5':
    case '6':
    case '7':
    case '8':
        return {widths[code - '5'], BarLineType::Bar};
    case 'A':
    case 'B':
    case 'C':
    case 'D':
        return {widths[code - 'A'], BarLineType::HalfBar};
    case 'F':
        return {widths[0], BarLineType::Tracker};
    case 'G':
        return {widths[0], BarLineType::Ascender};
    case 'H':
        return {widths[0], BarLineType::Descender};
    default:
        internalError();
    }
}

} // namespace bp::barcode
