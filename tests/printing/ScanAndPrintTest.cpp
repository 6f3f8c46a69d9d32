// An operator's run at the real window: codes scanned one after the other (a
// scanner types the code and Enter into whatever has the keyboard), Ctrl+P
// for each label, on a store served by the SQL Server test double and a
// private CUPS scheduler with a PDF printer. Every label that arrives is
// decoded and must carry the item meant.
#include "app/MainWindow.h"
#include "platform/ui/PrintDialogRecorder.h"
#include "tests/app/ShellFixture.h"
#include "tests/printing/PrintedOutput.h"
#include "tests/printing/PrivateCups.h"
#include "tests/support/SqlServerDouble.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace bp::printing_test {
namespace {

using app::testing::scan;
using test::SqlServerDouble;

// The shop's items: 24 with a barcode each, and a code that is one item's
// barcode and another item's id.
QJsonArray shopItems() {
    QJsonArray rows;
    for (int i = 1; i <= 24; ++i)
        rows.append(QJsonArray{QString::number(300000 + i), QStringLiteral("Item %1").arg(i),
                               QStringLiteral("%1.675").arg(i), QStringLiteral("4006000%1").arg(300000 + i),
                               QJsonValue(), QJsonValue()});
    rows.append(QJsonArray{"310000", "Item whose id is 310000", "2.6750", "4006000310000", QJsonValue(), QJsonValue()});
    rows.append(QJsonArray{"310001", "Item whose barcode is 310000", "12.1250", "310000", QJsonValue(), QJsonValue()});
    return rows;
}

class ScanAndPrint : public PrivateCups {
protected:
    void SetUp() override {
        PrivateCups::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (SqlServerDouble::directory().isEmpty()) GTEST_SKIP() << "the SQL Server test double is not there";
        addPdfQueue("LabelPDF");
        QString error;
        ASSERT_TRUE(cups.setDefault("LabelPDF", &error)) << error.toStdString();

        QFile file(SqlServerDouble::defaultDataFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
        QJsonObject tables = data["tables"].toObject();
        QJsonObject items = tables["dbo.im_item"].toObject();
        items["rows"] = shopItems();
        tables["dbo.im_item"] = items;
        data["tables"] = tables;
        QFile own(dir.filePath("data.json"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write(QJsonDocument(data).toJson());
        own.close();
        ASSERT_TRUE(server.start(&error, {}, own.fileName())) << error.toStdString();

        data::StoreConfig config;
        config.server = server.server();
        config.database = "STORE";
        config.password = "secret";
        config.loginTimeoutSeconds = 2;
        config.queryTimeoutSeconds = 2;
        window = std::make_unique<app::MainWindow>(
            shell.database, [config] { return config; }, shell.settings);
        window->show();
        QApplication::setActiveWindow(window.get());
        control<QLineEdit>(*window, "edit1")->setFocus();
    }

    QString text(const char* label) const { return control<QLabel>(*window, label)->text(); }

    QTemporaryDir dir;
    SqlServerDouble server;
    app::testing::Shell shell;
    std::unique_ptr<app::MainWindow> window;
    platform::PrintDialogRecorder dialogs; // the operator confirms every dialog as it opens
};

TEST_F(ScanAndPrint, EveryScanPrintsTheItemMeantOrSaysWhyNot) {
    ASSERT_EQ(text("lblDB"), "Connected to database");
    // The template from the keyboard, as the README tells: Tab, arrow, Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(control<QComboBox>(*window, "cmbTemplate")->currentText(), "30 x 20");

    enum Act {
        Print,       // scan, Ctrl+P
        SecondMatch, // scan, Ctrl+Down to the second match, Ctrl+P
        StopStore,   // the store goes away, then scan and Ctrl+P
        StartStore,  // the store comes back, then scan and Ctrl+P
    };
    const char* const connected = "Connected to database";
    const char* const lost = "Connection to the database lost";
    const char* const nothing = "Nothing to print: scan or type a code first";
    struct Step {
        Act act = Print;
        const char* code;
        const char* printed = nullptr; // the item on the label; null: no label
        const char* found = "";        // the notice after the scan
        const char* printing = "";     // the notice after Ctrl+P
        const char* status = "Connected to database";
    };
    const Step run[] = {
        {.code = "4006000300001", .printed = "300001"},
        {.code = "4006000300002", .printed = "300002"},
        {.code = "300003", .printed = "300003"}, // an item id, typed
        {.code = "4006000300004", .printed = "300004"},
        {.code = "4006000300005", .printed = "300005"},
        {.code = "4006000999999", .found = "No item matches \"4006000999999\"", .printing = nothing},
        {.code = "4006000300006", .printed = "300006"},
        {.code = "310000", .printed = "310001"}, // two match: the barcode's item first
        {.act = SecondMatch, .code = "310000", .printed = "310000"},
        {.code = "4006000300007", .printed = "300007"},
        {.code = "4006000300008", .printed = "300008"},
        {.code = "4006000300009", .printed = "300009"},
        {.act = StopStore, .code = "4006000300010", .printing = nothing, .status = lost},
        {.code = "4006000300010", .printing = nothing, .status = lost},
        {.act = StartStore, .code = "4006000300010", .printed = "300010", .status = connected},
        {.code = "4006000300011", .printed = "300011"},
        {.code = "4006000300012", .printed = "300012"},
        {.code = "4006000300013", .printed = "300013"},
        {.code = "300014", .printed = "300014"},
        {.code = "4006000300015", .printed = "300015"},
        {.code = "4006000300016", .printed = "300016"},
        {.code = "4006000300017", .printed = "300017"},
        {.code = "4006000300018", .printed = "300018"},
        {.code = "4006000300019", .printed = "300019"},
        {.code = "4006000300020", .printed = "300020"},
    };
    int labels = 0;
    for (const Step& step : run) {
        SCOPED_TRACE(step.code);
        QString error;
        if (step.act == StopStore) server.stop();
        if (step.act == StartStore) {
            ASSERT_TRUE(server.startAgain(&error)) << error.toStdString();
        }
        scan(step.code);
        EXPECT_EQ(text("lblNotice"), step.found);
        if (step.act == SecondMatch) {
            EXPECT_EQ(text("lblMatches"), "1 of 2 items match");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
            EXPECT_EQ(text("lblMatches"), "2 of 2 items match");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(text("lblNotice"), step.printing);
        EXPECT_EQ(text("lblDB"), step.status);
        // Ready for the next scan, whatever happened.
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(*window, "edit1"));
        EXPECT_EQ(control<QLineEdit>(*window, "edit1")->selectedText(), step.code);
        if (!step.printed) continue;
        ++labels;
        ASSERT_TRUE(cups.waitForJobs(&error)) << error.toStdString();
        ASSERT_EQ(cups.pdfFiles().size(), labels);
        EXPECT_EQ(decodePdfBarcode(cups.pdfFiles().last()), step.printed);
    }
    EXPECT_EQ(labels, 22);
    EXPECT_EQ(dialogs.opened().size(), labels);
    // The only boxes: the two lookups the store's absence failed.
    EXPECT_EQ(shell.boxes.errors().size(), 2);
    EXPECT_TRUE(shell.boxes.messages().isEmpty());
}

} // namespace
} // namespace bp::printing_test
