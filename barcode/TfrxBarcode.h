#pragma once

// The barcode engine: the symbology settings of one barcode object, the module pattern of its text
// and the widths of the pattern's elements. Plain C++; the drawing on a painter lives on the Qt side
// and works on a TfrxBarcode&.

#include "barcode/BarcodeTypes.h"

#include <array>
#include <cstdint>
#include <string>

namespace bp::barcode {

// A 32-bit colour value, 0x00BBGGRR.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF; // nothing is painted

// Widths in units of the width classes 1 to 4.
using TModules = std::array<std::int8_t, 4>;

// What one pattern character draws.
enum class TfrxBarLineType : std::uint8_t {
    white,         // a space
    black,         // a full-length bar
    black_half,    // two fifths of the length, standing on the bottom edge
    black_track,   // a third, centred
    black_ascend,  // two thirds, hanging from the top edge
    black_descend, // two thirds, standing on the bottom edge
};

struct TfrxBarProps {
    int width;
    TfrxBarLineType lineType;
};

class TfrxBarcode {
public:
    double Angle = 0;          // degrees: the object's rotation
    TColor Color = clWhite;    // colour of the spaces
    TColor ColorBar = clBlack; // colour of the bars
    bool Checksum = false;     // append a modulo-10 check digit to the data
    std::int32_t Height = 0;   // bar length in units; a working value of one draw
    std::int32_t Left = 0;     // origin of the bars; a working value of one draw
    std::int32_t Modul = 1;    // units per width class 1
    double Ratio = 2.0;        // wide-to-narrow ratio
    std::string Text;          // 8-bit text in the system code page
    std::string TextSup;       // supplement text (add-on symbologies only)
    std::int32_t Top = 0;      // origin of the bars; a working value of one draw
    TModules modules{};        // filled by MakeModules
    bool AddChecksumWhenEmpty = false;

    TfrxBarcodeType Typ() const { return typ_; }
    // Also sets Modul: 3 units per class-1 module for USPS Intelligent Mail, 1 for everything else.
    void SetTyp(TfrxBarcodeType typ);

    // The module pattern of Text. Fills modules first. Throws BarcodeError for a text that cannot be
    // encoded and for any symbology but bcCodeEAN128.
    std::string MakeData();
    // The GS1-128 pattern of Text with the current Checksum.
    std::string Code_128() const;
    // modules := Modul, Round(Modul * Ratio), that * 3 div 2, that * 2 (Ratio clamped for other symbologies).
    void MakeModules();
    // Width of the whole symbol in units: the pattern plus one blank unit at each end.
    int GetWidth();
    // Width in units and line type of one pattern character; "TfrxBarcode: internal Error" for a
    // character outside the pattern alphabet.
    TfrxBarProps OneBarProps(char code) const;

private:
    [[noreturn]] static void internalError();

    TfrxBarcodeType typ_ = bcCodeEAN13;
};

// Inline: it runs once per element on every measurement and draw.
inline TfrxBarProps TfrxBarcode::OneBarProps(char code) const {
    switch (code) {
    case '0':
    case '1':
    case '2':
    case '3':
        return {modules[code - '0'], TfrxBarLineType::white};
    case '5':
    case '6':
    case '7':
    case '8':
        return {modules[code - '5'], TfrxBarLineType::black};
    case 'A':
    case 'B':
    case 'C':
    case 'D':
        return {modules[code - 'A'], TfrxBarLineType::black_half};
    case 'F':
        return {modules[0], TfrxBarLineType::black_track};
    case 'G':
        return {modules[0], TfrxBarLineType::black_ascend};
    case 'H':
        return {modules[0], TfrxBarLineType::black_descend};
    default:
        internalError();
    }
}

} // namespace bp::barcode
