/*
 * Reads, locates, inspects and writes the store configuration. fromFile reads the file with
 * readSmallFile, wipes its bytes and passes the text to fromText, whose readText checks each line
 * (section, key, repeat, control character), stores the value, and then checks rules that need the
 * whole file, such as the driver for odbc and the length limits. A reading error throws
 * ConfigurationError with the password read so far wiped. load takes the explicit file, else the
 * first existing one of userFile and systemFile. ConfigFileAccess stats a file for checkStore and
 * for the start-up warning, and toText with fileValue writes text that parseValue reads back
 * unchanged.
 */
#include "data/StoreConfig.h"

#include "platform/SmallFile.h"
#include "platform/UserConfigFolder.h"
#include "platform/Wipe.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/EndpointLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>

namespace bp::data {
namespace {

using Kind = StoreConfig::Kind;

// Formats the message as "source:line: what", e.g. "store.conf:4: unknown key \"user\""; being
// noreturn lets callers use it without a return after it.
[[noreturn]] void fail(const QString& source, int line, const QString& what) {
    throw ConfigurationError(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(what));
}

// The value after "=": a double-quoted string, or plain text up to a comment
// that follows a blank. Errors never quote the value: it may be the password.
// The lines are read as views of the file's text and each value is made once,
// so that no passing copy of the password is left behind in freed memory.
QString parseValue(QStringView raw, const QString& source, int line, const QString& key) {
    // The view is trimmed first, so blanks around a plain value are never part of it.
    const QStringView text = raw.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        QString value;
        value.reserve(text.size());
        qsizetype i = 1;
        bool closed = false;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                (text[i + 1] == QLatin1Char('"') || text[i + 1] == QLatin1Char('\\'))) {
                value += text[i + 1];
                i += 2;
                continue;
            }
            if (c == QLatin1Char('"')) {
                closed = true;
                ++i;
                break;
            }
            value += c;
            ++i;
        }
        // After the closing quote only blanks or a comment may follow, e.g. "x" ; note.
        const QStringView rest = text.mid(i).trimmed();
        if (!closed) {
            // The partly read value may already hold the password, so it is wiped before the throw
            // drops it.
            platform::wipe(value);
            fail(source, line, QStringLiteral("the value of \"%1\" lacks its closing quote").arg(key));
        }
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(';')) && !rest.startsWith(QLatin1Char('#'))) {
            platform::wipe(value);
            fail(source, line, QStringLiteral("text after the quoted value of \"%1\"").arg(key));
        }
        return value;
    }
    // Starts at 1 and needs a blank before ';' or '#', so "abc ;x" gives "abc" while "a;b" stays
    // "a;b".
    for (qsizetype i = 1; i < text.size(); ++i) {
        if ((text[i] == QLatin1Char(';') || text[i] == QLatin1Char('#')) && text[i - 1].isSpace())
            return text.left(i).trimmed().toString();
    }
    // The loop never tests the first character, so a value that is only a comment, e.g. "password=
    // ; none", gives an empty value here.
    if (text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#'))) return QString();
    return text.toString();
}

// Text that is not a whole number, such as "10s", and numbers outside 1 to 3600, e.g. 0 or 7200,
// are refused; the message quotes only the key.
int parseSeconds(const QString& value, const QString& source, int line, const QString& key) {
    bool ok = false;
    const int seconds = value.toInt(&ok);
    if (!ok || seconds < 1 || seconds > 3600)
        fail(source, line, QStringLiteral("\"%1\" must be a whole number of seconds from 1 to 3600").arg(key));
    return seconds;
}

// A password in a file that every local user can read is no secret.
QStringList permissionWarnings(const QString& path, const StoreConfig& config) {
    // Without a password there is nothing secret in the file, so no warning.
    if (config.password.isEmpty()) return {};
    const std::optional<ConfigFileAccess> access = ConfigFileAccess::of(path);
    // Only the read bit for others counts; group read is how the workstation's file is meant to
    // reach the operators' group.
    if (access && access->readableByEveryone()) return {access->readableWarning()};
    return {};
}

