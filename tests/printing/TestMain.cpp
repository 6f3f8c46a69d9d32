// Printing needs the program's application object (the Print button's errors
// reach the standard error box through it) on the offscreen platform. Each
// test starts its own scheduler; CUPS_SERVER is set there, before anything in
// the process talks to CUPS.
#include "platform/ui/Application.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    bp::platform::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Barcode Printer"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return RUN_ALL_TESTS();
}
