#pragma once

#include <sys/prctl.h>

namespace bp::platform {

// Once the store configuration is read, the process holds the store's
// password: a core file would carry it to wherever cores are collected, and
// another process of the same user could read it through ptrace. A
// non-dumpable process writes no core file, and only a privileged process may
// trace it or read its memory. Call before reading the configuration.
inline void makeNonDumpable() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

} // namespace bp::platform
