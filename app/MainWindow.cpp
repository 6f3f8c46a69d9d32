#include "app/MainWindow.h"

#include "app/OperatorSettings.h"
#include "app/SettingsDialog.h"
#include "app/WindowFonts.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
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
#include <QWindow>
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

QLabel* label(QWidget* parent, const char* objectName, const QString& text, const QRect& geometry) {
    auto* l = named(new QLabel(text, parent), objectName);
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

} // namespace

MainWindow::MainWindow(data::StoreDatabase& store, ConfigurationSource configuration, platform::RegistryHive& settings,
                       QWidget* parent)
    : QWidget(parent, windowFlagsForMainWindow()), store_(store), configuration_(std::move(configuration)),
      settings_(settings), printers_([] { return QPrinterInfo::availablePrinterNames(); }), items_(store.connection) {
    setObjectName(QStringLiteral("main_frm"));
    buildControls();
    start();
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
    // Right of the item's texts: what would go wrong with its label.
    warningText_ = label(workPanel_, "lblWarning", {}, QRect(335, 50, 300, 128));
    warningText_->setTextFormat(Qt::PlainText);
    warningText_->setWordWrap(true);
    warningText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette warningColours = warningText_->palette();
    warningColours.setColor(QPalette::WindowText, QColor(0xA0, 0x28, 0x00)); // dark red-orange
    warningText_->setPalette(warningColours);
    templateBox_ = named(new QComboBox(workPanel_), "cmbTemplate");
    templateBox_->setGeometry(156, 142, 165, 23);
    templateBox_->setEditable(true);
    templateBox_->setInsertPolicy(QComboBox::NoInsert); // the list never changes
    templateBox_->setCompleter(nullptr);                // the text is what the operator typed
    templateBox_->addItems(labels::templateNames());
    templateBox_->setCurrentIndex(-1);
    printButton_ = named(new platform::GlyphButton(platform::Glyph::Printer, workPanel_), "btnPrint");
    printButton_->setGeometry(579, 188, 35, 35);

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
        if (std::exchange(templatePickedWithMouse_, false)) {
            codeEdit_->setFocus(Qt::OtherFocusReason);
            codeEdit_->selectAll();
        }
    });
    connect(templateBox_, &QComboBox::editTextChanged, this, platform::guarded([this] { storeTemplateText(); }));
    connect(templateBox_, &QComboBox::editTextChanged, this, [this] { showWarnings(); });
    connect(settingsButton_, &QAbstractButton::clicked, this, platform::guarded([this] { openSettings(); }));
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { close(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { close(); });
    connect(printButton_, &QAbstractButton::clicked, this, platform::guarded([this] { printLabel(); }));

    // The operator scans into the entry box, so it has the focus from the start.
    codeEdit_->setFocus();
}

void MainWindow::start() {
    // 1. Both status lines blank.
    showAutoSized(databaseStatus_, {});
    showAutoSized(printerLine_, {});

    // 2. The connection step reports its own failures and raises nothing.
    data::connectStore(store_, configuration_, [](const QString& text) { platform::showMessage(text); });

    // 3. Not connected: the window opens as it is.
    if (!store_.connection.isConnected()) return;

    // 4 to 7: an error ends the step here and goes to the standard error box;
    // the window opens with what was set before it.
    platform::runGuarded([this] {
        showAutoSized(databaseStatus_, QStringLiteral("Connected to database"));

        // The start-up read does not create the key: a first run leaves no trace.
        {
            platform::RegistryAccessor reg(settings_);
            if (reg.openKey(kSettingsKey, false)) {
                site_ = reg.readString(kSiteValue);
                showAutoSized(printerLine_, reg.readString(kPrinterValue));
                const QString templateName = reg.readString(kTemplateValue);
                // Showing what is stored is not a change to store again.
                const QSignalBlocker quiet(templateBox_);
                platform::showComboText(*templateBox_, templateName);
            }
        }

        titleLabel_->setText(data::siteTitle(store_, site_));
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == titlePanel_ || watched == titleLabel_) && event->type() == QEvent::MouseButtonPress) {
        dragWindow(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    if (watched == codeEdit_ && isEnter(event)) {
        platform::runGuarded([this] { lookUpItem(); });
        return true;
    }
    if (watched == templateList_ && event->type() == QEvent::Show) templatePickedWithMouse_ = false;
    if (event->type() == QEvent::MouseButtonRelease && watched->parent() == templateList_)
        templatePickedWithMouse_ = true; // on the list's viewport
    // The entry box is no tab stop, so Enter in the template box (its list
    // closed) is the keyboard's way back to it: the code comes selected, so the
    // next scan or typed code replaces it.
    if (watched == templateBox_ && isEnter(event)) {
        codeEdit_->setFocus(Qt::ShortcutFocusReason);
        codeEdit_->selectAll();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Ctrl+P: the Print button from the keyboard, wherever the focus is (the
    // boxes leave the key to the window).
    if (event->matches(QKeySequence::Print)) {
        platform::runGuarded([this] { printLabel(); });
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

void MainWindow::lookUpItem() {
    // Whatever happens, the texts follow the query: blank when the lookup fails.
    struct Refresh {
        MainWindow* window;
        ~Refresh() { window->showCurrentItem(); }
    } refresh{this};
    const platform::BusyCursor busy;
    data::lookUpItem(items_, codeEdit_->text());
}

void MainWindow::showCurrentItem() {
    const data::ItemRecord item = items_.currentItem();
    showAutoSized(barCodeText_, item.displayText(u"bar_code"));
    showAutoSized(itemIdText_, item.displayText(u"item_id"));
    showAutoSized(priceText_, item.displayText(u"list_price"));
    descriptionText_->setText(item.displayText(u"description"));
    showWarnings();
}

void MainWindow::showWarnings() {
    QStringList warnings;
    // Guarded here: it also runs while a failed lookup unwinds.
    platform::runGuarded([&] {
        if (!items_.isOpen()) return;
        const labels::LabelTemplate* label = labels::findTemplate(templateBox_->currentText());
        if (!label) return;
        const report::ReportPage page = labels_.compose(*label, items_.currentItem());
        warnings = labels_.warningsBeforePrint(*label, page, printerLine_->text());
    });
    warningText_->setText(warnings.join(u'\n'));
}

void MainWindow::storeTemplateText() {
    storeTemplate(settings_, templateBox_->currentText());
}

void MainWindow::openSettings() {
    SettingsDialog dialog(store_, settings_, printers_, this);
    dialog.exec();
}

void MainWindow::printLabel() {
    if (!items_.isOpen()) return; // no item found
    const labels::LabelTemplate* label = labels::findTemplate(templateBox_->currentText());
    if (!label) return;
    const report::ReportPage page = labels_.compose(*label, items_.currentItem());
    // The "40 x 30" labels go to the label printer the printer line names (when
    // it is installed).
    labels_.printWithDialog(*label, page, printerLine_->text());
    // The next print starts from the printer just used.
    showWarnings();
}

} // namespace bp::app
