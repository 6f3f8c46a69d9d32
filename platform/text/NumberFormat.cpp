#include "platform/text/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace bp::platform {

QString formatPrice(double value, const QLocale& locale) {
    if (!std::isfinite(value))
        return QString::number(value);

    // printf rounds the exact binary value to two decimals: 99.999 -> "100.00".
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
    const QString plain = QString::fromLatin1(digits);
    const qsizetype dot = plain.indexOf('.');
    const QString intPart = plain.left(dot);
    const QString fraction = plain.mid(dot + 1);

    QString out;
    // A value that rounds to zero prints without a sign.
    if (value < 0 && plain != QLatin1String("0.00"))
        out += '-';
    const QString group = locale.groupSeparator();
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0)
            out += group;
        out += intPart[i];
    }
    out += locale.decimalPoint();
    out += fraction;
    return out;
}

} // namespace bp::platform
