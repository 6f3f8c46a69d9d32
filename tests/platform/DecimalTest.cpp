#include "platform/text/Decimal.h"

#include <QVariant>
#include <gtest/gtest.h>

using bp::platform::Decimal;

// Text in the C locale, read exactly and written back in the shortest form.
TEST(Decimal, ReadsTextExactlyAndWritesItsShortestForm) {
    const struct {
        const char* text;
        const char* shown; // null: not a number
    } cases[] = {
        {"2.675", "2.675"},
        {"12.1250", "12.125"}, // a column's scale is not part of the value
        {"-0.9500", "-0.95"},
        {"1100000.0000", "1100000"},
        {"0.001", "0.001"},
        {"-0", "0"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {" 42 ", "42"},
        {"1e3", "1000"},
        {"2.5E-2", "0.025"},
        {"123456789012.3456", "123456789012.3456"},
        {"12345678901234567890.123456789", "12345678901234567890.123456789"}, // more than a double holds
        {"", nullptr},
        {".", nullptr},
        {"1,5", nullptr}, // not the C locale
        {"1.2.3", nullptr},
        {"ask at till", nullptr},
        {"1e", nullptr},
        {"1e9999999", nullptr},
        {"0x10", nullptr},
        {"- 1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> value = Decimal::fromText(QString::fromLatin1(c.text));
        ASSERT_EQ(value.has_value(), c.shown != nullptr);
        if (value) {
            EXPECT_EQ(value->toString().toStdString(), c.shown);
        }
    }
}

// A double is taken as the decimal it prints as, not as its binary value:
// 2.675 is stored just below 2.675, and that must not cost a cent.
TEST(Decimal, DoublesAreTakenAsTheirShortestText) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {2.675, "2.675"},
        {12.125, "12.125"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-12.5, "-12.5"},
        {1e21, "1000000000000000000000"},
        {1234567.891, "1234567.891"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(Decimal::fromDouble(c.value));
        EXPECT_EQ(Decimal::fromDouble(c.value)->toString().toStdString(), c.shown);
        EXPECT_EQ(Decimal::fromDouble(c.value)->toDouble(), c.value);
    }
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Decimal::fromDouble(std::nan("")));
    EXPECT_EQ(Decimal::fromInteger(-1100000).toString(), "-1100000");
}

TEST(Decimal, RoundsHalvesAwayFromZero) {
    const struct {
        const char* text;
        int decimals;
        const char* rounded;
    } cases[] = {
        {"2.675", 2, "2.68"},      {"12.125", 2, "12.13"},
        {"-2.675", 2, "2.68"}, // the magnitude; the sign is apart
        {"2.665", 2, "2.67"},      {"2.6749", 2, "2.67"},
        {"0.004", 2, "0.00"},      {"0.005", 2, "0.01"},
        {"999.995", 2, "1000.00"}, {"9.5", 0, "10"},
        {"0.5", 0, "1"},           {"12", 2, "12.00"},
        {"0", 2, "0.00"},          {"1234567.891", 2, "1234567.89"},
        {"1e3", 1, "1000.0"},      {"0.0000001", 3, "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.decimals));
        EXPECT_EQ(Decimal::fromText(QString::fromLatin1(c.text))->roundedMagnitude(c.decimals), c.rounded);
    }
}

// Held in a QVariant, as a query hands it out: equal whatever the scale, and
// convertible like Qt's own numbers.
TEST(Decimal, TravelsInAVariant) {
    const QVariant price = QVariant::fromValue(*Decimal::fromText(u"2.6750"));
    EXPECT_EQ(price, QVariant::fromValue(*Decimal::fromText(u"2.675")));
    EXPECT_NE(price, QVariant::fromValue(*Decimal::fromText(u"2.67")));
    EXPECT_EQ(price.toString(), "2.675");
    EXPECT_EQ(price.toDouble(), 2.675);
    EXPECT_EQ(QMetaType::fromName("bp::platform::Decimal"), QMetaType::fromType<Decimal>());
    EXPECT_TRUE(QVariant(QMetaType::fromType<Decimal>()).isNull());
}
