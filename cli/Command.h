#pragma once

#include "cli/OptionTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <iosfwd>
#include <span>

namespace bp::cli {

// Exit codes scripts rely on.
enum ExitCode : int {
    ExitOk = 0,
    ExitFailure = 1,  // the system's own error; its message went to stderr
    ExitUsage = 2,    // bad command line; a usage line went to stderr
    ExitNotFound = 3, // a lookup that matched nothing
    ExitWarnings = 4, // --strict and the label has warnings: nothing printed or written
};

// What every command gets: the global options and its own arguments.
struct CommandContext {
    QString configFile;        // --config FILE, empty when not given
    QStringList args;          // the arguments after the command's name
    QList<QByteArray> rawArgs; // the same arguments, byte for byte as the shell passed them
    std::ostream& out;
    std::ostream& err;
    ParsedArgs options; // `args` read by the command's option table
};

// A command: its name, its usage line, what it does and its options, which
// both parse its arguments and make its help.
struct Command {
    const char* name;
    const char* usage;    // one line, without the program's name
    const char* summary;  // what it does, a few lines for the help
    const char* operands; // what its operands are, for the help; null when it takes none
    std::span<const OptionSpec> options;
    int (*run)(const CommandContext&);
};

// One command per file, each holding its own table.
const Command& encodeCommand();
const Command& barcodeCommand();
const Command& lookupCommand();
const Command& sitesCommand();
const Command& templatesCommand();
const Command& renderCommand();
const Command& printCommand();
const Command& configCommand();

// Writes "usage: barcode-printer-cli <usage>" to ctx.err and returns ExitUsage.
int usageError(const CommandContext& ctx, const char* usage);

// Writes the problem, then the usage line, to ctx.err and returns ExitUsage.
int usageError(const CommandContext& ctx, const QString& problem, const char* usage);

// The command's help: usage line, summary, operands and every option described.
void writeHelp(std::ostream& out, const Command& command);

} // namespace bp::cli
