#include "platform/settings/FileRegistry.h"
#include "platform/settings/KeyFileFormat.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/settings/RegistryError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// A line that cannot be read makes the whole file damaged: reading says so,
// and no write replaces the values it could not see.
TEST_F(SettingsStore, DamagedFileIsReportedNotOverwritten) {
    const QByteArray damage[] = {
        "\"printer\"=\"unterminated\n",
        "\"printer\"=\"\\ud800\"\n",      // a lone surrogate, which no write could keep
        "\"printer\"=\"Caf\xe9\"\n",      // Latin-1, not UTF-8
        "\"printer\"=\"\xed\xa0\x80\"\n", // a surrogate encoded as UTF-8
    };
    for (const QByteArray& line : damage) {
        SCOPED_TRACE(line.constData());
        const QString path = hive.keyFile(kKey);
        QFile::remove(path);
        ASSERT_TRUE(hive.writeValue(kKey, "site", RegistryValue::string("S01")));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(line);
        f.close();
        const QByteArray before = fileContent(path);
        RegistryAccessor reg(hive);
        ASSERT_TRUE(reg.openKey(kKey, false));
        try {
            reg.readString("site");
            ADD_FAILURE() << "read";
        } catch (const RegistryError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "The settings file " + path + " is damaged at line 3");
        }
        EXPECT_THROW(reg.writeString("template", "x"), RegistryError);
        EXPECT_EQ(fileContent(path), before);
    }
}

// Whatever the writer accepts reads back exactly: every control character,
// the escapes' own characters, text that looks like an escape, characters
// beyond the Basic Multilingual Plane, a byte-order mark, blanks at the ends,
// and values of every type.
TEST_F(SettingsStore, EveryValueWrittenReadsBackIdentically) {
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    controls += QChar(0x7f);
    const KeyValues values = {
        {"controls", RegistryValue::string(controls)},
        {"escapes", RegistryValue::string("\\ \" \\n \\u0041 \\0 \\ud800 \\")},
        {"unicode", RegistryValue::string(QString::fromUtf8("😀 \u2028 \u00e9\u0301 \uffff ﷐"))},
        {"bom", RegistryValue::string(QChar(0xFEFF) + QString("S01"))},
        {"blanks", RegistryValue::string("  S01 \t ")},
        {"syntax", RegistryValue::string("=\"x\"; comment")},
        {"empty", RegistryValue::string("")},
        {QString::fromUtf8("näme \"q\" 😀"), RegistryValue::string("named")},
        {"expand", {RegistryType::ExpandString, "%HOME%\\x\n", {}}},
        {"dword", RegistryValue::dword(0xffffffff)},
        {"short dword", RegistryValue::raw(RegistryType::Dword, QByteArray("\x01\x02", 2))},
        {"qword", RegistryValue::raw(RegistryType::Qword, QByteArray(8, '\xff'))},
        {"none", RegistryValue::raw(RegistryType::None, {})},
        {"type 99", RegistryValue::raw(RegistryType(99), QByteArray("\0\n\"", 3))},
        {"large", RegistryValue::string(QString(300000, QChar(0x20ac)))}, // 900,000 bytes in UTF-8
    };
    for (const NamedValue& v : values)
        ASSERT_TRUE(hive.writeValue(kKey, v.name, v.value)) << v.name.toStdString();
    for (const NamedValue& v : values)
        EXPECT_EQ(hive.readValue(kKey, v.name), v.value) << v.name.toStdString();
    EXPECT_EQ(parseKeyFile(fileContent(hive.keyFile(kKey))).values, values);
}

