#include "platform/settings/FileRegistry.h"

#include "platform/FileDescriptor.h"
#include "platform/SmallFile.h"
#include "platform/UserConfigFolder.h"
#include "platform/settings/KeyFileFormat.h"
#include "platform/settings/RegistryError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bp::platform {
namespace {

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Reads a key file; nothing when it does not exist. A file that cannot be read
// is an error rather than an empty key, so a later write never replaces values
// it could not see. Only a regular file of at most 1 MiB is read: a FIFO would
// block the program, a device could fill its memory.
std::optional<KeyValues> loadKeyFile(const QString& path) {
    const SmallFile file = readSmallFile(path);
    if (file.status == SmallFile::Status::Missing) return std::nullopt;
    if (file.status == SmallFile::Status::Refused)
        throw SettingsFileError(QStringLiteral("Refused to read the settings file %1: %2").arg(path, file.reason));
    if (file.status != SmallFile::Status::Read)
        throw SettingsFileError(QStringLiteral("Cannot read the settings file %1: %2").arg(path, file.reason));
    const ParsedKeyFile parsed = parseKeyFile(file.content);
    if (parsed.badLine != 0)
        throw SettingsFileError(
            QStringLiteral("The settings file %1 is damaged at line %2").arg(path).arg(parsed.badLine));
    return parsed.values;
}

// The temporary files of a write: ".<key file>.tmp-<pid>-<six random
// characters>", a name no person would choose, so that clearing what a writer
// left never takes a file of someone else's.
QString temporaryPrefix(const QFileInfo& keyFile) {
    return QStringLiteral(".") + keyFile.fileName() + QStringLiteral(".tmp-");
}

// Replaces `path` by `content`: temporary file, fsync, rename, fsync of the folder.
bool replaceFile(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    QByteArray tmpl = QFile::encodeName(info.absolutePath() + u'/' + temporaryPrefix(info) +
                                        QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    FileDescriptor tmp(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (tmp.get() < 0) return false;
    const bool written = writeAll(tmp.get(), content) && ::fsync(tmp.get()) == 0;
    if (!written || ::close(tmp.release()) != 0 ||
        ::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tmpl.constData());
        return false;
    }
    FileDescriptor dir(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

// Temporary files are only made under the lock, so one of ours found while
// holding it was left by a writer that died before its rename; no other writer
// can be using it. Only names of exactly our shape go: other hidden files in
// the folder are not ours to remove.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(temporaryPrefix(info)) +
                                  QStringLiteral("[0-9]+-[A-Za-z0-9]{6}$"));
    const QStringList candidates =
        folder.entryList({temporaryPrefix(info) + u'*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : candidates)
        if (ours.match(name).hasMatch()) folder.remove(name);
}

// Holds an exclusive lock on "<key file>.lock" for one read-modify-write.
int lockKeyFile(const QString& path) {
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    FileDescriptor fd(::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (fd.get() < 0) return -1;
    while (::flock(fd.get(), LOCK_EX) != 0)
        if (errno != EINTR) return -1;
    return fd.release();
}

} // namespace

FileRegistry::FileRegistry(QString rootFolder) : root_(std::move(rootFolder)) {}

QString FileRegistry::defaultRoot() {
    return userConfigFolder();
}

QString FileRegistry::keyFile(const QString& keyPath) const {
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.front().compare(QStringLiteral("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    for (const QString& part : parts)
        if (part == u"." || part == u".." || part.contains(u'/'))
            throw RegistryError(QStringLiteral("Invalid settings key '%1'").arg(keyPath));
    if (parts.isEmpty()) throw RegistryError(QStringLiteral("Invalid settings key '%1'").arg(keyPath));
    return root_ + u'/' + parts.join(u'/') + QStringLiteral(".reg");
}

// Whatever is at the key file's place counts: something that is no regular
// file is refused, with the reason, when it is read, and is never replaced.
bool FileRegistry::keyExists(const QString& keyPath) const {
    return QFileInfo::exists(keyFile(keyPath));
}

bool FileRegistry::createKey(const QString& keyPath) {
    const QString path = keyFile(keyPath);
    if (QFileInfo::exists(path)) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    FileDescriptor lock(lockKeyFile(path));
    if (lock.get() < 0) return false;
    if (QFileInfo::exists(path)) // made by another program meanwhile
        return true;
    return replaceFile(path, formatKeyFile(keyPath, {}));
}

std::optional<RegistryValue> FileRegistry::readValue(const QString& keyPath, const QString& name) const {
    const std::optional<KeyValues> values = loadKeyFile(keyFile(keyPath));
    if (!values) return std::nullopt;
    const qsizetype at = indexOfValue(*values, name);
    if (at < 0) return std::nullopt;
    return (*values)[at].value;
}

bool FileRegistry::writeValue(const QString& keyPath, const QString& name, const RegistryValue& value) {
    const QString path = keyFile(keyPath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    FileDescriptor lock(lockKeyFile(path));
    if (lock.get() < 0) return false;
    removeLeftovers(path);
    KeyValues values = loadKeyFile(path).value_or(KeyValues{});
    const qsizetype at = indexOfValue(values, name);
    if (at >= 0)
        values[at] = {values[at].name, value};
    else
        values.append({name, value});
    // Only what reads back exactly as given is written: a value the text form
    // cannot carry (a lone surrogate, an empty name) or a file over the reading
    // limit is refused rather than stored changed or stored unreadable.
    const QByteArray content = formatKeyFile(keyPath, values);
    const ParsedKeyFile written = parseKeyFile(content);
    if (content.size() > kSmallFileLimit || written.badLine != 0 || written.values != values) return false;
    return replaceFile(path, content);
}

RegistryHive& currentUserHive() {
    static FileRegistry hive(FileRegistry::defaultRoot());
    return hive;
}

} // namespace bp::platform
