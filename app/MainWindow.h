#pragma once

#include "app/OperatorSettings.h"
#include "data/ItemQuery.h"
#include "data/StoreConfig.h"
#include "labels/LabelPipeline.h"
#include "platform/settings/RegistryHive.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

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

class LabelQueueWindow;

// The main window: a borderless 652 x 353 window where the operator enters a
// code, sees the item, picks a template and prints. Its start-up step connects
// to the store and reads the operator's settings.
//
// Made for scanning label after label: after every lookup and every print the
// entry box has the keyboard with its code selected, so the next scan replaces
// it; what went wrong is said in the window ("lblNotice") rather than in a box
// that would swallow the next scan; several matches are counted ("lblMatches")
// and Ctrl+Down / Ctrl+Up step through them. The status line says "Connected to
// database" only while that holds. The list button ("btnQueue") or F3 opens
// the label queue window beside it; while that is open, every item found goes
// into the queue. Item text is shown as the characters it
// holds, never as markup.
//
// Its controls carry the names the shop's documentation uses as objectName
// ("edit1", "cmbTemplate", "btnPrint", ...), by which tests find them.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    using ConfigurationSource = std::function<data::StoreConfig()>;
    using PrinterList = std::function<QStringList()>;

    // When the start-up step runs: before the constructor returns, or once the
    // window is on screen, so that the operator sees it at once, saying that
    // it is connecting (status line and wait cursor), while a slow or silent
    // server is waited for.
    enum class StartUp { Now, AfterShown };

    // `configuration` is asked once, by the store connection step; `settings`
    // is the hive holding the operator's choices.
    MainWindow(data::StoreDatabase& store, ConfigurationSource configuration,
               platform::RegistryHive& settings = platform::currentUserHive(), QWidget* parent = nullptr,
               StartUp startUp = StartUp::Now);
    ~MainWindow() override;

    // A top-level window without border, caption bar or system menu.
    static Qt::WindowFlags windowFlagsForMainWindow();

    // The site id read from the settings at start, or stored since by the settings window.
    const QString& site() const { return site_; }
    // Whether a lookup left an item to show and print.
    bool hasItem() const { return items_.isOpen(); }

    // The printers the settings window lists; the system's printers unless replaced.
    void setPrinterList(PrinterList printers) { printers_ = std::move(printers); }

    // Where the label queue window keeps the queue; labels::labelQueuePath() unless replaced.
    void setLabelQueueFile(const QString& path) { queueFile_ = path; }
    // Shows the label queue window (made on first use) beside this one, which
    // keeps the keyboard.
    void openLabelQueue();
    // The label queue window, once it has been opened.
    LabelQueueWindow* labelQueueWindow() const { return queueWindow_.get(); }

signals:
    // The start-up step has run (connected or not).
    void startUpFinished();

protected:
    bool event(QEvent* event) override;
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
    // The start-up step of a window shown first, run once.
    void startOnce();
    void dragWindow(Qt::MouseButton button);
    // The item lookup for the current text of the entry box, with what it
    // says in the window; errors go to the standard error box.
    void lookUp();
    void lookUpItem();
    // Shows the current item in the data-bound texts (nothing while there is
    // none) and how many items match.
    void showCurrentItem();
    // Shows what would go wrong with the current item's label on the template
    // the template box names, at the resolution of the printer its print would
    // start from; nothing without an item or a template. `composed`: that
    // label, when it is already at hand.
    void showWarnings(const report::ReportPage* composed = nullptr);
    // Shows another of several matches: +1 the next, -1 the one before.
    void stepThroughMatches(int step);
    // While the label queue window is open: the item shown goes into the
    // queue on the template the template box names, or the notice says why not.
    void addToQueue();
    // Stores the template box's text when it is a template's name.
    void storeTemplateText();
    // Enter in the template box: back to the entry box, taking along a code
    // that was scanned or typed into the template box by mistake.
    void leaveTemplateBox();
    void openSettings();
    // Reads the site and printer in force into the title and the printer line.
    void showSiteAndPrinter();
    // Reads the site and the printer line from the settings; false, changing
    // nothing, when they hold no key yet.
    bool readSiteAndPrinter();
    // Shows the stored template in the template box (nothing without the key).
    void showStoredTemplate();
    // Prints one label of the current item on the template the template box
    // names, or says in the window why not.
    void print();
    void printLabel();
    // The keyboard back to the entry box with its code selected, so that the
    // next scan replaces it.
    void readyForNextScan();
    void showNotice(const QString& text);
    void showStatus(const QString& text);

    data::StoreDatabase& store_;
    ConfigurationSource configuration_;
    platform::RegistryHive& settings_;
    PrinterList printers_;
    QString site_;
    data::ItemQuery items_;
    labels::LabelPipeline labels_;
    SettingsErrorBoundary settingsErrors_;
    QString lastTemplate_; // the last template name the template box showed
    QString lookedUpCode_; // the code the last lookup was for
    QString queueFile_;
    std::unique_ptr<LabelQueueWindow> queueWindow_;
    // The label the last find added to the queue: stepping to another match
    // takes it back, so the queue holds the match the operator settles on.
    struct Queued {
        data::ItemRecord item;
        QString templateName;
    };
    std::optional<Queued> queued_;
    bool startPending_ = false; // the start-up step waits for the window to be on screen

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
    QLabel* matchesText_;
    QLabel* noticeText_;
    QComboBox* templateBox_;
    platform::GlyphButton* printButton_;
    platform::GlyphButton* queueButton_;
    QLabel* databaseStatus_;
    QLabel* printerLine_;
    platform::GlyphButton* cancelButton_;

    // Set when a mouse button is released on the template list, so that the
    // pick it makes hands the keyboard back to the entry box.
    bool templatePickedWithMouse_ = false;
    QWidget* templateList_ = nullptr; // the list of the template box
};

} // namespace bp::app
