#include "platform/ui/PrintDialog.h"

#include "platform/ui/PrintDialogWindow.h"

#include <QApplication>

namespace bp::platform {
namespace {

class RealPrintDialog : public PrintDialogs {
public:
    std::optional<PrintDialogChoice> ask(const PrintDialogSetup& setup) override {
        PrintDialogWindow dialog(setup, QApplication::activeWindow());
        // Any result other than Accepted, such as closing the window, counts as a cancel.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // choice() is read after exec() returns, while the window still exists on the stack.
        return dialog.choice();
    }
};

RealPrintDialog realDialog;
PrintDialogs* installed = nullptr;

} // namespace

PrintDialogs& printDialogs() {
    return installed ? *installed : realDialog;
}

PrintDialogs* installPrintDialogs(PrintDialogs* dialogs) {
    return std::exchange(installed, dialogs);
}

} // namespace bp::platform
