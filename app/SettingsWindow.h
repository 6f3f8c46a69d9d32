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
class Tsettings_frm : public QDialog {
    Q_OBJECT
public:
    using PrinterList = std::function<QStringList()>;

    // Runs the preparation before returning.
    Tsettings_frm(data::StoreDatabase& store, platform::RegistryHive& settings, PrinterList installedPrinters,
                  QWidget* parent = nullptr);

    void FormCreate();
    void btnSales3Click();

    QLabel* Label1;
    QComboBox* cmb1;
    QLabel* Label2;
    QComboBox* cmbfPrinter;
    platform::GlyphButton* btnSales3;

protected:
    // Enter stores and closes, as "Update Settings" does, so the window can be
    // finished from the keyboard; Esc closes it storing nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    data::StoreDatabase& DM;
    platform::RegistryHive& settings_;
    PrinterList installedPrinters_;
};

} // namespace bp::app
