// Takes the README's picture of the print dialog: starts a private CUPS
// scheduler with a PDF printer and a ZPL label printer (the system's default),
// starts the main window as the program does on the store that --config names
// (with the operator's settings in the user's settings folder), looks up
// --code from the keyboard, presses Print and saves the dialog that opens.
//   print_dialog_screenshot --config FILE --code CODE --out FILE.png
#include "app/MainWindow.h"
#include "data/StoreConfig.h"
#include "data/StoreDatabase.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/RoundedEdit.h"
#include "tests/support/CupsServer.h"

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
                        {"out", "the picture", "file"}});
    options.process(app);

    bp::test::CupsServer cups;
    QString error;
    if (!cups.start(&error) || !cups.addPdfQueue(QStringLiteral("LabelPDF"), &error) ||
        !cups.addZplQueue(QStringLiteral("LabelZPL"), &error) || !cups.setDefault(QStringLiteral("LabelZPL"), &error)) {
        std::fprintf(stderr, "print_dialog_screenshot: %s\n", qPrintable(error));
        return 1;
    }

    bp::platform::MessageRecorder boxes;
    bp::data::StoreDatabase store;
    const QString configFile = options.value("config");
    bp::app::MainWindow window(store, [configFile] { return bp::data::StoreConfig::load(configFile); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "print_dialog_screenshot: the main window never appeared\n");
        return 1;
    }
    QTest::keyClicks(window.findChild<QLineEdit*>("edit1"), options.value("code"));
    QTest::keyClick(window.findChild<QLineEdit*>("edit1"), Qt::Key_Return);

    bool saved = false;
    QTimer::singleShot(300, [&] {
        if (auto* dialog = qobject_cast<bp::platform::PrintDialogWindow*>(QApplication::activeModalWidget())) {
            saved = dialog->grab().save(options.value("out"));
            dialog->reject(); // nothing is printed
        }
    });
    QTest::mouseClick(window.findChild<QAbstractButton*>("btnPrint"), Qt::LeftButton);

    for (const auto& box : boxes.boxes())
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
    if (!saved || !boxes.boxes().isEmpty()) {
        std::fprintf(stderr, "print_dialog_screenshot: the picture was not taken\n");
        return 1;
    }
    return 0;
}
