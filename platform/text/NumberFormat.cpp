#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bp::platform {
namespace {

// Plain digits ("1234.50") in the price format: a "-" when negative and not
// shown as zero, the whole part grouped in threes, the locale's separators.
QString withSeparators(bool negative, const QString& plain, bool grouped, const QLocale& locale) {
    const qsizetype dot = plain.indexOf('.');
    const QString intPart = dot < 0 ? plain : plain.left(dot);

    QString out;
    // A value that rounds to zero prints without a sign.
    if (negative && std::any_of(plain.begin(), plain.end(), [](QChar c) { return c >= '1' && c <= '9'; })) out += '-';
    const QString group = locale.groupSeparator();
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        if (grouped && i > 0 && (intPart.size() - i) % 3 == 0) out += group;
        out += intPart[i];
    }
    if (dot >= 0) {
        out += locale.decimalPoint();
        out += plain.mid(dot + 1);
    }
    return out;
}

} // namespace

QString formatFixed(double value, int decimals, bool grouped, const QLocale& locale) {
    if (!std::isfinite(value)) return QString::number(value);

    // printf rounds the exact binary value: 99.999 -> "100.00" at two decimals.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", std::clamp(decimals, 0, 18), std::fabs(value));
    return withSeparators(value < 0, QString::fromLatin1(digits), grouped, locale);
}

QString formatFixed(const Decimal& value, int decimals, bool grouped, const QLocale& locale) {
    const std::string digits = value.roundedMagnitude(std::clamp(decimals, 0, 18));
    return withSeparators(value.isNegative(), QString::fromLatin1(digits.data(), qsizetype(digits.size())), grouped,
                          locale);
}

QString formatPrice(double value, const QLocale& locale) {
    return formatFixed(value, 2, true, locale);
}

QString formatPrice(const Decimal& value, const QLocale& locale) {
    return formatFixed(value, 2, true, locale);
}

QString formatPlain(const Decimal& value, const QLocale& locale) {
    QString text = value.toString();
    text.replace(u'.', locale.decimalPoint());
    return text;
}

} // namespace bp::platform
