// barcode-printer-cli: the headless companion of the desktop program.
#include "cli/Command.h"
#include "platform/session/RuntimeDir.h"
#include "platform/session/WarningFilter.h"

#include <QGuiApplication>
#include <QStringDecoder>
#include <array>
#include <cstring>
#include <iostream>

namespace bp::cli {
namespace {

// Every command, in the order the help lists them.
const std::array<const Command*, 8> kCommands = {
    &encodeCommand(),    &barcodeCommand(), &lookupCommand(), &sitesCommand(),
    &templatesCommand(), &renderCommand(),  &printCommand(),  &configCommand(),
};

// Every command's usage lines, each on a line of its own.
void listCommands(std::ostream& out) {
    for (const Command* c : kCommands) {
        const QStringList lines = QString::fromUtf8(c->usage).split(u'\n');
        out << "  barcode-printer-cli " << lines.first().toStdString() << '\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            out << "  " << lines[i].trimmed().toStdString() << '\n';
    }
}

int generalUsage() {
    std::cerr << "usage: barcode-printer-cli [--config FILE] COMMAND ...\ncommands:\n";
    listCommands(std::cerr);
    return ExitUsage;
}

int generalHelp() {
    std::cout << "usage: barcode-printer-cli [--config FILE] COMMAND [ARGUMENTS ...]\n"
                 "       barcode-printer-cli COMMAND --help\n"
                 "       barcode-printer-cli --help | --version\n\n"
                 "The headless companion of Barcode Printer: labels, barcodes and item lookups from scripts.\n\n"
                 "options:\n";
    static constexpr OptionSpec kGlobal[] = {
        {"--config", "FILE",
         "the store configuration to use (default: the per-user store.conf, then the "
         "workstation's)"},
        {"--version", nullptr, "print the version and exit"},
    };
    writeOptionHelp(std::cout, kGlobal);
    std::cout << "\ncommands:\n";
    listCommands(std::cout);
    std::cout << "\n\"--\" ends the options: what follows is an operand even when it begins with \"--\".\n";
    return ExitOk;
}

} // namespace

int usageError(const CommandContext& ctx, const char* usage) {
    ctx.err << "usage: barcode-printer-cli " << usage << '\n';
    return ExitUsage;
}

int usageError(const CommandContext& ctx, const QString& problem, const char* usage) {
    if (!problem.isEmpty()) ctx.err << problem.toStdString() << '\n';
    return usageError(ctx, usage);
}

void writeHelp(std::ostream& out, const Command& command) {
    out << "usage: barcode-printer-cli " << command.usage << "\n\n" << command.summary << "\n";
    if (command.operands) out << "\n  " << command.operands << '\n';
    out << "\noptions:\n";
    writeOptionHelp(out, command.options);
}

} // namespace bp::cli

int main(int argc, char** argv) {
    using namespace bp::cli;
    // Headless by design: render and print need fonts and printers, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bp::platform::ensureRuntimeDir();
    bp::platform::filterRedundantWarnings();

    // Our arguments are read from argv as given: Qt would otherwise take
    // arguments such as "-reverse" or "-platform" for itself, and a text to
    // encode may well look like one. A leading byte-order mark stays a
    // character of the argument (QString::fromLocal8Bit would drop it): a code
    // is looked up exactly as given.
    QStringList args;
    QList<QByteArray> rawArgs;
    for (int i = 1; i < argc; ++i) {
        rawArgs << QByteArray(argv[i]);
        QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
        args << QString(decode(rawArgs.last()));
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QString configFile;
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString opt = args.takeFirst();
        rawArgs.removeFirst();
        if (opt == "--config" && !args.isEmpty()) {
            configFile = args.takeFirst();
            rawArgs.removeFirst();
        } else if (opt.startsWith("--config=")) {
            configFile = opt.mid(9);
        } else if (opt == "--help") {
            return generalHelp();
        } else if (opt == "--version") {
            std::cout << "barcode-printer-cli " << BP_VERSION << '\n';
            return ExitOk;
        } else {
            return generalUsage();
        }
    }
    if (args.isEmpty()) return generalUsage();

    const QString name = args.takeFirst();
    rawArgs.removeFirst();
    for (const Command* c : kCommands) {
        if (name == QLatin1String(c->name)) {
            const CommandContext ctx{configFile, args, rawArgs, std::cout, std::cerr, ParsedArgs(c->options, args)};
            if (ctx.options.helpAsked()) {
                writeHelp(std::cout, *c);
                return ExitOk;
            }
            return c->run(ctx);
        }
    }
    return generalUsage();
}
