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
#include <optional>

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
                               QWidget* parent, SettingsErrorBoundary* settingsErrors)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      store_(store), settings_(settings), printers_(std::move(printers)),
      settingsErrors_(settingsErrors ? *settingsErrors : ownSettingsErrors_) {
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
    // Opening the settings window creates the key, though it only reads. Each
    // value is read on its own: one that cannot be read leaves the other.
    platform::RegistryAccessor reg(settings_);
    const bool keyOpen = settingsErrors_.run([&] { reg.openKey(kSettingsKey, true); }) && reg.isOpen();
    if (keyOpen) {
        settingsErrors_.run([&] { shownSite_ = reg.readString(kSiteValue); });
        settingsErrors_.run([&] { shownPrinter_ = reg.readString(kPrinterValue); });
    }

    platform::runGuarded([this] { siteBox_->addItems(data::activeSites(store_)); });
    platform::runGuarded([this] { printerBox_->addItems(printers_()); });

    // Filling a list makes its first entry current: the presets go in last.
    platform::showComboText(*siteBox_, shownSite_);
    platform::showComboText(*printerBox_, shownPrinter_);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        platform::runGuarded([this] { storeAndClose(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::storeAndClose() {
    // Only what the operator changed: a box left as it was shown is not
    // written, so a value that could not be read (shown empty) keeps what the
    // store holds. A refused write leaves the window open, the error in the
    // standard error box.
    const auto changed = [](const QComboBox* box, const QString& shown) {
        return box->currentText() == shown ? std::nullopt : std::optional(box->currentText());
    };
    const std::optional<QString> site = changed(siteBox_, shownSite_);
    const std::optional<QString> printer = changed(printerBox_, shownPrinter_);
    storeSiteAndPrinter(settings_, site, printer);
    storedChanges_ = site || printer;
    accept();
}

} // namespace bp::app
