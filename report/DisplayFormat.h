#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace bp::report {

enum class TfrxFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };

// How a text object formats the values it substitutes.
struct TfrxFormat {
    TfrxFormatKind Kind = TfrxFormatKind::fkText;
    QString FormatStr;
};

// A value's text under a display format. fkText gives the value's plain text.
// fkNumeric understands "%W.Dn" (D decimals, thousands grouped) and "%W.Df" (D
// decimals, no grouping) with the locale's separators; "%2.2n" is the price
// format: 1234.5 -> "1,234.50". A value that is not a number, or a format it
// does not understand, gives the value's plain text.
QString FormatValue(const QVariant& value, const TfrxFormat& format, const QLocale& locale);

// The plain text of a value: strings unchanged, numbers in their shortest form.
QString PlainText(const QVariant& value);

} // namespace bp::report
