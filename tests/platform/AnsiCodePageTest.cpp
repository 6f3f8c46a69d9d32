#include "platform/text/AnsiCodePage.h"

#include <gtest/gtest.h>

using bp::platform::fitsAnsi;
using bp::platform::fromAnsi;
using bp::platform::toAnsi;

TEST(AnsiCodePage, ConvertsWindows1252AndSubstitutesTheRest) {
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {"ABC 123", "ABC 123"},
        {QString::fromUtf8("Café crème"), "Caf\xE9 cr\xE8me"},
        {QString::fromUtf8("€ – „x“"), "\x80 \x96 \x84x\x93"}, // the 0x80..0x9F block differs from Latin-1
        {QString::fromUtf8("Молоко"), "??????"},               // outside the code page
        {QString::fromUtf8("a😀b"), "a?b"},                     // one substitute per character, not per UTF-16 unit
        {QString(QChar(0x00FF)), "\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toAnsi(c.text), c.bytes) << c.text.toStdString();
    }
}

TEST(AnsiCodePage, DecodesEveryByteAndUndefinedOnesAsC1Controls) {
    EXPECT_EQ(fromAnsi("Caf\xE9"), QString::fromUtf8("Café"));
    EXPECT_EQ(fromAnsi("\x80\x9F"), QString::fromUtf8("€Ÿ"));
    EXPECT_EQ(fromAnsi("\x81\x8D\x8F\x90\x9D"), QString::fromUcs4(U"\u0081\u008D\u008F\u0090\u009D"));
    // Every defined byte survives a round trip.
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(toAnsi(fromAnsi(one)), b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D ? "?" : one)
            << b;
    }
}

TEST(AnsiCodePage, TellsWhetherATextFitsTheCodePage) {
    const struct {
        QString text;
        bool fits;
    } cases[] = {
        {"", true},
        {"4006381333931", true},
        {QString::fromUtf8("Café crème € ÿ"), true},
        {QString(QChar(0)) + "\x1f\x7f", true},
        {QString::fromUtf8("Жук"), false},                 // a scanner in the wrong keyboard mode
        {QString::fromUtf8("\u200E4006381333931"), false}, // a pasted direction mark
        {QChar(0xFEFF) + QString("4006381333931"), false}, // a byte-order mark
        {QString::fromUtf8("10001😀"), false},
        {QString(QChar(0xD800)) + "1", false}, // a lone surrogate
        {QString(QChar(0x0081)), false},       // undefined in the code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitsAnsi(c.text), c.fits) << c.text.toStdString();
}
