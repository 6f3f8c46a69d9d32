#include "platform/settings/FileRegistry.h"
#include "platform/settings/KeyFileFormat.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/settings/RegistryError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

using namespace bp::platform;

// Readable failure messages for Qt strings.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kKey = QStringLiteral("\\Software\\Corvessa\\Barcode");
const QString kProbe = QStringLiteral(SETTINGS_PROBE);

QString runProbe(const QStringList& args) {
    QProcess probe;
    probe.start(kProbe, args);
    EXPECT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return QString::fromUtf8(probe.readAllStandardOutput());
}

QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FileRegistry hive{dir.path()};
};

TEST_F(SettingsStore, KeyLivesInThePerUserConfigFolder) {
    EXPECT_EQ(hive.keyFile(kKey), dir.path() + "/Corvessa/Barcode.reg");
    EXPECT_THROW(hive.keyFile("\\Software\\..\\x"), RegistryError);
}

// Values of every type, written here and read by another process, as the
// program's next run would read them.
TEST_F(SettingsStore, TypesSurviveIntoAnotherProcessAndOnlyStringsRead) {
    struct Case {
        const char* name;
        RegistryValue value;
        QString expected; // NAME=TEXT or NAME!ERROR
    };
    const QString withNul = QStringLiteral("S01") + QChar(u'\0') + QStringLiteral("junk");
    const Case cases[] = {
        {"plain", RegistryValue::string("Label ZPL"), "plain=Label ZPL"},
        {"empty", RegistryValue::string(""), "empty="},
        {"nul", RegistryValue::string(withNul), "nul=S01"},
        {"expand", {RegistryType::ExpandString, "%HOME%/x", {}}, "expand=%HOME%/x"},
        {"odd", RegistryValue::string("a \"q\" \\ b\tc;#=\u00e9\u0783"), "odd=a \"q\" \\ b\tc;#=\u00e9\u0783"},
        {"template", RegistryValue::dword(5), "template!Invalid data type for 'template'"},
        {"multi", RegistryValue::raw(RegistryType::MultiString, "a\0\0"), "multi!Invalid data type for 'multi'"},
        {"nothing", RegistryValue::raw(RegistryType::Binary, {}), "nothing="},
    };
    QStringList names;
    for (const Case& c : cases) {
        ASSERT_TRUE(hive.writeValue(kKey, c.name, c.value));
        names << c.name;
    }
    const QStringList lines =
        runProbe(QStringList{"read", dir.path()} + names + QStringList{"missing"}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[i], cases[i].expected);
        EXPECT_EQ(hive.readValue(kKey, cases[i].name), cases[i].value) << cases[i].name; // kept exactly
    }
    EXPECT_EQ(lines.last(), "missing=");
}

TEST_F(SettingsStore, WritingStoresAStringOverAnyType) {
    ASSERT_TRUE(hive.writeValue(kKey, "template", RegistryValue::dword(7)));
    runProbe({"write", dir.path(), "Template", "50 x 20"}); // names ignore case, like the registry's
    EXPECT_EQ(hive.readValue(kKey, "template"), RegistryValue::string("50 x 20"));
    EXPECT_EQ(runProbe({"read", dir.path(), "template"}), "template=50 x 20\n");
}

TEST_F(SettingsStore, OpeningWithoutCreatingLeavesNoKey) {
    RegistryAccessor reg(hive);
    EXPECT_FALSE(reg.openKey(kKey, false));
    EXPECT_FALSE(QFile::exists(hive.keyFile(kKey)));
    EXPECT_TRUE(reg.openKey(kKey, true));
    EXPECT_TRUE(hive.keyExists(kKey));
    EXPECT_EQ(reg.readString("site"), "");
}

TEST_F(SettingsStore, RefusedWriteNamesTheValue) {
    // A file where the key's folder should be: nothing can be created there.
    QFile blocker(dir.path() + "/Corvessa");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    RegistryAccessor reg(hive);
    EXPECT_FALSE(reg.openKey(kKey, true));

    FileRegistry fine(dir.path() + "/other");
    RegistryAccessor ok(fine);
    ASSERT_TRUE(ok.openKey(kKey, true));
    ASSERT_TRUE(QDir(dir.path() + "/other/Corvessa").removeRecursively());
    QFile(dir.path() + "/other/Corvessa").open(QIODevice::WriteOnly);
    try {
        ok.writeString("printer", "x");
        FAIL() << "the write went through";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'printer'");
    }
}

