#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bp::platform {

// The most a configuration or settings file may hold: a real one holds a few
// hundred bytes.
constexpr qint64 kSmallFileLimit = 1024 * 1024;

// A small file read whole, or why not.
struct SmallFile {
    enum class Status {
        Read,    // `content` holds the file
        Missing, // nothing is at the path (or a symbolic link leads nowhere)
        Refused, // not a regular file, or larger than the limit: `reason` says which
        Failed,  // the system refused: `reason` is its text
    };
    Status status = Status::Failed;
    QByteArray content;
    QString reason;
};

// Reads a regular file (a symbolic link to one is fine) of at most `limit`
// bytes (kSmallFileLimit unless given; a whole number of MiB). Anything else
// is refused without reading: a FIFO would block the program, a device such
// as /dev/zero never ends, a directory is no file. The type and size are checked before opening (opening some devices
// has effects of their own) and again on the opened descriptor, and the reading stops past the limit, so a file that
// changes meanwhile is refused as well.
inline SmallFile readSmallFile(const QString& path, qint64 limit = kSmallFileLimit) {
    SmallFile file;
    const QString tooLarge = QStringLiteral("larger than %1 MiB").arg(limit / (1024 * 1024));
    auto check = [&file, limit, &tooLarge](const struct stat& st) {
        if (!S_ISREG(st.st_mode))
            file.reason = QStringLiteral("not a regular file");
        else if (st.st_size > limit)
            file.reason = tooLarge;
        if (file.reason.isEmpty()) return true;
        file.status = SmallFile::Status::Refused;
        return false;
    };
    auto failed = [&file](int error) {
        file.status = error == ENOENT ? SmallFile::Status::Missing : SmallFile::Status::Failed;
        file.reason = QString::fromLocal8Bit(std::strerror(error));
        return file;
    };

    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return failed(errno);
    if (!check(st)) return file;
    // Non-blocking: should a FIFO take the file's place meanwhile, opening it does not wait for a writer.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return failed(errno);
    if (::fstat(fd.get(), &st) != 0) return failed(errno);
    if (!check(st)) return file;

    // Room for the file as it is now and a byte more, grown should it grow
    // meanwhile, up to a byte past the limit.
    QByteArray content(std::min<qint64>(limit, st.st_size) + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (true) {
        if (size == content.size()) {
            if (size > limit) break;
            content.resize(std::min<qint64>(limit + 1, size * 2));
        }
        const ssize_t n = ::read(fd.get(), content.data() + size, size_t(content.size() - size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(errno);
        if (n == 0) break;
        size += n;
    }
    if (size > limit) {
        file.status = SmallFile::Status::Refused;
        file.reason = tooLarge;
        return file;
    }
    content.truncate(size);
    file.status = SmallFile::Status::Read;
    file.content = content;
    return file;
}

} // namespace bp::platform