// fromText's reading, into `config`. Throws ConfigurationError.
void readText(const QString& text, const QString& sourceName, StoreConfig& config) {
    // The name given here is the one every error and the check report name.
    config.sourceFile = sourceName;
    // Also lets a length error found after the loop point back to the line where its key was
    // given.
    QHash<QString, int> lineOf; // the line each key was given on
    QString section;
    // The lines are views into the text, so no copies of password lines are made while reading.
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNumber = n + 1;
        QStringView line = lines[n];
        // Files with Windows line ends read the same as files with Unix ones.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) continue;
        // Only the text up to the first ']' counts, trimmed, so "[ store ]" is accepted and
        // anything after the ']' is ignored.
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0) fail(sourceName, lineNumber, QStringLiteral("a section header lacks its \"]\""));
            section = trimmed.mid(1, close - 1).trimmed().toString();
            if (section != QLatin1String("store"))
                fail(sourceName, lineNumber, QStringLiteral("unknown section \"[%1]\"").arg(section));
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // Refuses a line without '=' and one whose '=' comes first, e.g. "=x", which has no key.
        if (equals <= 0) fail(sourceName, lineNumber, QStringLiteral("expected key=value"));
        const QString key = trimmed.left(equals).trimmed().toString();
        // Keys match with case, so "Kind" is an unknown key.
        static const QStringList known = {QStringLiteral("kind"),         QStringLiteral("server"),
                                          QStringLiteral("database"),     QStringLiteral("password"),
                                          QStringLiteral("driver"),       QStringLiteral("login_timeout"),
                                          QStringLiteral("query_timeout")};
        if (!known.contains(key)) fail(sourceName, lineNumber, QStringLiteral("unknown key \"%1\"").arg(key));
        // A known key before any [store] header is refused; the unknown-key check comes first, so
        // an unknown key reports as unknown.
        if (section.isEmpty())
            fail(sourceName, lineNumber, QStringLiteral("\"%1\" stands outside the [store] section").arg(key));
        // A repeated key is refused even when its value is the same.
        if (lineOf.contains(key)) fail(sourceName, lineNumber, QStringLiteral("\"%1\" is given twice").arg(key));
        lineOf.insert(key, lineNumber);

        // The value starts after the first '=', so "password=a=b" gives key password and value
        // "a=b".
        QString value = parseValue(trimmed.mid(equals + 1), sourceName, lineNumber, key);
        // A NUL would cut the value where the driver reads it (a password
        // shortened, a store path cut, the rest of a connection string dropped);
        // no control character belongs in any of the values.
        if (platform::sql::hasControlCharacter(value)) {
            // The value might be the password, so it is wiped before the error is thrown.
            platform::wipe(value);
            fail(sourceName, lineNumber, QStringLiteral("\"%1\" holds a control character").arg(key));
        }
        if (key == QLatin1String("kind")) {
            // Quoting the value in this error is allowed because a kind is never the password.
            const std::optional<Kind> kind = platform::sql::kindFromName(value);
            if (!kind)
                fail(sourceName, lineNumber,
                     QStringLiteral("unknown kind \"%1\" (sqlserver, odbc or sqlite)").arg(value));
            config.kind = *kind;
        } else if (key == QLatin1String("server")) {
            config.server = value;
        } else if (key == QLatin1String("database")) {
            config.database = value;
        } else if (key == QLatin1String("password")) {
            // Moved rather than copied, so the local value leaves no second copy of the password
            // to wipe.
            config.password = std::move(value);
        } else if (key == QLatin1String("driver")) {
            config.driver = value;
        } else if (key == QLatin1String("login_timeout")) {
            config.loginTimeoutSeconds = parseSeconds(value, sourceName, lineNumber, key);
        } else if (key == QLatin1String("query_timeout")) {
            config.queryTimeoutSeconds = parseSeconds(value, sourceName, lineNumber, key);
        }
    }
    // Has no line number because the rule concerns the whole file: the driver may be absent or
    // stand anywhere.
    if (config.kind == Kind::Odbc && config.driver.isEmpty())
        throw ConfigurationError(QStringLiteral("%1: kind=odbc needs \"driver\"").arg(sourceName));

    // Longer values than the drivers take whole (a control character was
    // refused as the value was read). Checked once the kind is known, since it
    // may come after the database: a store path may be longer than a catalog
    // name.
    const struct {
        const char* key;
        const QString& value;
        qsizetype maxLength;
    } limited[] = {
        {"driver", config.driver, platform::sql::kMaxDriverLength},
        {"server", config.server, platform::sql::kMaxServerLength},
        {"database", config.database, platform::sql::maxDatabaseLength(config.kind)},
        {"password", config.password, platform::sql::kMaxPasswordLength},
    };
    // A value that is too long is reported at the line recorded in lineOf for its key, naming the
    // key and never the value.
    for (const auto& [key, value, maxLength] : limited) {
        if (const QString problem = platform::sql::valueProblem(value, maxLength); !problem.isEmpty())
            fail(sourceName, lineOf.value(QString::fromLatin1(key)),
                 QStringLiteral("\"%1\" %2").arg(QLatin1String(key), problem));
    }
}

} // namespace

