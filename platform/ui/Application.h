#pragma once

#include <QApplication>
#include <utility>

namespace bp::platform {

// The application object. An exception that escapes an event or signal handler
// is caught here and shown in the standard error box; the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the exception being handled in the standard error box (its message).
// Call only from inside a catch block.
void showCurrentException();

// Runs `step`; an exception ends it and goes to the standard error box.
// Returns whether the step ran to its end. For work that runs outside event
// delivery, such as a window's creation step.
template <class Step>
bool runGuarded(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

} // namespace bp::platform
