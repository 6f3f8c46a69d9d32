#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <utility>

namespace bp::platform {
namespace {

class RealFileDialog : public FileDialogs {
public:
    std::optional<QString> askOpenFile(const QString& title, const QString& filter) override {
        const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
        // QFileDialog gives an empty path when the operator cancels, and that becomes nullopt.
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

RealFileDialog realDialog;
FileDialogs* installed = nullptr;

} // namespace

FileDialogs& fileDialogs() {
    return installed ? *installed : realDialog;
}

FileDialogs* installFileDialogs(FileDialogs* dialogs) {
    return std::exchange(installed, dialogs);
}

} // namespace bp::platform
