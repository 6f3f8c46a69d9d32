// The windows need an application object: the program's own, which routes
// escaping errors to the standard error box, on the offscreen platform.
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
