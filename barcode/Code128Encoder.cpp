#include "barcode/Code128Encoder.h"

#include "barcode/BarcodeError.h"
#include "barcode/Code128Steps.h"

#include <algorithm>

namespace bp::barcode {
namespace detail {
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
    if (position + 3 > text.size() || text[position] != '&' || text[position + 2] != ';') return 0;
    char middle = text[position + 1];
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The class of one character for the code set choice. Characters 127-255 belong to no set; they
// count as class A and are refused when the symbol values are looked up.
CodeSet classOf(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c >= 127) return CodeSet::A;
    if (c < 96) return CodeSet::AOrB;
    return CodeSet::B;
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

void stripControlCodesInto(std::string_view text, bool stripFunctions, std::string& out) {
    out.clear();
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        // Copy everything up to the next ampersand in one go; only an ampersand can start a sequence.
        const std::size_t amp = text.find('&', position);
        const std::size_t end = amp == std::string_view::npos ? text.size() : amp;
        out.append(text.substr(position, end - position));
        position = end;
        if (position >= text.size()) break;
        if (const char middle = controlAt(text, position)) {
            position += 3;
            if (!isCodeSetOrShift(middle) && !stripFunctions) out.append(controlSequence(middle));
        } else {
            out.push_back('&');
            ++position;
        }
    }
}

// FNC1 right behind the start character, unless the text put it there already. Into an empty
// encoded text it becomes the whole text, which has no start character and is refused later.
void putFnc1BehindStart(std::string& encoded) {
    const std::size_t behindStart = std::min<std::size_t>(3, encoded.size());
    if (std::string_view(encoded).substr(behindStart, 3) != kFnc1Sequence) encoded.insert(behindStart, kFnc1Sequence);
}

int valueIn(CodeSet set, std::string_view token) {
    switch (set) {
    case CodeSet::A:
        return token.size() == 1 ? findCodeA(static_cast<unsigned char>(token[0])) : -1;
    case CodeSet::B:
        return token.size() == 1 ? findCodeB(static_cast<unsigned char>(token[0])) : -1;
    case CodeSet::C:
        return findCodeC(token);
    default:
        return -1;
    }
}

[[noreturn]] void invalidBarcode() {
    throw BarcodeError(kInvalidBarcode);
}

// The symbol values of the encoded text, the check character last.
void symbolValues(std::string_view encoded, std::vector<std::uint8_t>& values) {
    values.clear();
    values.reserve(encoded.size() + 2);

    std::size_t position = 0;
    const std::string_view first = nextToken(encoded, position, CodeSet::None);
    CodeSet current;
    if (first == kControlSequences[0]) {
        values.push_back(kStartA);
        current = CodeSet::A;
    } else if (first == kControlSequences[1]) {
        values.push_back(kStartB);
        current = CodeSet::B;
    } else if (first == kControlSequences[2]) {
        values.push_back(kStartC);
        current = CodeSet::C;
    } else {
        invalidBarcode();
    }

    // The weighted sum is kept modulo 103 all along, so no text is too long for it.
    unsigned sum = values.front() % 103;
    unsigned weight = 1;
    bool shifted = false;
    for (;;) {
        const std::string_view token = nextToken(encoded, position, current);
        if (token.empty()) break;
        int value;
        if (token.size() == 3) { // a control sequence; text tokens are one or two characters
            shifted = false;
            switch (token[1]) {
            case 'A':
                value = kCodeA;
                current = CodeSet::A;
                break;
            case 'B':
                value = kCodeB;
                current = CodeSet::B;
                break;
            case 'C':
                value = kCodeC;
                current = CodeSet::C;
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
                value = current == CodeSet::A ? kCodeA : kCodeB;
                break; // FNC4
            }
        } else if (shifted) {
            // A shift reads the one next character in the other of sets A and B.
            value = valueIn(current == CodeSet::A ? CodeSet::B : CodeSet::A, token);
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

void widthsToPatternInPlace(std::string& widths) {
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = static_cast<char>(i % 2 == 0 ? widths[i] + 4 : widths[i] - 1);
}

} // namespace

std::string_view nextToken(std::string_view text, std::size_t& position, CodeSet codeSet) {
    if (position >= text.size()) return {};
    if (const char middle = controlAt(text, position)) {
        position += 3;
        return controlSequence(middle);
    }
    const std::size_t length = codeSet == CodeSet::C && position + 1 < text.size() ? 2 : 1;
    const std::string_view token = text.substr(position, length);
    position += length;
    return token;
}

std::string stripControlCodes(std::string_view text, bool stripFunctions) {
    std::string out;
    stripControlCodesInto(text, stripFunctions, out);
    return out;
}

DigitRun digitRunAt(std::string_view text, std::size_t position) {
    if (position >= text.size()) return {};
    std::size_t end = position;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    const std::size_t length = end - position;
    return {length, length >= 4 && position + 5 <= text.size()};
}

void nextPortion(std::string_view text, std::size_t& position, CodeSet& current, std::string& encoded) {
    // A function written in the text (in practice "&1;" to "&4;") at the start of the text or behind a digit run.
    std::string_view prefix;
    if (controlAt(text, position)) {
        prefix = text.substr(position, 3);
        position += 3;
    }

    if (const DigitRun run = digitRunAt(text, position); run.forCodeC) {
        const std::size_t digits = run.length / 2 * 2; // an odd run leaves its last digit to the next portion
        // FNC2, FNC3 and FNC4 have no value of their own in set C (96, 97 are digit pairs there, 100 is
        // Code B), so such a function goes in front of the switch to set C, in set B unless A or B is
        // current already. FNC1 is 102 in every set and stays behind the switch.
        if (!prefix.empty() && (prefix[1] == '2' || prefix[1] == '3' || prefix[1] == '4')) {
            if (current != CodeSet::A && current != CodeSet::B) {
                encoded.append(controlSequence('B'));
                current = CodeSet::B;
            }
            encoded.append(prefix);
            prefix = {};
        }
        if (current != CodeSet::C) encoded.append(controlSequence('C'));
        encoded.append(prefix);
        encoded.append(text.substr(position, digits));
        current = CodeSet::C;
        position += digits;
        return;
    }

    const std::size_t first = position;
    CodeSet kind = CodeSet::A; // a prefix at the very end makes an empty portion of class A
    if (position < text.size()) {
        kind = classOf(text[position]);
        ++position;
        while (position < text.size()) {
            if (digitRunAt(text, position).forCodeC) break;
            const CodeSet next = classOf(text[position]);
            if (next != CodeSet::AOrB) {
                if (kind == CodeSet::AOrB)
                    kind = next;
                else if (next != kind)
                    break;
            }
            ++position;
        }
        if (kind == CodeSet::AOrB) kind = CodeSet::B;
    }
    const std::string_view characters = text.substr(first, position - first);

    if ((current == CodeSet::A || current == CodeSet::B) && characters.size() == 1 && kind != current) {
        encoded.append(controlSequence('S'));
    } else if (kind != current) {
        encoded.append(controlSequence(kind == CodeSet::A ? 'A' : 'B'));
        current = kind;
    }
    encoded.append(prefix);
    encoded.append(characters);
}

CodeSet chooseCodeSets(std::string_view stripped, std::string& encoded) {
    encoded.clear();
    encoded.reserve(stripped.size() + 16);
    CodeSet current = CodeSet::None;
    std::size_t position = 0;
    while (position < stripped.size())
        nextPortion(stripped, position, current, encoded);
    return current;
}

std::string appendCheckDigit(std::string_view digits) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!isDigit(digits[i])) throw BarcodeError("'" + std::string(1, digits[i]) + "' is not a valid integer value");
        // Counted from the right, the last digit weighs 3, the one before it 1, and so on.
        const unsigned weight = (digits.size() - i) % 2 == 1 ? 3 : 1;
        sum = (sum + weight * static_cast<unsigned>(digits[i] - '0')) % 10;
    }
    std::string out(digits);
    out.push_back(static_cast<char>('0' + (10 - sum) % 10));
    return out;
}

