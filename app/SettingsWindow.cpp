/*
 * Builds and runs a settings dialog with editable site and printer boxes and an "Update Settings"
 * button. The constructor lays out the controls and wires the button and Enter to btnSales3Click.
 * It then runs FormCreate, which fills both lists and afterwards shows the values read from the
 * settings key. btnSales3Click writes both texts back through storeSiteAndPrinter and closes the
 * window with accept.
 */
#include "app/SettingsWindow.h"

#include "app/Settings.h"
#include "data/SiteLookup.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/GlyphButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace bp::app {
namespace {

// NoInsert keeps typed text out of the list, and the null completer stops a list entry from
// finishing the typing, so what the operator types is what gets stored.
QComboBox* editableCombo(QWidget* parent, const QRect& geometry) {
    auto* box = new QComboBox(parent);
    box->setGeometry(geometry);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

} // namespace

Tsettings_frm::Tsettings_frm(data::StoreDatabase& store, platform::RegistryHive& settings,
                             PrinterList installedPrinters, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      DM(store), settings_(settings), installedPrinters_(std::move(installedPrinters)) {
    setWindowTitle(QStringLiteral("Settings"));
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    setFont(font);
    resize(491, 131);
    setSizeGripEnabled(false);

    Label1 = new QLabel(QStringLiteral("Site"), this);
    Label1->setGeometry(4, 8, 19, 15);
    Label1->adjustSize();
    cmb1 = editableCombo(this, QRect(77, 5, 322, 23));
    Label2 = new QLabel(QStringLiteral("Printer"), this);
    Label2->setGeometry(4, 32, 35, 15);
    Label2->adjustSize();
    cmbfPrinter = editableCombo(this, QRect(77, 29, 322, 23));
    btnSales3 = new platform::GlyphButton(platform::Glyph::ShieldCheck, this);
    btnSales3->setText(QStringLiteral("Update Settings"));
    btnSales3->setGeometry(77, 80, 145, 35);
    Label1->setBuddy(cmb1);
    Label2->setBuddy(cmbfPrinter);
    setTabOrder(cmb1, cmbfPrinter);
    cmb1->setFocus();

    connect(btnSales3, &QAbstractButton::clicked, this, [this] { btnSales3Click(); });

    FormCreate();
}

void Tsettings_frm::FormCreate() {
    // An error ends the preparation at that step; the window still opens.
    platform::runGuarded([this] {
        // If the site query throws, the guard ends here: the printer list stays unfilled and
        // neither preset is shown.
        cmb1->addItems(data::activeSites(DM));
        // Filling the list makes its first entry current; index -1 clears that, so the box shows
        // only a stored value.
        cmb1->setCurrentIndex(-1);

        cmbfPrinter->clear();
        cmbfPrinter->addItems(installedPrinters_());
        cmbfPrinter->setCurrentIndex(-1);

        // Opening the settings window creates the key, though it only reads.
        platform::RegistryAccessor reg(settings_);
        // The presets are shown only when the key opens; otherwise both boxes stay blank.
        if (reg.openKey(kSettingsKey, true)) {
            platform::showComboText(*cmb1, reg.readString(kSiteValue));
            platform::showComboText(*cmbfPrinter, reg.readString(kPrinterValue));
        }
    });
}

void Tsettings_frm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnSales3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tsettings_frm::btnSales3Click() {
    // A refused write leaves the window open, the error in the standard error box.
    storeSiteAndPrinter(settings_, cmb1->currentText(), cmbfPrinter->currentText());
    accept();
}

} // namespace bp::app
