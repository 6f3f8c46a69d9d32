// The encoder's steps one by one, where their rules are easy to get subtly wrong.
#include "barcode/Code128Steps.h"

#include "ErrorMessage.h"
#include "Printable.h"

#include <gtest/gtest.h>
#include <string>

namespace bp::barcode::detail {
namespace {

TEST(Code128Steps, NextTokenReadsSequencesPairsAndCharacters) {
    struct Case {
        std::string text;
        std::size_t position;
        CodeSet codeSet;
        std::string token;
        std::size_t next;
    };
    const Case cases[] = {
        {"abc", 3, CodeSet::B, "", 3},       // past the end
        {"&b;x", 0, CodeSet::B, "&B;", 3},   // upper-cased control sequence
        {"&s;", 0, CodeSet::None, "&S;", 3}, // the shift, in any set
        {"&4;12", 0, CodeSet::C, "&4;", 3},  // control sequences come first in set C too
        {"&x;", 0, CodeSet::B, "&", 1},      // not a control sequence
        {"&1", 0, CodeSet::B, "&", 1},       // no room for the semicolon
        {"1234", 0, CodeSet::C, "12", 2},    // pairs in set C
        {"123", 2, CodeSet::C, "3", 3},      // the last character alone
        {"1234", 1, CodeSet::A, "2", 2},     // single characters elsewhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.position));
        std::size_t position = c.position;
        EXPECT_EQ(nextToken(c.text, position, c.codeSet), c.token);
        EXPECT_EQ(position, c.next);
    }
}

TEST(Code128Steps, DigitRunGoesIntoCodeCOnlyWithFiveCharactersFromItsStart) {
    struct Case {
        std::string text;
        std::size_t position;
        std::size_t length;
        bool forCodeC;
    };
    const Case cases[] = {
        {"1234", 0, 4, false},  {"12345", 0, 5, true}, {"1234A", 0, 4, true},  {"A1234", 1, 4, false},
        {"123A5", 0, 3, false}, {"x", 0, 0, false},    {"12345", 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.position));
        const DigitRun run = digitRunAt(c.text, c.position);
        EXPECT_EQ(run.length, c.length);
        EXPECT_EQ(run.forCodeC, c.forCodeC);
    }
}

TEST(Code128Steps, StripControlCodesDropsSetsAndShiftsOrAllSequences) {
    EXPECT_EQ(stripControlCodes("a&A;b&b;c&C;d&s;e", false), "abcde");
    EXPECT_EQ(stripControlCodes("&1;x&2;&3;&4;y&z;", false), "&1;x&2;&3;&4;y&z;");
    EXPECT_EQ(stripControlCodes("&1;x&2;&3;&4;y&z;", true), "xy&z;");
    // One pass only: a sequence that stripping brings together stays as text.
    EXPECT_EQ(stripControlCodes("&&B;B;", false), "&B;");
}

TEST(Code128Steps, ChooseCodeSetsCutsTheTextIntoPortions) {
    struct Case {
        std::string text;
        std::string encoded;
        CodeSet last; // in force at the end
    };
    const Case cases[] = {
        {"12345678", "&C;12345678", CodeSet::C},
        {"5901234123457", "&C;590123412345&B;7", CodeSet::B},
        {"ab\tcd", "&B;ab&S;\tcd", CodeSet::B},
        {"1234", "&B;1234", CodeSet::B},
        {"&1;", "&A;&1;", CodeSet::A},
        {"12345678&1;", "&C;12345678&A;&1;", CodeSet::A},
        {"&2;12345678", "&B;&2;&C;12345678", CodeSet::C},
        {"", "", CodeSet::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        std::string encoded = "left over";
        EXPECT_EQ(chooseCodeSets(c.text, encoded), c.last);
        EXPECT_EQ(encoded, c.encoded);
    }
}

TEST(Code128Steps, AppendCheckDigitAppendsTheGs1CheckDigit) {
    EXPECT_EQ(appendCheckDigit("590123412345"), "5901234123457");
    EXPECT_EQ(appendCheckDigit("400638133393"), "4006381333931");
    EXPECT_EQ(appendCheckDigit("9"), "93");
    EXPECT_EQ(appendCheckDigit(""), "0");
    EXPECT_EQ(errorMessageOf([] { appendCheckDigit("1 2"); }), "' ' is not a valid integer value");
}

TEST(Code128Steps, WidthsToPatternTurnsWidthsIntoBarsAndSpaces) {
    EXPECT_EQ(widthsToPattern("2331112"), "6270506");
    EXPECT_EQ(widthsToPattern("411131"), "805070");
    EXPECT_EQ(widthsToPattern("1234"), "5173");
}

TEST(Code128Steps, FindCodeLooksUpTheValueInOneCodeSet) {
    struct Case {
        int character;
        int a, b; // values in sets A and B, -1 for none
    };
    const Case cases[] = {
        {' ', 0, 0},    {'_', 63, 63},  {'`', -1, 64},
        {'~', -1, 94},  {0x00, 64, -1}, {0x1f, 95, -1}, // control characters: set A only
        {0x7f, -1, -1}, {0x80, -1, -1}, {0xff, -1, -1}, // DEL and the high half: no set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(findCodeA(static_cast<unsigned char>(c.character)), c.a);
        EXPECT_EQ(findCodeB(static_cast<unsigned char>(c.character)), c.b);
    }
    const std::pair<std::string, int> pairs[] = {{"00", 0}, {"07", 7}, {"99", 99}, {"9", -1}, {"1a", -1}, {"123", -1}};
    for (const auto& [pair, value] : pairs)
        EXPECT_EQ(findCodeC(pair), value) << pair;
}

} // namespace
} // namespace bp::barcode::detail
