#pragma once

class QWidget;

namespace bp::app {

// A measurement aid for the start-up benchmark, inert unless the environment
// variable BP_STARTUP_PROBE is set: then, once `window` has painted for the
// first time, it prints "startup-probe shown_ns=<CLOCK_REALTIME> rss_kb=<resident
// memory>" on stdout and ends the program. It changes nothing else.
void watchStartup(QWidget& window);

} // namespace bp::app
