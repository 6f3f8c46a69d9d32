#include "barcode/Code128Encoder.h"

#include "barcode/BarcodeError.h"

#include <algorithm>

namespace bp::barcode {
namespace {

constexpr std::string_view kFnc1Written = "&FNC1;";
constexpr std::string_view kFnc1Sequence = "&1;";

// The eight control sequences in their upper-case form, as the tokenizer hands them out.
constexpr std::string_view kControlSequences[] = {"&A;", "&B;", "&C;", "&S;", "&1;", "&2;", "&3;", "&4;"};

std::string_view controlSequence(char middle) {
    switch (middle) {
    case 'A':
        return kControlSequences[0];
    case 'B':
        return kControlSequences[1];
    case 'C':
        return kControlSequences[2];
    case 'S':
        return kControlSequences[3];
    case '1':
        return kControlSequences[4];
    case '2':
        return kControlSequences[5];
    case '3':
        return kControlSequences[6];
    default:
        return kControlSequences[7];
    }
}

// The upper-cased middle character of the control sequence that begins at position, or 0 if none does.
char controlAt(std::string_view text, std::size_t position) {
    if (position + 2 > text.size() || text[position - 1] != '&' || text[position + 1] != ';') return 0;
    char middle = text[position];
    if (middle >= 'a' && middle <= 'z') middle = static_cast<char>(middle - 'a' + 'A');
    switch (middle) {
    case 'A':
    case 'B':
    case 'C':
    case 'S':
    case '1':
    case '2':
    case '3':
    case '4':
        return middle;
    default:
        return 0;
    }
}

bool isCodeSetOrShift(char middle) {
    return middle == 'A' || middle == 'B' || middle == 'C' || middle == 'S';
}

// The class of one character for the code set choice. Characters 127-255 belong to no set; they
// count as class A and are refused when the symbol values are looked up.
Code128Encoding classOf(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c >= 127) return encA;
    if (c < 96) return encAorB;
    return encB;
}

void replaceFnc1(std::string_view text, std::string& out) {
    out.clear();
    std::size_t from = 0;
    for (std::size_t at = text.find(kFnc1Written); at != std::string_view::npos; at = text.find(kFnc1Written, from)) {
        out.append(text.substr(from, at - from));
        out.append(kFnc1Sequence);
        from = at + kFnc1Written.size();
    }
    out.append(text.substr(from));
}

void stripControlCodes(std::string_view text, bool stripFunctions, std::string& out) {
    out.clear();
    out.reserve(text.size());
    std::size_t position = 1;
    while (position <= text.size()) {
        // Copy everything up to the next ampersand in one go; only an ampersand can start a sequence.
        const std::size_t amp = text.find('&', position - 1);
        const std::size_t end = amp == std::string_view::npos ? text.size() : amp;
        out.append(text.substr(position - 1, end - (position - 1)));
        position = end + 1;
        if (position > text.size()) break;
        if (const char middle = controlAt(text, position)) {
            position += 3;
            if (!isCodeSetOrShift(middle) && !stripFunctions) out.append(controlSequence(middle));
        } else {
            out.push_back('&');
            ++position;
        }
    }
}

// Step 3 over an already stripped text. Returns the code set in force at the end.
Code128Encoding encodeStripped(std::string_view text, std::string& encoded) {
    encoded.clear();
    encoded.reserve(text.size() + 16);
    Code128Encoding current = encNone;
    std::size_t position = 1;
    while (position <= text.size())
        GetNextPortion(text, position, current, encoded);
    return current;
}

int valueIn(Code128Encoding set, std::string_view token) {
    switch (set) {
    case encA:
        return token.size() == 1 ? FindCodeA(static_cast<unsigned char>(token[0])) : -1;
    case encB:
        return token.size() == 1 ? FindCodeB(static_cast<unsigned char>(token[0])) : -1;
    case encC:
        return FindCodeC(token);
    default:
        return -1;
    }
}

[[noreturn]] void invalidBarcode() {
    throw BarcodeError(kInvalidBarcode);
}

// Step 6: the symbol values of the encoded text, the check character last.
void symbolValues(std::string_view encoded, std::vector<std::uint8_t>& values) {
    values.clear();
    values.reserve(encoded.size() + 2);

    std::size_t position = 1;
    const std::string_view first = GetNextChar(encoded, position, encNone);
    Code128Encoding current;
    if (first == kControlSequences[0]) {
        values.push_back(kStartA);
        current = encA;
    } else if (first == kControlSequences[1]) {
        values.push_back(kStartB);
        current = encB;
    } else if (first == kControlSequences[2]) {
        values.push_back(kStartC);
        current = encC;
    } else {
        invalidBarcode();
    }

    // The weighted sum is kept modulo 103 all along, so no text is too long for it.
    unsigned sum = values.front() % 103;
    unsigned weight = 1;
    bool shifted = false;
    for (;;) {
        const std::string_view token = GetNextChar(encoded, position, current);
        if (token.empty()) break;
        int value;
        if (token.size() == 3) { // a control sequence; text tokens are one or two characters
            shifted = false;
            switch (token[1]) {
            case 'A':
                value = kCodeA;
                current = encA;
                break;
            case 'B':
                value = kCodeB;
                current = encB;
                break;
            case 'C':
                value = kCodeC;
                current = encC;
                break;
            case 'S':
                value = kShift;
                shifted = true;
                break;
            case '1':
                value = kFnc1;
                break;
            case '2':
                value = kFnc2;
                break;
            case '3':
                value = kFnc3;
                break;
            default:
                value = current == encA ? kCodeA : kCodeB;
                break; // FNC4
            }
        } else if (shifted) {
            // A shift reads the one next character in the other of sets A and B.
            value = valueIn(current == encA ? encB : encA, token);
            shifted = false;
        } else {
            value = valueIn(current, token);
        }
        if (value < 0) invalidBarcode();
        values.push_back(static_cast<std::uint8_t>(value));
        sum = (sum + static_cast<unsigned>(value) * weight) % 103;
        weight = weight == 102 ? 0 : weight + 1;
    }
    values.push_back(static_cast<std::uint8_t>(sum));
}

void convertInPlace(std::string& widths) {
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = static_cast<char>(i % 2 == 0 ? widths[i] + 4 : widths[i] - 1);
}

} // namespace

