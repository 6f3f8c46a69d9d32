#pragma once

#include "data/ItemQuery.h"
#include "data/StoreConfig.h"
#include "labels/ItemsRowSource.h"
#include "labels/LabelPrinter.h"
#include "labels/LabelReports.h"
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
// code, sees the item, picks a template and prints. Its creation step connects
// to the store and reads the operator's settings; what it read stays in force
// until the program ends.
class Tmain_frm : public QWidget {
    Q_OBJECT
public:
    using ConfigurationSource = std::function<data::StoreConfig()>;
    using PrinterList = std::function<QStringList()>;

    // Runs the creation step before returning. `configuration` is asked once,
    // by the connection step; `settings` is the hive holding the operator's choices.
    Tmain_frm(data::StoreDatabase& store, ConfigurationSource configuration,
              platform::RegistryHive& settings = platform::currentUserHive(), QWidget* parent = nullptr);
    ~Tmain_frm() override;

    // The window flags: a top-level window without border, caption bar or system menu.
    static Qt::WindowFlags CreateParams();

    // Handlers.
    void FormCreate();
    void AdvSmoothPanel5MouseDown(Qt::MouseButton button);
    void edit1KeyPress(QChar& key);
    void cmbTemplateChange();
    void AeroSpeedButton2Click();
    void btnExitClick();
    void AeroSpeedButton7Click();
    // Prints one label of the current item on the template cmbTemplate names.
    void btnPrintClick();

    // The item lookup for the current text of edit1.
    void loadItem();

    // The site id read from the settings at start.
    QString Site;

    // The item query and what its data source shows.
    data::ItemQuery qItems;

    // The printers the settings window lists; the system's printers unless replaced.
    PrinterList installedPrinters;

    // The report dataset frxDBDataset1 over qItems and the seven templates.
    labels::ItemsRowSource qItemsRows;
    labels::LabelReports frxReports;
    // The printing side, whose current printer lasts as long as the window.
    labels::LabelPrinter printing;

    platform::GradientPanel* AdvSmoothPanel5;
    platform::GradientPanel* AdvSmoothPanel1;
    platform::GradientPanel* AdvSmoothPanel2;
    platform::GradientLabel* tx_site;
    platform::GlyphButton* AeroSpeedButton2;
    platform::GlyphButton* btnExit;
    QLabel* Label1;
    platform::RoundedEdit* edit1;
    QLabel* DBText1;
    QLabel* DBText3;
    QLabel* DBText4;
    QLabel* DBText2;
    QComboBox* cmbTemplate;
    platform::GlyphButton* btnPrint;
    QLabel* lblDB;
    QLabel* lblPrinter;
    platform::GlyphButton* AeroSpeedButton7;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Asks the window system to move the window as if its caption bar had been
    // grabbed. A seam: tests observe the request instead.
    virtual void startSystemMove();

private:
    void buildControls();
    // dsItems: shows the current row of qItems in the data-bound texts, or nothing while it is closed.
    void showCurrentItem();

    // Set when a mouse button is released on the template list, so that the
    // pick it makes hands the keyboard back to the entry box.
    bool templatePickedWithMouse_ = false;
    QWidget* templateList_ = nullptr; // the list of cmbTemplate

    data::StoreDatabase& DM;
    ConfigurationSource configuration_;
    platform::RegistryHive& settings_;
};

} // namespace bp::app
