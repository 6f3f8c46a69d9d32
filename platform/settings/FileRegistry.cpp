#include "platform/settings/FileRegistry.h"

#include "platform/settings/KeyFileFormat.h"
#include "platform/settings/RegistryError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bp::platform {
namespace {

// Closes a descriptor (and so drops its lock) on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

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
// it could not see.
std::optional<KeyValues> loadKeyFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsFileError(QStringLiteral("Cannot read the settings file %1: %2").arg(path, file.errorString()));
    const ParsedKeyFile parsed = parseKeyFile(file.readAll());
    if (parsed.badLine != 0)
        throw SettingsFileError(
            QStringLiteral("The settings file %1 is damaged at line %2").arg(path).arg(parsed.badLine));
    return parsed.values;
}

// Replaces `path` by `content`: temporary file, fsync, rename, fsync of the folder.
bool replaceFile(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    QByteArray tmpl = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + ".XXXXXX");
    Descriptor tmp(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (tmp.get() < 0) return false;
    const bool written = writeAll(tmp.get(), content) && ::fsync(tmp.get()) == 0;
    if (!written || ::close(tmp.release()) != 0 ||
        ::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tmpl.constData());
        return false;
    }
    Descriptor dir(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

// Temporary files are only made under the lock, so one found while holding it
// was left by a writer that died before its rename.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    const QStringList leftovers = folder.entryList({QStringLiteral(".") + info.fileName() + QStringLiteral(".??????")},
                                                   QDir::Files | QDir::Hidden);
    for (const QString& name : leftovers)
        folder.remove(name);
}

// Holds an exclusive lock on "<key file>.lock" for one read-modify-write.
int lockKeyFile(const QString& path) {
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    Descriptor fd(::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (fd.get() < 0) return -1;
    while (::flock(fd.get(), LOCK_EX) != 0)
        if (errno != EINTR) return -1;
    return fd.release();
}

} // namespace

FileRegistry::FileRegistry(QString rootFolder) : root_(std::move(rootFolder)) {}

QString FileRegistry::defaultRoot() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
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

bool FileRegistry::keyExists(const QString& keyPath) const {
    return QFileInfo(keyFile(keyPath)).isFile();
}

bool FileRegistry::createKey(const QString& keyPath) {
    const QString path = keyFile(keyPath);
    if (QFileInfo(path).isFile()) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    Descriptor lock(lockKeyFile(path));
    if (lock.get() < 0) return false;
    if (QFileInfo(path).isFile()) // made by another program meanwhile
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
    Descriptor lock(lockKeyFile(path));
    if (lock.get() < 0) return false;
    removeLeftovers(path);
    KeyValues values = loadKeyFile(path).value_or(KeyValues{});
    const qsizetype at = indexOfValue(values, name);
    if (at >= 0)
        values[at] = {values[at].name, value};
    else
        values.append({name, value});
    return replaceFile(path, formatKeyFile(keyPath, values));
}

RegistryHive& currentUserHive() {
    static FileRegistry hive(FileRegistry::defaultRoot());
    return hive;
}

} // namespace bp::platform
