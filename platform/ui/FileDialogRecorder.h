#pragma once

#include "platform/ui/FileDialog.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bp::platform {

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