platform::sql::Endpoint StoreConfig::endpoint() const {
    // Splits "HOST,PORT" into host and port; the login name comes from kStoreUser because the file
    // has no key for it.
    const platform::sql::ServerAddress address = platform::sql::splitServerAddress(server);
    platform::sql::Endpoint endpoint;
    endpoint.kind = kind;
    endpoint.server = address.host;
    endpoint.port = address.port;
    endpoint.database = database;
    endpoint.user = kStoreUser;
    endpoint.password = password;
    endpoint.driver = driver;
    endpoint.loginTimeoutSeconds = loginTimeoutSeconds;
    endpoint.queryTimeoutSeconds = queryTimeoutSeconds;
    return endpoint;
}

StoreConfig StoreConfig::fromText(const QString& text, const QString& sourceName) {
    StoreConfig config;
    // Catches every exception, not only ConfigurationError, so the password is wiped whatever
    // stopped the reading; throw then passes the exception on unchanged.
    try {
        readText(text, sourceName, config);
    } catch (...) {
        platform::wipe(config.password); // read before the error, of no use now
        throw;
    }
    return config;
}

StoreConfig StoreConfig::fromFile(const QString& path) {
    platform::SmallFile file = platform::readSmallFile(path);
    // Refused and every other status that is not Read give different messages, each with the
    // reason readSmallFile gave.
    if (file.status == platform::SmallFile::Status::Refused)
        throw ConfigurationError(QStringLiteral("refused to read %1: %2").arg(path, file.reason));
    if (file.status != platform::SmallFile::Status::Read)
        throw ConfigurationError(QStringLiteral("cannot read %1: %2").arg(path, file.reason));
    // The file's bytes and text hold the password: wiped once read, whatever happens.
    QString text = QString::fromUtf8(file.content);
    // The raw bytes are wiped as soon as the text has been decoded from them.
    platform::wipe(file.content);
    // The destructor wipes the decoded text both when fromText returns and when it throws.
    struct WipeText {
        QString& text;
        ~WipeText() { platform::wipe(text); }
    } wipeText{text};
    // The path is passed as the source name, so every error names the real file.
    StoreConfig config = fromText(text, path);
    // A relative store file is relative to the configuration file, not to
    // wherever the program was started.
    if (config.kind == Kind::Sqlite && !config.database.isEmpty() && QDir::isRelativePath(config.database))
        config.database = QFileInfo(path).absoluteDir().absoluteFilePath(config.database);
    // Checked only after a successful read, since only a file that holds a password gets a
    // warning.
    config.warnings = permissionWarnings(path, config);
    return config;
}

QString StoreConfig::userFile() {
    return platform::userConfigFolder() + QStringLiteral("/barcode-printer/store.conf");
}

QString StoreConfig::systemFile() {
    return QStringLiteral("/etc/barcode-printer/store.conf");
}

StoreConfig StoreConfig::load(const QString& explicitFile) {
    if (!explicitFile.isEmpty()) return fromFile(explicitFile);
    const QStringList searched{userFile(), systemFile()};
    // The first file that exists wins, so a user's own file hides the workstation's; a user file
    // that exists but cannot be read throws rather than falling back.
    for (const QString& path : searched) {
        if (QFileInfo::exists(path)) return fromFile(path);
    }
    // sourceFile stays empty and searchedFiles is set; checkStore and connectStore tell this case
    // apart by those two fields.
    StoreConfig none;
    none.searchedFiles = searched;
    return none;
}

