#include "app/MainWindow.h"

#include "ShellFixture.h"
#include "app/OperatorSettings.h"
#include "labels/LabelTemplates.h"
#include "platform/settings/RegistryValue.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/GradientLabel.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/PrintDialogRecorder.h"
#include "platform/ui/RoundedEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace bp;
using namespace bp::app;
using bp::app::testing::RefusingHive;
using bp::app::testing::scan;
using bp::app::testing::Shell;
using platform::RegistryValue;

namespace {

QByteArray keyFileBytes(const Shell& shell) {
    QFile f(shell.settings.keyFile(kSettingsKey));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct StartCase {
    const char* what;
    bool reachable;
    std::vector<std::pair<QString, RegistryValue>> stored; // empty: no key at all
    QString lblDB, lblPrinter, title, templateText, site;
    QString messagePrefix; // of the one plain message, empty when none
    QStringList errors;
};

TEST(MainWindowStart, EachStartStateShowsWhatWasRead) {
    const auto s = [](const char* text) { return RegistryValue::string(text); };
    const StartCase cases[] = {
        {"store unreachable",
         false,
         {{"site", s("MLE01")}, {"printer", s("P1")}, {"template", s("30 x 20")}},
         "",
         "",
         "Barcode Printer",
         "",
         "",
         "DatabaseError error raised, with message : ",
         {}},
        {"no settings key", true, {}, "Connected to database", "", "Barcode Printer -", "", "", "", {}},
        {"known site",
         true,
         {{"site", s("MLE01")}, {"printer", s("Label ZPL")}, {"template", s("40 x 30")}},
         "Connected to database",
         "Label ZPL",
         "Barcode Printer -MLE01",
         "40 x 30",
         "MLE01",
         "",
         {}},
        {"site not in im_site, template none of the seven",
         true,
         {{"site", s("GONE")}, {"printer", s("Old printer")}, {"template", s("30 x 20 ID")}},
         "Connected to database",
         "Old printer",
         "Barcode Printer -",
         "30 x 20 ID",
         "GONE",
         "",
         {}},
        {"template of another type",
         true,
         {{"site", s("MLE01")}, {"printer", s("P1")}, {"template", RegistryValue::dword(3)}},
         "Connected to database",
         "P1",
         "Barcode Printer",
         "",
         "MLE01",
         "",
         {"Invalid data type for 'template'"}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        Shell shell;
        for (const auto& [name, value] : c.stored)
            shell.storeValue(name, value);
        const QByteArray before = keyFileBytes(shell);

        auto window = shell.start(c.reachable);

        EXPECT_EQ(window->windowTitle(), "Barcode Printer");
        EXPECT_EQ(control<QLabel>(*window, "lblDB")->text(), c.lblDB);
        EXPECT_EQ(control<QLabel>(*window, "lblPrinter")->text(), c.lblPrinter);
        EXPECT_EQ(control<platform::GradientLabel>(*window, "tx_site")->text(), c.title);
        EXPECT_EQ(control<QComboBox>(*window, "cmbTemplate")->currentText(), c.templateText);
        EXPECT_EQ(window->site(), c.site);
        EXPECT_EQ(control<QComboBox>(*window, "cmbTemplate")->count(),
                  labels::templateNames().size()); // the list never takes the stored text
        if (c.messagePrefix.isEmpty()) {
            EXPECT_TRUE(shell.boxes.messages().isEmpty()) << shell.boxes.messages().join('|').toStdString();
        } else {
            ASSERT_EQ(shell.boxes.messages().size(), 1);
            EXPECT_TRUE(shell.boxes.messages()[0].startsWith(c.messagePrefix));
        }
        EXPECT_EQ(shell.boxes.errors(), c.errors);
        // Starting reads and never writes: a first run leaves no key, a stored text is not rewritten.
        EXPECT_EQ(shell.keyExists(), !c.stored.empty());
        EXPECT_EQ(keyFileBytes(shell), before);
    }
}

TEST(MainWindowStart, BorderlessFixedWindowWithTheSevenTemplates) {
    Shell shell;
    auto window = shell.start();
    EXPECT_EQ(window->size(), QSize(652, 353));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
    QStringList listed;
    for (int i = 0; i < control<QComboBox>(*window, "cmbTemplate")->count(); ++i)
        listed << control<QComboBox>(*window, "cmbTemplate")->itemText(i);
    EXPECT_EQ(listed, QStringList({"30 x 20", "30 x 30", "40 x 30", "60 x 40", "50 x 20", "50 x 25 - 1", "55 x 25"}));
}

void enter(MainWindow& window, const QString& code) {
    QLineEdit* edit = control<QLineEdit>(window, "edit1");
    edit->clear();
    for (const QChar c : code) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else // a key of a keyboard in another script: QTest knows only ASCII keys by name
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

// Codes typed as a scanner types them, one after the other, into whatever has
// the keyboard: after every lookup the entry box has it with its code
// selected, so each code replaces the one before. The texts follow the query,
// and a code that finds nothing says so in the window, not in a box.
TEST(MainWindowLookup, ScanAfterScanTheTextsFollowTheQuery) {
    struct Step {
        const char* code;
        const char *barCode, *itemId, *price, *description, *notice;
    };
    const Step steps[] = {
        {"4001234567892", "4001234567892", "100001", "1,234,567.89", "Coconut water 330 ml", ""},
        {"NOPE", "", "", "", "", "No item matches \"NOPE\""}, // right after a found item: all blank
        {"ABC", "", "ABC", "0.50", "Plain", ""},
        {"Жук", "", "", "", "", "No item matches \"Жук\""}, // outside Windows-1252: not found, no error
        {"O'NEIL", "", "", "", "", "No item matches \"O'NEIL\""},
        {"100001", "4001234567892", "100001", "1,234,567.89", "Coconut water 330 ml", ""},
    };
    Shell shell;
    auto window = shell.start();
    QApplication::setActiveWindow(window.get());
    control<QLineEdit>(*window, "edit1")->setFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        scan(step.code);
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(*window, "edit1"));
        EXPECT_EQ(control<QLineEdit>(*window, "edit1")->text(), step.code);
        EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), step.code);
        EXPECT_EQ(control<QLabel>(*window, "DBText1")->text(), step.barCode);
        EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), step.itemId);
        EXPECT_EQ(control<QLabel>(*window, "DBText4")->text(), step.price);
        EXPECT_EQ(control<QLabel>(*window, "DBText2")->text(), step.description);
        EXPECT_EQ(control<QLabel>(*window, "lblNotice")->text(), step.notice);
        EXPECT_EQ(control<QLabel>(*window, "lblMatches")->text(), "");
        EXPECT_EQ(window->hasItem(), QString(step.itemId) != "");
    }
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

