// The GS1-128 encoder against hand-worked cases: symbol values (start, data, check) or the error.
#include "barcode/Code128Encoder.h"

#include "ErrorMessage.h"
#include "Printable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bp::barcode {
namespace {

using namespace std::string_literals;

struct EncodeCase {
    std::string text;
    bool checkDigit;
    std::vector<int> values; // start ... check; empty when an error is expected
    std::string error;
};

// Check values worked out by hand: start + sum of value x position (FNC1 at position 1), mod 103.
const EncodeCase kCases[] = {
    // Worked examples.
    {"12345678", false, {105, 102, 12, 34, 56, 78, 20}, ""},
    {"5901234123457", false, {105, 102, 59, 1, 23, 41, 23, 45, 100, 23, 25}, ""},
    {"ab\tcd", false, {104, 102, 65, 66, 98, 73, 67, 68, 6}, ""},
    // Digit runs: five characters must stand from the run's start; odd runs leave the last digit.
    {"1234", false, {104, 102, 17, 18, 19, 20, 58}, ""},
    {"12345", false, {105, 102, 12, 34, 100, 21, 14}, ""},
    {"123456789", false, {105, 102, 12, 34, 56, 78, 100, 25, 74}, ""},
    {"ABCD1234", false, {104, 102, 33, 34, 35, 36, 17, 18, 19, 20, 18}, ""},
    {"ABCD1234E", false, {104, 102, 33, 34, 35, 36, 99, 12, 34, 100, 37, 30}, ""},
    {"A1234", false, {104, 102, 33, 17, 18, 19, 20, 95}, ""},
    {"A12345", false, {104, 102, 33, 99, 12, 34, 100, 21, 92}, ""},
    {"1234 5678", false, {105, 102, 12, 34, 100, 0, 21, 22, 23, 24, 74}, ""},
    {"(01)12345678901231", false, {104, 102, 8, 16, 17, 9, 99, 12, 34, 56, 78, 90, 12, 31, 34}, ""},
    {"12345678 ", false, {105, 102, 12, 34, 56, 78, 100, 0, 2}, ""},
    // Code sets and shifts: a lone character of the other class is shifted, two are switched to;
    // characters both sets hold join a class A portion.
    {"\t\tx\t", false, {103, 102, 73, 73, 98, 88, 73, 89}, ""},
    {"ab\t\tcd", false, {104, 102, 65, 66, 101, 73, 73, 100, 67, 68, 87}, ""},
    {"A\tB", false, {103, 102, 33, 73, 34, 8}, ""},
    // Control sequences: FNC1 at the start is the one behind the start character; code set and shift
    // sequences are dropped in either case; "&fnc1;" and unknown sequences are ordinary text.
    {"&1;12345678", false, {105, 102, 12, 34, 56, 78, 20}, ""},
    {"&FNC1;12345678", false, {105, 102, 12, 34, 56, 78, 20}, ""},
    {"&B;12345678", false, {105, 102, 12, 34, 56, 78, 20}, ""},
    {"&b;12&s;345&A;678", false, {105, 102, 12, 34, 56, 78, 20}, ""},
    {"&fnc1;12345678", false, {104, 102, 6, 70, 78, 67, 17, 27, 99, 12, 34, 56, 78, 38}, ""},
    {"&x;1", false, {104, 102, 6, 88, 27, 17, 57}, ""},
    {"&1;", false, {103, 102, 102}, ""},
    {"12345678&1;", false, {105, 102, 12, 34, 56, 78, 101, 102, 1}, ""},
    // Stripping runs once: a sequence it brings together is a prefix and selects its set.
    {"&&B;B;12345678", false, {105, 102, 100, 17, 18, 19, 20, 21, 22, 23, 24, 73}, ""},
    // FNC2 to FNC4 in front of a digit run go before the switch to set C, where they have no value.
    {"&2;12345678", false, {104, 102, 97, 99, 12, 34, 56, 78, 46}, ""},
    {"&3;12345", false, {104, 102, 96, 99, 12, 34, 100, 21, 12}, ""},
    {"1234&4;567890", false, {105, 102, 12, 34, 100, 100, 99, 56, 78, 90, 48}, ""},
    // Nothing to encode, or a character no code set holds.
    {"", false, {}, "Invalid Barcode"},
    {"&B;", false, {}, "Invalid Barcode"},
    {"&A;&b;&C;&s;", false, {}, "Invalid Barcode"},
    {"AB\x7f", false, {}, "Invalid Barcode"},
    {"ab\xe9", false, {}, "Invalid Barcode"},
    {"\x80", false, {}, "Invalid Barcode"},
    {"\xff", false, {}, "Invalid Barcode"},
    // Check digit. Data ending in set C takes its check digit in set B, like the odd digit of a run:
    // twelve digits and their check digit give the same symbol as the thirteen-digit number.
    {"590123412345", true, {105, 102, 59, 1, 23, 41, 23, 45, 100, 23, 25}, ""},
    {"12345678", true, {105, 102, 12, 34, 56, 78, 100, 20, 39}, ""},
    {"1234567", true, {105, 102, 12, 34, 56, 100, 23, 16, 71}, ""},
    {"1234", true, {104, 102, 17, 18, 19, 20, 24, 99}, ""},
    {"12345678&1;", true, {105, 102, 12, 34, 56, 78, 101, 102, 20, 58}, ""},
    {"123x", true, {}, "'x' is not a valid integer value"},
    {"ab\tcd", true, {}, "'a' is not a valid integer value"},
    {"12\x7f", true, {}, "'\x7f' is not a valid integer value"}, // the check digit's error comes first
    {"", true, {}, "Invalid Barcode"},
};

TEST(Code128Encoder, EncodesTheCasesOfTheTable) {
    for (const EncodeCase& c : kCases) {
        SCOPED_TRACE("text \"" + printable(c.text) + "\"" + (c.checkDigit ? " with check digit" : ""));
        if (c.error.empty()) {
            const Code128Symbol symbol = encodeGs1128(c.text, c.checkDigit);
            EXPECT_EQ(std::vector<int>(symbol.values.begin(), symbol.values.end()), c.values);
            EXPECT_EQ(symbol.pattern.size(), 6 * c.values.size() + 7);
        } else {
            EXPECT_EQ(errorMessageOf([&] { encodeGs1128(c.text, c.checkDigit); }), c.error);
        }
    }
}

TEST(Code128Encoder, ReusedStorageHoldsOnlyTheLatestSymbol) {
    Code128Symbol reused;
    for (const EncodeCase& c : kCases) {
        if (!c.error.empty()) continue;
        SCOPED_TRACE("text \"" + printable(c.text) + "\"" + (c.checkDigit ? " with check digit" : ""));
        encodeGs1128(c.text, c.checkDigit, reused);
        const Code128Symbol fresh = encodeGs1128(c.text, c.checkDigit);
        EXPECT_EQ(reused.values, fresh.values);
        EXPECT_EQ(reused.pattern, fresh.pattern);
    }
}

TEST(Code128Encoder, WritesTheModulePatternOfTheWorkedExamples) {
    EXPECT_EQ(encodeGs1128("12345678").pattern, "605171"
                                                "805070"
                                                "506171"
                                                "525062"
                                                "725060"
                                                "635051"
                                                "615170"
                                                "6270506");

    const std::string retail = encodeGs1128("5901234123457").pattern;
    EXPECT_EQ(retail.size(), 73u);
    EXPECT_EQ(retail.substr(0, 12), "605171"
                                    "805070");
    EXPECT_EQ(retail.substr(retail.size() - 13), "715061"
                                                 "6270506");

    // Start A and Start B.
    EXPECT_EQ(encodeGs1128("\t").pattern.substr(0, 6), "605351");
    EXPECT_EQ(encodeGs1128("a").pattern.substr(0, 6), "605153");
}

} // namespace
} // namespace bp::barcode
