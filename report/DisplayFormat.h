#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace bp::report {

// How a text object formats the values it substitutes.
struct DisplayFormat {
    enum class Kind { Text, Numeric };
    Kind kind = Kind::Text;
    QString formatString;
};

// A value's text under a display format. Text gives the value's plain text.
// Numeric understands "%W.Dn" (D decimals, thousands grouped) and "%W.Df" (D
// decimals, no grouping) with the locale's separators; "%2.2n" is the price
// format: 1234.5 -> "1,234.50". An exact platform::Decimal is rounded halves
// away from zero (2.675 -> "2.68"). A value that is not a number, or a format
// it does not understand, gives the value's plain text.
QString formatValue(const QVariant& value, const DisplayFormat& format, const QLocale& locale);

// The plain text of a value: strings unchanged, numbers in their shortest form
// (an exact decimal exactly: "123456789012.3456").
QString plainText(const QVariant& value);

} // namespace bp::report
