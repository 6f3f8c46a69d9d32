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
// collation and the page range beside a preview of the page. Enter prints,
// Esc cancels.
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
    QPushButton* printButton;
    QPushButton* cancelButton;

    // The size the preview's page is drawn to fit.
    static constexpr QSize kPreviewSize{260, 180};
};

} // namespace bp::platform
