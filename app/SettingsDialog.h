#pragma once

#include "platform/settings/RegistryHive.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;

namespace bp::data {
class StoreDatabase;
}
namespace bp::platform {
class GlyphButton;
}

namespace bp::app {

// The settings window: the operator picks or types the workstation's site and
// label printer and stores them. Each opening is a new window whose lists and
// presets are read afresh; what it stores takes effect at the next start.
//
// Its controls carry the documented names as objectName ("cmb1",
// "cmbfPrinter", "btnSales3", ...), by which tests find them.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    using PrinterList = std::function<QStringList()>;

    // Runs the preparation before returning.
    SettingsDialog(data::StoreDatabase& store, platform::RegistryHive& settings, PrinterList printers,
                   QWidget* parent = nullptr);

protected:
    // Enter stores and closes, as "Update Settings" does, so the window can be
    // finished from the keyboard; Esc closes it storing nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The preparation: the site list, the printer list, the presets.
    void prepare();
    // Stores both texts and closes the window.
    void storeAndClose();

    data::StoreDatabase& store_;
    platform::RegistryHive& settings_;
    PrinterList printers_;

    QLabel* siteCaption_;
    QComboBox* siteBox_;
    QLabel* printerCaption_;
    QComboBox* printerBox_;
    platform::GlyphButton* updateButton_;
};

} // namespace bp::app
