#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bp::platform {

// Without a login session (cron, CI, su or ssh as root) XDG_RUNTIME_DIR is
// unset; Qt then falls back to /tmp/runtime-<user> but warns on stderr first.
// Call before the application object is made: names that same folder so Qt
// stays quiet, creating it private to the user when missing.
inline void ensureRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray dir = "/tmp/runtime-" + QByteArray::number(getuid());
    struct stat st {};
    if (mkdir(dir.constData(), 0700) == 0 ||
        (errno == EEXIST && lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()))
        qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace bp::platform
