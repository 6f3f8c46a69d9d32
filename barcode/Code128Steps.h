#pragma once

// The steps of the GS1-128 encoder, each a small pure function. Internal: only the encoder and its
// tests include this header; everyone else calls encodeGs1128 (Code128Encoder.h).
//
// The pipeline, in its fixed order:
//   "&FNC1;" -> "&1;", then stripControlCodes (code set and shift sequences go);
//   chooseCodeSets (one nextPortion after the other);
//   FNC1 right behind the start character;
//   optional modulo-10 check digit over the data characters (appendCheckDigit);
//   symbol values and the check character (findCodeA/B/C, code128Table);
//   widths -> module pattern (widthsToPattern).
//
// A control sequence is "&" + one of A B C S 1 2 3 4 (letters in either case) + ";".
// Texts are 8-bit: every char is a byte 0 to 255. Positions count from 0.

#include "barcode/Code128Table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bp::barcode::detail {

// The code set in force while encoding, or the class of one character. AOrB is only a class: a
// character that both sets A and B hold. None is the state before the first portion.
enum class CodeSet : std::uint8_t { A, B, C, AOrB, None };

// The next token at position in the given code set: empty past the end, a control sequence
// (upper-cased), a digit pair in set C, else one character. Moves position past the token.
// The returned view points into text, or into static storage for a control sequence.
std::string_view nextToken(std::string_view text, std::size_t& position, CodeSet codeSet);

// Drops "&A;", "&B;", "&C;", "&S;" (and "&1;" to "&4;" when stripFunctions), keeping every other
// character and the remaining control sequences in upper case. One pass: a sequence that the
// dropping brings together stays.
std::string stripControlCodes(std::string_view text, bool stripFunctions);

// The run of digits that starts at a position.
struct DigitRun {
    std::size_t length = 0; // digits from the position on
    // Whether the run goes into code set C: four digits or more, and at least five characters from
    // the run's start to the end of the text (not four).
    bool forCodeC = false;
};
DigitRun digitRunAt(std::string_view text, std::size_t position);

// Appends the next portion of a stripped text to encoded: its selector or shift, a function prefix
// written in the text, its characters. Moves position past it and updates the current code set.
void nextPortion(std::string_view text, std::size_t& position, CodeSet& current, std::string& encoded);

// The encoded text of a stripped text: its portions, each behind the sequence that selects or
// shifts to its code set. Starts with "&A;", "&B;" or "&C;" unless it is empty. Returns the code
// set in force at the end.
CodeSet chooseCodeSets(std::string_view stripped, std::string& encoded);

// The digits followed by their GS1 modulo-10 check digit. Throws BarcodeError
// "'x' is not a valid integer value" for the first character x that is not a decimal digit.
std::string appendCheckDigit(std::string_view digits);

// Width string (digits 1 to 4) -> module pattern: bars at even positions become "5"-"8",
// spaces at odd positions "0"-"3".
std::string widthsToPattern(std::string_view widths);

} // namespace bp::barcode::detail