// A code that is one item's barcode and another's id: the barcode match first,
// the count beside the entry box, and Ctrl+Down / Ctrl+Up step through them
// wherever the keyboard is. The price is exact: 2.675 shows as 2.68.
TEST(MainWindowLookup, SeveralMatchesAreCountedAndSteppedThroughFromTheKeyboard) {
    Shell shell;
    shell.store.exec("insert into im_item values ('200001','Same code as a barcode',2.675,'100001',null,12.125)");
    auto window = shell.start();
    QApplication::setActiveWindow(window.get());
    control<QLineEdit>(*window, "edit1")->setFocus();
    scan("100001");
    QComboBox* templates = control<QComboBox>(*window, "cmbTemplate");
    const struct {
        QWidget* keyboard;
        Qt::Key key; // Qt::Key_unknown: only look
        const char *matches, *itemId, *price;
    } steps[] = {
        {nullptr, Qt::Key_unknown, "1 of 2 items match", "200001", "2.68"},
        {nullptr, Qt::Key_Down, "2 of 2 items match", "100001", "1,234,567.89"},
        {nullptr, Qt::Key_Down, "2 of 2 items match", "100001", "1,234,567.89"}, // the last stays
        {nullptr, Qt::Key_Up, "1 of 2 items match", "200001", "2.68"},
        {templates, Qt::Key_Down, "2 of 2 items match", "100001", "1,234,567.89"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.matches);
        if (step.keyboard) step.keyboard->setFocus();
        if (step.key != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), step.key, Qt::ControlModifier);
        EXPECT_EQ(control<QLabel>(*window, "lblMatches")->text(), step.matches);
        EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), step.itemId);
        EXPECT_EQ(control<QLabel>(*window, "DBText4")->text(), step.price);
    }
    EXPECT_EQ(templates->currentText(), ""); // Ctrl+Down there picked no template
    templates->setFocus();
    scan("ABC"); // a scan into the template box goes on to the entry box, and is not stored
    EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), "ABC");
    EXPECT_EQ(control<QLabel>(*window, "lblMatches")->text(), "");
    EXPECT_EQ(templates->currentText(), "");
    EXPECT_EQ(shell.storedText(kTemplateValue), "<no key>");
}

