/*
 * Parses list files into label lines or plain codes, collecting one problem per bad line instead
 * of stopping at the first. splitLines turns the bytes into lines. readLabelList then runs each
 * line through splitFields, the header test, the field count, the code, the quantity and the
 * template, in that order; the first failure becomes that line's problem. readCodeList takes each
 * non-empty line whole as a code, with no header and no quoting.
 */
#include "labels/LabelList.h"

#include "labels/LabelTemplates.h"

#include <QRegularExpression>
#include <optional>

namespace bp::labels {
namespace {

// The file's lines, each without its line break; a last line break ends the
// last line rather than starting an empty one.
QStringList splitLines(const QByteArray& content) {
    QString text = QString::fromUtf8(content);
    // Drops a leading U+FEFF so the byte-order mark does not become part of the first code.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}

// The comma-separated fields of one line, a field in double quotes taken
// without them and with "" as one quote; nothing when the quotes are broken
// (`why` says how).
std::optional<QStringList> splitFields(const QString& line, QString& why) {
    QStringList fields;
    qsizetype at = 0;
    while (true) {
        QString field;
        // A quoted field runs to the next lone quote, and a doubled quote inside it adds one
        // quote; "a,""b""" reads as a,"b".
        if (at < line.size() && line[at] == u'"') {
            ++at;
            while (true) {
                if (at >= line.size()) {
                    why = QStringLiteral("a quote is not closed");
                    return std::nullopt;
                }
                if (line[at] == u'"') {
                    if (at + 1 < line.size() && line[at + 1] == u'"') {
                        field += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += line[at++];
            }
            // After a closing quote, only a comma or the end of the line may follow.
            if (at < line.size() && line[at] != u',') {
                why = QStringLiteral("text after a closing quote");
                return std::nullopt;
            }
        } else {
            // An unquoted field runs to the next comma, or to the end when none is left. For
            // example, "x,3," yields "x", "3" and an empty third field, which then takes the
            // default template.
            const qsizetype comma = line.indexOf(u',', at);
            field = line.mid(at, comma < 0 ? -1 : comma - at);
            at = comma < 0 ? line.size() : comma;
        }
        fields << field;
        // The loop ends only at the line's end. A comma as the last character therefore still
        // loops once more, for the empty field after it.
        if (at >= line.size()) return fields;
        ++at; // the comma
    }
}

// Whether the text reads as a number of any kind: a header's "quantity" does
// not, a quantity of "-3", "2.5" or "1e6" does (and is then a bad quantity).
bool isNumber(const QString& text) {
    // Accepts signed decimals with an optional exponent, so fractional or negative quantities are
    // told apart from a header word.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

// A whole number from 1 to kMaxQuantity, blanks around it allowed.
std::optional<int> quantityOf(const QString& text) {
    // Allowing at most nine digits keeps toInt within int. Leading zeros are allowed ("007" gives
    // 7), while "0" and "10000" fall outside 1 to 9999.
    static const QRegularExpression whole(QStringLiteral(R"(^\s*\+?(\d{1,9})\s*$)"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int quantity = m.captured(1).toInt();
    if (quantity < 1 || quantity > kMaxQuantity) return std::nullopt;
    return quantity;
}

QString templateChoices() {
    QStringList quoted;
    // Each name from templateNames is quoted and the names are joined by spaces, for the
    // unknown-template message.
    for (const QString& name : templateNames())
        quoted << u'"' + name + u'"';
    return quoted.join(u' ');
}

} // namespace

LabelList readLabelList(const QByteArray& content, const QString& defaultTemplate) {
    LabelList list;
    const QStringList lines = splitLines(content);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i + 1);
        // Every problem text starts with its line number, counted from 1.
        auto problem = [&list, number](const QString& text) {
            list.problems.push_back({number, QStringLiteral("line %1: %2").arg(number).arg(text)});
        };
        const QString& line = lines[i];
        if (line.isEmpty()) {
            problem(QStringLiteral("empty line"));
            continue;
        }
        QString why;
        const std::optional<QStringList> fields = splitFields(line, why);
        if (!fields) {
            problem(why);
            continue;
        }
        if (number == 1 && fields->size() >= 2 && !isNumber(fields->at(1))) continue; // the header
        if (fields->size() > 3) {
            problem(QStringLiteral("%1 fields; a line is code,quantity[,template]").arg(fields->size()));
            continue;
        }
        if (fields->size() < 2) {
            problem(QStringLiteral("no quantity; a line is code,quantity[,template]"));
            continue;
        }
        if (fields->at(0).isEmpty()) {
            problem(QStringLiteral("no code"));
            continue;
        }
        const std::optional<int> quantity = quantityOf(fields->at(1));
        if (!quantity) {
            problem(QStringLiteral("quantity \"%1\" must be a whole number from 1 to %2")
                        .arg(fields->at(1))
                        .arg(kMaxQuantity));
            continue;
        }
        // An empty third field counts as absent and falls back to defaultTemplate.
        const QString templateName = fields->size() == 3 && !fields->at(2).isEmpty() ? fields->at(2) : defaultTemplate;
        if (templateName.isEmpty()) {
            problem(QStringLiteral("no template given for this line"));
            continue;
        }
        // findTemplate decides whether the name is known; a miss lists every choice in the problem
        // text.
        const LabelTemplate* label = findTemplate(templateName);
        if (!label) {
            problem(QStringLiteral("unknown template \"%1\"; one of: %2").arg(templateName, templateChoices()));
            continue;
        }
        list.lines.push_back({number, fields->at(0), *quantity, label});
    }
    return list;
}

CodeList readCodeList(const QByteArray& content) {
    CodeList list;
    const QStringList lines = splitLines(content);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i + 1);
        // No CSV splitting happens here: commas and quotes stay part of the code.
        if (lines[i].isEmpty())
            list.problems.push_back({number, QStringLiteral("line %1: empty line").arg(number)});
        else
            list.codes.emplace_back(number, lines[i]);
    }
    return list;
}

} // namespace bp::labels
