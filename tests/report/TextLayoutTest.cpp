#include "report/TextLayout.h"

#include <gtest/gtest.h>

using bp::report::breakLines;

// Every character is one unit wide, so the expected breaks are plain to see.
TEST(TextLayout, BreaksAtLineBreaksThenAtSpacesThenBetweenCharacters) {
    const auto measure = [](const QString& s) { return double(s.size()); };
    const struct {
        const char* text;
        bool wrap;
        double width;
        QStringList lines;
    } cases[] = {
        {"short", true, 10, {"short"}},
        {"exactly10!", true, 10, {"exactly10!"}},
        {"the quick brown fox", true, 10, {"the quick", "brown fox"}},
        {"the quick brown fox", false, 10, {"the quick brown fox"}}, // runs on, to be cut when drawn
        {"MVR 1,234,567.89", true, 10, {"MVR", "1,234,567.", "89"}},
        {"abcdefghijklmnop", true, 6, {"abcdef", "ghijkl", "mnop"}},
        {"ab cdefghijklmnop", true, 6, {"ab", "cdefgh", "ijklmn", "op"}},
        {"a   b", true, 2, {"a", "b"}},            // the spaces at a break are dropped
        {"wide", true, 0.5, {"w", "i", "d", "e"}}, // at least one character a line
        {"one\ntwo\r\nthree\rfour", false, 3, {"one", "two", "three", "four"}},
        {"first line\nsecond", true, 6, {"first", "line", "second"}},
        {"", true, 10, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(breakLines(QString::fromUtf8(c.text), c.wrap, c.width, measure), c.lines) << c.text;
}

TEST(TextLayout, NeverSplitsASurrogatePair) {
    const auto measure = [](const QString& s) { return double(s.size()); };
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    EXPECT_EQ(breakLines(clef + clef, true, 1, measure), QStringList({clef, clef}));
}
