#pragma once

// The Code 128 symbol character table. Internal to the encoder: only the encoder and its tests
// include it.

#include <array>
#include <cstdint>
#include <string_view>

namespace bp::barcode::detail {

// One Code 128 symbol character: what it means in each code set and its six element widths.
struct Code128Character {
    std::int16_t a; // character in code set A, or -1
    std::int16_t b; // character in code set B, or -1
    char c[3];      // digit pair in code set C, or empty
    char widths[7]; // bar, space, bar, space, bar, space; 1 to 4 modules each, 11 in all
};

// Indexed by symbol value 0 to 105.
extern const std::array<Code128Character, 106> code128Table;

// The stop character: seven elements, thirteen modules, ending with a bar.
inline constexpr std::string_view kStopWidths = "2331112";

// Symbol values with a fixed meaning.
enum SymbolValue : std::uint8_t {
    kFnc3 = 96,
    kFnc2 = 97,
    kShift = 98,
    kCodeC = 99,
    kCodeB = 100, // FNC4 while in set B
    kCodeA = 101, // FNC4 while in set A
    kFnc1 = 102,
    kStartA = 103,
    kStartB = 104,
    kStartC = 105,
};

// The value of a character or digit pair in one code set, or -1 when that set has none.
int findCodeA(unsigned char c);
int findCodeB(unsigned char c);
int findCodeC(std::string_view pair);

} // namespace bp::barcode::detail
