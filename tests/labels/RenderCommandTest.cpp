// The render and templates commands as scripts use them.
#include "labels/LabelTemplates.h"
#include "tests/support/CliProcess.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using bp::test::CliRun;

// Runs the program built as BP_CLI with these arguments and gives back its exit code and its
// captured standard output and error text.
CliRun cli(const QStringList& args) {
    return bp::test::RunCli(QStringLiteral(BP_CLI), args);
}

// The paper of a template, read from its name: "50 x 25 - 1" is 50 x 25 mm.
QSizeF paperMm(const QString& name) {
    // Splitting on single spaces puts the width at 0 and the height at 2: "50 x 25 - 1" gives 50
    // and 25, and the "- 1" is ignored.
    const QStringList parts = name.split(' ');
    return {parts[0].toDouble(), parts[2].toDouble()};
}

} // namespace

TEST(RenderCommand, ListsTheTemplatesInOrder) {
    const CliRun r = cli({"templates"});
    EXPECT_EQ(r.exitCode, 0);
    // The exact string fixes the order, one name per line with a final newline, and fails on any
    // extra output.
    EXPECT_EQ(r.out.toStdString(), "30 x 20\n30 x 30\n40 x 30\n60 x 40\n50 x 20\n50 x 25 - 1\n55 x 25\n");
}

TEST(RenderCommand, WritesThePaperAsPngAtTheAskedResolution) {
    QTemporaryDir dir;
    // Two templates at two resolutions; each round overwrites the same output file.
    for (const QString& name : {QString("30 x 20"), QString("50 x 25 - 1")})
        for (const char* dpi : {"203", "300"}) {
            const QString out = dir.filePath("label.png");
            const CliRun r = cli({"render", "--template", name, "--set", "item_id=A-1", "--set", "list_price=2.5",
                                  "--dpi", dpi, "--out", out});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QImage image(out);
            const double d = QString(dpi).toDouble();
            // Pixels are paper mm times dpi over 25.4, rounded to nearest: 30 mm at 203 dpi is
            // 239.76, so 240; at 300 dpi 354.33 gives 354.
            EXPECT_EQ(image.width(), std::nearbyint(paperMm(name).width() * d / 25.4)) << name.toStdString();
            EXPECT_EQ(image.height(), std::nearbyint(paperMm(name).height() * d / 25.4)) << name.toStdString();
        }
    // Without --dpi: 203.
    const QString out = dir.filePath("default.png");
    ASSERT_EQ(cli({"render", "--template", "30 x 20", "--set", "item_id=A", "--out", out}).exitCode, 0);
    // 30 by 20 mm at 203 dpi is 239.76 by 159.84, which rounds to 240 by 160; at 300 dpi it would
    // be 354 by 236.
    EXPECT_EQ(QImage(out).size(), QSize(240, 160));
}

TEST(RenderCommand, WritesOnePdfPageOfExactlyThePaperSize) {
    QTemporaryDir dir;
    // Every name the templates list gives, those without a barcode included.
    for (const QString& name : bp::labels::templateNames()) {
        const QString out = dir.filePath("label.pdf");
        const CliRun r =
            cli({"render", "--template", name, "--set", "item_id=A-1", "--set", "description=Milk", "--out", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QProcess pdfinfo;
        pdfinfo.start("pdfinfo", {out});
        // Without pdfinfo on the path the process never finishes normally and the test fails here.
        ASSERT_TRUE(pdfinfo.waitForFinished(30000));
        const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        // The newline after the count keeps a count such as 12 from passing as 1.
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        // The captures are width then height in points, mm / 25.4 * 72: 30 mm gives 85.039.
        const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // pdfinfo shows the size in points to a few decimals.
        EXPECT_NEAR(m.captured(1).toDouble(), paperMm(name).width() / 25.4 * 72, 0.001) << name.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), paperMm(name).height() / 25.4 * 72, 0.001) << name.toStdString();
    }
}

// The lines of stderr that begin "warning: " (a missing font says so on lines of its own).
QStringList warnings(const QString& err) {
    // Each split piece is one line, so the anchor tests its start; order is kept, so the expected
    // lists compare in order.
    return err.split('\n').filter(QRegularExpression("^warning: "));
}

