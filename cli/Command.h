#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <iosfwd>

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
};

struct Command {
    const char* name;
    const char* usage; // one line, without the program's name
    int (*run)(const CommandContext&);
};

// One function per command, each in a file of its own.
int runEncode(const CommandContext&);
int runBarcode(const CommandContext&);
int runLookup(const CommandContext&);
int runSites(const CommandContext&);
int runTemplates(const CommandContext&);
int runRender(const CommandContext&);
int runPrint(const CommandContext&);

// Writes "usage: barcode-printer-cli <usage>" to ctx.err and returns ExitUsage.
int usageError(const CommandContext& ctx, const char* usage);

} // namespace bp::cli
