#include "report/DisplayFormat.h"

#include "platform/NumericVariant.h"
#include "platform/text/Decimal.h"
#include "platform/text/NumberFormat.h"

#include <QRegularExpression>
#include <algorithm>

namespace bp::report {

using platform::Decimal;

QString plainText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>().toString();
    return value.toString();
}

QString formatValue(const QVariant& value, const DisplayFormat& format, const QLocale& locale) {
    if (format.kind != DisplayFormat::Kind::Numeric || !platform::isNumeric(value)) return plainText(value);
    static const QRegularExpression pattern(QStringLiteral("^%(\\d*)(?:\\.(\\d+))?([nNfF])$"));
    const QRegularExpressionMatch m = pattern.match(format.formatString);
    if (!m.hasMatch()) return plainText(value);
    const int decimals = m.captured(2).isEmpty() ? 2 : m.captured(2).toInt();
    const bool grouped = m.captured(3).compare(QLatin1String("n"), Qt::CaseInsensitive) == 0;
    // An exact decimal is rounded exactly (halves away from zero); other numbers by their binary value.
    const QString text = value.metaType() == QMetaType::fromType<Decimal>()
                             ? platform::formatFixed(value.value<Decimal>(), std::min(decimals, 18), grouped, locale)
                             : platform::formatFixed(value.toDouble(), std::min(decimals, 18), grouped, locale);
    // The width is a minimum, padded with spaces on the left; prices always exceed it.
    const int width = std::min(m.captured(1).toInt(), 64);
    return text.size() < width ? text.rightJustified(width, ' ') : text;
}

} // namespace bp::report
