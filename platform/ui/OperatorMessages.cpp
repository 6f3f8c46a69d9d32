#include "platform/ui/OperatorMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace bp::platform {
namespace {

class RealMessageBoxes : public OperatorMessages {
public:
    void showMessage(const QString& text) override { show(QMessageBox::NoIcon, text); }
    void showError(const QString& text) override { show(QMessageBox::Critical, text); }

private:
    static void show(QMessageBox::Icon icon, const QString& text) {
        // The title is the application display name and the parent is the active window; exec()
        // blocks until the operator closes the box.
        QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

RealMessageBoxes realBoxes;
OperatorMessages* installed = nullptr;

} // namespace

OperatorMessages& operatorMessages() {
    return installed ? *installed : realBoxes;
}

OperatorMessages* installOperatorMessages(OperatorMessages* messages) {
    // std::exchange hands back the old pointer so the caller can restore it later.
    return std::exchange(installed, messages);
}

} // namespace bp::platform
