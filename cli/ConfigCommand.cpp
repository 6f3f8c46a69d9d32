// config check | config init: the store configuration, checked and written.
#include "cli/Command.h"
#include "data/StoreCheck.h"
#include "data/StoreConfig.h"
#include "platform/AtomicWrite.h"
#include "platform/Wipe.h"
#include "platform/session/NonDumpable.h"
#include "platform/session/TerminalPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace bp::cli {
namespace {

const char* const kUsage = "[--config FILE] config check\n"
                           "       barcode-printer-cli [--config FILE] config init [--kind sqlserver|odbc|sqlite] "
                           "[--server HOST[,PORT]] --database DB [--driver NAME] [--system] [--force]";

// Every option here belongs to init, and runConfig refuses each of them when the command is check.
constexpr OptionSpec kOptions[] = {
    {"--kind", "KIND", "init: sqlserver (default, through FreeTDS), odbc (any ODBC driver) or sqlite (a store file)"},
    {"--server", "HOST[,PORT]", "init: the database server, optionally with a port (not for sqlite)"},
    {"--database", "DB", "init: the store database's name; for sqlite the store file"},
    {"--driver", "NAME", "init: the ODBC driver as /etc/odbcinst.ini names it (required with --kind odbc)"},
    {"--system", nullptr,
     "init: write the workstation's file /etc/barcode-printer/store.conf (root's, mode 640, group "
     "barcode-printer) instead of the per-user one"},
    {"--force", nullptr, "init: replace a configuration file that exists (without it, it stays as it is)"},
};

// Prints each line of the store check, putting "problem: " before the lines that are problems.
// Returns ExitFailure if any line was a problem, otherwise ExitOk, which includes the case of no
// lines at all.
int check(const CommandContext& ctx, const QString& file) {
    bool problems = false;
    for (const data::StoreCheckLine& line : data::checkStore(file)) {
        ctx.out << (line.problem ? "problem: " : "") << line.text.toStdString() << '\n';
        problems = problems || line.problem;
    }
    return problems ? ExitFailure : ExitOk;
}

struct InitOptions {
    data::StoreConfig config;
    bool system = false;
    bool force = false;
};

// Fills o from the arguments and returns false with problem set when they do not make a
// configuration. --kind is read first because whether --server and --driver are required depends
// on it; without --kind the configuration keeps its default kind.
bool readInit(const ParsedArgs& args, InitOptions& o, QString& problem) {
    if (args.has("--kind")) {
        const std::optional<data::StoreConfig::Kind> kind = platform::sql::kindFromName(args.value("--kind"));
        if (!kind) {
            problem = "--kind is sqlserver, odbc or sqlite";
            return false;
        }
        o.config.kind = *kind;
    }
    o.config.server = args.value("--server");
    o.config.database = args.value("--database");
    o.config.driver = args.value("--driver");
    o.system = args.has("--system");
    o.force = args.has("--force");
    const bool sqlite = o.config.kind == data::StoreConfig::Kind::Sqlite;
    // sqlite needs only --database; every other kind also needs --server, and odbc needs --driver
    // as well.
    if (o.config.database.isEmpty() || (!sqlite && o.config.server.isEmpty())) {
        problem = sqlite ? "--database (the store file) is required" : "--server and --database are required";
        return false;
    }
    if (!sqlite && o.config.kind == data::StoreConfig::Kind::Odbc && o.config.driver.isEmpty()) {
        problem = "--driver is required with --kind odbc";
        return false;
    }
    // A store file is found from wherever the programs start.
    if (sqlite) o.config.database = QFileInfo(o.config.database).absoluteFilePath();
    return true;
}

// Reads the options, picks the file, gets the password when the kind needs one, confirms the text
// reads back, writes it owner-only, opens the workstation's file to the operators' group and
// finally runs check on what was written.
int init(const CommandContext& ctx) {
    InitOptions o;
    QString problem;
    if (!readInit(ctx.options, o, problem)) return usageError(ctx, problem, kUsage);
    // --config wins over --system; without either, the per-user file is written.
    const QString path = !ctx.configFile.isEmpty() ? ctx.configFile
                         : o.system                ? data::StoreConfig::systemFile()
                                                   : data::StoreConfig::userFile();
    // An existing file is left untouched unless --force is given.
    if (QFileInfo::exists(path) && !o.force) {
        ctx.err << path.toStdString()
                << " exists; it stays as it is. See what is wrong with it: barcode-printer-cli config check; "
                   "replace it with --force\n";
        return ExitFailure;
    }

    // Only server kinds ask for a password; a sqlite store file is written without one.
    if (o.config.kind != data::StoreConfig::Kind::Sqlite) {
        platform::makeNonDumpable(); // the process is about to hold the password
        // Asked at the terminal, never taken from the command line or the
        // environment, where other users and logs would see it.
        std::optional<QString> password = platform::askPasswordAtTerminal(
            QStringLiteral("Password of %1 at %2: ").arg(data::kStoreUser, o.config.server));
        // No value means there was no terminal to ask at. An empty answer is refused too, so
        // nothing is written in either case.
        if (!password) {
            ctx.err << "config init asks for the password at a terminal; run it in one\n";
            return ExitFailure;
        }
        if (password->isEmpty()) {
            ctx.err << "no password given; nothing written\n";
            return ExitFailure;
        }
        o.config.password = *password;
        // The local copy is wiped once the configuration holds it.
        platform::wipe(*password);
    }

    // The text must read back as the same configuration (the same limits and
    // refusals as any configuration file) before it is written.
    QString text = o.config.toText();
    // The password leaves the configuration as soon as the text holds it. From here on the text
    // and then its UTF-8 bytes are what must be wiped, on every path.
    platform::wipe(o.config.password);
    try {
        // Only a refusal from the read-back matters; the configuration it returns is discarded.
        data::StoreConfig::fromText(text, path);
    } catch (const data::ConfigurationError& e) {
        platform::wipe(text);
        ctx.err << e.message() << '\n';
        return ExitFailure;
    }

    // The parent directory is created first, so writing to a new location does not fail for lack
    // of it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only the owner may read the file from its first byte on; the
    // workstation's file is then opened to the operators' group. A new file
    // takes its mode from the umask; a replaced file passes its own mode on to
    // the new one, so it is made private first. (Narrowing the new file's mode
    // once it exists would not do: whoever opened it meanwhile keeps reading.)
    const mode_t previousMask = ::umask(077);
    QByteArray content = text.toUtf8();
    platform::wipe(text);
    QString failure;
    // A file already there is narrowed to 0600 before it is replaced. If that chmod fails, its
    // errno text becomes the failure and nothing is written.
    if (QFileInfo(path).isFile() && ::chmod(QFile::encodeName(path).constData(), 0600) != 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    else
        failure = platform::writeFileAtomically(path, content);
    // The bytes are zeroed and the umask restored whether or not the write succeeded.
    content.fill('\0');
    ::umask(previousMask);
    if (!failure.isEmpty()) {
        ctx.err << "cannot write " << path.toStdString() << ": " << failure.toStdString() << '\n';
        return ExitFailure;
    }
    const QByteArray file = QFile::encodeName(path);
    // Group access is given only to the workstation's file; with --config the file stays at 600
    // even when --system is given.
    if (o.system && ctx.configFile.isEmpty()) {
        // The file goes to root and the operators' group, then to mode 640. When the group is
        // missing or chown fails, the file keeps mode 600.
        if (const group* operators = ::getgrnam(data::kOperatorGroup);
            operators && ::chown(file.constData(), 0, operators->gr_gid) == 0) {
            ::chmod(file.constData(), 0640);
            ctx.out << "wrote " << path.toStdString() << " (mode 640, owner root, group " << data::kOperatorGroup
                    << ": add the operators to that group)\n";
        } else {
            ctx.out << "wrote " << path.toStdString() << " (mode 600: the group " << data::kOperatorGroup
                    << " does not exist, so only root can read it)\n";
        }
    } else {
        ctx.out << "wrote " << path.toStdString() << " (mode 600)\n";
    }

    // And what it gives.
    return check(ctx, path);
}

// A parse problem is reported first, then exactly one operand is required. init is dispatched
// before the init-only check, so only check refuses those options. check then uses the --config
// file, which is empty when none was given.
int runConfig(const CommandContext& ctx) {
    if (!ctx.options.problem().isEmpty()) return usageError(ctx, ctx.options.problem(), kUsage);
    const QStringList& operands = ctx.options.operands();
    if (operands.size() != 1) return usageError(ctx, kUsage);
    if (operands.first() == "init") return init(ctx);
    if (operands.first() != "check") return usageError(ctx, "unknown config command " + operands.first(), kUsage);
    for (const char* initOnly : {"--kind", "--server", "--database", "--driver", "--system", "--force"})
        if (ctx.options.has(initOnly))
            return usageError(ctx, QStringLiteral("%1 is for config init").arg(initOnly), kUsage);
    return check(ctx, ctx.configFile);
}

} // namespace

// Built once, on the first call, and returned by reference.
const Command& configCommand() {
    static const Command command{
        "config",
        kUsage,
        "The store configuration, checked and written.\n"
        "check: says which file is used (or every file searched, in order), its permissions, whether the\n"
        "store answers, how many items and active sites it holds, and each problem on a line beginning\n"
        "\"problem: \" (exit 1 when there is one).\n"
        "init: writes the per-user file (mode 600), or with --system the workstation's, asking for the\n"
        "password at the terminal without showing it (never from the command line or the environment),\n"
        "then checks it. It never replaces an existing file without --force.",
        "check | init",
        kOptions,
        runConfig};
    return command;
}

} // namespace bp::cli
