// barcode-printer: the desktop program.
#include "app/MainWindow.h"
#include "app/StartupProbe.h"
#include "data/StoreDatabase.h"
#include "platform/session/NonDumpable.h"
#include "platform/session/RuntimeDir.h"
#include "platform/session/WarningFilter.h"
#include "report/LabelFonts.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    bp::platform::ensureRuntimeDir();
    bp::platform::filterRedundantWarnings();
    QApplication application(argc, argv);
    // The title of every message box. Only the name is set: a display name would
    // be added to every window's caption on some window systems.
    application.setApplicationName(QStringLiteral("Barcode Printer"));

    // The labels are laid out with the metrics of their fonts; say so when another font stands in.
    for (const QString& warning : bp::report::labelFontWarnings())
        std::fprintf(stderr, "barcode-printer: %s\n", qPrintable(warning));

    // The store database comes first: the main window's start-up step uses it.
    bp::data::StoreDatabase store;
    // The window first: it appears at once, saying that it connects, and runs
    // its start-up step once it is on screen, so that a slow or silent server
    // never leaves the operator with nothing to see.
    bp::app::MainWindow window(
        store,
        [] {
            bp::platform::makeNonDumpable(); // the configuration holds the store's password
            bp::data::StoreConfig config = bp::data::StoreConfig::load();
            // For whoever looks after the workstation (a password file others can
            // read, say); the operator's window is no place for it.
            for (const QString& warning : config.warnings)
                std::fprintf(stderr, "barcode-printer: %s\n", qPrintable(warning));
            return config;
        },
        bp::platform::currentUserHive(), nullptr, bp::app::MainWindow::StartUp::AfterShown);
    bp::app::watchStartup(window);
    window.show();
    return application.exec();
}
