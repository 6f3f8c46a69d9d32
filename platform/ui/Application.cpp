/*
 * Catches any exception thrown while Qt delivers an event or signal. It shows the exception's
 * message in the standard error box and lets the event loop carry on.
 */
#include "platform/ui/Application.h"

#include "platform/ui/OperatorMessages.h"

#include <exception>
#include <stdexcept>

namespace bp::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        // Reports the event as handled, so Qt treats its delivery as finished after the failure.
        return true;
    }
}

void showCurrentException() {
    try {
        // Rethrows the exception in flight so the catch clauses below can sort it by type; with
        // none in flight this calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
}

} // namespace bp::platform