// Item text is shown as the characters it holds: markup in a description,
// an id or a code typed never becomes formatting or an image.
TEST(MainWindowLookup, ItemTextShowsAsTheCharactersItHolds) {
    Shell shell;
    shell.store.exec("insert into im_item values ('<i>1</i>', '<b>bold</b> <img src=\"/etc/hostname\">', 1, "
                     "'&amp;', null, null)");
    auto window = shell.start();
    QApplication::setActiveWindow(window.get());
    control<QLineEdit>(*window, "edit1")->setFocus();
    const struct {
        const char *code, *label, *text;
        bool sizesItself; // then as wide as its characters, not as what markup would leave of them
    } cases[] = {
        {"&amp;", "DBText1", "&amp;", true},
        {"&amp;", "DBText3", "<i>1</i>", true},
        {"&amp;", "DBText2", "<b>bold</b> <img src=\"/etc/hostname\">", false},
        {"<u>x</u>", "lblNotice", "No item matches \"<u>x</u>\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scan(c.code);
        const QLabel* label = control<QLabel>(*window, c.label);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        if (c.sizesItself) {
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(c.text));
        }
    }
    for (const QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST(MainWindowLookup, FailingLookupReachesTheErrorBoxAndTheWindowGoesOn) {
    Shell shell;
    auto window = shell.start(false);
    shell.boxes.clear();
    QApplication::setActiveWindow(window.get());
    enter(*window, "100001");
    ASSERT_EQ(shell.boxes.errors().size(), 1);
    EXPECT_FALSE(window->hasItem());
    EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), "");
    EXPECT_EQ(control<QLineEdit>(*window, "edit1")->text(), "100001");
    EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), "100001");
    EXPECT_EQ(control<QLabel>(*window, "lblDB")->text(), ""); // never connected
    EXPECT_TRUE(window->isVisible());
}

