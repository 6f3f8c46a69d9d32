/*
 * Turns the exception in flight into the standard error box. It prefers the program's Error
 * message, then std::exception's what(), and otherwise a fixed text.
 */
#include "platform/ui/ErrorBoundary.h"

#include "platform/Error.h"
#include "platform/ui/OperatorMessages.h"

#include <exception>

namespace bp::platform {

void showCurrentError() {
    try {
        throw;
    } catch (const Error& e) {
        showError(QString::fromUtf8(e.message()));
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
}

} // namespace bp::platform
