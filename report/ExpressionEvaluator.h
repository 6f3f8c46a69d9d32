#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace bp::report {

// What an object asks of its report to evaluate an expression, such as
// `frxDBDataset1."item_id"` or `<frxDBDataset1."bar_code">`. The report
// implements it; tests can stand in for it.
class ExpressionEvaluator {
public:
    virtual ~ExpressionEvaluator() = default;
    // The expression's value; null fields come back typed (empty text or 0).
    // An expression that cannot be evaluated throws with the reason.
    virtual QVariant Calc(const QString& expression) const = 0;
    // The separators numbers are formatted with: the user's regional settings
    // unless the report was told otherwise.
    virtual QLocale FormatLocale() const { return QLocale(); }
};

} // namespace bp::report
