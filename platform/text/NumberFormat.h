#pragma once

#include "platform/text/Decimal.h"

#include <QLocale>
#include <QString>

namespace bp::platform {

// Two decimals, the integer part grouped in threes, a leading "-" for negative
// values, no currency and no padding: the shop's price format. The separators
// are the locale's (the user's regional settings by default); the digits and
// the grouping are not, so a label never shows other digits or an odd grouping.
// 1234.5 -> "1,234.50" (English), "1.234,50" (German); 0 -> "0.00"; -12.5 -> "-12.50".
//
// A Decimal is rounded exactly, halves away from zero (2.675 -> "2.68",
// -2.675 -> "-2.68"); a double by its binary value, as printf rounds it.
QString formatPrice(const Decimal& value, const QLocale& locale = QLocale());
QString formatPrice(double value, const QLocale& locale = QLocale());

// The same rules for any number of decimals, grouped in threes or not:
// formatPrice(v, l) is formatFixed(v, 2, true, l).
QString formatFixed(const Decimal& value, int decimals, bool grouped, const QLocale& locale = QLocale());
QString formatFixed(double value, int decimals, bool grouped, const QLocale& locale = QLocale());

// The exact value in its shortest form with the locale's decimal point and no
// grouping: -12.5 -> "-12,5" (German), 1100000 -> "1100000".
QString formatPlain(const Decimal& value, const QLocale& locale = QLocale());

} // namespace bp::platform
