#include "app/SettingsDialog.h"

#include "ShellFixture.h"
#include "app/MainWindow.h"
#include "app/OperatorSettings.h"
#include "platform/ui/GlyphButton.h"
#include "platform/ui/GradientLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace bp;
using namespace bp::app;
using bp::app::testing::openSettings;
using bp::app::testing::RefusingHive;
using bp::app::testing::Shell;
using platform::RegistryValue;

namespace {

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

TEST(SettingsWindow, ListsAreReadAfreshAndOnlyUpdateSettingsStores) {
    Shell shell;
    shell.storeValue(kSiteValue, RegistryValue::string("MLE01"));
    shell.storeValue(kPrinterValue, RegistryValue::string("Retired printer"));
    auto window = shell.start();
    QStringList printers = {"LabelZPL"};
    window->setPrinterList([&] { return printers; });

    // First opening: lists, presets (a printer no longer installed included); closing stores nothing.
    openSettings(*window, [](SettingsDialog& settings) {
        EXPECT_EQ(settings.windowTitle(), "Settings");
        EXPECT_EQ(items(control<QComboBox>(settings, "cmb1")), QStringList({"MLE01", "MLE02"}));
        EXPECT_EQ(items(control<QComboBox>(settings, "cmbfPrinter")), QStringList({"LabelZPL"}));
        EXPECT_EQ(control<QComboBox>(settings, "cmb1")->currentText(), "MLE01");
        EXPECT_EQ(control<QComboBox>(settings, "cmbfPrinter")->currentText(), "Retired printer");
        control<QComboBox>(settings, "cmb1")->setEditText("MLE02");
        control<QComboBox>(settings, "cmbfPrinter")->setCurrentIndex(0);
        settings.close(); // the caption bar's close button
    });
    EXPECT_EQ(shell.storedText(kSiteValue), "MLE01");
    EXPECT_EQ(shell.storedText(kPrinterValue), "Retired printer");

    // The store and the printers change: the next window sees the change.
    shell.store.exec("update im_site set status = 'A' where site_id = 'ADD01'");
    printers << "LabelPDF";
    openSettings(*window, [](SettingsDialog& settings) {
        EXPECT_EQ(items(control<QComboBox>(settings, "cmb1")), QStringList({"MLE01", "MLE02", "ADD01"}));
        EXPECT_EQ(items(control<QComboBox>(settings, "cmbfPrinter")), QStringList({"LabelZPL", "LabelPDF"}));
        // A typed site that is in no list is stored as it stands, blanks and all.
        control<QComboBox>(settings, "cmb1")->setEditText(" HUL 09 ");
        control<QComboBox>(settings, "cmbfPrinter")->setCurrentIndex(1);
        QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton);
        EXPECT_FALSE(settings.isVisible());
    });
    EXPECT_EQ(shell.storedText(kSiteValue), " HUL 09 ");
    EXPECT_EQ(shell.storedText(kPrinterValue), "LabelPDF");

    // The main window shows what was stored at once: the title looks the new
    // site up (the store holds no " HUL 09 "), the printer line names the printer.
    EXPECT_EQ(control<platform::GradientLabel>(*window, "tx_site")->text(), "Barcode Printer -");
    EXPECT_EQ(control<QLabel>(*window, "lblPrinter")->text(), "LabelPDF");
    EXPECT_EQ(window->site(), " HUL 09 ");
    openSettings(*window, [](SettingsDialog& settings) {
        control<QComboBox>(settings, "cmb1")->setCurrentIndex(1);
        QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton);
    });
    EXPECT_EQ(control<platform::GradientLabel>(*window, "tx_site")->text(), "Barcode Printer -MLE02");
    EXPECT_EQ(control<QLabel>(*window, "lblPrinter")->text(), "LabelPDF");
    EXPECT_TRUE(shell.boxes.boxes().isEmpty());

    // The next start reads the same.
    auto restarted = shell.start();
    EXPECT_EQ(control<platform::GradientLabel>(*restarted, "tx_site")->text(), "Barcode Printer -MLE02");
    EXPECT_EQ(control<QLabel>(*restarted, "lblPrinter")->text(), "LabelPDF");
}

