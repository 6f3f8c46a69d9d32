#pragma once

#include <QString>

namespace bp::platform {

// Every message box and the standard error box reach the operator through this
// one interface, so tests can see and answer them instead of a real dialog.
// Both are modal boxes with the application's title, the text and one OK button,
// and return when the operator has closed them.
class OperatorMessages {
public:
    virtual ~OperatorMessages() = default;
    // A plain message box.
    virtual void showMessage(const QString& text) = 0;
    // The application's standard error box, for an error no handler caught.
    virtual void showError(const QString& text) = 0;
};

// The boxes in use: the real QMessageBox ones unless another set is installed.
OperatorMessages& operatorMessages();
// Installs `messages` (nullptr restores the real boxes); returns the previous set, or nullptr for the real one.
OperatorMessages* installOperatorMessages(OperatorMessages* messages);

inline void showMessage(const QString& text) {
    operatorMessages().showMessage(text);
}
inline void showError(const QString& text) {
    operatorMessages().showError(text);
}

} // namespace bp::platform
