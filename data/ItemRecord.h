#pragma once

#include "data/ItemSchema.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <optional>

namespace bp::data {

// One item as the item lookup finds it: a value for each field of itemSchema.
// Values are typed by their field: QString for Text, platform::Decimal for
// Decimal (the one place that decides how a decimal is held: exactly, never as
// a double); a null value is a null QVariant of that type. Field names compare
// without case.
class ItemRecord {
public:
    // Every field null.
    ItemRecord();

    static bool hasField(QStringView field) { return itemFieldIndex(field).has_value(); }

    // The field's value; nothing when `field` names no item field.
    std::optional<QVariant> value(QStringView field) const;

    // Sets a field from a value as a query read it: a null or invalid value
    // becomes the field's typed null, a Text field takes the value's text, a
    // Decimal field a number (a double as the decimal it prints as: 2.675 is
    // 2.675), or text as setText() takes it. False (and nothing set) when
    // `field` names no item field.
    bool setValue(QStringView field, const QVariant& value);

    // Sets a field from text, such as a value given on a command line. A Text
    // field takes the text as it is. A Decimal field takes the number it
    // reads; empty text is null; text that is no number stays text, so a label
    // shows it as it was given. False (and nothing set) for an unknown field.
    bool setText(QStringView field, const QString& text);

    // The text a window shows for the field: list_price in the price format with
    // the locale's separators, rounded exactly, halves away from zero (2.675 ->
    // 2.68), ws_price as a plain number (shortest exact form, the locale's
    // decimal separator, no grouping), text as stored; nothing for a null value
    // or an unknown field.
    QString displayText(QStringView field, const QLocale& locale = QLocale()) const;

private:
    std::array<QVariant, itemSchema.size()> values_;
};

} // namespace bp::data
