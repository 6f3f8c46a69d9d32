#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <iosfwd>
#include <span>
#include <vector>

namespace bp::cli {

// One option of a command, as its table declares it: the table drives both
// the parsing of the command line and the command's help.
struct OptionSpec {
    const char* name;        // "--template"
    const char* valueName;   // "NAME"; null for a flag, which stands alone ("--strict")
    const char* description; // one sentence for the help
};

// A command line read by a command's table.
//
// An argument that begins with "--" is an option, until an argument "--" ends
// the options; every other argument is an operand, wherever it stands. An
// option with a value takes it written together ("--set=price=1": the first
// "=" splits) or as the next argument, whatever that holds ("--code --x" is
// the code "--x"). "--help" in an option's place asks for the command's help.
class ParsedArgs {
public:
    ParsedArgs() = default;
    ParsedArgs(std::span<const OptionSpec> table, const QStringList& args);

    // The first thing the table does not allow: "unknown option --x", "--code
    // needs a value", "--strict takes no value"; empty when all is well.
    const QString& problem() const { return problem_; }
    bool helpAsked() const { return help_; }

    bool has(const char* name) const { return values_.contains(QLatin1String(name)); }
    // The value the option was given last; empty when it was not given.
    QString value(const char* name) const;
    // Every value the option was given, in order.
    QStringList values(const char* name) const { return values_.value(QLatin1String(name)); }

    // The operands, and where each stands among the arguments.
    const QStringList& operands() const { return operands_; }
    const std::vector<qsizetype>& operandPositions() const { return operandAt_; }

private:
    QHash<QString, QStringList> values_;
    QStringList operands_;
    std::vector<qsizetype> operandAt_;
    QString problem_;
    bool help_ = false;
};

// The option lines of a help text: each option with its value name, its
// description beside it, in the table's order, and "--help" last.
void writeOptionHelp(std::ostream& out, std::span<const OptionSpec> table);

} // namespace bp::cli
