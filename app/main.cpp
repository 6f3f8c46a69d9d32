// barcode-printer: the desktop program.
#include "app/MainWindow.h"
#include "app/StartupProbe.h"
#include "data/DataModule.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    bp::platform::Application application(argc, argv);
    // The title of every message box. Only the name is set: a display name would
    // be added to every window's caption on some window systems.
    application.setApplicationName(QStringLiteral("Barcode Printer"));

    // The data module comes first: the main window's creation step uses it.
    bp::data::TDM DM;
    bp::app::Tmain_frm main_frm(DM, [] { return bp::data::StoreConfig::load(); });
    bp::app::watchStartup(main_frm);
    main_frm.show();
    return application.exec();
}