TEST_F(SettingsStore, DamagedFileIsReportedNotOverwritten) {
    ASSERT_TRUE(hive.writeValue(kKey, "site", RegistryValue::string("S01")));
    const QString path = hive.keyFile(kKey);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\"printer\"=\"unterminated\n");
    f.close();
    const QByteArray before = fileContent(path);
    RegistryAccessor reg(hive);
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_THROW(reg.readString("site"), RegistryError);
    EXPECT_THROW(reg.writeString("template", "x"), RegistryError);
    EXPECT_EQ(fileContent(path), before);
}

TEST(KeyFileFormat, TextFormRoundTripsAndRejectsDamage) {
    const KeyValues values = {
        {"site", RegistryValue::string("MLE01")},
        {"quotes", RegistryValue::string("\"\\\n\r\t" + QString(QChar(u'\0')) + "\x01 end")},
        {"path", {RegistryType::ExpandString, "%A%", {}}},
        {"n", RegistryValue::dword(0xdeadbeef)},
        {"q", RegistryValue::raw(RegistryType::Qword, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8))},
        {"b", RegistryValue::raw(RegistryType::Binary, {})},
    };
    const ParsedKeyFile parsed = parseKeyFile(formatKeyFile(kKey, values));
    EXPECT_EQ(parsed.badLine, 0);
    EXPECT_EQ(parsed.values, values);

    const char* damaged[] = {
        "\"a\"=\"open",      "\"a\"=dword:12",  "\"a\"=hex(3):1,2",    "\"a\"=\"x\" trailing",
        "\"a\"=\"bad \\q\"", "\"a\"=hex(1):61", "a=\"unquoted name\"", "\"a\"=nonsense:1",
    };
    for (const char* line : damaged)
        EXPECT_EQ(parseKeyFile(QByteArray("; fine\n\"ok\"=\"1\"\n") + line).badLine, 3) << line;

    // A file edited by hand may carry blanks around a line and around "=".
    const ParsedKeyFile edited = parseKeyFile("  ; comment\n  \"site\" = \"MLE 01\"  \r\n\t\"n\"=\tdword:00000005\n");
    EXPECT_EQ(edited.badLine, 0);
    EXPECT_EQ(edited.values, (KeyValues{{"site", RegistryValue::string("MLE 01")}, {"n", RegistryValue::dword(5)}}));
}

// Killing a writer at any moment leaves the file as one complete version.
TEST_F(SettingsStore, CrashDuringWritesLeavesACompleteFile) {
    ASSERT_TRUE(hive.writeValue(kKey, "site", RegistryValue::string("old")));
    for (int delayMs : {15, 40, 90}) {
        QProcess writer;
        writer.start(kProbe, {"hammer", dir.path(), "printer", "P", "100000", "200000"});
        ASSERT_TRUE(writer.waitForStarted(10000));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(10000);

        const ParsedKeyFile parsed = parseKeyFile(fileContent(hive.keyFile(kKey)));
        ASSERT_EQ(parsed.badLine, 0);
        ASSERT_EQ(parsed.values.value(0).value, RegistryValue::string("old"));
        if (parsed.values.size() > 1) { // a complete value, never a cut one
            EXPECT_EQ(parsed.values[1].value.text.size(), 200000);
        }
    }
    // The next write clears what the killed writers left behind.
    ASSERT_TRUE(hive.writeValue(kKey, "site", RegistryValue::string("new")));
    EXPECT_EQ(QDir(dir.path() + "/Corvessa").entryList(QDir::Files | QDir::Hidden),
              QStringList({"Barcode.reg", "Barcode.reg.lock"}));
}

// Two programs storing values at once lose none of them: each value is written
// once, so any write that overwrote the other program's would show.
TEST_F(SettingsStore, ConcurrentWritersLoseNoUpdate) {
    QProcess a, b;
    a.start(kProbe, {"fill", dir.path(), "a", "80"});
    b.start(kProbe, {"fill", dir.path(), "b", "80"});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);
    const ParsedKeyFile parsed = parseKeyFile(fileContent(hive.keyFile(kKey)));
    EXPECT_EQ(parsed.badLine, 0);
    EXPECT_EQ(parsed.values.size(), 160);
}

} // namespace