// A workstation without a store configuration: the start says where one is
// looked for and what writes it; every scan then says why it finds nothing, in
// the window, without a box that would take the next scan.
TEST(MainWindowLookup, WithoutAConfigurationTheStartSaysWhereAndScansSayWhy) {
    Shell shell;
    data::StoreConfig none;
    none.searchedFiles = {"/home/op/.config/barcode-printer/store.conf", "/etc/barcode-printer/store.conf"};
    MainWindow window(shell.database, [none] { return none; }, shell.settings);
    window.show();
    EXPECT_EQ(shell.boxes.messages(),
              QStringList{"Remote server details not found\n"
                          "No store configuration in /home/op/.config/barcode-printer/store.conf, then "
                          "/etc/barcode-printer/store.conf.\n"
                          "Write one with: barcode-printer-cli config init --server HOST[,PORT] --database DB"});
    shell.boxes.clear();
    QApplication::setActiveWindow(&window);
    for (int scans = 0; scans < 2; ++scans) {
        enter(window, "100001");
        EXPECT_TRUE(control<QLabel>(window, "lblNotice")->text().startsWith("Remote server details not found: "));
        EXPECT_EQ(control<QLineEdit>(window, "edit1")->selectedText(), "100001");
    }
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

// Only a template's name is stored: text typed on its way to one, or any
// other text in the box, leaves the stored choice as it was.
TEST(MainWindowTemplate, OnlyATemplatesNameIsStored) {
    Shell shell;
    auto window = shell.start();
    ASSERT_FALSE(shell.keyExists());
    QComboBox* templates = control<QComboBox>(*window, "cmbTemplate");
    const struct {
        const char* keys;
        const char *shown, *stored;
    } steps[] = {
        {"55 x 2", "55 x 2", "<no key>"},
        {"5", "55 x 25", "55 x 25"},
        {" ID", "55 x 25 ID", "55 x 25"},
        {"\b\b\b\b", "55 x 2", "55 x 25"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        QTest::keyClicks(templates->lineEdit(), step.keys);
        EXPECT_EQ(templates->currentText(), step.shown); // no keystroke lost
        EXPECT_EQ(shell.storedText(kTemplateValue), step.stored);
    }
    templates->setCurrentIndex(4); // picked from the list
    EXPECT_EQ(shell.storedText(kTemplateValue), "50 x 20");
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

TEST(MainWindowTemplate, ArrowKeysGoOnFromTheStoredTemplate) {
    Shell shell;
    shell.storeValue(kTemplateValue, RegistryValue::string("40 x 30"));
    auto window = shell.start();
    QTest::keyClick(control<QComboBox>(*window, "cmbTemplate"), Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>(*window, "cmbTemplate")->currentText(), "60 x 40");
    EXPECT_EQ(shell.storedText(kTemplateValue), "60 x 40");
    QTest::keyClick(control<QComboBox>(*window, "cmbTemplate"), Qt::Key_Up);
    QTest::keyClick(control<QComboBox>(*window, "cmbTemplate"), Qt::Key_Up);
    EXPECT_EQ(shell.storedText(kTemplateValue), "30 x 30");
}

// The operator's round from the keyboard alone: code and Enter, Tab to the
// template, pick it, Enter back to the code (selected, so the next scan
// replaces it), and Ctrl+P does what the Print button does.
TEST(MainWindowKeyboard, EnterInTheTemplateBoxGoesBackToTheCodeAndCtrlPPrints) {
    Shell shell;
    auto window = shell.start();
    QApplication::setActiveWindow(window.get());
    control<QLineEdit>(*window, "edit1")->setFocus();
    QTest::keyClicks(control<QLineEdit>(*window, "edit1"), "100001");
    QTest::keyClick(control<QLineEdit>(*window, "edit1"), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control<QComboBox>(*window, "cmbTemplate"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(shell.storedText(kTemplateValue), "30 x 20");
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>(*window, "edit1"));
    EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), "100001");
    QTest::keyClicks(control<QLineEdit>(*window, "edit1"), "ABC");
    QTest::keyClick(control<QLineEdit>(*window, "edit1"), Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), "ABC");

    // Whatever the printers here, Ctrl+P meets the same as a click on Print.
    platform::PrintDialogRecorder dialogs;
    dialogs.answer = [](const platform::PrintDialogSetup&) { return std::nullopt; }; // cancelled
    QTest::mouseClick(control<QAbstractButton>(*window, "btnPrint"), Qt::LeftButton);
    const auto clicked = std::make_pair(dialogs.opened().size(), shell.boxes.boxes().size());
    ASSERT_NE(clicked, std::make_pair(qsizetype(0), qsizetype(0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(std::make_pair(dialogs.opened().size(), shell.boxes.boxes().size()),
              std::make_pair(2 * clicked.first, 2 * clicked.second));
}

// A template picked from the list with the mouse hands the keyboard back to the
// entry box, so the next scan finds an item instead of landing in the template.
TEST(MainWindowKeyboard, TemplatePickedWithTheMouseLeavesTheNextScanToTheEntryBox) {
    Shell shell;
    auto window = shell.start();
    QApplication::setActiveWindow(window.get());
    control<QLineEdit>(*window, "edit1")->setFocus();
    QTest::keyClicks(control<QLineEdit>(*window, "edit1"), "ABC");
    QTest::keyClick(control<QLineEdit>(*window, "edit1"), Qt::Key_Return);
    control<QComboBox>(*window, "cmbTemplate")->setFocus(Qt::MouseFocusReason);
    control<QComboBox>(*window, "cmbTemplate")->showPopup();
    QAbstractItemView* list = control<QComboBox>(*window, "cmbTemplate")->view();
    const QPoint item = list->visualRect(list->model()->index(4, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    EXPECT_EQ(shell.storedText(kTemplateValue), "50 x 20");
    QTest::keyClicks(QApplication::focusWidget(), "100001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), "100001");
    EXPECT_EQ(control<QComboBox>(*window, "cmbTemplate")->currentText(), "50 x 20");

    // Arrow keys in the box keep the keyboard there.
    control<QComboBox>(*window, "cmbTemplate")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QComboBox>(*window, "cmbTemplate"), Qt::Key_Down);
    EXPECT_EQ(shell.storedText(kTemplateValue), "50 x 25 - 1");
    EXPECT_EQ(QApplication::focusWidget(), control<QComboBox>(*window, "cmbTemplate"));
}

TEST(MainWindowTemplate, RefusedStoreReachesTheErrorBox) {
    Shell shell;
    RefusingHive refusing(shell.settingsDir.path());
    const data::StoreConfig config = shell.store.config();
    MainWindow window(
        shell.database, [config] { return config; }, refusing);
    window.show();
    QTest::keyClicks(control<QComboBox>(window, "cmbTemplate")->lineEdit(), "30 x 20");
    EXPECT_EQ(shell.boxes.errors(), QStringList{"Failed to set data for 'template'"});
    EXPECT_EQ(control<QComboBox>(window, "cmbTemplate")->currentText(), "30 x 20");
    EXPECT_TRUE(window.isVisible());
}

class ObservedMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    int moveRequests = 0;

protected:
    void startSystemMove() override { ++moveRequests; }
};

TEST(MainWindowDragging, OnlyTheLeftButtonOnTheTitleMovesTheWindow) {
    Shell shell;
    auto window = shell.start<ObservedMainWindow>();
    struct Press {
        QWidget* target;
        Qt::MouseButton button;
        int moves;
    };
    const Press presses[] = {
        {control<QWidget>(*window, "AdvSmoothPanel5"), Qt::LeftButton, 1},
        {control<platform::GradientLabel>(*window, "tx_site"), Qt::LeftButton, 1},
        {control<QWidget>(*window, "AdvSmoothPanel5"), Qt::RightButton, 0},
        {control<platform::GradientLabel>(*window, "tx_site"), Qt::RightButton, 0},
        {control<QWidget>(*window, "AdvSmoothPanel1"), Qt::LeftButton, 0},
        {control<QWidget>(*window, "AdvSmoothPanel5"), Qt::MiddleButton, 0},
    };
    for (const Press& press : presses) {
        window->moveRequests = 0;
        QTest::mousePress(press.target, press.button, {}, QPoint(5, 5));
        QTest::mouseRelease(press.target, press.button, {}, QPoint(5, 5));
        EXPECT_EQ(window->moveRequests, press.moves) << press.target->metaObject()->className() << " " << press.button;
    }
}

TEST(MainWindowButtons, BothCloseButtonsEndTheWindowAndPrintWithoutAnItemDoesNothing) {
    for (bool viaExit : {true, false}) {
        Shell shell;
        auto window = shell.start();
        QTest::mouseClick(control<QAbstractButton>(*window, "btnPrint"), Qt::LeftButton);
        EXPECT_TRUE(window->isVisible());
        QTest::mouseClick(viaExit ? control<QAbstractButton>(*window, "btnExit")
                                  : control<QAbstractButton>(*window, "AeroSpeedButton7"),
                          Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(shell.boxes.boxes().isEmpty());
    }
}

} // namespace