TEST(SettingsWindow, OpeningCreatesTheKeyEmpty) {
    Shell shell;
    auto window = shell.start();
    ASSERT_FALSE(shell.keyExists());
    openSettings(*window, [](SettingsDialog& settings) {
        EXPECT_EQ(control<QComboBox>(settings, "cmb1")->currentText(), "");
        EXPECT_EQ(control<QComboBox>(settings, "cmbfPrinter")->currentText(), "");
    });
    EXPECT_TRUE(shell.keyExists());
    EXPECT_EQ(shell.storedText(kSiteValue), "<missing>");
}

// The store unreachable: the stored site and printer are read first and shown
// all the same, and "Update Settings" writes only what the operator changed, so
// an Enter after the error box loses nothing.
TEST(SettingsWindow, StoreUnreachableKeepsTheStoredSiteAndPrinter) {
    Shell shell;
    shell.storeValue(kSiteValue, RegistryValue::string("MLE01"));
    shell.storeValue(kPrinterValue, RegistryValue::string("P1"));
    auto window = shell.start(false);
    window->setPrinterList([] { return QStringList{"LabelZPL"}; });
    shell.boxes.clear();
    const auto keyFile = [&shell] {
        QFile f(shell.settings.keyFile(kSettingsKey));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = keyFile();
    openSettings(*window, [&](SettingsDialog& settings) {
        EXPECT_EQ(shell.boxes.errors().size(), 1); // the site list
        EXPECT_EQ(control<QComboBox>(settings, "cmb1")->count(), 0);
        EXPECT_EQ(items(control<QComboBox>(settings, "cmbfPrinter")), QStringList{"LabelZPL"});
        EXPECT_EQ(control<QComboBox>(settings, "cmb1")->currentText(), "MLE01");
        EXPECT_EQ(control<QComboBox>(settings, "cmbfPrinter")->currentText(), "P1");
        QApplication::setActiveWindow(&settings);
        QTest::keyClick(&settings, Qt::Key_Return);
        EXPECT_FALSE(settings.isVisible());
    });
    EXPECT_EQ(keyFile(), before) << "nothing changed, nothing written";

    openSettings(*window, [](SettingsDialog& settings) {
        control<QComboBox>(settings, "cmbfPrinter")->setCurrentIndex(0);
        QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton);
    });
    EXPECT_EQ(shell.storedText(kSiteValue), "MLE01");
    EXPECT_EQ(shell.storedText(kPrinterValue), "LabelZPL");
    EXPECT_EQ(control<QLabel>(*window, "lblPrinter")->text(), "LabelZPL");
}

