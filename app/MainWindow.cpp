#include "app/MainWindow.h"

#include "app/Settings.h"
#include "app/SettingsWindow.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "labels/LabelTemplates.h"
#include "labels/TemplateTable.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ComboText.h"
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
#include <optional>
#include <utility>

namespace bp::app {
namespace {

// Segoe UI where it exists; elsewhere a sans serif of about its width, so the
// captions keep to the places the layout gives them.
QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

QFont titleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// A data-bound text that sizes itself to its text, from its design position.
void showAutoSized(QLabel* text, const QString& value) {
    text->setText(value);
    text->resize(text->sizeHint().expandedTo(QSize(0, 15)));
}

} // namespace

Tmain_frm::Tmain_frm(data::StoreDatabase& store, ConfigurationSource configuration, platform::RegistryHive& settings,
                     QWidget* parent)
    : QWidget(parent, CreateParams()), qItems(store.connection), qItemsRows(qItems), frxReports(&qItemsRows), DM(store),
      configuration_(std::move(configuration)), settings_(settings) {
    installedPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    buildControls();
    FormCreate();
}

Tmain_frm::~Tmain_frm() = default;

Qt::WindowFlags Tmain_frm::CreateParams() {
    // A frameless top-level window has neither a caption bar nor a system menu,
    // and keeps its taskbar button.
    return Qt::Window | Qt::FramelessWindowHint;
}

void Tmain_frm::buildControls() {
    setWindowTitle(QStringLiteral("Barcode Printer"));
    setFont(windowFont());
    setFixedSize(652, 353);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    AdvSmoothPanel5 = new platform::GradientPanel(this);
    AdvSmoothPanel5->setGeometry(0, 2, 649, 57);
    AdvSmoothPanel1 = new platform::GradientPanel(this);
    AdvSmoothPanel1->setGeometry(0, 63, 649, 226);
    AdvSmoothPanel2 = new platform::GradientPanel(this);
    AdvSmoothPanel2->setGeometry(0, 292, 649, 57);

    // Title panel.
    tx_site = new platform::GradientLabel(QStringLiteral("Barcode Printer"), AdvSmoothPanel5);
    tx_site->setGeometry(3, 10, 534, 34);
    tx_site->setFont(titleFont());
    AeroSpeedButton2 = new platform::GlyphButton(platform::Glyph::Wrench, AdvSmoothPanel5);
    AeroSpeedButton2->setGeometry(563, 12, 35, 35);
    btnExit = new platform::GlyphButton(platform::Glyph::TealCross, AdvSmoothPanel5);
    btnExit->setGeometry(607, 11, 35, 35);
    btnExit->setToolTip(QStringLiteral("Close Application"));

    // Work panel.
    Label1 = label(AdvSmoothPanel1, QStringLiteral("Barcode / Item ID / Code"), QRect(16, 24, 131, 15));
    edit1 = new platform::RoundedEdit(AdvSmoothPanel1);
    edit1->setGeometry(156, 20, 165, 24);
    edit1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    DBText1 = label(AdvSmoothPanel1, {}, QRect(156, 50, 41, 15));
    DBText3 = label(AdvSmoothPanel1, {}, QRect(156, 66, 41, 15));
    DBText4 = label(AdvSmoothPanel1, {}, QRect(156, 83, 41, 15));
    DBText2 = label(AdvSmoothPanel1, {}, QRect(156, 99, 165, 37));
    DBText2->setWordWrap(true);
    DBText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmbTemplate = new QComboBox(AdvSmoothPanel1);
    cmbTemplate->setGeometry(156, 142, 165, 23);
    cmbTemplate->setEditable(true);
    cmbTemplate->setInsertPolicy(QComboBox::NoInsert); // the list never changes
    cmbTemplate->setCompleter(nullptr);                // the text is what the operator typed
    cmbTemplate->addItems(labels::TemplateNames());
    cmbTemplate->setCurrentIndex(-1);
    btnPrint = new platform::GlyphButton(platform::Glyph::Printer, AdvSmoothPanel1);
    btnPrint->setGeometry(579, 188, 35, 35);

    // Status panel.
    lblDB = label(AdvSmoothPanel2, {}, QRect(16, 9, 0, 15));
    lblPrinter = label(AdvSmoothPanel2, {}, QRect(16, 29, 0, 15));
    AeroSpeedButton7 = new platform::GlyphButton(platform::Glyph::RedCross, AdvSmoothPanel2);
    AeroSpeedButton7->setGeometry(605, 7, 32, 41);
    AeroSpeedButton7->setToolTip(QStringLiteral("Cance"));

    AdvSmoothPanel5->installEventFilter(this);
    tx_site->installEventFilter(this);
    edit1->installEventFilter(this);
    cmbTemplate->installEventFilter(this);
    templateList_ = cmbTemplate->view();
    templateList_->installEventFilter(this);
    cmbTemplate->view()->viewport()->installEventFilter(this);
    connect(cmbTemplate, &QComboBox::activated, this, [this] {
        // Picked from the list with the mouse: the next scan goes to the entry
        // box (code selected), not into the template's text.
        if (std::exchange(templatePickedWithMouse_, false)) {
            edit1->setFocus(Qt::OtherFocusReason);
            edit1->selectAll();
        }
    });
    connect(cmbTemplate, &QComboBox::editTextChanged, this, [this] { cmbTemplateChange(); });
    connect(AeroSpeedButton2, &QAbstractButton::clicked, this, [this] { AeroSpeedButton2Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExitClick(); });
    connect(AeroSpeedButton7, &QAbstractButton::clicked, this, [this] { AeroSpeedButton7Click(); });
    connect(btnPrint, &QAbstractButton::clicked, this, [this] { btnPrintClick(); });

    // The operator scans into the entry box, so it has the focus from the start.
    edit1->setFocus();
}

void Tmain_frm::FormCreate() {
    // 1. Both status lines blank.
    showAutoSized(lblDB, {});
    showAutoSized(lblPrinter, {});

    // 2. The connection step reports its own failures and raises nothing.
    data::connectStore(DM, configuration_, [](const QString& text) { platform::showMessage(text); });

    // 3. Not connected: the window opens as it is.
    if (!DM.connection.isConnected()) return;

    // 4 to 7: an error ends the step here and goes to the standard error box;
    // the window opens with what was set before it.
    platform::runGuarded([this] {
        showAutoSized(lblDB, QStringLiteral("Connected to database"));

        // The start-up read does not create the key: a first run leaves no trace.
        {
            platform::RegistryAccessor reg(settings_);
            if (reg.openKey(kSettingsKey, false)) {
                Site = reg.readString(kSiteValue);
                showAutoSized(lblPrinter, reg.readString(kPrinterValue));
                const QString templateName = reg.readString(kTemplateValue);
                // Showing what is stored is not a change to store again.
                const QSignalBlocker quiet(cmbTemplate);
                platform::showComboText(*cmbTemplate, templateName);
            }
        }

        tx_site->setText(data::siteTitle(DM, Site));
    });
}

bool Tmain_frm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == AdvSmoothPanel5 || watched == tx_site) && event->type() == QEvent::MouseButtonPress) {
        AdvSmoothPanel5MouseDown(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    if (watched == edit1 && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
            QChar key(13);
            edit1KeyPress(key);
            return true;
        }
    }
    if (watched == templateList_ && event->type() == QEvent::Show) templatePickedWithMouse_ = false;
    if (event->type() == QEvent::MouseButtonRelease && watched->parent() == templateList_)
        templatePickedWithMouse_ = true; // on the list's viewport
    // The entry box is no tab stop, so Enter in the template box (its list
    // closed) is the keyboard's way back to it: the code comes selected, so the
    // next scan or typed code replaces it.
    if (watched == cmbTemplate && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
            edit1->setFocus(Qt::ShortcutFocusReason);
            edit1->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tmain_frm::keyPressEvent(QKeyEvent* event) {
    // Ctrl+P: the Print button from the keyboard, wherever the focus is (the
    // boxes leave the key to the window).
    if (event->matches(QKeySequence::Print)) {
        btnPrintClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tmain_frm::AdvSmoothPanel5MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) startSystemMove();
}

void Tmain_frm::startSystemMove() {
    if (QWindow* window = windowHandle()) window->startSystemMove();
}

void Tmain_frm::edit1KeyPress(QChar& key) {
    if (key == QChar(13)) loadItem();
}

void Tmain_frm::loadItem() {
    // Whatever happens, the texts follow the query: blank when the lookup fails.
    struct Refresh {
        Tmain_frm* window;
        ~Refresh() { window->showCurrentItem(); }
    } refresh{this};
    const platform::BusyCursor busy;
    data::lookUpItem(qItems, edit1->text());
}

void Tmain_frm::showCurrentItem() {
    const data::ItemRecord item = qItems.currentItem();
    showAutoSized(DBText1, item.displayText(u"bar_code"));
    showAutoSized(DBText3, item.displayText(u"item_id"));
    showAutoSized(DBText4, item.displayText(u"list_price"));
    DBText2->setText(item.displayText(u"description"));
}

void Tmain_frm::cmbTemplateChange() {
    storeTemplate(settings_, cmbTemplate->currentText());
}

void Tmain_frm::AeroSpeedButton2Click() {
    Tsettings_frm settings_frm(DM, settings_, installedPrinters, this);
    settings_frm.exec();
}

void Tmain_frm::btnExitClick() {
    close();
}

void Tmain_frm::AeroSpeedButton7Click() {
    close();
}

void Tmain_frm::btnPrintClick() {
    if (!qItems.isOpen()) return; // no item found
    const std::optional<labels::TemplateTableRow> row = labels::FindTemplate(cmbTemplate->currentText());
    if (!row) return;
    report::TfrxReport& frxReport = row->Template(frxReports);
    frxReport.PrepareReport();
    // The "40 x 30" labels go to the label printer the printer line names (when
    // it is installed); the name is set after preparing, just before printing.
    if (row->printer == labels::PrinterBeforeDialog::PrinterLine) frxReport.PrintOptions.Printer = lblPrinter->text();
    printing.Print(frxReport);
}

} // namespace bp::app
