// The real print dialog driven from the keyboard, as an operator at the
// counter uses it.
#include "platform/ui/PrintDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace bp::platform {

// GoogleTest finds this overload by argument-dependent lookup in bp::platform, so a failed
// EXPECT_EQ on two choices prints the printer, copies, collate flag and page range instead of raw
// bytes.
void PrintTo(const PrintDialogChoice& c, std::ostream* out) {
    *out << '{' << c.printer.toStdString() << ", " << c.copies << " copies, collate " << c.collate << ", pages "
         << c.fromPage << '-' << c.toPage << '}';
}

namespace {

// Three printers with LabelZPL preselected. The preview ignores the printer and returns a white
// page half the box's height. Tests that need their own warnings or preview copy this setup and
// replace those callbacks.
PrintDialogSetup presets() {
    PrintDialogSetup setup;
    setup.printers = {"LabelPDF", "LabelZPL", "Office"};
    setup.printer = "LabelZPL";
    setup.preview = [](QSize box, const QString&) {
        QImage page(box.width(), box.height() / 2, QImage::Format_RGB32);
        page.fill(Qt::white);
        return page;
    };
    return setup;
}

// Runs the dialog modally; `keys` are typed once it is up. Returns what it answered.
std::optional<PrintDialogChoice> Answer(const PrintDialogSetup& setup,
                                        const std::function<void(PrintDialogWindow&)>& keys) {
    // The dialog lives on this stack frame, and the timed lambda captures it by reference. That
    // holds because exec() below does not return until the dialog closes.
    PrintDialogWindow dialog(setup);
    // A zero-time single shot fires only once the event loop started by exec() is running, so the
    // keys reach a dialog that is already shown.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        keys(dialog);
        // If the keys leave the dialog open, exec() would block for ever. Rejecting it ends the
        // test's dialog, and the caller then sees nullopt.
        if (dialog.isVisible()) dialog.reject(); // the keys closed nothing: end the test's dialog
    });
    // Esc, reject or closing give nullopt. Only an accepted dialog reports its choice.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

TEST(PrintDialogWindow, OpensModalTitledPrintOnThePresetsWithThePreview) {
    PrintDialogWindow dialog(presets());
    EXPECT_EQ(dialog.windowTitle(), "Print");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.printer->currentText(), "LabelZPL");
    EXPECT_EQ(dialog.copies->value(), 1);
    EXPECT_TRUE(dialog.collate->isChecked());
    EXPECT_FALSE(dialog.fromPage->isEnabled()); // all pages
    EXPECT_FALSE(dialog.preview->pixmap().isNull());
}

// Trace: the copies box is emptied and given 5, Space on collate unchecks it, and Up moves the
// printer from LabelZPL to LabelPDF. Return then confirms, which gives {"LabelPDF", 5, false, 0,
// 0}.
TEST(PrintDialogWindow, EnterPrintsEscCancelsAndTheKeyboardReachesEveryChoice) {
    const auto typed = [](PrintDialogWindow& d) {
        d.copies->setFocus();
        d.copies->selectAll();
        QTest::keyClicks(d.copies, "5");
        QTest::keyClick(d.copies, Qt::Key_Tab);
        QTest::keyClick(d.collate, Qt::Key_Space);
        d.printer->setFocus();
        QTest::keyClick(d.printer, Qt::Key_Up);
        QTest::keyClick(d.printer, Qt::Key_Return);
    };
    const auto choice = Answer(presets(), typed);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(*choice, (PrintDialogChoice{"LabelPDF", 5, false, 0, 0}));

    // Return straight away confirms the presets unchanged: LabelZPL, one copy, collated, page
    // fields 0 and 0.
    const auto atOnce = Answer(presets(), [](PrintDialogWindow& d) { QTest::keyClick(&d, Qt::Key_Return); });
    ASSERT_TRUE(atOnce.has_value());
    EXPECT_EQ(*atOnce, (PrintDialogChoice{"LabelZPL", 1, true, 0, 0}));

    EXPECT_FALSE(Answer(presets(), [](PrintDialogWindow& d) { QTest::keyClick(&d, Qt::Key_Escape); }).has_value());
}

TEST(PrintDialogWindow, WarningsAndPreviewFollowThePrinterChosenAndPrintingStaysPossible) {
    PrintDialogSetup setup = presets();
    QStringList previewed;
    // Each printer the preview is drawn for is logged, so the test can check that the preview is
    // drawn again after the printer changes.
    setup.preview = [&previewed](QSize box, const QString& printer) {
        previewed << printer;
        QImage page(box, QImage::Format_RGB32);
        page.fill(Qt::white);
        return page;
    };
    setup.warnings = [](const QString& printer) {
        return printer == "LabelZPL" ? QStringList{"barcode modules are 1 dot wide at 203 dpi: may not scan",
                                                   "price cut at the bottom of its box"}
                                     : QStringList();
    };
    PrintDialogWindow dialog(setup);
    dialog.show();
    EXPECT_EQ(dialog.warnings->text(),
              "barcode modules are 1 dot wide at 203 dpi: may not scan\nprice cut at the bottom of its box");
    EXPECT_TRUE(dialog.warnings->isVisible());
    EXPECT_TRUE(dialog.printButton->isEnabled());
    // Above the buttons.
    EXPECT_LT(dialog.warnings->geometry().bottom(), dialog.printButton->mapTo(&dialog, QPoint(0, 0)).y());

    // A printer without warnings empties and hides the label. In both states the Print button
    // stays enabled, because warnings never block printing.
    dialog.printer->setCurrentText("Office");
    EXPECT_EQ(dialog.warnings->text(), "");
    EXPECT_FALSE(dialog.warnings->isVisible());
    EXPECT_TRUE(dialog.printButton->isEnabled());
    EXPECT_EQ(previewed, QStringList({"LabelZPL", "Office"}));
}

TEST(PrintDialogWindow, PreselectedPrinterNoLongerInstalledCannotBeConfirmed) {
    PrintDialogSetup setup = presets();
    // The name is not in the list, so the combo box selects nothing (index -1). Print stays
    // disabled until a listed printer is picked.
    setup.printer = "Gone";
    PrintDialogWindow dialog(setup);
    EXPECT_EQ(dialog.printer->currentIndex(), -1);
    EXPECT_FALSE(dialog.printButton->isEnabled());
    dialog.printer->setCurrentIndex(0);
    EXPECT_TRUE(dialog.printButton->isEnabled());
}

} // namespace
} // namespace bp::platform