// A value of another type is reported, shown empty and kept as it is unless
// the operator types a new one; the rest of the window is filled as usual.
TEST(SettingsWindow, PresetOfAnotherTypeIsReportedAndKept) {
    Shell shell;
    shell.storeValue(kSiteValue, RegistryValue::dword(1));
    shell.storeValue(kPrinterValue, RegistryValue::string("P1"));
    auto window = shell.start();
    shell.boxes.clear();
    SettingsDialog settings(shell.database, shell.settings, [] { return QStringList{"P1"}; });
    EXPECT_EQ(shell.boxes.errors(), QStringList{"Invalid data type for 'site'"});
    EXPECT_EQ(items(control<QComboBox>(settings, "cmb1")), QStringList({"MLE01", "MLE02"}));
    EXPECT_EQ(control<QComboBox>(settings, "cmb1")->currentText(), "");
    EXPECT_EQ(control<QComboBox>(settings, "cmbfPrinter")->currentText(), "P1");
    EXPECT_EQ(settings.size(), QSize(491, 131));
    // Tab order: the site box, then the printer box, and round again.
    settings.show();
    QApplication::setActiveWindow(&settings);
    control<QComboBox>(settings, "cmb1")->setFocus();
    ASSERT_TRUE(control<QComboBox>(settings, "cmb1")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(control<QComboBox>(settings, "cmbfPrinter")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(control<QComboBox>(settings, "cmb1")->hasFocus());

    control<QComboBox>(settings, "cmbfPrinter")->setEditText("P2");
    QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton);
    EXPECT_EQ(shell.settings.readValue(kSettingsKey, kSiteValue), RegistryValue::dword(1));
    EXPECT_EQ(shell.storedText(kPrinterValue), "P2");
}

TEST(SettingsWindow, KeyboardAloneChoosesAndStores) {
    Shell shell;
    shell.storeValue(kSiteValue, RegistryValue::string("MLE01"));
    auto window = shell.start();
    window->setPrinterList([] { return QStringList{"LabelZPL", "LabelPDF"}; });
    openSettings(*window, [](SettingsDialog& settings) {
        QApplication::setActiveWindow(&settings);
        control<QComboBox>(settings, "cmb1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // from the preset on
        EXPECT_EQ(control<QComboBox>(settings, "cmb1")->currentText(), "MLE02");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Front desk");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(settings.isVisible());
    });
    EXPECT_EQ(shell.storedText(kSiteValue), "MLE02");
    EXPECT_EQ(shell.storedText(kPrinterValue), "Front desk");

    // Esc leaves, like the close button, storing nothing.
    openSettings(*window, [](SettingsDialog& settings) {
        QApplication::setActiveWindow(&settings);
        control<QComboBox>(settings, "cmb1")->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "X");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(settings.isVisible());
    });
    EXPECT_EQ(shell.storedText(kSiteValue), "MLE02");
}

// A settings file damaged by hand is reported once, at start; the template box
// and the settings window meet it again without a box in the operator's way,
// every keystroke stays in the box, and the file is never written over.
TEST(SettingsWindow, DamagedSettingsFileIsReportedOnceAndNoKeystrokeIsLost) {
    Shell shell;
    shell.storeValue(kSiteValue, RegistryValue::string("MLE01"));
    const QString file = shell.settings.keyFile(kSettingsKey);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\"printer\"=LabelZPL\n"); // no quotes round the text: not a value
    }
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray damaged = bytes();

    auto window = shell.start();
    ASSERT_EQ(shell.boxes.errors().size(), 1);
    EXPECT_TRUE(shell.boxes.errors()[0].contains("is damaged at line")) << shell.boxes.errors()[0].toStdString();

    QComboBox* templates = control<QComboBox>(*window, "cmbTemplate");
    QTest::keyClicks(templates->lineEdit(), "30 x 20");
    EXPECT_EQ(templates->currentText(), "30 x 20");
    templates->setCurrentIndex(4);
    openSettings(*window, [](SettingsDialog& settings) {
        EXPECT_EQ(control<QComboBox>(settings, "cmb1")->currentText(), "");
        QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton); // nothing changed
    });
    EXPECT_EQ(shell.boxes.errors().size(), 1);
    EXPECT_EQ(bytes(), damaged);
}

TEST(SettingsWindow, RefusedStoreKeepsTheWindowOpen) {
    Shell shell;
    auto window = shell.start();
    RefusingHive refusing(shell.settingsDir.path());
    SettingsDialog settings(
        shell.database, refusing, [] { return QStringList{}; }, window.get());
    settings.show();
    control<QComboBox>(settings, "cmb1")->setEditText("MLE02");
    QTest::mouseClick(control<QAbstractButton>(settings, "btnSales3"), Qt::LeftButton);
    EXPECT_EQ(shell.boxes.errors(), QStringList{"Failed to set data for 'site'"});
    EXPECT_TRUE(settings.isVisible());
}

} // namespace
