// libFuzzer target: for any bytes and either check digit setting the encoder returns a well-formed
// GS1-128 pattern or raises one of its two messages; nothing else.
#include "barcode/BarcodeError.h"
#include "barcode/Code128Encoder.h"
#include "barcode/Code128Table.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace bp::barcode;
using namespace bp::barcode::detail;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "code128_fuzzer: %s\n", what);
    std::abort();
}

// Width string of one symbol character -> its value, read back from the pattern.
int valueOfWidths(std::string_view widths) {
    for (int value = 0; value < static_cast<int>(code128Table.size()); ++value)
        if (widths == std::string_view(code128Table[value].widths, 6)) return value;
    return -1;
}

void checkSymbol(const Code128Symbol& symbol) {
    const std::string& pattern = symbol.pattern;
    const std::size_t characters = symbol.values.size();
    if (characters < 3) fail("fewer than start, FNC1 and check character");
    if (pattern.size() != 6 * characters + 7) fail("pattern length is not 6 x symbol characters + 7");

    // Bars at odd positions ("5"-"8"), spaces at even ones ("0"-"3"): alternating, bar first and last.
    std::string widths(pattern.size(), ' ');
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool bar = i % 2 == 0;
        if (bar ? (c < '5' || c > '8') : (c < '0' || c > '3')) fail("bars and spaces do not alternate");
        widths[i] = static_cast<char>(bar ? c - 4 : c + 1);
    }
    if (widths.substr(widths.size() - 7) != kStopWidths) fail("no stop character");

    // Read the symbol characters back from the pattern; they must be the reported values, starting
    // with a start character and FNC1, and ending with the right check character.
    int sum = 0;
    for (std::size_t k = 0; k < characters; ++k) {
        const int value = valueOfWidths(std::string_view(widths).substr(6 * k, 6));
        if (value < 0 || value != symbol.values[k]) fail("pattern and symbol values disagree");
        if (k + 1 < characters) sum += value * static_cast<int>(k == 0 ? 1 : k);
    }
    if (symbol.values[0] < kStartA || symbol.values[0] > kStartC) fail("no start character");
    if (symbol.values[1] != kFnc1) fail("no FNC1 behind the start character");
    for (std::size_t k = 1; k + 1 < characters; ++k)
        if (symbol.values[k] >= kStartA) fail("a start character inside the symbol");
    if (sum % 103 != symbol.values.back()) fail("wrong check character");
}

bool isExpectedError(const std::string& message, bool checkDigit) {
    if (message == "Invalid Barcode") return true;
    // "'x' is not a valid integer value", x one character that is not a digit; only with the check digit.
    constexpr std::string_view tail = "' is not a valid integer value";
    return checkDigit && message.size() == 2 + tail.size() && message[0] == '\'' &&
           (message[1] < '0' || message[1] > '9') && std::string_view(message).substr(2) == tail;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the check digit setting; the rest is the text.
    const bool checkDigit = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    static Code128Symbol symbol;
    try {
        encodeGs1128(text, checkDigit, symbol);
    } catch (const BarcodeError& e) {
        if (!isExpectedError(e.message(), checkDigit)) fail("unexpected error message");
        return 0;
    }
    checkSymbol(symbol);
    return 0;
}