std::string widthsToPattern(std::string_view widths) {
    std::string pattern(widths);
    widthsToPatternInPlace(pattern);
    return pattern;
}

} // namespace detail

void encodeGs1128(std::string_view text, bool checkDigit, Code128Symbol& symbol) {
    using namespace detail;

    // "&FNC1;" becomes "&1;", then code set and shift sequences go. Texts without the characters
    // concerned pass through without a copy.
    std::string scratch;
    std::string_view source = text;
    if (text.find(kFnc1Written) != std::string_view::npos) {
        replaceFnc1(text, scratch);
        source = scratch;
    }
    std::string stripped;
    if (source.find('&') != std::string_view::npos) {
        stripControlCodesInto(source, false, stripped);
        source = stripped;
    }

    std::string encoded;
    const CodeSet last = chooseCodeSets(source, encoded);
    putFnc1BehindStart(encoded);

    // The optional check digit, over the data characters alone.
    if (checkDigit) {
        stripControlCodesInto(encoded, true, scratch);
        const std::string withCheckDigit = appendCheckDigit(scratch);
        // A lone digit has no value in set C; in that case the check digit goes into set B, as the
        // last digit of an odd run does.
        if (last == CodeSet::C) encoded.append(controlSequence('B'));
        encoded.push_back(withCheckDigit.back());
    }

    symbolValues(encoded, symbol.values);

    // Widths of every symbol character and the stop, then the module pattern.
    std::string& pattern = symbol.pattern;
    pattern.clear();
    pattern.reserve(symbol.values.size() * 6 + kStopWidths.size());
    for (const std::uint8_t value : symbol.values)
        pattern.append(code128Table[value].widths, 6);
    pattern.append(kStopWidths);
    widthsToPatternInPlace(pattern);
}

Code128Symbol encodeGs1128(std::string_view text, bool checkDigit) {
    Code128Symbol symbol;
    encodeGs1128(text, checkDigit, symbol);
    return symbol;
}

} // namespace bp::barcode