// Warnings alone leave exit code 0 and the file written; with --strict a warning gives 4 and no
// file, and --strict given a value is refused with 2.
TEST(RenderCommand, WarnsOfWhatWillNotScanOrIsCutAndWithStrictWritesNothing) {
    const struct {
        QStringList args;
        int exitCode;
        QStringList warnings;
        bool written;
    } cases[] = {
        {{"--template", "30 x 20", "--set", "item_id=A-1", "--set", "list_price=2.5"}, 0, {}, true},
        {{"--template", "30 x 20", "--set", "item_id=A-1", "--set", "list_price=2.5", "--strict"}, 0, {}, true},
        {{"--template", "55 x 25", "--set", "item_id=MIL-000123", "--set", "list_price=1234567"},
         0,
         {"warning: barcode modules are 1 dot wide at 203 dpi: may not scan",
          "warning: price shows only \"MVR\": the rest falls below its box"},
         true},
        // The same label at 300 dpi gets modules of 2 dots; the price stays cut.
        {{"--template", "55 x 25", "--set", "item_id=MIL-000123", "--set", "list_price=1234567", "--dpi", "300"},
         0,
         {"warning: price shows only \"MVR\": the rest falls below its box"},
         true},
        {{"--template", "40 x 30", "--set", "item_id=A-1", "--strict"},
         4,
         {"warning: price cut at the bottom of its box"},
         false},
        {{"--template", "40 x 30", "--set", "item_id=A-1", "--strict", "--out", "label.pdf"},
         4,
         {"warning: price cut at the bottom of its box"},
         false},
        {{"--template", "30 x 20", "--set", "item_id=A-1", "--strict=yes"}, 2, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QTemporaryDir dir;
        QStringList args = QStringList{"render"} + c.args;
        // An --out named in a case is only a file name; it is moved into the temporary folder, and
        // without one a PNG there is added.
        const qsizetype named = args.indexOf("--out");
        if (named < 0)
            args << "--out" << dir.filePath("label.png");
        else
            args[named + 1] = dir.filePath(args[named + 1]);
        // The path checked afterwards is the one actually passed.
        const QString out = args[args.indexOf("--out") + 1];
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(warnings(r.err), c.warnings) << r.err.toStdString();
        EXPECT_EQ(QFile::exists(out), c.written);
        // In every case, success or refusal, standard output stays empty; warnings go to standard
        // error.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(RenderCommand, LooksTheItemUpInTheStoreLikeTheMainWindow) {
    QTemporaryDir dir;
    const QString store = dir.filePath("store.sqlite");
    {
        // A connection of its own name, opened and closed inside the block so that db and q are
        // gone before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "render-store-setup");
        db.setDatabaseName(store);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The store's two tables; the only item is found below by its bar_code, not its item_id.
        for (const char* sql : {"create table im_site (site_id varchar(16) primary key, status char(1))",
                                "create table im_item (item_id varchar(32) primary key, description varchar(255), "
                                "list_price decimal(16,4), bar_code varchar(32), code2 varchar(32), "
                                "ws_price decimal(16,4))",
                                "insert into im_item values ('ITEM-1', 'Milk', 1.5, '4006381333931', null, null)"})
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("render-store-setup");
    const QString config = dir.filePath("store.conf");
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The config names the sqlite file just made; the command line passes it with --config before
    // the command name.
    f.write(("[store]\nkind=sqlite\ndatabase=" + store + "\n").toUtf8());
    f.close();

    const QString out = dir.filePath("found.png");
    const CliRun found =
        cli({"--config", config, "render", "--template", "40 x 30", "--code", "4006381333931", "--out", out});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    // 40 by 30 mm at the default 203 dpi is 319.69 by 239.76, so 320 by 240.
    EXPECT_EQ(QImage(out).size(), QSize(320, 240));

    const CliRun missing = cli({"--config", config, "render", "--template", "40 x 30", "--code", "NOPE", "--out", out});
    // A code that matches no item exits with 3, set apart from 2 for refused arguments.
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.err.contains("no item matches")) << missing.err.toStdString();
}

// Refused arguments give 2: an inexact template name, no item, both --code and --set item_id, an
// unknown field, a .bmp output, dpi 0 or an unknown locale; an output folder that does not exist
// gives 1.
TEST(RenderCommand, RefusesWhatItCannotDo) {
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"render", "--template", "30x20", "--set", "item_id=A", "--out", "x.png"}, 2}, // names are exact
        {{"render", "--template", "30 x 20", "--out", "x.png"}, 2},                     // no item
        {{"render", "--template", "30 x 20", "--code", "A", "--set", "item_id=A", "--out", "x.png"}, 2},
        {{"render", "--template", "30 x 20", "--set", "price=1", "--out", "x.png"}, 2}, // no such field
        {{"render", "--template", "30 x 20", "--set", "item_id=A", "--out", "x.bmp"}, 2},
        {{"render", "--template", "30 x 20", "--set", "item_id=A", "--dpi", "0", "--out", "x.png"}, 2},
        {{"render", "--template", "30 x 20", "--set", "item_id=A", "--locale", "xx_YY", "--out", "x.png"}, 2},
        {{"render", "--template", "30 x 20", "--set", "item_id=A", "--out", "/no/such/dir/x.png"}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli(c.args).exitCode, c.exitCode) << c.args.join(' ').toStdString();
}