std::optional<ConfigFileAccess> ConfigFileAccess::of(const QString& path) {
    struct stat st {};
    // stat follows links, so the mode and owner are those of the file a link points to.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    ConfigFileAccess access;
    access.path = QFileInfo(path).absoluteFilePath();
    // Compares absolute paths without resolving links, so only the path itself marks the
    // workstation's file.
    access.workstationFile = access.path == QFileInfo(StoreConfig::systemFile()).absoluteFilePath();
    // Keeps the permission bits together with the setuid, setgid and sticky bits and drops the
    // file type bits.
    access.mode = st.st_mode & 07777;
    access.owner = st.st_uid;
    access.group = st.st_gid;
    return access;
}

bool ConfigFileAccess::readableByEveryone() const {
    // Only the read bit for others counts; a group-readable 0640 file is not flagged.
    return mode & S_IROTH;
}

bool ConfigFileAccess::changeableByOthers() const {
    // Write permission for the group or for others, e.g. 0660 or 0602.
    return mode & (S_IWGRP | S_IWOTH);
}

uid_t ConfigFileAccess::expectedOwner() const {
    // Uses the real uid of the process, so the expected owner is the user who ran the program.
    return workstationFile ? 0 : ::getuid();
}

QString ConfigFileAccess::privateMode() const {
    // 640 lets the operators' group read the workstation's file; a per-user file is kept to its
    // owner, 600.
    return workstationFile ? QStringLiteral("640") : QStringLiteral("600");
}

QString ConfigFileAccess::readableWarning() const {
    // Names the operators' group only for the workstation's file, matching privateMode's 640.
    const QString readers = workstationFile ? QStringLiteral("its owner and the group %1").arg(kOperatorGroup)
                                            : QStringLiteral("its owner");
    return QStringLiteral("warning: %1 holds the store password and can be read by every user on this computer; "
                          "make it readable by %2 only (chmod %3 %1)")
        .arg(path, readers, privateMode());
}

namespace {

// A value as the file writes it: plain where reading it back gives it as it
// is, else between double quotes with \" and \\ inside.
QString fileValue(const QString& value) {
    // A value is plain only when parseValue would give it back unchanged: no blank at either end,
    // which trimming would drop, and no leading '"', ';' or '#', which would read as a quote or a
    // comment.
    bool plain = value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace() &&
                                     !QStringLiteral("\";#").contains(value.front()));
    // A ';' or '#' after a blank would start a comment, so "x ;y" gets quoted.
    for (qsizetype i = 1; plain && i < value.size(); ++i)
        if ((value[i] == u';' || value[i] == u'#') && value[i - 1].isSpace()) plain = false;
    if (plain) return value;
    QString quoted = value;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString StoreConfig::toText() const {
    // Begins with a comment line that readText skips, so the text starts directly in the [store]
    // section.
    QString text = QStringLiteral("; Barcode Printer: where the shop's store database is.\n[store]\n");
    text += QStringLiteral("kind=%1\n").arg(platform::sql::kindName(kind));
    // Server and password are left out for sqlite, which uses only the database path.
    if (kind != Kind::Sqlite) text += QStringLiteral("server=%1\n").arg(fileValue(server));
    text += QStringLiteral("database=%1\n").arg(fileValue(database));
    if (kind != Kind::Sqlite) text += QStringLiteral("password=%1\n").arg(fileValue(password));
    if (!driver.isEmpty()) text += QStringLiteral("driver=%1\n").arg(fileValue(driver));
    // Compared with a default-built StoreConfig, so a login timeout of 10 is omitted while 15 is
    // written.
    const StoreConfig defaults;
    if (loginTimeoutSeconds != defaults.loginTimeoutSeconds)
        text += QStringLiteral("login_timeout=%1\n").arg(loginTimeoutSeconds);
    if (queryTimeoutSeconds != defaults.queryTimeoutSeconds)
        text += QStringLiteral("query_timeout=%1\n").arg(queryTimeoutSeconds);
    return text;
}

QStringList StoreConfig::firstRunAdvice(const QStringList& searched) {
    // Joins the paths in search order, e.g. "No store configuration in A, then B.", followed by
    // the command line as a second line.
    return {QStringLiteral("No store configuration in %1.").arg(searched.join(QStringLiteral(", then "))),
            QStringLiteral("Write one with: %1").arg(kConfigInitCommand)};
}

} // namespace bp::data
