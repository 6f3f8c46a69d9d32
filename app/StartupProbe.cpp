/*
 * Runs the start-up probe: watchStartup attaches an event filter to the main window only when
 * BP_STARTUP_PROBE is set. The window's startUpFinished signal arms the filter and asks for a
 * repaint. The first paint after that schedules a single report of wall-clock time and resident
 * memory, then ends the event loop.
 */
#include "app/StartupProbe.h"

#include "app/MainWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace bp::app {
namespace {

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Watches for the first paint after the start-up step.
class PaintAfterStartUp : public QObject {
public:
    using QObject::QObject;
    void startUpFinished() { started_ = true; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && started_ && !seen_) {
            seen_ = true;
            // Report after this paint has finished.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                // Nanoseconds since the epoch: seconds times 10^9 plus the nanosecond part.
                std::printf("startup-probe shown_ns=%lld rss_kb=%ld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, residentKilobytes());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        // Returning false lets every event, this paint too, go on to the window.
        return false;
    }

private:
    bool started_ = false;
    bool seen_ = false;
};

} // namespace

void watchStartup(MainWindow& window) {
    if (qEnvironmentVariableIsEmpty("BP_STARTUP_PROBE")) return;
    auto* probe = new PaintAfterStartUp(&window);
    window.installEventFilter(probe);
    QObject::connect(&window, &MainWindow::startUpFinished, probe, [probe, &window] {
        probe->startUpFinished();
        window.update(); // the connected window, painted
    });
}

} // namespace bp::app
