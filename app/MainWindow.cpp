#include "app/MainWindow.h"

#include "app/LabelQueueWindow.h"
#include "app/OperatorSettings.h"
#include "app/SettingsDialog.h"
#include "app/WindowFonts.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "labels/LabelQueueFile.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/GradientLabel.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/OperatorMessages.h"
#include "platform/ui/RoundedEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

namespace bp::app {
namespace {

QFont titleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

template <class Widget>
Widget* named(Widget* widget, const char* objectName) {
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// Every label shows its text as the characters it holds: an item's
// description "<b>x</b>" shows those eight characters, never bold or an image.
QLabel* label(QWidget* parent, const char* objectName, const QString& text, const QRect& geometry) {
    auto* l = named(new QLabel(text, parent), objectName);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// A data-bound text that sizes itself to its text, from its design position.
void showAutoSized(QLabel* text, const QString& value) {
    text->setText(value);
    text->resize(text->sizeHint().expandedTo(QSize(0, 15)));
}

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Ctrl+Down or Ctrl+Up: the next or the previous of several matches.
bool isStepThroughMatches(const QKeyEvent* event) {
    return event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
}

} // namespace

MainWindow::MainWindow(data::StoreDatabase& store, ConfigurationSource configuration, platform::RegistryHive& settings,
                       QWidget* parent, StartUp startUp)
    : QWidget(parent, windowFlagsForMainWindow()), store_(store), configuration_(std::move(configuration)),
      settings_(settings), printers_([] { return QPrinterInfo::availablePrinterNames(); }), items_(store.connection),
      queueFile_(labels::labelQueuePath()) {
    setObjectName(QStringLiteral("main_frm"));
    buildControls();
    if (startUp == StartUp::Now) {
        start();
        return;
    }
    // The window first: it says what it is doing until the step has run.
    showStatus(QStringLiteral("Connecting to database..."));
    setCursor(Qt::WaitCursor);
    startPending_ = true;
}

MainWindow::~MainWindow() = default;

Qt::WindowFlags MainWindow::windowFlagsForMainWindow() {
    // A frameless top-level window has neither a caption bar nor a system menu,
    // and keeps its taskbar button.
    return Qt::Window | Qt::FramelessWindowHint;
}

void MainWindow::buildControls() {
    setWindowTitle(QStringLiteral("Barcode Printer"));
    setFont(windowFont());
    setFixedSize(652, 353);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    titlePanel_ = named(new platform::GradientPanel(this), "AdvSmoothPanel5");
    titlePanel_->setGeometry(0, 2, 649, 57);
    workPanel_ = named(new platform::GradientPanel(this), "AdvSmoothPanel1");
    workPanel_->setGeometry(0, 63, 649, 226);
    statusPanel_ = named(new platform::GradientPanel(this), "AdvSmoothPanel2");
    statusPanel_->setGeometry(0, 292, 649, 57);

    // Title panel.
    titleLabel_ = named(new platform::GradientLabel(QStringLiteral("Barcode Printer"), titlePanel_), "tx_site");
    titleLabel_->setGeometry(3, 10, 534, 34);
    titleLabel_->setFont(titleFont());
    settingsButton_ = named(new platform::GlyphButton(platform::Glyph::Wrench, titlePanel_), "AeroSpeedButton2");
    settingsButton_->setGeometry(563, 12, 35, 35);
    closeButton_ = named(new platform::GlyphButton(platform::Glyph::TealCross, titlePanel_), "btnExit");
    closeButton_->setGeometry(607, 11, 35, 35);
    closeButton_->setToolTip(QStringLiteral("Close Application"));

    // Work panel.
    codeCaption_ = label(workPanel_, "Label1", QStringLiteral("Barcode / Item ID / Code"), QRect(16, 24, 131, 15));
    codeEdit_ = named(new platform::RoundedEdit(workPanel_), "edit1");
    codeEdit_->setGeometry(156, 20, 165, 24);
    codeEdit_->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    barCodeText_ = label(workPanel_, "DBText1", {}, QRect(156, 50, 41, 15));
    itemIdText_ = label(workPanel_, "DBText3", {}, QRect(156, 66, 41, 15));
    priceText_ = label(workPanel_, "DBText4", {}, QRect(156, 83, 41, 15));
    descriptionText_ = label(workPanel_, "DBText2", {}, QRect(156, 99, 165, 37));
    descriptionText_->setWordWrap(true);
    descriptionText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Right of the item's texts, above the notice: what would go wrong with its label.
    warningText_ = label(workPanel_, "lblWarning", {}, QRect(335, 50, 235, 118));
    warningText_->setWordWrap(true);
    warningText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette warningColours = warningText_->palette();
    warningColours.setColor(QPalette::WindowText, QColor(0xA0, 0x28, 0x00)); // dark red-orange
    warningText_->setPalette(warningColours);
    // Beside the entry box: "2 of 3 items match" while a code finds several.
    matchesText_ = label(workPanel_, "lblMatches", {}, QRect(330, 24, 240, 15));
    // Below the template box, left of the print button: what went wrong, in red,
    // until the next lookup. No box: a box would take the next scan.
    noticeText_ = label(workPanel_, "lblNotice", {}, QRect(156, 171, 415, 48));
    noticeText_->setWordWrap(true);
    noticeText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = noticeText_->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    noticeText_->setPalette(red);
    templateBox_ = named(new QComboBox(workPanel_), "cmbTemplate");
    templateBox_->setGeometry(156, 142, 165, 23);
    templateBox_->setEditable(true);
    templateBox_->setInsertPolicy(QComboBox::NoInsert); // the list never changes
    templateBox_->setCompleter(nullptr);                // the text is what the operator typed
    templateBox_->addItems(labels::templateNames());
    templateBox_->setCurrentIndex(-1);
    printButton_ = named(new platform::GlyphButton(platform::Glyph::Printer, workPanel_), "btnPrint");
    printButton_->setGeometry(579, 188, 35, 35);
    // Above the print button: the label queue, for many labels at once.
    queueButton_ = named(new platform::GlyphButton(platform::Glyph::List, workPanel_), "btnQueue");
    queueButton_->setGeometry(579, 142, 35, 35);
    queueButton_->setToolTip(QStringLiteral("Label queue (F3)"));

    // Status panel.
    databaseStatus_ = label(statusPanel_, "lblDB", {}, QRect(16, 9, 0, 15));
    printerLine_ = label(statusPanel_, "lblPrinter", {}, QRect(16, 29, 0, 15));
    cancelButton_ = named(new platform::GlyphButton(platform::Glyph::RedCross, statusPanel_), "AeroSpeedButton7");
    cancelButton_->setGeometry(605, 7, 32, 41);
    cancelButton_->setToolTip(QStringLiteral("Cance"));

    titlePanel_->installEventFilter(this);
    titleLabel_->installEventFilter(this);
    codeEdit_->installEventFilter(this);
    templateBox_->installEventFilter(this);
    templateList_ = templateBox_->view();
    templateList_->installEventFilter(this);
    templateBox_->view()->viewport()->installEventFilter(this);
    connect(templateBox_, &QComboBox::activated, this, [this] {
        // Picked from the list with the mouse: the next scan goes to the entry
        // box (code selected), not into the template's text.
        if (std::exchange(templatePickedWithMouse_, false)) readyForNextScan();
    });
    connect(templateBox_, &QComboBox::editTextChanged, this, [this] { storeTemplateText(); });
    connect(templateBox_, &QComboBox::editTextChanged, this, [this] { showWarnings(); });
    connect(settingsButton_, &QAbstractButton::clicked, this, platform::guarded([this] { openSettings(); }));
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { close(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { close(); });
    connect(printButton_, &QAbstractButton::clicked, this, [this] { print(); });
    connect(queueButton_, &QAbstractButton::clicked, this, platform::guarded([this] { openLabelQueue(); }));

    // The operator scans into the entry box, so it has the focus from the start.
    codeEdit_->setFocus();
}

void MainWindow::start() {
    // 1. Both status lines blank.
    showStatus({});
    showAutoSized(printerLine_, {});

    // 2. The connection step reports its own failures and raises nothing.
    data::connectStore(store_, configuration_, [](const QString& text) { platform::showMessage(text); });

    // 3. Not connected: the window opens as it is.
    if (!store_.connection.isConnected()) return;

    // 4 to 7: an error ends the step here and goes to the standard error box;
    // the window opens with what was set before it.
    settingsErrors_.run([this] {
        showStatus(QStringLiteral("Connected to database"));

        // The start-up reads do not create the key: a first run leaves no trace.
        readSiteAndPrinter();
        showStoredTemplate();
        titleLabel_->setText(data::siteTitle(store_, site_));
    });
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The start-up step runs from the event loop once the window has painted
    // itself saying that it connects, so that this is on screen while the
    // store is waited for; should no paint come (a window kept out of sight),
    // shortly after it is shown.
    if (startPending_ && event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { startOnce(); });
    if (startPending_ && event->type() == QEvent::Show) QTimer::singleShot(250, this, [this] { startOnce(); });
    return handled;
}

void MainWindow::startOnce() {
    if (!std::exchange(startPending_, false)) return;
    start();
    unsetCursor();
    emit startUpFinished();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == titlePanel_ || watched == titleLabel_) && event->type() == QEvent::MouseButtonPress) {
        dragWindow(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    if (watched == codeEdit_ && isEnter(event)) {
        lookUp();
        return true;
    }
    // The boxes would take Ctrl+Down / Ctrl+Up for moving their cursor.
    if ((watched == codeEdit_ || watched == templateBox_) && event->type() == QEvent::KeyPress &&
        isStepThroughMatches(static_cast<QKeyEvent*>(event))) {
        stepThroughMatches(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down ? 1 : -1);
        return true;
    }
    if (watched == templateList_ && event->type() == QEvent::Show) templatePickedWithMouse_ = false;
    if (event->type() == QEvent::MouseButtonRelease && watched->parent() == templateList_)
        templatePickedWithMouse_ = true; // on the list's viewport
    // The entry box is no tab stop, so Enter in the template box (its list
    // closed) is the keyboard's way back to it.
    if (watched == templateBox_ && isEnter(event)) {
        leaveTemplateBox();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // The boxes leave these keys to the window, wherever the focus is.
    // Ctrl+P: the Print button from the keyboard.
    if (event->matches(QKeySequence::Print)) {
        print();
        return;
    }
    // Ctrl+Down / Ctrl+Up: the next or the previous of several matches.
    if (isStepThroughMatches(event)) {
        stepThroughMatches(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    // F3: the label queue.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        platform::runGuarded([this] { openLabelQueue(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::dragWindow(Qt::MouseButton button) {
    if (button == Qt::LeftButton) startSystemMove();
}

void MainWindow::startSystemMove() {
    if (QWindow* window = windowHandle()) window->startSystemMove();
}

void MainWindow::lookUp() {
    const QString code = codeEdit_->text();
    showNotice({});
    queued_.reset();
    if (!store_.connection.endpoint()) {
        // No store configuration (or one without the server's details): no scan
        // can find anything until one is written. Said here, where it does not
        // take the next scan, rather than in a box at every scan.
        showNotice(QStringLiteral("Remote server details not found: write the store configuration with "
                                  "\"barcode-printer-cli config init\", or see what is wrong with "
                                  "\"barcode-printer-cli config check\""));
        readyForNextScan();
        return;
    }
    if (platform::runGuarded([this] { lookUpItem(); })) {
        // A statement ran over the connection: it is there.
        showStatus(QStringLiteral("Connected to database"));
        if (!items_.isOpen()) showNotice(QStringLiteral("No item matches \"%1\"").arg(code));
        lookedUpCode_ = code;
        platform::runGuarded([this] { addToQueue(); });
    }
    readyForNextScan();
}

void MainWindow::lookUpItem() {
    // Whatever happens, the texts follow the query: blank when the lookup fails.
    struct Refresh {
        MainWindow* window;
        ~Refresh() { window->showCurrentItem(); }
    } refresh{this};
    const platform::BusyCursor busy;
    const bool wasConnected = store_.connection.isConnected();
    try {
        data::lookUpItem(items_, codeEdit_->text());
    } catch (...) {
        // The query closes the connection when the link to the server is gone;
        // the status line says so before the error box does.
        if (wasConnected && !store_.connection.isConnected())
            showStatus(QStringLiteral("Connection to the database lost"));
        throw;
    }
}

void MainWindow::showCurrentItem() {
    const data::ItemRecord item = items_.currentItem();
    showAutoSized(barCodeText_, item.displayText(u"bar_code"));
    showAutoSized(itemIdText_, item.displayText(u"item_id"));
    showAutoSized(priceText_, item.displayText(u"list_price"));
    descriptionText_->setText(item.displayText(u"description"));
    const int matches = items_.isOpen() ? items_.recordCount() : 0;
    matchesText_->setText(matches > 1 ? QStringLiteral("%1 of %2 items match").arg(items_.position() + 1).arg(matches)
                                      : QString());
    showWarnings();
}

void MainWindow::showWarnings(const report::ReportPage* composed) {
    QStringList warnings;
    // Guarded here: it also runs while a failed lookup unwinds.
    platform::runGuarded([&] {
        if (!items_.isOpen()) return;
        const labels::LabelTemplate* label = labels::findTemplate(templateBox_->currentText());
        if (!label) return;
        std::optional<report::ReportPage> page;
        if (!composed) composed = &page.emplace(labels_.compose(*label, items_.currentItem()));
        warnings = labels_.warningsBeforePrint(*label, *composed, printerLine_->text());
    });
    warningText_->setText(warnings.join(u'\n'));
}

void MainWindow::stepThroughMatches(int step) {
    if (!items_.isOpen() || items_.recordCount() < 2) return;
    const int position = std::clamp(items_.position() + step, 0, items_.recordCount() - 1);
    if (position == items_.position()) return;
    items_.moveTo(position);
    showCurrentItem();
    // The queue follows: the match shown now instead of the one before.
    if (queueWindow_ && queueWindow_->isVisible() && queued_) {
        queueWindow_->takeBack(queued_->item, queued_->templateName);
        queued_.reset();
    }
    platform::runGuarded([this] { addToQueue(); });
}

void MainWindow::addToQueue() {
    if (!queueWindow_ || !queueWindow_->isVisible() || !items_.isOpen()) return;
    const QString templateName = templateBox_->currentText();
    if (!labels::findTemplate(templateName)) {
        showNotice(QStringLiteral("Choose a label template first: nothing was added to the label queue"));
        return;
    }
    const data::ItemRecord item = items_.currentItem();
    queueWindow_->addFound(lookedUpCode_, item, templateName);
    queued_ = Queued{item, templateName};
}

void MainWindow::openLabelQueue() {
    if (!queueWindow_) {
        queueWindow_ = std::make_unique<LabelQueueWindow>(
            labels_, store_, [this] { return printerLine_->text(); },
            [this] {
                const QString text = templateBox_->currentText();
                return labels::findTemplate(text) ? text : QString();
            },
            queueFile_, this);
        // A print from the queue moves the current printer the warnings are for.
        connect(queueWindow_.get(), &LabelQueueWindow::printed, this, [this] { showWarnings(); });
    }
    // Beside the main window, which keeps the keyboard: the next scan goes
    // on into the entry box, and from there into the queue.
    queueWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
    queueWindow_->show();
    queueWindow_->raise();
    readyForNextScan();
}

void MainWindow::storeTemplateText() {
    // Only a template's name is stored: text on its way to one as it is typed,
    // or a code scanned here by mistake, never replaces the stored choice.
    const QString text = templateBox_->currentText();
    if (!labels::findTemplate(text)) return;
    lastTemplate_ = text;
    settingsErrors_.run([this, &text] { storeTemplate(settings_, text); });
}

void MainWindow::leaveTemplateBox() {
    const QString text = templateBox_->currentText();
    if (text.isEmpty() || labels::findTemplate(text)) {
        readyForNextScan();
        return;
    }
    // A code scanned (or typed) into the template box: it goes to the entry
    // box and is looked up there, and the template box shows the last
    // template again.
    {
        const QSignalBlocker quiet(templateBox_);
        platform::showComboText(*templateBox_, lastTemplate_);
    }
    codeEdit_->setText(text);
    lookUp();
}

void MainWindow::openSettings() {
    SettingsDialog dialog(store_, settings_, printers_, this, &settingsErrors_);
    dialog.exec();
    // What the operator stored takes effect at once.
    if (dialog.storedChanges()) settingsErrors_.run([this] { showSiteAndPrinter(); });
}

void MainWindow::showSiteAndPrinter() {
    if (!readSiteAndPrinter()) return;
    // The warnings are for the printer the next print starts from, which the
    // printer line may have just changed.
    showWarnings();
    // The title names the site as the store knows it; without a connection
    // there is no site title to look up.
    if (store_.connection.isConnected()) titleLabel_->setText(data::siteTitle(store_, site_));
}

bool MainWindow::readSiteAndPrinter() {
    platform::RegistryAccessor reg(settings_);
    if (!reg.openKey(kSettingsKey, false)) return false;
    site_ = reg.readString(kSiteValue);
    showAutoSized(printerLine_, reg.readString(kPrinterValue));
    return true;
}

void MainWindow::showStoredTemplate() {
    platform::RegistryAccessor reg(settings_);
    if (!reg.openKey(kSettingsKey, false)) return;
    const QString templateName = reg.readString(kTemplateValue);
    // Showing what is stored is not a change to store again.
    const QSignalBlocker quiet(templateBox_);
    platform::showComboText(*templateBox_, templateName);
    if (labels::findTemplate(templateName)) lastTemplate_ = templateName;
}

void MainWindow::print() {
    platform::runGuarded([this] { printLabel(); });
    readyForNextScan();
}

void MainWindow::printLabel() {
    showNotice({});
    if (!items_.isOpen()) {
        showNotice(QStringLiteral("Nothing to print: scan or type a code first"));
        return;
    }
    const QString templateName = templateBox_->currentText();
    const labels::LabelTemplate* label = labels::findTemplate(templateName);
    if (!label) {
        showNotice(templateName.isEmpty() ? QStringLiteral("Choose a label template first")
                                          : QStringLiteral("\"%1\" is not a label template").arg(templateName));
        return;
    }
    const report::ReportPage page = labels_.compose(*label, items_.currentItem());
    // The next print starts from the printer chosen in the dialog, even when
    // the job was then refused: the warnings follow it whatever happens.
    struct Refresh {
        MainWindow* window;
        const report::ReportPage* page;
        ~Refresh() { window->showWarnings(page); }
    } refresh{this, &page};
    // The "40 x 30" labels go to the label printer the printer line names (when
    // it is installed).
    labels_.printWithDialog(*label, page, printerLine_->text());
}

void MainWindow::readyForNextScan() {
    codeEdit_->setFocus(Qt::OtherFocusReason);
    codeEdit_->selectAll();
}

void MainWindow::showNotice(const QString& text) {
    noticeText_->setText(text);
}

void MainWindow::showStatus(const QString& text) {
    showAutoSized(databaseStatus_, text);
}

} // namespace bp::app
