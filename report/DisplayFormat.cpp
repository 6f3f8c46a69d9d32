#include "report/DisplayFormat.h"

#include "platform/text/NumberFormat.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bp::report {
namespace {

bool IsNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Fixed-point with `decimals` digits, optionally grouped in threes, with the
// locale's separators and a plain leading "-".
QString FixedPoint(double value, int decimals, bool grouped, const QLocale& locale) {
    if (grouped && decimals == 2) return bp::platform::formatPrice(value, locale);
    if (!std::isfinite(value)) return QString::number(value);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
    const QString plain = QString::fromLatin1(digits);
    const qsizetype dot = plain.indexOf('.');
    const QString intPart = dot < 0 ? plain : plain.left(dot);
    QString out;
    if (value < 0 && plain.contains(QRegularExpression("[1-9]"))) out += '-';
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        if (grouped && i > 0 && (intPart.size() - i) % 3 == 0) out += locale.groupSeparator();
        out += intPart[i];
    }
    if (dot >= 0) out += locale.decimalPoint() + plain.mid(dot + 1);
    return out;
}

} // namespace

QString PlainText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString FormatValue(const QVariant& value, const TfrxFormat& format, const QLocale& locale) {
    if (format.Kind != TfrxFormatKind::fkNumeric || !IsNumber(value)) return PlainText(value);
    static const QRegularExpression spec(QStringLiteral("^%(\\d*)(?:\\.(\\d+))?([nNfF])$"));
    const QRegularExpressionMatch m = spec.match(format.FormatStr);
    if (!m.hasMatch()) return PlainText(value);
    const int decimals = m.captured(2).isEmpty() ? 2 : m.captured(2).toInt();
    const bool grouped = m.captured(3).compare(QLatin1String("n"), Qt::CaseInsensitive) == 0;
    const QString text = FixedPoint(value.toDouble(), std::min(decimals, 18), grouped, locale);
    // The width is a minimum, padded with spaces on the left; prices always exceed it.
    const int width = std::min(m.captured(1).toInt(), 64);
    return text.size() < width ? text.rightJustified(width, ' ') : text;
}

} // namespace bp::report
