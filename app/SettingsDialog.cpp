#include "app/SettingsDialog.h"

#include "app/OperatorSettings.h"
#include "app/WindowFonts.h"
#include "data/SiteLookup.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/GlyphButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace bp::app {
namespace {

QComboBox* editableCombo(QWidget* parent, const char* objectName, const QRect& geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setGeometry(geometry);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

QLabel* caption(QWidget* parent, const char* objectName, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(geometry);
    label->adjustSize();
    return label;
}

} // namespace

SettingsDialog::SettingsDialog(data::StoreDatabase& store, platform::RegistryHive& settings, PrinterList printers,
                               QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      store_(store), settings_(settings), printers_(std::move(printers)) {
    setObjectName(QStringLiteral("settings_frm"));
    setWindowTitle(QStringLiteral("Settings"));
    setFont(windowFont());
    resize(491, 131);
    setSizeGripEnabled(false);

    siteCaption_ = caption(this, "Label1", QStringLiteral("Site"), QRect(4, 8, 19, 15));
    siteBox_ = editableCombo(this, "cmb1", QRect(77, 5, 322, 23));
    printerCaption_ = caption(this, "Label2", QStringLiteral("Printer"), QRect(4, 32, 35, 15));
    printerBox_ = editableCombo(this, "cmbfPrinter", QRect(77, 29, 322, 23));
    updateButton_ = new platform::GlyphButton(platform::Glyph::ShieldCheck, this);
    updateButton_->setObjectName(QStringLiteral("btnSales3"));
    updateButton_->setText(QStringLiteral("Update Settings"));
    updateButton_->setGeometry(77, 80, 145, 35);
    siteCaption_->setBuddy(siteBox_);
    printerCaption_->setBuddy(printerBox_);
    setTabOrder(siteBox_, printerBox_);
    siteBox_->setFocus();

    connect(updateButton_, &QAbstractButton::clicked, this, platform::guarded([this] { storeAndClose(); }));

    prepare();
}

void SettingsDialog::prepare() {
    // An error ends the preparation at that step; the window still opens.
    platform::runGuarded([this] {
        siteBox_->addItems(data::activeSites(store_));
        siteBox_->setCurrentIndex(-1);

        printerBox_->clear();
        printerBox_->addItems(printers_());
        printerBox_->setCurrentIndex(-1);

        // Opening the settings window creates the key, though it only reads.
        platform::RegistryAccessor reg(settings_);
        if (reg.openKey(kSettingsKey, true)) {
            platform::showComboText(*siteBox_, reg.readString(kSiteValue));
            platform::showComboText(*printerBox_, reg.readString(kPrinterValue));
        }
    });
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        platform::runGuarded([this] { storeAndClose(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::storeAndClose() {
    // A refused write leaves the window open, the error in the standard error box.
    storeSiteAndPrinter(settings_, siteBox_->currentText(), printerBox_->currentText());
    accept();
}

} // namespace bp::app
