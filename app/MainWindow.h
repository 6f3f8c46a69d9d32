#pragma once

#include "data/ItemQuery.h"
#include "data/StoreConfig.h"
#include "labels/LabelPipeline.h"
#include "platform/settings/RegistryHive.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

namespace bp::data {
class StoreDatabase;
}
namespace bp::platform {
class GlyphButton;
class GradientLabel;
class GradientPanel;
class RoundedEdit;
} // namespace bp::platform

namespace bp::app {

// The main window: a borderless 652 x 353 window where the operator enters a
// code, sees the item, picks a template and prints. Its start-up step connects
// to the store and reads the operator's settings; what it read stays in force
// until the program ends.
//
// Its controls carry the names the shop's documentation uses as objectName
// ("edit1", "cmbTemplate", "btnPrint", ...), by which tests find them.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    using ConfigurationSource = std::function<data::StoreConfig()>;
    using PrinterList = std::function<QStringList()>;

    // Runs the start-up step before returning. `configuration` is asked once,
    // by the store connection step; `settings` is the hive holding the
    // operator's choices.
    MainWindow(data::StoreDatabase& store, ConfigurationSource configuration,
               platform::RegistryHive& settings = platform::currentUserHive(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // A top-level window without border, caption bar or system menu.
    static Qt::WindowFlags windowFlagsForMainWindow();

    // The site id read from the settings at start.
    const QString& site() const { return site_; }
    // Whether a lookup left an item to show and print.
    bool hasItem() const { return items_.isOpen(); }

    // The printers the settings window lists; the system's printers unless replaced.
    void setPrinterList(PrinterList printers) { printers_ = std::move(printers); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Asks the window system to move the window as if its caption bar had been
    // grabbed. A seam: tests observe the request instead.
    virtual void startSystemMove();

private:
    void buildControls();
    // The start-up step: status lines blank, connect, and when connected the
    // status line, the settings and the site title.
    void start();
    void dragWindow(Qt::MouseButton button);
    // The item lookup for the current text of the entry box.
    void lookUpItem();
    // Shows the current item in the data-bound texts, or nothing while there is none.
    void showCurrentItem();
    // Shows what would go wrong with the current item's label on the template
    // the template box names, at the resolution of the printer its print would
    // start from; nothing without an item or a template.
    void showWarnings();
    // Stores the template box's text at every change.
    void storeTemplateText();
    void openSettings();
    // Prints one label of the current item on the template the template box names.
    void printLabel();

    data::StoreDatabase& store_;
    ConfigurationSource configuration_;
    platform::RegistryHive& settings_;
    PrinterList printers_;
    QString site_;
    data::ItemQuery items_;
    labels::LabelPipeline labels_;

    platform::GradientPanel* titlePanel_;
    platform::GradientPanel* workPanel_;
    platform::GradientPanel* statusPanel_;
    platform::GradientLabel* titleLabel_;
    platform::GlyphButton* settingsButton_;
    platform::GlyphButton* closeButton_;
    QLabel* codeCaption_;
    platform::RoundedEdit* codeEdit_;
    QLabel* barCodeText_;
    QLabel* itemIdText_;
    QLabel* priceText_;
    QLabel* descriptionText_;
    QLabel* warningText_;
    QComboBox* templateBox_;
    platform::GlyphButton* printButton_;
    QLabel* databaseStatus_;
    QLabel* printerLine_;
    platform::GlyphButton* cancelButton_;

    // Set when a mouse button is released on the template list, so that the
    // pick it makes hands the keyboard back to the entry box.
    bool templatePickedWithMouse_ = false;
    QWidget* templateList_ = nullptr; // the list of the template box
};

} // namespace bp::app
