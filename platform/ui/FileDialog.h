#pragma once

#include <QString>
#include <optional>

namespace bp::platform {

// The file dialog reaches the operator through this one interface, so tests
// can answer it instead of a real window. askOpenFile() returns once the
// operator has picked a file (its path) or cancelled (nothing).
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter`: as QFileDialog takes it, "Lists (*.csv *.txt);;All files (*)".
    virtual std::optional<QString> askOpenFile(const QString& title, const QString& filter) = 0;
};

// The dialog in use: the real one unless another is installed.
FileDialogs& fileDialogs();
// Installs `dialogs` (nullptr restores the real one); returns the previous one, or nullptr for the real one.
FileDialogs* installFileDialogs(FileDialogs* dialogs);

inline std::optional<QString> askOpenFile(const QString& title, const QString& filter) {
    return fileDialogs().askOpenFile(title, filter);
}

} // namespace bp::platform
