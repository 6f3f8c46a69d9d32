#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

using bp::platform::formatPrice;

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

TEST(NumberFormat, FormatsOtherDecimalsGroupedOrNot) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(bp::platform::formatFixed(1234567.891, 3, false, german), QString("1234567,891"));
    EXPECT_EQ(bp::platform::formatFixed(-1234.5, 0, true, german), QString("-1.234")); // an exact half goes to even
    EXPECT_EQ(bp::platform::formatFixed(-0.4, 0, true, german), QString("0"));
}