std::string_view GetNextChar(std::string_view text, std::size_t& position, Code128Encoding encoding) {
    if (position > text.size()) return {};
    if (const char middle = controlAt(text, position)) {
        position += 3;
        return controlSequence(middle);
    }
    const std::size_t length = encoding == encC && position + 1 <= text.size() ? 2 : 1;
    const std::string_view token = text.substr(position - 1, length);
    position += length;
    return token;
}

std::string StripControlCodes(std::string_view text, bool stripFunctions) {
    std::string out;
    stripControlCodes(text, stripFunctions, out);
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsFourOrMoreDigits(std::string_view text, std::size_t position, std::size_t& runLength) {
    runLength = 0;
    if (position < 1 || position > text.size()) return false;
    std::size_t end = position;
    while (end <= text.size() && IsDigit(text[end - 1]))
        ++end;
    runLength = end - position;
    // Five characters must stand from the run's start to the end of the text, not four.
    return runLength >= 4 && position + 4 <= text.size();
}

void GetNextPortion(std::string_view text, std::size_t& position, Code128Encoding& current, std::string& portion) {
    // A function written in the text (in practice "&1;" to "&4;") at the start of the text or behind a digit run.
    std::string_view prefix;
    if (controlAt(text, position)) {
        prefix = text.substr(position - 1, 3);
        position += 3;
    }

    std::size_t runLength = 0;
    if (IsFourOrMoreDigits(text, position, runLength)) {
        const std::size_t digits = runLength / 2 * 2; // an odd run leaves its last digit to the next portion
        // FNC2, FNC3 and FNC4 have no value of their own in set C (96, 97 are digit pairs there, 100 is
        // Code B), so such a function goes in front of the switch to set C, in set B unless A or B is
        // current already. FNC1 is 102 in every set and stays behind the switch.
        if (!prefix.empty() && (prefix[1] == '2' || prefix[1] == '3' || prefix[1] == '4')) {
            if (current != encA && current != encB) {
                portion.append(controlSequence('B'));
                current = encB;
            }
            portion.append(prefix);
            prefix = {};
        }
        if (current != encC) portion.append(controlSequence('C'));
        portion.append(prefix);
        portion.append(text.substr(position - 1, digits));
        current = encC;
        position += digits;
        return;
    }

    const std::size_t first = position;
    Code128Encoding kind = encA; // a prefix at the very end makes an empty portion of class A
    if (position <= text.size()) {
        kind = classOf(text[position - 1]);
        ++position;
        while (position <= text.size()) {
            if (IsFourOrMoreDigits(text, position, runLength)) break;
            const Code128Encoding next = classOf(text[position - 1]);
            if (next != encAorB) {
                if (kind == encAorB)
                    kind = next;
                else if (next != kind)
                    break;
            }
            ++position;
        }
        if (kind == encAorB) kind = encB;
    }
    const std::string_view characters = text.substr(first - 1, position - first);

    if ((current == encA || current == encB) && characters.size() == 1 && kind != current) {
        portion.append(controlSequence('S'));
    } else if (kind != current) {
        portion.append(controlSequence(kind == encA ? 'A' : 'B'));
        current = kind;
    }
    portion.append(prefix);
    portion.append(characters);
}

std::string Encode(std::string_view text) {
    std::string stripped;
    stripControlCodes(text, false, stripped);
    std::string encoded;
    encodeStripped(stripped, encoded);
    return encoded;
}

std::string CheckSumModulo10(std::string_view data) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!IsDigit(data[i])) throw BarcodeError("'" + std::string(1, data[i]) + "' is not a valid integer value");
        // Counted from the right, the last digit weighs 3, the one before it 1, and so on.
        const unsigned weight = (data.size() - i) % 2 == 1 ? 3 : 1;
        sum = (sum + weight * static_cast<unsigned>(data[i] - '0')) % 10;
    }
    std::string out(data);
    out.push_back(static_cast<char>('0' + (10 - sum) % 10));
    return out;
}

