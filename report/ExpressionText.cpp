/*
 * Splices the evaluated text of bracketed expressions into a string; findClose finds each
 * expression's closing bracket by tracking nesting depth and quoted strings.
 */
#include "report/ExpressionText.h"

namespace bp::report {
namespace {

// Index of the bracket that closes the expression starting after `from`, or -1.
qsizetype findClose(const QString& text, qsizetype from, QChar open, QChar close) {
    // Depth starts at 1 because the opening bracket just before `from` is already counted.
    int depth = 1;
    QChar quote;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside a quote only the same quote character ends it, so "[a ']' b]" closes at its last
        // bracket, not the quoted one.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

QString substituteExpressions(const QString& text, const std::function<QString(const QString&)>& evaluate, QChar open,
                              QChar close) {
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = text.indexOf(open, pos);
        if (start < 0) break;
        const qsizetype end = findClose(text, start + 1, open, close);
        // An unclosed bracket ends the scan; everything from `pos` on, that bracket included, is
        // appended unchanged after the loop.
        if (end < 0) break;
        out += QStringView(text).mid(pos, start - pos);
        out += evaluate(text.mid(start + 1, end - start - 1));
        pos = end + 1;
    }
    out += QStringView(text).mid(pos);
    return out;
}

} // namespace bp::report
