#pragma once

#include "app/OperatorSettings.h"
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
// presets are read afresh. It stores only what the operator changed, so a
// value it could not show (the store unreachable, a value of another type) is
// never lost to an empty box.
//
// Its controls carry the documented names as objectName ("cmb1",
// "cmbfPrinter", "btnSales3", ...), by which tests find them.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    using PrinterList = std::function<QStringList()>;

    // Runs the preparation before returning. `settingsErrors` is the boundary
    // the opening window reads its settings through (so a damaged settings
    // file it has reported is not reported again); the window's own when null.
    SettingsDialog(data::StoreDatabase& store, platform::RegistryHive& settings, PrinterList printers,
                   QWidget* parent = nullptr, SettingsErrorBoundary* settingsErrors = nullptr);

    // Whether "Update Settings" stored a changed value.
    bool storedChanges() const { return storedChanges_; }

protected:
    // Enter stores and closes, as "Update Settings" does, so the window can be
    // finished from the keyboard; Esc closes it storing nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The preparation: the stored site and printer read first, so that they
    // are there whatever fails after; then the site list and the printer list;
    // then the presets shown. Each step that fails is reported and the others
    // go on.
    void prepare();
    // Stores the texts the operator changed and closes the window.
    void storeAndClose();

    data::StoreDatabase& store_;
    platform::RegistryHive& settings_;
    PrinterList printers_;
    SettingsErrorBoundary ownSettingsErrors_;
    SettingsErrorBoundary& settingsErrors_;
    QString shownSite_, shownPrinter_; // the presets as shown
    bool storedChanges_ = false;

    QLabel* siteCaption_;
    QComboBox* siteBox_;
    QLabel* printerCaption_;
    QComboBox* printerBox_;
    platform::GlyphButton* updateButton_;
};

} // namespace bp::app
