/*
 * Parses a command line against a command's option table into option values, operands and a first
 * problem, and prints that table as aligned, wrapped help. Parsing never stops at a problem: it
 * records the first one and keeps reading, so operands and later options are still collected.
 * Values are stored per option name as a list, so a repeated option keeps every value and value()
 * returns the last.
 */
#include "cli/OptionTable.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace bp::cli {
namespace {

// A linear search on the exact name; null when the table lacks it.
const OptionSpec* findOption(std::span<const OptionSpec> table, const QString& name) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&name](const OptionSpec& o) { return name == QLatin1String(o.name); });
    return found == table.end() ? nullptr : &*found;
}

} // namespace

ParsedArgs::ParsedArgs(std::span<const OptionSpec> table, const QStringList& args) {
    // Only the first problem is kept; later ones are dropped.
    auto problem = [this](const QString& text) {
        if (problem_.isEmpty()) problem_ = text;
    };
    bool optionsDone = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // After "--" every argument, even "--help", is an operand; a lone "-" is an operand too,
        // since it does not begin with "--". operandAt_ records each operand's index in args.
        if (optionsDone || !arg.startsWith(QLatin1String("--"))) {
            operands_ << arg;
            operandAt_.push_back(i);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsDone = true;
            continue;
        }
        if (arg == QLatin1String("--help")) {
            help_ = true;
            continue;
        }
        const qsizetype eq = arg.indexOf(u'=');
        const QString name = eq > 0 ? arg.left(eq) : arg;
        const OptionSpec* option = findOption(table, name);
        if (!option) {
            // An unknown option is reported by the part before "=", without its value.
            problem(QStringLiteral("unknown option ") + name);
            continue;
        }
        if (!option->valueName) {
            // A flag records an empty value so has() sees it; a flag given twice holds two
            // entries.
            if (eq > 0)
                problem(name + QStringLiteral(" takes no value"));
            else
                values_[name] << QString();
            continue;
        }
        if (eq > 0) {
            values_[name] << arg.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it holds, and ++i stops the loop from reading it
            // again as an option or operand.
            values_[name] << args[++i];
        } else {
            problem(name + QStringLiteral(" needs a value"));
        }
    }
}

QString ParsedArgs::value(const char* name) const {
    const QStringList given = values(name);
    return given.isEmpty() ? QString() : given.last();
}

void writeOptionHelp(std::ostream& out, std::span<const OptionSpec> table) {
    constexpr qsizetype kColumn = 24; // where the descriptions start
    constexpr qsizetype kWidth = 100; // and the column they are wrapped before
    auto line = [&out](const std::string& left, const char* description) {
        out << "  " << left;
        qsizetype at = qsizetype(left.size()) + 2;
        // When the left part reaches the column, for example 22 characters plus the two-space
        // indent making 24, the description starts on the next line instead.
        if (at >= kColumn) {
            out << '\n';
            at = 0;
        }
        // Pads from `at` to column 24; after a line break `at` is 0, so this writes the full 24
        // spaces.
        out << std::string(std::size_t(kColumn - at), ' ');
        at = kColumn;
        bool first = true;
        for (const QString& word : QString::fromUtf8(description).split(u' ')) {
            // A word wraps when it and its space would pass column 100: at 95, a 5-letter word
            // gives 95+1+5=101 and moves down. The first word never wraps, so an overlong word
            // still prints.
            if (!first && at + 1 + word.size() > kWidth) {
                out << '\n' << std::string(std::size_t(kColumn), ' ');
                at = kColumn;
            } else if (!first) {
                out << ' ';
                ++at;
            }
            out << word.toStdString();
            at += word.size();
            first = false;
        }
        out << '\n';
    };
    for (const OptionSpec& option : table)
        line(option.valueName ? std::string(option.name) + ' ' + option.valueName : std::string(option.name),
             option.description);
    // "--help" is added here rather than in the tables, matching the parser, which handles it
    // before any table lookup.
    line("--help", "print this help and exit");
}

} // namespace bp::cli
