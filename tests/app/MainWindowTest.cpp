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

TEST(MainWindowLookup, EnterLooksUpAndTheTextsFollowTheQuery) {
    struct Step {
        const char* code;
        const char *barCode, *itemId, *price, *description;
    };
    const Step steps[] = {
        {"4001234567892", "4001234567892", "100001", "1,234,567.89", "Coconut water 330 ml"},
        {"NOPE", "", "", "", ""}, // not found right after a found item: all blank
        {"ABC", "", "ABC", "0.50", "Plain"},
        {"Жук", "", "", "", ""}, // outside Windows-1252: not found, no error
        {"O'NEIL", "", "", "", ""},
        {"100001", "4001234567892", "100001", "1,234,567.89", "Coconut water 330 ml"},
    };
    Shell shell;
    auto window = shell.start();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        enter(*window, step.code);
        EXPECT_EQ(control<QLineEdit>(*window, "edit1")->text(), step.code); // the text stays
        EXPECT_EQ(control<QLabel>(*window, "DBText1")->text(), step.barCode);
        EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), step.itemId);
        EXPECT_EQ(control<QLabel>(*window, "DBText4")->text(), step.price);
        EXPECT_EQ(control<QLabel>(*window, "DBText2")->text(), step.description);
        EXPECT_EQ(window->hasItem(), QString(step.itemId) != "");
    }
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());
}

TEST(MainWindowLookup, FailingLookupReachesTheErrorBoxAndTheWindowGoesOn) {
    Shell shell;
    auto window = shell.start(false);
    shell.boxes.clear();
    enter(*window, "100001");
    ASSERT_EQ(shell.boxes.errors().size(), 1);
    EXPECT_FALSE(window->hasItem());
    EXPECT_EQ(control<QLabel>(*window, "DBText3")->text(), "");
    EXPECT_EQ(control<QLineEdit>(*window, "edit1")->text(), "100001");
    EXPECT_TRUE(window->isVisible());
}

TEST(MainWindowTemplate, EveryChangeIsStoredAtOnce) {
    Shell shell;
    auto window = shell.start();
    ASSERT_FALSE(shell.keyExists());
    QLineEdit* text = control<QComboBox>(*window, "cmbTemplate")->lineEdit();
    QString typed;
    for (QChar c : QStringLiteral("55 x 2")) {
        QTest::keyClick(text, c.toLatin1());
        typed += c;
        EXPECT_EQ(shell.storedText("template"), typed);
    }
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(shell.storedText("template"), "55 x ");
    control<QComboBox>(*window, "cmbTemplate")->setCurrentIndex(4); // picked from the list
    EXPECT_EQ(shell.storedText("template"), "50 x 20");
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
    QTest::keyClick(control<QComboBox>(window, "cmbTemplate")->lineEdit(), '3');
    EXPECT_EQ(shell.boxes.errors(), QStringList{"Failed to set data for 'template'"});
    EXPECT_EQ(control<QComboBox>(window, "cmbTemplate")->currentText(), "3");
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
