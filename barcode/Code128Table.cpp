/*
 * Builds the 106-row Code 128 table and checks every row's widths at compile time. It also
 * derives, at compile time, two 256-entry maps from a byte to its symbol value in sets A and B, so
 * findCodeA and findCodeB are each one index. findCodeC works out a digit pair's value
 * arithmetically instead of reading the table's c column, and its result equals the row whose c
 * holds the same pair.
 */
#include "barcode/Code128Table.h"

namespace bp::barcode::detail {
namespace {

// Marks a row with no character in that code set; makeLookup skips every negative entry, so such
// rows never enter a lookup.
constexpr std::int16_t kNone = -1;

} // namespace

// Widths of the Code 128 symbol character table of ISO/IEC 15417. Set A: 0-63 are characters 32-95,
// 64-95 the control characters 0-31. Set B: 0-94 are characters 32-126 (127 has no value anywhere).
// Set C: 0-99 are the digit pairs. 96-105 carry no data character.
// clang-format off
constexpr std::array<Code128Character, 106> code128Table = {{
    {' ', ' ', "00", "212222"},
    {'!', '!', "01", "222122"},
    {'"', '"', "02", "222221"},
    {'#', '#', "03", "121223"},
    {'$', '$', "04", "121322"},
    {'%', '%', "05", "131222"},
    {'&', '&', "06", "122213"},
    {'\'', '\'', "07", "122312"},
    {'(', '(', "08", "132212"},
    {')', ')', "09", "221213"},
    {'*', '*', "10", "221312"},
    {'+', '+', "11", "231212"},
    {',', ',', "12", "112232"},
    {'-', '-', "13", "122132"},
    {'.', '.', "14", "122231"},
    {'/', '/', "15", "113222"},
    {'0', '0', "16", "123122"},
    {'1', '1', "17", "123221"},
    {'2', '2', "18", "223211"},
    {'3', '3', "19", "221132"},
    {'4', '4', "20", "221231"},
    {'5', '5', "21", "213212"},
    {'6', '6', "22", "223112"},
    {'7', '7', "23", "312131"},
    {'8', '8', "24", "311222"},
    {'9', '9', "25", "321122"},
    {':', ':', "26", "321221"},
    {';', ';', "27", "312212"},
    {'<', '<', "28", "322112"},
    {'=', '=', "29", "322211"},
    {'>', '>', "30", "212123"},
    {'?', '?', "31", "212321"},
    {'@', '@', "32", "232121"},
    {'A', 'A', "33", "111323"},
    {'B', 'B', "34", "131123"},
    {'C', 'C', "35", "131321"},
    {'D', 'D', "36", "112313"},
    {'E', 'E', "37", "132113"},
    {'F', 'F', "38", "132311"},
    {'G', 'G', "39", "211313"},
    {'H', 'H', "40", "231113"},
    {'I', 'I', "41", "231311"},
    {'J', 'J', "42", "112133"},
    {'K', 'K', "43", "112331"},
    {'L', 'L', "44", "132131"},
    {'M', 'M', "45", "113123"},
    {'N', 'N', "46", "113321"},
    {'O', 'O', "47", "133121"},
    {'P', 'P', "48", "313121"},
    {'Q', 'Q', "49", "211331"},
    {'R', 'R', "50", "231131"},
    {'S', 'S', "51", "213113"},
    {'T', 'T', "52", "213311"},
    {'U', 'U', "53", "213131"},
    {'V', 'V', "54", "311123"},
    {'W', 'W', "55", "311321"},
    {'X', 'X', "56", "331121"},
    {'Y', 'Y', "57", "312113"},
    {'Z', 'Z', "58", "312311"},
    {'[', '[', "59", "332111"},
    {'\\', '\\', "60", "314111"},
    {']', ']', "61", "221411"},
    {'^', '^', "62", "431111"},
    {'_', '_', "63", "111224"},
    {'\x00', '`', "64", "111422"},
    {'\x01', 'a', "65", "121124"},
    {'\x02', 'b', "66", "121421"},
    {'\x03', 'c', "67", "141122"},
    {'\x04', 'd', "68", "141221"},
    {'\x05', 'e', "69", "112214"},
    {'\x06', 'f', "70", "112412"},
    {'\x07', 'g', "71", "122114"},
    {'\x08', 'h', "72", "122411"},
    {'\x09', 'i', "73", "142112"},
    {'\x0a', 'j', "74", "142211"},
    {'\x0b', 'k', "75", "241211"},
    {'\x0c', 'l', "76", "221114"},
    {'\x0d', 'm', "77", "413111"},
    {'\x0e', 'n', "78", "241112"},
    {'\x0f', 'o', "79", "134111"},
    {'\x10', 'p', "80", "111242"},
    {'\x11', 'q', "81", "121142"},
    {'\x12', 'r', "82", "121241"},
    {'\x13', 's', "83", "114212"},
    {'\x14', 't', "84", "124112"},
    {'\x15', 'u', "85", "124211"},
    {'\x16', 'v', "86", "411212"},
    {'\x17', 'w', "87", "421112"},
    {'\x18', 'x', "88", "421211"},
    {'\x19', 'y', "89", "212141"},
    {'\x1a', 'z', "90", "214121"},
    {'\x1b', '{', "91", "412121"},
    {'\x1c', '|', "92", "111143"},
    {'\x1d', '}', "93", "111341"},
    {'\x1e', '~', "94", "131141"},
    {'\x1f', kNone, "95", "114113"},
    {kNone, kNone, "96", "114311"},  // FNC3
    {kNone, kNone, "97", "411113"},  // FNC2
    {kNone, kNone, "98", "411311"},  // Shift
    {kNone, kNone, "99", "113141"},  // Code C
    {kNone, kNone, "", "114131"},  // Code B / FNC4 in B
    {kNone, kNone, "", "311141"},  // Code A / FNC4 in A
    {kNone, kNone, "", "411131"},  // FNC1
    {kNone, kNone, "", "211412"},  // Start A
    {kNone, kNone, "", "211214"},  // Start B
    {kNone, kNone, "", "211232"},  // Start C
}};
// clang-format on

namespace {

// Takes a row only if it has six widths of 1 to 4, they add up to eleven modules, and the three
// bar widths add up to an even number. For example, "212222" gives 2+1+2+2+2+2 = 11 modules and
// bars 2+2+2 = 6.
constexpr bool widthsAreWellFormed() {
    for (const Code128Character& row : code128Table) {
        int modules = 0;
        for (int i = 0; i < 6; ++i) {
            const int w = row.widths[i] - '0';
            if (w < 1 || w > 4) return false;
            modules += w;
        }
        // Every symbol character is eleven modules; its bars add up to an even number (Code 128 parity).
        const int bars = row.widths[0] + row.widths[2] + row.widths[4] - 3 * '0';
        // A six-digit literal in char[7] leaves widths[6] as the terminator, so a row written with
        // seven digits fails here.
        if (modules != 11 || bars % 2 != 0 || row.widths[6] != '\0') return false;
    }
    return true;
}
// A mistyped row stops the build instead of drawing a symbol with wrong widths at run time.
static_assert(widthsAreWellFormed());

// Character -> value lookups derived from the table, so each lookup is one index instead of a scan.
using CharLookup = std::array<std::int8_t, 256>;

// column is a pointer to member that picks the a or b field of each row. Every byte starts at -1,
// so a byte that no row names reports "no code set". If two rows named the same byte, the later
// value would win. The values are 0 to 105, so they fit in int8_t.
constexpr CharLookup makeLookup(std::int16_t Code128Character::*column) {
    CharLookup lookup{};
    for (auto& v : lookup)
        v = -1;
    for (int value = 0; value < static_cast<int>(code128Table.size()); ++value) {
        const std::int16_t c = code128Table[value].*column;
        // The table's characters are at most 126, so c is always a valid index into the 256
        // entries.
        if (c >= 0) lookup[c] = static_cast<std::int8_t>(value);
    }
    return lookup;
}

constexpr CharLookup kSetA = makeLookup(&Code128Character::a);
constexpr CharLookup kSetB = makeLookup(&Code128Character::b);

} // namespace

// Gives -1 for lower-case letters, for 127 and for every byte from 128 up, because no set A row
// names them. The space gives 0.
int findCodeA(unsigned char c) {
    return kSetA[c];
}

// Gives -1 for the control bytes 0 to 31, for 127 and for bytes from 128 up. For example, 'a'
// gives 65.
int findCodeB(unsigned char c) {
    return kSetB[c];
}

int findCodeC(std::string_view pair) {
    // Anything other than exactly two decimal digits gives -1, for example "9a" or a single "7".
    if (pair.size() != 2 || pair[0] < '0' || pair[0] > '9' || pair[1] < '0' || pair[1] > '9') return -1;
    // For example, "07" gives 0 * 10 + 7 = 7 and "99" gives 99, which is also the Code C row.
    return (pair[0] - '0') * 10 + (pair[1] - '0');
}

} // namespace bp::barcode::detail
