/*
 * Holds named row sources it does not own and answers field lookups and simple expressions against
 * them. evaluate strips optional angle brackets, then tries a field reference, a quoted string and
 * a number in turn, and otherwise throws; only evaluate turns a null field into its type's empty
 * value.
 */
#include "report/ReportData.h"

#include "platform/NumericVariant.h"
#include "report/ReportError.h"
#include "report/RowSource.h"

#include <QRegularExpression>

namespace bp::report {

RowSource::~RowSource() = default;

ReportData::ReportData(QLocale locale) : locale_(std::move(locale)) {}

void ReportData::addDataset(const QString& name, const RowSource& rows) {
    // Only a pointer is kept; a name added twice stays twice, and find returns the first.
    datasets_.append({name, &rows});
}

const ReportData::Dataset* ReportData::find(const QString& name) const {
    for (const Dataset& d : datasets_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

bool ReportData::hasDataset(const QString& name) const {
    return find(name) != nullptr;
}

QVariant ReportData::field(const QString& dataset, const QString& name) const {
    const Dataset* d = find(dataset);
    if (!d) throw ReportError(QStringLiteral("Dataset \"%1\" not found").arg(dataset));
    const std::optional<QVariant> value = d->rows->value(name);
    if (!value) throw ReportError(QStringLiteral("Field \"%1\" not found in dataset %2").arg(name, d->name));
    return *value;
}

QVariant ReportData::evaluate(const QString& expression) const {
    QString expr = expression.trimmed();
    // One outer pair of angle brackets is removed, so <frxDBDataset1."bar_code"> is read as the
    // reference inside.
    if (expr.size() >= 2 && expr.startsWith(u'<') && expr.endsWith(u'>')) expr = expr.mid(1, expr.size() - 2).trimmed();

    static const QRegularExpression fieldReference(
        QStringLiteral(R"re(^([A-Za-z_]\w*)\s*\.\s*(?:"([^"]*)"|([A-Za-z_]\w*))$)re"));
    // A dotted name whose left part is no dataset falls through: "x.y" without a dataset x ends in
    // the error below.
    if (const QRegularExpressionMatch m = fieldReference.match(expr); m.hasMatch() && hasDataset(m.captured(1))) {
        // captured(2) is null only when the unquoted form matched; an empty quoted name gives an
        // empty capture and is looked up as the field "".
        const QVariant value = field(m.captured(1), m.captured(2).isNull() ? m.captured(3) : m.captured(2));
        return value.isNull() ? emptyValueFor(value) : value;
    }
    // Nothing is unescaped: the text between the outer quotes comes back as it is.
    if (expr.size() >= 2 && (expr.front() == u'\'' || expr.front() == u'"') && expr.back() == expr.front())
        return expr.mid(1, expr.size() - 2);
    bool ok = false;
    const double number = expr.toDouble(&ok);
    if (ok) return number;
    throw ReportError(QStringLiteral("Cannot evaluate expression \"%1\"").arg(expression));
}

QVariant emptyValueFor(const QVariant& null) {
    // A null Decimal becomes a zero Decimal so it keeps exact formatting; other numbers become
    // double 0, the rest empty text.
    if (null.metaType() == QMetaType::fromType<platform::Decimal>()) return QVariant::fromValue(platform::Decimal());
    return platform::isNumeric(null) ? QVariant(0.0) : QVariant(QString());
}

} // namespace bp::report
