#include "report/DisplayFormat.h"

#include "platform/text/NumberFormat.h"

#include <QRegularExpression>
#include <algorithm>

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
    const QString text = bp::platform::formatFixed(value.toDouble(), std::min(decimals, 18), grouped, locale);
    // The width is a minimum, padded with spaces on the left; prices always exceed it.
    const int width = std::min(m.captured(1).toInt(), 64);
    return text.size() < width ? text.rightJustified(width, ' ') : text;
}

} // namespace bp::report
