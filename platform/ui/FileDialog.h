#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// Stands in for the real file dialog while it lives: records the title of
// every dialog opened and answers through `answer` (by default: cancels).
// Restores the previous dialog on destruction.
class FileDialogRecorder : public FileDialogs {
public:
    FileDialogRecorder() : previous_(installFileDialogs(this)) {}
    ~FileDialogRecorder() override { installFileDialogs(previous_); }
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    std::optional<QString> askOpenFile(const QString& title, const QString& filter) override {
        opened << title;
        return answer ? answer(title, filter) : std::nullopt;
    }

    std::function<std::optional<QString>(const QString& title, const QString& filter)> answer;
    QStringList opened;

private:
    FileDialogs* previous_;
};

} // namespace bp::platform
