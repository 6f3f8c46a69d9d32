#include "report/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace bp::report;

TEST(DisplayFormat, NumericFormatsNumbersAndPassesOtherValuesAsText) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const TfrxFormat price{TfrxFormatKind::fkNumeric, "%2.2n"};
    const TfrxFormat none;
    const struct {
        QVariant value;
        TfrxFormat format;
        const char* expected;
    } cases[] = {
        {1234.5, price, "1,234.50"},
        {1234567.891, price, "1,234,567.89"},
        {-12.5, price, "-12.50"},
        {99.999, price, "100.00"},
        {7, price, "7.00"},               // an integer is a number too
        {QString("12.5"), price, "12.5"}, // text is never formatted as a number
        {QString("n/a"), price, "n/a"},
        {1234.5, TfrxFormat{TfrxFormatKind::fkNumeric, "%12.1f"}, "      1234.5"},
        {1234.5, TfrxFormat{TfrxFormatKind::fkNumeric, "%.3n"}, "1,234.500"},
        {1234.5, TfrxFormat{TfrxFormatKind::fkNumeric, "#,##0"}, "1234.5"}, // not understood: plain text
        {1234.5, none, "1234.5"},
        {QString("as stored "), none, "as stored "},
        {QVariant(), price, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.format, english).toStdString(), c.expected)
            << c.value.toString().toStdString() << " " << c.format.FormatStr.toStdString();

    EXPECT_EQ(FormatValue(1234.5, price, QLocale(QLocale::German, QLocale::Germany)), "1.234,50");
}
