#pragma once

#include <QGuiApplication>

namespace bp::platform {

// Shows the wait cursor while it lives: the window is blocked by a store
// statement (a slow server can take until its query timeout), and the operator
// should see that it is working, not hung. Restored however the scope ends.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace bp::platform
