/*
 * These tests cover price and fixed-decimal formatting in US English and German, from doubles and
 * from exact Decimal values. Each case checks the grouping and decimal separators, the number of
 * decimals, the rounding, and that a value rounding to zero loses its minus sign. Doubles round by
 * the binary value they hold, and an exact binary half goes to even. Decimals round halves away
 * from zero.
 */
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

using bp::platform::Decimal;
using bp::platform::formatPrice;

// formatPrice gives two decimals with locale grouping. For example, 1234567.891 becomes
// 1,234,567.89 in English and 1.234.567,89 in German.
TEST(NumberFormat, FormatsPricesWithTheLocaleSeparators) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        double value;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {1234.5, "1,234.50", "1.234,50"},
        {0, "0.00", "0,00"},
        {0.5, "0.50", "0,50"},
        {-12.5, "-12.50", "-12,50"},
        {-12, "-12.00", "-12,00"},
        {7, "7.00", "7,00"},
        {99.999, "100.00", "100,00"},
        {1234567.891, "1,234,567.89", "1.234.567,89"},
        {123456789012.3456, "123,456,789,012.35", "123.456.789.012,35"},
        {-0.001, "0.00", "0,00"},
        {999.995, "1,000.00", "1.000,00"}, // 999.995 is just above the halfway point in binary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatPrice(c.value, english).toStdString(), c.english) << c.value;
        EXPECT_EQ(formatPrice(c.value, german).toStdString(), c.german) << c.value;
    }
}

// formatFixed takes a decimal count and a grouping flag. For example, 1234567.891 at 3 decimals
// ungrouped in German gives 1234567,891.
TEST(NumberFormat, FormatsOtherDecimalsGroupedOrNot) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(bp::platform::formatFixed(1234567.891, 3, false, german), QString("1234567,891"));
    EXPECT_EQ(bp::platform::formatFixed(-1234.5, 0, true, german), QString("-1.234")); // an exact half goes to even
    // -0.4 rounds to zero at 0 decimals and is shown unsigned, as -0.001 is above.
    EXPECT_EQ(bp::platform::formatFixed(-0.4, 0, true, german), QString("0"));
}

// Exact decimals round halves away from zero, where a double would lose a cent
// (2.675 is stored as 2.67499999...).
TEST(NumberFormat, FormatsExactDecimalsRoundingHalvesAwayFromZero) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        const char* value;
        const char* english;
        const char* german;
    } cases[] = {
        {"2.675", "2.68", "2,68"},
        {"12.125", "12.13", "12,13"},
        {"-2.675", "-2.68", "-2,68"},
        {"1234567.891", "1,234,567.89", "1.234.567,89"},
        {"999.995", "1,000.00", "1.000,00"},
        {"123456789012.3456", "123,456,789,012.35", "123.456.789.012,35"},
        {"-0.004", "0.00", "0,00"}, // rounds to zero: no sign
        {"0", "0.00", "0,00"},
        {"-12", "-12.00", "-12,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Every case text here is a valid C-locale number, so fromText yields a value.
        const Decimal value = *Decimal::fromText(QString::fromLatin1(c.value));
        EXPECT_EQ(formatPrice(value, english).toStdString(), c.english);
        EXPECT_EQ(formatPrice(value, german).toStdString(), c.german);
    }
    // This is the same -1234.5 as the double case above, but held exactly. The half goes away from
    // zero, so it becomes -1.235 instead of -1.234.
    EXPECT_EQ(bp::platform::formatFixed(*Decimal::fromText(u"-1234.5"), 0, true, german), QString("-1.235"));
    // formatPlain writes the shortest form without grouping. For example, -12.50 in German becomes
    // -12,5.
    EXPECT_EQ(bp::platform::formatPlain(*Decimal::fromText(u"-12.50"), german), QString("-12,5"));
    EXPECT_EQ(bp::platform::formatPlain(*Decimal::fromText(u"1100000.0000"), english), QString("1100000"));
}
