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
    CliRun cli(const QStringList& args, const QByteArray& input = {}) {
        return bp::test::RunCli(QStringLiteral(BP_CLI),
                                QStringList{"--config", dir.filePath("store.conf"), "print"} + args, input);
    }

    // Items 300001 to 300012 with barcodes 4006000300001 to ...12.
    void addItems() {
        for (int i = 1; i <= 12; ++i)
            store.exec(QStringLiteral("insert into im_item values ('%1','Item %2',%2.5,'4006000%1',null,null)")
                           .arg(300000 + i)
                           .arg(i));
    }

    app::testing::TinyStore store;
    QTemporaryDir dir;
};

TEST_F(PrintCommand, PrintsTheLabelAndSaysTheJob) {
    addPdfQueue("LabelPDF");
    const CliRun r = cli({"--template", "30 x 20", "--code", "4001234567892", "--printer", "labelpdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QRegularExpression("^LabelPDF-\\d+\n$").match(r.out).hasMatch()) << r.out.toStdString();
    waitForJobs();
    ASSERT_EQ(cups.pdfFiles().size(), 1);
    const PdfFacts pdf = readPdf(cups.pdfFiles().first());
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_NEAR(pdf.pageMm.width(), 30, 0.1);
    EXPECT_NEAR(pdf.pageMm.height(), 20, 0.1);
    EXPECT_EQ(decodePdfBarcode(cups.pdfFiles().first()), "100001");
}

// The label's warnings, for the resolution of the printer it goes to, precede
// the job on stderr; with --strict any of them prints nothing.
TEST_F(PrintCommand, WarnsForThePrintersResolutionAndWithStrictPrintsNothing) {
    addPdfQueue("LabelPDF");
    addZplQueue("LabelZPL");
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
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Only the label's own lines: a missing font has lines of its own.
        EXPECT_EQ(r.err.split('\n').filter(QRegularExpression("^warning: ")).join('\n'), c.err.trimmed());
        EXPECT_EQ(!r.out.isEmpty(), c.printed) << r.out.toStdString();
        jobs += c.printed;
        waitForJobs();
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
            addZplQueue("LabelZPL");
            queueAdded = true;
        }
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(cups.jobCount(), 0);
}

// A list from standard input: one job holding every label in list order, as
// many pages as the quantities add up to, each barcode its line's item; on a
// PDF printer and on a 203-dpi ZPL label printer.
TEST_F(PrintCommand, FromAListPrintsEveryLabelInOrderInOneJob) {
    addItems();
    QByteArray list = "code,quantity\n";
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) {
        const int quantity = i % 4 + 1; // 2, 3, 4, 1, ...
        // Barcodes and item ids in turns: either finds the item.
        list += (i % 2 ? "4006000" + QByteArray::number(300000 + i) : QByteArray::number(300000 + i)) + ',' +
                QByteArray::number(quantity) + '\n';
        expected.insert(expected.end(), quantity, std::to_string(300000 + i));
    }
    addPdfQueue("LabelPDF");
    addZplQueue("LabelZPL");
    for (const char* printer : {"LabelPDF", "LabelZPL"}) {
        SCOPED_TRACE(printer);
        const CliRun r = cli({"--from", "-", "--template", "30 x 20", "--printer", printer}, list);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1-\\d+\n$").arg(printer)).match(r.out).hasMatch())
            << r.out.toStdString();
        waitForJobs();
        if (QString(printer) == "LabelPDF") {
            ASSERT_EQ(cups.pdfFiles().size(), 1);
            EXPECT_EQ(readPdf(cups.pdfFiles().first()).pages, int(expected.size()));
            EXPECT_EQ(decodePdfBarcodes(cups.pdfFiles().first()), expected);
        } else {
            const QByteArray zpl = cups.zplOutput(printer);
            EXPECT_EQ(readZpl(zpl).labels, int(expected.size()));
            EXPECT_EQ(decodeZplBarcodes(zpl), expected);
        }
    }
    EXPECT_EQ(cups.jobCount(), 2);
}

