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

constexpr std::array kCommands = {
    Command{"encode", "encode [--checksum] [--ratio R] [--hex] TEXT", runEncode},
    Command{"barcode", "barcode [--hex] TEXT --width W --height H [--dpi D] [--rotation 0|90|180|270] --out FILE.png",
            runBarcode},
    Command{"lookup", "[--config FILE] lookup [--all] CODE", runLookup},
    Command{"sites", "[--config FILE] sites", runSites},
    Command{"templates", "templates", runTemplates},
    Command{"render",
            "[--config FILE] render --template NAME (--code CODE | --set FIELD=VALUE ...) [--dpi D] [--locale L] "
            "[--strict] --out FILE.png|FILE.pdf",
            runRender},
    Command{"print", "[--config FILE] print --template NAME --code CODE [--printer P] [--copies N] [--strict]",
            runPrint},
};

int generalUsage() {
    std::cerr << "usage: barcode-printer-cli [--config FILE] COMMAND ...\ncommands:\n";
    for (const Command& c : kCommands)
        std::cerr << "  barcode-printer-cli " << c.usage << '\n';
    return ExitUsage;
}

} // namespace

int usageError(const CommandContext& ctx, const char* usage) {
    ctx.err << "usage: barcode-printer-cli " << usage << '\n';
    return ExitUsage;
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
        } else if (opt.startsWith("--config="))
            configFile = opt.mid(9);
        else
            return generalUsage();
    }
    if (args.isEmpty()) return generalUsage();

    const QString name = args.takeFirst();
    rawArgs.removeFirst();
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name)) {
            const CommandContext ctx{configFile, args, rawArgs, std::cout, std::cerr};
            return c.run(ctx);
        }
    }
    return generalUsage();
}
