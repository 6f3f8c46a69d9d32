#pragma once

#include <utility>

namespace bp::platform {

// Shows the error being handled in the standard error box (its message).
// Call only from inside a catch block.
void showCurrentError();

// Runs `handler`; an error ends it and goes to the standard error box, and the
// program goes on. Returns whether the handler ran to its end.
//
// Every slot, event handler and window step runs its work through this, so no
// exception ever crosses Qt's signal or event dispatch (which Qt does not
// allow): an error is caught where it arises, at the handler's own boundary.
template <class Handler>
bool runGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        showCurrentError();
        return false;
    }
}

// `handler` wrapped for a signal connection: the slot runs it through runGuarded.
template <class Handler>
auto guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&...) { runGuarded(handler); };
}

} // namespace bp::platform
