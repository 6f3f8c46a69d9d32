#pragma once

// A list of labels to print as a shop keeps one: a text file, one line per
// item, `code,quantity[,template]`. The command line's --from and the label
// queue's import read it through this one parser.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace bp::labels {

struct LabelTemplate;

// The most labels of one item one line (or one queue row) asks for.
inline constexpr int kMaxQuantity = 9999;

// The most a list file may hold when it is read whole: 64 MiB, some two
// million lines, more than any shop's list.
inline constexpr qint64 kLabelListFileLimit = 64 * 1024 * 1024;

// One line of a list: a code to look up, how many labels, and on which template.
struct LabelListLine {
    int line = 0; // its line number in the file, from 1
    QString code; // exactly as written (CSV quotes removed)
    int quantity = 1;
    const LabelTemplate* label = nullptr;
};

// A line the list cannot be read by, named by its number.
struct LabelListProblem {
    int line = 0;
    QString text; // "line 4: quantity \"0\" must be a whole number from 1 to 9999"
};

struct LabelList {
    std::vector<LabelListLine> lines;
    std::vector<LabelListProblem> problems; // every bad line, in order; none when the list is good
};

// Reads a list, given as the file's bytes (UTF-8; a byte-order mark at the very
// start is the file's encoding mark, not part of the first code).
//
// A line is `code,quantity[,template]`, fields separated by commas and ended
// by a line break ("\n" or "\r\n"). A field may be quoted as in CSV, "like
// ""this""", so that a code can hold commas or quotes; codes are otherwise
// taken exactly as written, blanks included. The quantity is a whole number
// from 1 to 9999, blanks around it allowed. The template is one of the seven
// names exactly; a line without one (or with an empty one) takes
// `defaultTemplate`, and a line that then has none is a problem too.
//
// The first line is a header, and skipped, when its quantity field is not a
// number ("code,quantity,template"). Every other line that is empty, lacks a
// code or a quantity, has more than three fields, a quantity out of range or
// not a whole number, broken quotes, or an unknown template is a problem
// naming its line.
LabelList readLabelList(const QByteArray& content, const QString& defaultTemplate = {});

// The lines of a plain list of codes, one a line: each code exactly as
// written (the line break removed; a byte-order mark at the start dropped),
// with its line number. An empty line is a problem naming its line.
struct CodeList {
    std::vector<std::pair<int, QString>> codes;
    std::vector<LabelListProblem> problems;
};
CodeList readCodeList(const QByteArray& content);

} // namespace bp::labels
