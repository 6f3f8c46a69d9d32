#pragma once

// The GS1-128 encoder: text in, Code 128 symbol with FNC1 behind the start character out.
//
// The encoder chooses the code sets itself: "&A;", "&B;", "&C;" and "&S;" written in the text are
// dropped, while "&1;" to "&4;" (and "&FNC1;") stay as FNC1 to FNC4. Texts are 8-bit: every char is
// a byte 0 to 255. The steps live in Code128Steps.h, which only the encoder and its tests include.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bp::barcode {

// One encoded symbol.
struct Code128Symbol {
    // Start character, every symbol character after it (FNC1, data, selectors, shifts, functions)
    // and the check character, in order; the stop character is not listed.
    std::vector<std::uint8_t> values;
    // "0"-"3" spaces and "5"-"8" bars of width class 1-4, starting and ending with a bar.
    std::string pattern;
};

// The symbol of a text; with checkDigit, a GS1 modulo-10 check digit over the data characters goes
// behind them. Throws BarcodeError with "Invalid Barcode" when nothing is left to encode or a
// character has no code set, and with checkDigit, "'x' is not a valid integer value" first for a
// data character x that is not a digit.
Code128Symbol encodeGs1128(std::string_view text, bool checkDigit = false);

// The same into the storage of symbol, for callers that encode again and again.
void encodeGs1128(std::string_view text, bool checkDigit, Code128Symbol& symbol);

} // namespace bp::barcode
