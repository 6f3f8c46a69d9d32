/*
 * Tests the item record whose fields come from `itemSchema`, each typed as a Decimal or as text. A
 * new record holds a typed null in every field. `setText` and `setValue` convert input to the
 * field's type and keep unreadable numbers as text. `displayText` formats a value for a locale.
 * Field names match without case and are not trimmed. Each case builds its own `ItemRecord`, so no
 * state carries from one case to the next.
 */
#include "data/ItemRecord.h"

#include "platform/text/Decimal.h"
#include "tests/data/StoreRows.h"

#include <gtest/gtest.h>

using bp::data::ItemField;
using bp::data::ItemFieldType;
using bp::data::ItemRecord;
using bp::data::itemSchema;
using bp::platform::Decimal;
using bp::test::decimal;

namespace {

// A QVariant built from a metatype is null but keeps that type, so these can match a record's
// empty fields by type as well as by nullness.
const QVariant kNullText{QMetaType::fromType<QString>()};
const QVariant kNullDecimal{QMetaType::fromType<Decimal>()};

// Same type, same nullness and, unless null, the same value.
void expectSame(const std::optional<QVariant>& actual, const QVariant& expected) {
    // ASSERT returns from the helper when the field is unknown, so the dereferences below never
    // see an empty optional.
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(actual->metaType(), expected.metaType());
    EXPECT_EQ(actual->isNull(), expected.isNull());
    // Type and nullness are already checked, so a null's stored value is not compared.
    if (!expected.isNull()) {
        EXPECT_EQ(*actual, expected);
    }
}

} // namespace

// Decimal fields start as null Decimals and all other fields as null QStrings, and a null shows as
// empty text.
TEST(ItemRecord, StartsWithATypedNullInEveryField) {
    const ItemRecord item;
    for (const ItemField& field : itemSchema) {
        SCOPED_TRACE(field.name);
        expectSame(item.value(QString::fromLatin1(field.name)),
                   field.type == ItemFieldType::Decimal ? kNullDecimal : kNullText);
        EXPECT_EQ(item.displayText(QString::fromLatin1(field.name)), "");
    }
}

// All four entry points must agree on which names are known. Case is ignored, surrounding blanks
// are not, and the query's prefixed field names are not record names.
TEST(ItemRecord, FieldNamesCompareWithoutCaseAndUnknownNamesAreTold) {
    const struct {
        const char* name;
        bool known;
    } cases[] = {
        {"item_id", true},  {"ITEM_ID", true}, {"List_Price", true}, {"ws_price", true},  {"qItemsitem_id", false},
        {"item id", false}, {"price", false},  {"", false},          {"item_id ", false}, // no trimming
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRecord item;
        EXPECT_EQ(ItemRecord::hasField(QString::fromLatin1(c.name)), c.known);
        EXPECT_EQ(item.value(QString::fromLatin1(c.name)).has_value(), c.known);
        EXPECT_EQ(item.setText(QString::fromLatin1(c.name), "12"), c.known);
        EXPECT_EQ(item.setValue(QString::fromLatin1(c.name), 12.0), c.known);
    }
    // A value written under an upper-case name is read back under the lower-case one, so both
    // spellings reach the same storage.
    ItemRecord item;
    item.setText(u"DESCRIPTION", "Cola");
    expectSame(item.value(u"description"), QString("Cola"));
}

// Text as given on a command line, converted to the field's type.
TEST(ItemRecord, TextTakesTheFieldsType) {
    // Decimal fields read numbers in the C locale, and an exponent is accepted, so "1e3" becomes
    // 1000. Text that is not a number is kept as text, so "1,5" stays a string. Empty text is a
    // null Decimal in a price field but an empty string in a text field.
    const struct {
        const char* field;
        const char* text;
        QVariant value;
    } cases[] = {
        {"list_price", "12.5", decimal("12.5")},
        {"ws_price", "-0.95", decimal("-0.95")},
        {"list_price", "1e3", decimal("1000")},
        {"list_price", "2.6750", decimal("2.675")},            // exactly, whatever the scale
        {"list_price", "", kNullDecimal},                      // empty: no price
        {"list_price", "ask at till", QString("ask at till")}, // no number: shown as given
        {"list_price", "1,5", QString("1,5")},                 // numbers are read in the C locale
        {"item_id", "007", QString("007")},                    // text stays text, digits and all
        {"code2", "", QString("")},                            // empty text is text, not null
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = [" + c.text + "]");
        ItemRecord item;
        // Every field here is known, so a false return would mean the text was refused.
        ASSERT_TRUE(item.setText(QString::fromLatin1(c.field), QString::fromUtf8(c.text)));
        expectSame(item.value(QString::fromLatin1(c.field)), c.value);
    }
}

// Values as a query reads them, held as the field's type.
TEST(ItemRecord, ValuesTakeTheFieldsType) {
    // A double is taken as the decimal it prints as. 2.675 stays 2.675, not the nearest binary
    // value. An invalid QVariant becomes a null of the field's own type.
    const struct {
        const char* field;
        QVariant given;
        QVariant value;
    } cases[] = {
        {"list_price", 2.5, decimal("2.5")},
        {"list_price", 2.675, decimal("2.675")}, // a double as the decimal it prints as, not its binary value
        {"list_price", 3, decimal("3")},
        {"list_price", decimal("12.125"), decimal("12.125")},
        {"ws_price", QString("4.25"), decimal("4.25")},
        {"ws_price", QVariant(), kNullDecimal},
        {"item_id", kNullText, kNullText},
        {"bar_code", QVariant(), kNullText},
        {"description", QString("Outboard"), QString("Outboard")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ItemRecord item;
        ASSERT_TRUE(item.setValue(QString::fromLatin1(c.field), c.given));
        expectSame(item.value(QString::fromLatin1(c.field)), c.value);
    }
}

// `list_price` gets grouping and two decimals, rounded half away from zero on the exact value, so
// 2.675 shows as 2.68 and -2.675 as -2.68. `ws_price` is shown plain, with the locale's decimal
// sign and no grouping.
TEST(ItemRecord, DisplayTextFollowsTheField) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        const char* field;
        const char* text;
        // The locale is held by reference, and both locals outlive the case table in the same
        // scope.
        const QLocale& locale;
        const char* shown;
    } cases[] = {
        {"list_price", "1234567.891", english, "1,234,567.89"}, // the price format
        {"list_price", "1234567.891", german, "1.234.567,89"},
        {"list_price", "0.5", english, "0.50"},
        {"list_price", "-12", english, "-12.00"},
        {"list_price", "2.675", english, "2.68"}, // exact: halves away from zero
        {"list_price", "12.125", english, "12.13"},
        {"list_price", "-2.675", english, "-2.68"},
        {"ws_price", "2.6750", english, "2.675"},
        {"ws_price", "-12.5", german, "-12,5"}, // a plain number
        {"ws_price", "1100000", english, "1100000"},
        {"list_price", "", english, ""},                       // null
        {"list_price", "ask at till", english, "ask at till"}, // text in a price field
        {"description", "Outboard engine", german, "Outboard engine"},
        {"item_id", "1234.5", english, "1234.5"}, // text is shown as stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = [" + c.text + "]");
        ItemRecord item;
        // The return is not checked because every field in the table exists.
        item.setText(QString::fromLatin1(c.field), QString::fromUtf8(c.text));
        EXPECT_EQ(item.displayText(QString::fromLatin1(c.field), c.locale).toStdString(), c.shown);
    }
    // An unknown field displays as empty text through the overload without a locale.
    EXPECT_EQ(ItemRecord().displayText(u"no_such_field"), "");
}
