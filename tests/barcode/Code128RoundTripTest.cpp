// Round trip through an independent decoder: every symbol drawn from our module pattern must read
// back, with zxing-cpp, as GS1-128 ("]C1") carrying the text's data.
//
// The decoder's conventions: the FNC1 behind the start character makes the symbology identifier
// "]C1" and is not part of the data; every later FNC1 reads as GS (0x1D); FNC2 and FNC3 leave no
// trace in the data. Code set selectors and shifts never show.
#include "Printable.h"
#include "barcode/Code128Encoder.h"
#include "tests/support/BarcodeDecoder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace bp::barcode {
namespace {

struct RoundTrip {
    std::string text;
    bool checkDigit = false;
    std::string data; // what the decoder must report
};

constexpr char kGS = '\x1d';

// The GS1 modulo-10 check digit, written out once more as the test's own expectation.
char gs1CheckDigit(const std::string& digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::vector<RoundTrip> roundTrips() {
    std::vector<RoundTrip> cases = {
        {"12345678", false, "12345678"},
        {"5901234123457", false, "5901234123457"},
        {"ab\tcd", false, "ab\tcd"},
        {"1234", false, "1234"},
        {"12345", false, "12345"},
        {"ABCD1234E", false, "ABCD1234E"},
        {"(01)12345678901231", false, "(01)12345678901231"},
        {"12345678 ", false, "12345678 "},
        {"\t\tx\t", false, "\t\tx\t"},
        {"&1;12345678", false, "12345678"},
        {"&FNC1;12345678", false, "12345678"},
        {"&b;1234&S;5678", false, "12345678"},
        {"&fnc1;12345678", false, "&fnc1;12345678"},
        {"&x;&", false, "&x;&"},
        {"12345678&1;", false, std::string("12345678") + kGS},
        {"ab&1;cd", false, std::string("ab") + kGS + "cd"},
        {"0101234&FNC1;10ABC", false, std::string("0101234") + kGS + "10ABC"},
        {"&2;12345678", false, "12345678"},
        {"&3;12345", false, "12345"},
        {"1234&2;567890", false, "1234567890"},
        {"590123412345", true, "5901234123457"},
        {"12345678", true, "123456784"},
    };

    std::mt19937 random(20240611); // fixed: the same cases on every run
    auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
    auto count = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    const std::string digits = "0123456789";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";

    // Item ids: letter groups, digit groups and separators, up to 32 characters.
    for (int i = 0; i < 120; ++i) {
        std::string id;
        while (static_cast<int>(id.size()) < count(1, 32)) {
            switch (random() % 4) {
            case 0:
                for (int n = count(1, 5); n > 0; --n)
                    id += pick(i % 3 == 0 ? lower : upper);
                break;
            case 1:
            case 2:
                for (int n = count(1, 12); n > 0; --n)
                    id += pick(digits);
                break;
            default:
                id += pick("-./ _#+");
                break;
            }
        }
        id.resize(std::min<std::size_t>(id.size(), 32));
        cases.push_back({id, false, id});
    }

    // Digit runs of every length from 1 to 40, bare and between letters.
    for (int n = 1; n <= 40; ++n) {
        std::string run;
        for (int k = 0; k < n; ++k)
            run += pick(digits);
        cases.push_back({run, false, run});
        const std::string framed = std::string(1, pick(upper)) + run + pick(lower);
        cases.push_back({framed, false, framed});
    }

    // Control characters mixed with both other classes (no ampersand, so no control sequences).
    for (int i = 0; i < 100; ++i) {
        std::string text;
        for (int n = count(1, 24); n > 0; --n) {
            const int kind = static_cast<int>(random() % 4);
            char c = kind == 0   ? static_cast<char>(random() % 32)
                     : kind == 1 ? static_cast<char>(96 + random() % 31)
                     : kind == 2 ? static_cast<char>(32 + random() % 64)
                                 : pick(digits);
            text += c == '&' ? '%' : c;
        }
        cases.push_back({text, false, text});
    }

    // Functions between pieces of data.
    for (int i = 0; i < 30; ++i) {
        const std::string a = std::to_string(random() % 100000) + pick(upper);
        const std::string b = std::to_string(random() % 1000000000);
        switch (i % 4) {
        case 0:
            cases.push_back({a + "&1;" + b, false, a + kGS + b});
            break;
        case 1:
            cases.push_back({a + "&FNC1;" + b, false, a + kGS + b});
            break;
        case 2:
            cases.push_back({a + "&2;" + b, false, a + b});
            break;
        default:
            cases.push_back({a + "&3;" + b, false, a + b});
            break;
        }
    }

    // Digits with their check digit.
    for (int n = 1; n <= 24; ++n) {
        std::string number;
        for (int k = 0; k < n; ++k)
            number += pick(digits);
        cases.push_back({number, true, number + gs1CheckDigit(number)});
    }
    return cases;
}

TEST(Code128RoundTrip, DecoderReadsTheDataOfEverySymbol) {
    const std::vector<RoundTrip> cases = roundTrips();
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE("text \"" + printable(c.text) + "\"" + (c.checkDigit ? " with check digit" : ""));
        const Code128Symbol symbol = encodeGs1128(c.text, c.checkDigit);
        const test_support::DecodedBarcode decoded =
            test_support::decodeLinear(test_support::renderPattern(symbol.pattern));
        if (!decoded.found) {
            ADD_FAILURE() << "not read";
            continue;
        }
        EXPECT_EQ(decoded.format, "Code128");
        EXPECT_EQ(decoded.symbologyIdentifier, "]C1");
        EXPECT_EQ(printable(decoded.bytes), printable(c.data));
    }
}

} // namespace
} // namespace bp::barcode
