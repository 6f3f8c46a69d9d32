#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace bp::platform {

// Opens `file` (a QSaveFile on the path to write) for writing the file all or
// nothing, unbuffered, so that the caller sees each write's count (see
// writeFileAtomically). Refuses a path naming something other than a regular
// file. Returns why it could not open, or an empty string.
inline QString openAtomically(QSaveFile& file) {
    const QFileInfo target(file.fileName());
    if (target.exists() && !target.isFile()) return QStringLiteral("not a regular file");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    return {};
}

// Syncs what was written to `file` to disk and renames it over the path; on
// failure the temporary file goes and the path stays as it was. Returns why
// it failed, or an empty string.
inline QString commitAtomically(QSaveFile& file) {
    if (::fsync(file.handle()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

// Writes `content` as the file `path`, all or nothing: into a temporary file
// beside it (the same folder, so the rename stays on one file system), with
// every write and the commit (flush, sync to disk, rename) checked. On any
// failure the temporary file goes and whatever was at `path` stays untouched;
// a new file takes the permissions the umask gives, a replaced one keeps its
// own. A path naming something other than a regular file (a FIFO, a device, a
// folder) is refused: the rename would replace it. Returns why the file could
// not be written, or an empty string when it was.
//
// QSaveFile alone is not enough on a full disk (Qt 6.4): a buffered write that
// fails when flushed at the commit goes unnoticed and the commit renames an
// empty file over the old one, and a write that comes up short is committed
// as it is. So the file is written unbuffered, every write's count is checked
// (the next write after a short one says why), and the sync to disk, whose
// failure QSaveFile ignores, is checked here.
inline QString writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (const QString why = openAtomically(file); !why.isEmpty()) return why;
    for (qint64 done = 0; done < content.size();) {
        const qint64 n = file.write(content.constData() + done, content.size() - done);
        if (n <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return why;
        }
        done += n;
    }
    return commitAtomically(file);
}

// `image` encoded as a PNG file's content. When it cannot be encoded, `why`
// says why (it is left alone otherwise).
inline QByteArray pngBytes(const QImage& image, QString& why) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        why = writer.errorString();
        return {};
    }
    buffer.close();
    return png;
}

// Writes `image` as a PNG file the same way. Returns why it could not, or an
// empty string.
inline QString writePngAtomically(const QString& path, const QImage& image) {
    QString why;
    const QByteArray png = pngBytes(image, why);
    if (!why.isEmpty()) return why;
    return writeFileAtomically(path, png);
}

} // namespace bp::platform
