#pragma once

// The GS1-128 encoder: text in, Code 128 symbol with FNC1 after the start character out.
//
// The pipeline, in its fixed order:
//   "&FNC1;" -> "&1;", strip code set and shift sequences (StripControlCodes),
//   choose the code sets (Encode / GetNextPortion), FNC1 behind the start,
//   optional modulo-10 check digit (DoCheckSumming), symbol values and check character,
//   widths -> module pattern (Convert).
//
// Control sequences are "&" + one of A B C S 1 2 3 4 (letters in either case) + ";".
// Texts are 8-bit: every char is a byte 0 to 255. Positions count from 1.

#include "barcode/BarcodeTypes.h"
#include "barcode/Code128Table.h"

#include <cstddef>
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

// The next token at position (1-based) in the given code set: empty past the end, a control sequence
// (upper-cased), a digit pair in set C, else one character. Moves position past the token.
// The returned view points into text, or into static storage for a control sequence.
std::string_view GetNextChar(std::string_view text, std::size_t& position, Code128Encoding encoding);

// Drops "&A;", "&B;", "&C;", "&S;" (and "&1;" to "&4;" when stripFunctions), keeping every other
// character and the remaining control sequences in upper case.
std::string StripControlCodes(std::string_view text, bool stripFunctions);

bool IsDigit(char c);

// True when a digit run starts at position, at least five characters stand from there to the end,
// and the run has four digits or more. runLength receives the run's length in any case.
bool IsFourOrMoreDigits(std::string_view text, std::size_t position, std::size_t& runLength);

// Appends the next portion of the encoded text (its selector or shift, function prefix, characters)
// to portion; moves position past it and updates the current code set.
void GetNextPortion(std::string_view text, std::size_t& position, Code128Encoding& current, std::string& portion);

// Strips the text, then chooses the code sets: the encoded text, which starts with "&A;", "&B;" or
// "&C;" unless it is empty.
std::string Encode(std::string_view text);

// Appends the GS1 modulo-10 check digit to data, which must be decimal digits only.
// Throws "'x' is not a valid integer value" for the first character x that is not.
std::string CheckSumModulo10(std::string_view data);

// Applies the method: csmModulo10 appends the check digit, csmNone returns data as it is.
std::string DoCheckSumming(std::string_view data, TfrxCheckSumMethod method);

// Width string (digits 1 to 4) -> module pattern: bars at odd positions become "5"-"8",
// spaces at even positions "0"-"3".
std::string Convert(std::string_view widths);

// The whole encoding. Throws BarcodeError with "Invalid Barcode" or, with checksum on,
// "'x' is not a valid integer value".
Code128Symbol Code_128(std::string_view text, bool checksum, TfrxCheckSumMethod method);

// The same, reusing the storage of symbol (for callers that encode again and again).
void Code_128(std::string_view text, bool checksum, TfrxCheckSumMethod method, Code128Symbol& symbol);

} // namespace bp::barcode
