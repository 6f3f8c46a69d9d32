#pragma once

#include "platform/ui/PrintDialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace bp::platform {

// The print dialog: "Print", modal, the printer, the number of copies,
// collation and the page range beside a preview of the page, and above the
// buttons what would go wrong with the page on the printer chosen (both follow
// the printer box). Enter prints, Esc cancels.
class PrintDialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialogWindow(const PrintDialogSetup& setup, QWidget* parent = nullptr);

    // The choice the controls hold now.
    PrintDialogChoice choice() const;

    QComboBox* printer;
    QSpinBox* copies;
    QCheckBox* collate;
    QRadioButton* allPages;
    QRadioButton* somePages;
    QSpinBox* fromPage;
    QSpinBox* toPage;
    QLabel* preview;
    QLabel* warnings; // empty and hidden while there is nothing to warn of
    QPushButton* printButton;
    QPushButton* cancelButton;

    // The size the preview's page is drawn to fit.
    static constexpr QSize kPreviewSize{260, 180};

private:
    // The preview and the warnings for the printer now chosen.
    void showPrinter(const PrintDialogSetup& setup);
};

} // namespace bp::platform