std::string DoCheckSumming(std::string_view data, TfrxCheckSumMethod method) {
    if (method == csmModulo10) return CheckSumModulo10(data);
    return std::string(data);
}

std::string Convert(std::string_view widths) {
    std::string pattern(widths);
    convertInPlace(pattern);
    return pattern;
}

void Code_128(std::string_view text, bool checksum, TfrxCheckSumMethod method, Code128Symbol& symbol) {
    // Step 2: "&FNC1;" becomes "&1;", then code set and shift sequences go. Texts without the
    // characters concerned pass through without a copy.
    std::string scratch;
    std::string_view source = text;
    if (text.find(kFnc1Written) != std::string_view::npos) {
        replaceFnc1(text, scratch);
        source = scratch;
    }
    std::string stripped;
    if (source.find('&') != std::string_view::npos) {
        stripControlCodes(source, false, stripped);
        source = stripped;
    }

    // Step 3: the code set choice.
    std::string encoded;
    const Code128Encoding last = encodeStripped(source, encoded);

    // Step 4: FNC1 right behind the start character.
    if (std::string_view(encoded).substr(std::min<std::size_t>(3, encoded.size()), 3) != kFnc1Sequence)
        encoded.insert(std::min<std::size_t>(3, encoded.size()), kFnc1Sequence);

    // Step 5: the optional check digit, over the data characters alone.
    if (checksum && method != csmNone) {
        stripControlCodes(encoded, true, scratch);
        const std::string withCheckDigit = DoCheckSumming(scratch, method);
        // A lone digit has no value in set C; in that case the check digit goes into set B, as the
        // last digit of an odd run does.
        if (last == encC) encoded.append(controlSequence('B'));
        encoded.push_back(withCheckDigit.back());
    }

    // Step 6: symbol values and check character.
    symbolValues(encoded, symbol.values);

    // Step 7: widths of every symbol character and the stop, then the module pattern.
    std::string& pattern = symbol.pattern;
    pattern.clear();
    pattern.reserve(symbol.values.size() * 6 + kCode128Stop.size());
    for (const std::uint8_t value : symbol.values)
        pattern.append(tabelle_128[value].widths, 6);
    pattern.append(kCode128Stop);
    convertInPlace(pattern);
}

Code128Symbol Code_128(std::string_view text, bool checksum, TfrxCheckSumMethod method) {
    Code128Symbol symbol;
    Code_128(text, checksum, method, symbol);
    return symbol;
}

} // namespace bp::barcode