// What the text form cannot carry is refused, never stored changed: the file
// stays as it was and the operator hears of the failed write.
TEST_F(SettingsStore, ValuesTheFileCannotCarryAreRefused) {
    ASSERT_TRUE(hive.writeValue(kKey, "site", RegistryValue::string("S01")));
    const QByteArray before = fileContent(hive.keyFile(kKey));
    const QString lone(QChar(0xD800));
    const struct {
        QString name;
        RegistryValue value;
    } refused[] = {
        {"printer", RegistryValue::string("P" + lone)}, // read back, it would be "P?"
        {"printer" + lone, RegistryValue::string("P")},
        {"printer", {RegistryType::ExpandString, lone, {}}},
        {"", RegistryValue::string("P")},                               // the text form has no empty name
        {"printer", RegistryValue::string(QString(1024 * 1024, u'x'))}, // over the reading limit
    };
    for (const auto& r : refused)
        EXPECT_FALSE(hive.writeValue(kKey, r.name, r.value)) << r.name.toStdString();
    EXPECT_EQ(fileContent(hive.keyFile(kKey)), before);

    RegistryAccessor reg(hive);
    ASSERT_TRUE(reg.openKey(kKey, false));
    try {
        reg.writeString("printer", "Label" + lone);
        ADD_FAILURE() << "written";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'printer'");
    }
    EXPECT_EQ(reg.readString("site"), "S01");
}

// Only a regular file of at most 1 MiB is read: a FIFO would block the
// program. Whatever else is at the key file's place is reported and never
// replaced.
TEST_F(SettingsStore, OnlyARegularFileOfAtMost1MiBIsRead) {
    const QString path = hive.keyFile(kKey);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const struct {
        std::function<bool()> make;
        QString reason;
    } cases[] = {
        {[&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, "not a regular file"},
        {[&] { return QDir().mkdir(path); }, "not a regular file"},
        {[&] {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.write("; big\n") && f.write(QByteArray(1024 * 1024, ';'));
         },
         "larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        ASSERT_TRUE(c.make());
        const QFileInfo made(path);
        RegistryAccessor reg(hive);
        EXPECT_TRUE(reg.openKey(kKey, true));
        const std::function<void()> operations[] = {[&] { reg.readString("site"); },
                                                    [&] { reg.writeString("site", "S01"); }};
        for (const auto& operation : operations) {
            try {
                operation();
                ADD_FAILURE() << "no error";
            } catch (const RegistryError& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), "Refused to read the settings file " + path + ": " + c.reason);
            }
        }
        EXPECT_EQ(QFileInfo(path).isFile(), made.isFile());
        EXPECT_EQ(QFileInfo(path).isDir(), made.isDir());
        ASSERT_TRUE(QFile::remove(path) || QDir().rmdir(path));
    }
}

// A write clears the temporary files of writers that died before their
// rename, and only those: other hidden files in the folder are someone else's.
TEST_F(SettingsStore, WriteRemovesOnlyItsOwnLeftovers) {
    ASSERT_TRUE(hive.writeValue(kKey, "site", RegistryValue::string("S01")));
    const QString folder = dir.path() + "/Corvessa/";
    const QStringList ours = {".Barcode.reg.tmp-4194304-Ab12Cd", ".Barcode.reg.tmp-1-000000"};
    const QStringList others = {
        ".Barcode.reg.abc123",            // the shape an earlier writer used, or anyone's
        ".Barcode.reg.tmp-12-notours!",   //
        ".Barcode.reg.tmp-1-Ab12Cd.keep", //
        ".Barcode.reg.tmp-x-Ab12Cd",      //
        "Barcode.reg.backup",             //
    };
    for (const QString& name : ours + others) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(hive.writeValue(kKey, "printer", RegistryValue::string("P")));
    QStringList expected = others + QStringList{"Barcode.reg", "Barcode.reg.lock"};
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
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
        "\"a\"=\"open",      "\"a\"=dword:12",    "\"a\"=hex(3):1,2",    "\"a\"=\"x\" trailing",
        "\"a\"=\"bad \\q\"", "\"a\"=hex(1):61",   "a=\"unquoted name\"", "\"a\"=nonsense:1",
        "\"a\"=\"\\ud800\"", "\"\\udc00\"=\"x\"", "\"a\"=\"\xff\"",      "\"a\"=\"\xed\xb0\x80\"",
    };
    for (const char* line : damaged)
        EXPECT_EQ(parseKeyFile(QByteArray("; fine\n\"ok\"=\"1\"\n") + line).badLine, 3) << line;

    // An escaped surrogate pair is one character; a byte-order mark opening the file is none.
    EXPECT_EQ(parseKeyFile("\xef\xbb\xbf\"a\"=\"\\ud83d\\ude00\"").values,
              (KeyValues{{"a", RegistryValue::string(QString::fromUtf8("😀"))}}));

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
