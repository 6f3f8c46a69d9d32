#pragma once

#include <QDir>
#include <QString>

namespace bp::platform {

// The folder of the user's own configuration files: $XDG_CONFIG_HOME, or
// ~/.config when that is unset, empty or relative (a relative one would move
// with the folder the program starts in).
inline QString userConfigFolder() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace bp::platform
