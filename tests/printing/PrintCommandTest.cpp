// The print command as scripts use it, on real queues.
#include "tests/app/ShellFixture.h"
#include "tests/printing/PrintedOutput.h"
#include "tests/printing/PrivateCups.h"
#include "tests/support/CliProcess.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace bp::printing_test {
namespace {

using bp::test::CliRun;

class PrintCommand : public PrivateCups {
protected:
    void SetUp() override {
        PrivateCups::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QFile file(dir.filePath("store.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[store]\nkind=sqlite\ndatabase=" + store.config().database.toUtf8() + "\n");
    }

    // The command with the test's store; the scheduler is inherited through CUPS_SERVER.
    CliRun Cli(const QStringList& args) {
        return bp::test::RunCli(QStringLiteral(BP_CLI),
                                QStringList{"--config", dir.filePath("store.conf"), "print"} + args);
    }

    app::testing::TinyStore store;
    QTemporaryDir dir;
};

TEST_F(PrintCommand, PrintsTheLabelAndSaysTheJob) {
    AddPdfQueue("LabelPDF");
    const CliRun r = Cli({"--template", "30 x 20", "--code", "4001234567892", "--printer", "labelpdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QRegularExpression("^LabelPDF-\\d+\n$").match(r.out).hasMatch()) << r.out.toStdString();
    WaitForJobs();
    ASSERT_EQ(cups.pdfFiles().size(), 1);
    const PdfFacts pdf = ReadPdf(cups.pdfFiles().first());
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_NEAR(pdf.pageMm.width(), 30, 0.1);
    EXPECT_NEAR(pdf.pageMm.height(), 20, 0.1);
    EXPECT_EQ(DecodePdfBarcode(cups.pdfFiles().first()), "100001");
}

// The label's warnings, for the resolution of the printer it goes to, precede
// the job on stderr; with --strict any of them prints nothing.
TEST_F(PrintCommand, WarnsForThePrintersResolutionAndWithStrictPrintsNothing) {
    AddPdfQueue("LabelPDF");
    AddZplQueue("LabelZPL");
    store.exec("insert into im_item values ('MIL-000123','Soap',5,null,null,null)");
    const QString marginal = "warning: barcode modules are 1 dot wide at 203 dpi: may not scan\n";
    const struct {
        QStringList args;
        int exitCode;
        QString err;
        bool printed;
    } cases[] = {
        {{"--template", "55 x 25", "--code", "MIL-000123", "--printer", "LabelZPL"}, 0, marginal, true},
        {{"--template", "55 x 25", "--code", "MIL-000123", "--printer", "LabelZPL", "--strict"}, 4, marginal, false},
        {{"--template", "55 x 25", "--code", "MIL-000123", "--printer", "LabelPDF", "--strict"}, 0, "", true},
    };
    int jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Only the label's own lines: a missing font has lines of its own.
        EXPECT_EQ(r.err.split('\n').filter(QRegularExpression("^warning: ")).join('\n'), c.err.trimmed());
        EXPECT_EQ(!r.out.isEmpty(), c.printed) << r.out.toStdString();
        jobs += c.printed;
        WaitForJobs();
        EXPECT_EQ(cups.jobCount(), jobs);
    }
}

TEST_F(PrintCommand, ErrorsGoToStderrWithTheirExitCodes) {
    const struct {
        QStringList args;
        bool withPrinters; // the queues exist from this row on
        int exitCode;
        const char* err; // the start of stderr
    } cases[] = {
        {{"--template", "30 x 20", "--code", "100001"}, false, 1, "No printers installed on your system\n"},
        {{"--template", "30 x 20", "--code", "100001", "--printer", "Nope"},
         true,
         1,
         "Printer selected is not valid\n"},
        {{"--template", "30 x 20", "--code", "NOPE"}, true, 3, "no item matches\n"},
        {{"--template", "40X30", "--code", "100001"}, true, 2, "unknown template \"40X30\""},
        {{"--template", "30 x 20", "--code", "100001", "--copies", "0"}, true, 2, "--copies must be"},
        {{"--template", "30 x 20"}, true, 2, "--template and --code are required"},
    };
    bool queueAdded = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        if (c.withPrinters && !queueAdded) {
            AddZplQueue("LabelZPL");
            queueAdded = true;
        }
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(cups.jobCount(), 0);
}

TEST_F(PrintCommand, PrintSystemThatCannotBeReachedIsNamed) {
    AddPdfQueue("LabelPDF");
    const QString socket = cups.socket();
    cups.stop();
    const CliRun r = Cli({"--template", "30 x 20", "--code", "100001"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Cannot reach the print system at " + socket + "\n")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

} // namespace
} // namespace bp::printing_test
