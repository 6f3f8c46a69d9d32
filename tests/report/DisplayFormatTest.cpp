/*
 * Checks formatValue. Numeric formats apply only to numbers, integers included, and use the given
 * locale's separators. Text, unrecognised patterns and an empty format pass the value through as
 * text, and a null value gives empty text.
 */
#include "report/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace bp::report;

TEST(DisplayFormat, NumericFormatsNumbersAndPassesOtherValuesAsText) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Two decimals with grouping: 1234567.891 gives 1,234,567.89, and 99.999 rounds up to 100.00.
    const DisplayFormat price{DisplayFormat::Kind::Numeric, "%2.2n"};
    const DisplayFormat none;
    const struct {
        QVariant value;
        DisplayFormat format;
        const char* expected;
    } cases[] = {
        {1234.5, price, "1,234.50"},
        {1234567.891, price, "1,234,567.89"},
        {-12.5, price, "-12.50"},
        {99.999, price, "100.00"},
        {7, price, "7.00"},               // an integer is a number too
        {QString("12.5"), price, "12.5"}, // text is never formatted as a number
        {QString("n/a"), price, "n/a"},
        {1234.5, DisplayFormat{DisplayFormat::Kind::Numeric, "%12.1f"}, "      1234.5"},
        {1234.5, DisplayFormat{DisplayFormat::Kind::Numeric, "%.3n"}, "1,234.500"},
        {1234.5, DisplayFormat{DisplayFormat::Kind::Numeric, "#,##0"}, "1234.5"}, // not understood: plain text
        {1234.5, none, "1234.5"},
        {QString("as stored "), none, "as stored "},
        {QVariant(), price, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format, english).toStdString(), c.expected)
            << c.value.toString().toStdString() << " " << c.format.formatString.toStdString();

    // The same format under a German locale swaps the group and decimal separators.
    EXPECT_EQ(formatValue(1234.5, price, QLocale(QLocale::German, QLocale::Germany)), "1.234,50");
}
