#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bp::platform {

// What the print dialog opens with.
struct PrintDialogSetup {
    QStringList printers; // the installed printers, in the system's order
    QString printer;      // preselected; one of `printers`
    int copies = 1;
    bool collate = true;
    int pageCount = 1;
    // The page range: all pages while fromPage is 0.
    int fromPage = 0;
    int toPage = 0;
    // Optional: the page as the printer chosen in the dialog would print it,
    // drawn to fit a box of the given size in pixels.
    std::function<QImage(QSize, const QString& printer)> preview;
    // Optional: what would go wrong with the page on the printer chosen in the
    // dialog, one line each. The dialog shows them above its buttons; the
    // operator can still print.
    std::function<QStringList(const QString& printer)> warnings;
};

// What the operator confirmed.
struct PrintDialogChoice {
    QString printer;
    int copies = 1;
    bool collate = true;
    int fromPage = 0; // 0: all pages
    int toPage = 0;

    bool operator==(const PrintDialogChoice&) const = default;
};

// The print dialog reaches the operator through this one interface, so tests
// can answer it instead of a real window. The dialog is modal: ask() returns
// once the operator has confirmed (the choice) or cancelled (nothing).
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    virtual std::optional<PrintDialogChoice> ask(const PrintDialogSetup& setup) = 0;
};

// The dialog in use: the real window unless another one is installed.
PrintDialogs& printDialogs();
// Installs `dialogs` (nullptr restores the real one); returns the previous one, or nullptr for the real one.
PrintDialogs* installPrintDialogs(PrintDialogs* dialogs);

inline std::optional<PrintDialogChoice> askPrint(const PrintDialogSetup& setup) {
    return printDialogs().ask(setup);
}

} // namespace bp::platform
