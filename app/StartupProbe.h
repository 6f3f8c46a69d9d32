#pragma once

namespace bp::app {

class MainWindow;

// A measurement aid for the start-up benchmark, inert unless the environment
// variable BP_STARTUP_PROBE is set: then, once `window` has run its start-up
// step (connected to the store, settings and site title read) and has painted
// after it, it prints "startup-probe shown_ns=<CLOCK_REALTIME> rss_kb=<resident
// memory>" on stdout and ends the program. It changes nothing else.
void watchStartup(MainWindow& window);

} // namespace bp::app
