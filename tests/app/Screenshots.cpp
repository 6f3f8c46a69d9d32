// Takes the pictures of the README: starts the main window as the program does,
// on the store that --config names, with the operator's settings in the user's
// settings folder, looks up --code from the keyboard and saves the main window,
// then opens the settings window and saves it.
//   app_screenshots --config FILE --code CODE --out FOLDER
#include "app/MainWindow.h"
#include "app/SettingsDialog.h"
#include "data/StoreConfig.h"
#include "data/StoreDatabase.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/RoundedEdit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Barcode Printer"));
    QCommandLineParser options;
    options.addOptions({{"config", "store configuration", "file"},
                        {"code", "item to look up", "code"},
                        {"out", "folder for the pictures", "folder"}});
    options.process(app);

    bp::platform::MessageRecorder boxes;
    bp::data::StoreDatabase store;
    const QString configFile = options.value("config");
    bp::app::MainWindow window(store, [configFile] { return bp::data::StoreConfig::load(configFile); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "app_screenshots: the main window never appeared\n");
        return 1;
    }
    QTest::keyClicks(window.findChild<QLineEdit*>("edit1"), options.value("code"));
    QTest::keyClick(window.findChild<QLineEdit*>("edit1"), Qt::Key_Return);
    QTest::qWait(200);
    const QString out = options.value("out");
    bool saved = window.grab().save(out + "/main-window.png");

    QTimer::singleShot(300, [&] {
        if (auto* settings = qobject_cast<bp::app::SettingsDialog*>(QApplication::activeModalWidget())) {
            saved = settings->grab().save(out + "/settings-window.png") && saved;
            settings->reject();
        } else {
            saved = false;
        }
    });
    QTest::mouseClick(window.findChild<QAbstractButton*>("AeroSpeedButton2"), Qt::LeftButton);

    // The label queue beside it, with the item and two more scanned while it is open.
    QApplication::setActiveWindow(&window);
    window.findChild<QLineEdit*>("edit1")->setFocus();
    QTest::keyClick(&window, Qt::Key_F3);
    QTest::qWait(200);
    for (const QString& code : {options.value("code"), QStringLiteral("100001"), options.value("code")}) {
        QTest::keyClicks(window.findChild<QLineEdit*>("edit1"), code);
        QTest::keyClick(window.findChild<QLineEdit*>("edit1"), Qt::Key_Return);
    }
    QTest::qWait(200);
    QWidget* queue = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("queue_frm") && w->isVisible()) queue = w;
    saved = queue && queue->grab().save(out + "/label-queue.png") && saved;

    for (const auto& box : boxes.boxes())
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
    if (!saved || !boxes.boxes().isEmpty()) {
        std::fprintf(stderr, "app_screenshots: the pictures were not taken\n");
        return 1;
    }
    return 0;
}
