#pragma once

#include <QString>
#include <functional>

namespace bp::report {

// Replaces every expression between `open` and `close` in `text` by what
// `evaluate` makes of it, left to right; the text outside the brackets stays.
// Brackets inside single- or double-quoted strings within an expression do not
// end it, and nested bracket pairs belong to the enclosing expression. An
// opening bracket without its closing one is kept as plain text.
QString substituteExpressions(const QString& text, const std::function<QString(const QString&)>& evaluate,
                              QChar open = u'[', QChar close = u']');

} // namespace bp::report