// Templates of two paper sizes: a job per size, in order of first appearance,
// each with its labels in list order; a request id line for each.
TEST_F(PrintCommand, FromAListOfTwoPaperSizesPrintsAJobPerSize) {
    addItems();
    addPdfQueue("LabelPDF");
    const CliRun r =
        cli({"--from", "-", "--printer", "LabelPDF"}, "300001,1,30 x 20\n300002,2,60 x 40\n300003,1,30 x 20\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QRegularExpression("^LabelPDF-\\d+\nLabelPDF-\\d+\n$").match(r.out).hasMatch()) << r.out.toStdString();
    waitForJobs();
    ASSERT_EQ(cups.pdfFiles().size(), 2);
    const PdfFacts first = readPdf(cups.pdfFiles()[0]);
    const PdfFacts second = readPdf(cups.pdfFiles()[1]);
    EXPECT_EQ(first.pages, 2);
    EXPECT_NEAR(first.pageMm.width(), 30, 0.1);
    EXPECT_EQ(decodePdfBarcodes(cups.pdfFiles()[0]), std::vector<std::string>({"300001", "300003"}));
    EXPECT_EQ(second.pages, 2);
    EXPECT_NEAR(second.pageMm.width(), 60, 0.1);
}

// What stops a list: bad lines (usage, each named), codes that find nothing
// (named with their lines; nothing printed unless --skip-missing).
TEST_F(PrintCommand, FromAListSaysWhatStopsIt) {
    addItems();
    addZplQueue("LabelZPL");
    const struct {
        QStringList args;
        QByteArray list;
        int exitCode;
        QString err; // stderr but for a missing font's lines
        int jobs;    // printed, in all so far
    } cases[] = {
        {{"--template", "30 x 20"},
         "300001,1\n\n300002,1000000\n300003,2,40X30\n300004,1,30 x 20,x\n",
         2,
         "line 2: empty line\nline 3: quantity \"1000000\" must be a whole number from 1 to 9999\n"
         "line 4: unknown template \"40X30\"; one of: \"30 x 20\" \"30 x 30\" \"40 x 30\" \"60 x 40\" \"50 x 20\" "
         "\"50 x 25 - 1\" \"55 x 25\"\nline 5: 4 fields; a line is code,quantity[,template]\n",
         0},
        {{}, "300001,1\n", 2, "line 1: no template given for this line\n", 0},
        {{"--template", "30 x 20"},
         "300001,1\nNOPE,2\n300002,1\nGONE,1\n",
         3,
         "line 2: no item matches \"NOPE\"\nline 4: no item matches \"GONE\"\n",
         0},
        {{"--template", "30 x 20", "--skip-missing"},
         "300001,1\nNOPE,2\n300002,1\n",
         0,
         "line 2: no item matches \"NOPE\"\n",
         1},
        {{"--template", "30 x 20", "--copies", "2"},
         "300001,1\n",
         2,
         "--copies does not go with --from: each line gives its quantity",
         1},
        {{"--code", "300001", "--template", "30 x 20"}, "300001,1\n", 2, "give either --code or --from", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        const CliRun r = cli(QStringList{"--from", "-", "--printer", "LabelZPL"} + c.args, c.list);
        EXPECT_EQ(r.exitCode, c.exitCode);
        QStringList err = r.err.split('\n').filter(QRegularExpression("^(line|give|--)"));
        EXPECT_EQ(err.join('\n'), c.err.trimmed());
        EXPECT_EQ(r.out.isEmpty(), c.exitCode != 0) << r.out.toStdString();
        waitForJobs();
        EXPECT_EQ(cups.jobCount(), c.jobs);
    }
}

TEST_F(PrintCommand, PrintSystemThatCannotBeReachedIsNamed) {
    addPdfQueue("LabelPDF");
    const QString socket = cups.socket();
    cups.stop();
    const CliRun r = cli({"--template", "30 x 20", "--code", "100001"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Cannot reach the print system at " + socket + "\n")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

} // namespace
} // namespace bp::printing_test
