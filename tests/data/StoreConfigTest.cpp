/*
 * Checks how StoreConfig turns the text of a store.conf file into typed connection settings and
 * back. fromText parses the one [store] section. fromFile adds checks on the file itself and
 * resolves a relative store path against it. load picks an explicit file or else the per-user
 * file, and toText writes text that parses back unchanged. Failures come as ConfigurationError,
 * whose text names file, line and key but never a value, and endpoint() turns a parsed
 * configuration into what the connection opens. The helpers write files with chosen permissions
 * and set environment variables for one scope, so tests that touch files or HOME leave the process
 * as they found it.
 */
#include "data/StoreConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using bp::data::ConfigurationError;
using bp::data::StoreConfig;
using Kind = StoreConfig::Kind;

namespace bp::platform::sql {
// Readable failure messages; never used where a real password could be.
void PrintTo(const Endpoint& e, std::ostream* out) {
    *out << '{' << int(e.kind) << ", " << e.server.toStdString() << ", " << e.port.toStdString() << ", "
         << e.database.toStdString() << ", " << e.user.toStdString() << ", " << e.password.toStdString() << ", "
         << e.driver.toStdString() << ", " << e.loginTimeoutSeconds << ", " << e.queryTimeoutSeconds << '}';
}
} // namespace bp::platform::sql

namespace {

// Creates any missing parent folders, replaces the content, then sets the permissions. A failing
// ASSERT here is recorded but returns only from this helper, so the calling test goes on.
void writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

// Read and write for the owner alone. kEveryone adds read for group and others, the mode the
// permission warning looks for.
constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto kEveryone = kOwnerOnly | QFile::ReadGroup | QFile::ReadOther;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Records whether the variable existed and its old value before changing it. A null QByteArray
    // unsets the variable instead of setting it, which is how XDG_CONFIG_HOME is removed below.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back the earlier state, so a variable a test created or changed does not leak into
    // later tests.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Kept as the caller's pointer, so the name must outlive the object; the string literals used
    // here do.
    const char* name_;
    bool had_;
    // Used only when had_ is true.
    QByteArray old_;
};

} // namespace

// A whole line may be a comment, and so may a ; or # that follows a value after a blank. Blanks
// around = and a trailing CR are dropped. A quoted value keeps blanks, ; and #, with
// backslash-quote giving a literal quote, so the password text reads back as a ;b"c#.
TEST(StoreConfig, ReadsEveryKeyWithCommentsAndQuotes) {
    const StoreConfig c = StoreConfig::fromText("; the shop's store\n"
                                                "[store]\n"
                                                "kind=odbc          ; a comment\n"
                                                "server = db1.shop.local,1433\n"
                                                "database=STORE # another\n"
                                                "password=\"a ;b\\\"c#\"  ; quoted keeps blanks, ; and #\n"
                                                "driver=PostgreSQL Unicode\r\n"
                                                "login_timeout=3\n"
                                                "query_timeout=45\n");
    EXPECT_EQ(c.kind, Kind::Odbc);
    // The ",PORT" part stays in server here; only endpoint() splits it off.
    EXPECT_EQ(c.server, "db1.shop.local,1433");
    EXPECT_EQ(c.database, "STORE");
    EXPECT_EQ(c.password, "a ;b\"c#");
    EXPECT_EQ(c.driver, "PostgreSQL Unicode");
    EXPECT_EQ(c.loginTimeoutSeconds, 3);
    EXPECT_EQ(c.queryTimeoutSeconds, 45);
}

// What the store connection opens: the configuration as typed values, the
// server's ",PORT" split off, the fixed login name added.
TEST(StoreConfig, EndpointCarriesTheConfigurationWithTheFixedLogin) {
    using bp::platform::sql::Endpoint;
    // Each expected Endpoint is listed in the order PrintTo prints its fields. The first case
    // shows the blank after the comma dropped from the port, the second a name with no port, and
    // the sqlite case empty server and password with the default timeouts 10 and 30 still filled
    // in.
    const struct {
        const char* text;
        Endpoint endpoint;
    } cases[] = {
        {"[store]\nserver=db1.shop.local, 1433\ndatabase=STORE\npassword=pw\n",
         {Kind::SqlServer, "db1.shop.local", "1433", "STORE", "CORADMIN", "pw", "", 10, 30}},
        {"[store]\nserver=db1\\SHOP\ndatabase=STORE\npassword=pw\ndriver=FreeTDS\nlogin_timeout=3\n",
         {Kind::SqlServer, "db1\\SHOP", "", "STORE", "CORADMIN", "pw", "FreeTDS", 3, 30}},
        {"[store]\nkind=odbc\nserver=127.0.0.1,5432\ndatabase=STORE\npassword=pw\ndriver=PostgreSQL "
         "Unicode\nquery_timeout=45\n",
         {Kind::Odbc, "127.0.0.1", "5432", "STORE", "CORADMIN", "pw", "PostgreSQL Unicode", 10, 45}},
        {"[store]\nkind=sqlite\ndatabase=/srv/store.db\n",
         {Kind::Sqlite, "", "", "/srv/store.db", "CORADMIN", "", "", 10, 30}},
    };
    for (const auto& c : cases) {
        const Endpoint endpoint = StoreConfig::fromText(c.text).endpoint();
        // Streaming the text names the failing case, and PrintTo makes the mismatch readable.
        EXPECT_EQ(endpoint, c.endpoint) << c.text;
    }
}

TEST(StoreConfig, DefaultsAndPlainValuesKeepTheirSemicolons) {
    // The ; and # in the password have no blank before them, so they stay part of the unquoted
    // value.
    const StoreConfig c = StoreConfig::fromText("[store]\nserver=db\ndatabase=STORE\npassword=pa;ss#1\n");
    // With no kind, driver or timeouts given, the defaults are SqlServer, an empty driver, 10 and
    // 30 seconds.
    EXPECT_EQ(c.kind, Kind::SqlServer);
    EXPECT_EQ(c.password, "pa;ss#1");
    EXPECT_TRUE(c.driver.isEmpty());
    EXPECT_EQ(c.loginTimeoutSeconds, 10);
    EXPECT_EQ(c.queryTimeoutSeconds, 30);
}

// Each broken file fails with a message naming what is wrong, and never showing
// the password ("Hunter2" stands wherever a secret could be).
TEST(StoreConfig, ErrorsNameTheProblemButNeverTheSecret) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"[store]\npasword=Hunter2\n", "unknown key \"pasword\""},
        {"[store]\nserver=db\nHunter2\n", "store.conf:3: expected key=value"},
        {"[stores]\npassword=Hunter2\n", "unknown section \"[stores]\""},
        {"password=Hunter2\n", "outside the [store] section"},
        {"[store]\npassword=Hunter2\npassword=Hunter2\n", "\"password\" is given twice"},
        {"[store]\npassword=\"Hunter2\n", "lacks its closing quote"},
        {"[store]\npassword=\"Hunter2\" x\n", "text after the quoted value"},
        {"[store]\nkind=mssql\n", "unknown kind \"mssql\""},
        {"[store]\nlogin_timeout=0\n", "\"login_timeout\" must be a whole number"},
        {"[store]\nquery_timeout=ten\n", "\"query_timeout\" must be a whole number"},
        {"[store]\nkind=odbc\nserver=db\n", "kind=odbc needs \"driver\""},
    };
    // A case that parses counts as a failure. One that throws must name its problem and must not
    // repeat the password text written into every case.
    for (const auto& c : cases) {
        try {
            StoreConfig::fromText(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConfigurationError& e) {
            EXPECT_TRUE(e.text().contains(c.mentions)) << e.message();
            EXPECT_FALSE(e.text().contains("Hunter2")) << e.message();
        }
    }
}

// A control character in any value, or a value longer than the drivers take,
// is refused like any other bad value: the file, the line and the key, never
// the value. Values at the limits are read.
TEST(StoreConfig, RefusesControlCharactersAndOverlongValues) {
    // Concatenating a one-character QString carries U+0000 into the text; inside a C string
    // literal it would end the string.
    const QString nul(QChar(0));
    // Builds n copies of x for the length limits.
    const auto x = [](qsizetype n) { return QString(n, u'x'); };
    // The limits traced: driver 256, server 255, database 128 but 4096 for sqlite ("/" plus 4095 x
    // is 4096 characters), password 128 ("Hunter2" is 7, plus 121 is 128). The sqlite case gives
    // kind after database, so the limit is chosen after the whole file is read while the line
    // number stays the database line's. Tab, CR, ESC, DEL and 0x01 all count as control
    // characters. A control character in login_timeout is reported as that, not as a bad number.
    // The 64 é are 128 bytes in UTF-8, yet they are accepted.
    const struct {
        QString text;
        QString message; // empty: read
    } cases[] = {
        {"[store]\npassword=Hunter2" + nul + "tail\n", "store.conf:2: \"password\" holds a control character"},
        {"[store]\nserver=db\npassword=\"Hunter2" + nul + "\"\n",
         "store.conf:3: \"password\" holds a control character"},
        {"[store]\nserver=db1" + nul + "evil\n", "store.conf:2: \"server\" holds a control character"},
        {"[store]\nkind=sqlite\ndatabase=/srv/store.db" + nul + ".bak\n",
         "store.conf:3: \"database\" holds a control character"},
        {"[store]\npassword=Hunter\t2\n", "store.conf:2: \"password\" holds a control character"},
        {"[store]\npassword=Hun\rter2\n", "store.conf:2: \"password\" holds a control character"},
        {"[store]\ndatabase=\"ST\x1bORE\"\n", "store.conf:2: \"database\" holds a control character"},
        {"[store]\ndriver=Free\x7fTDS\n", "store.conf:2: \"driver\" holds a control character"},
        {"[store]\nlogin_timeout=1\x01\n", "store.conf:2: \"login_timeout\" holds a control character"},
        {"[store]\n\tpassword = Hunter2\t\n", ""}, // blanks around a value are no part of it
        // unixODBC aborted the program on a driver name of 1,001 characters.
        {"[store]\ndriver=" + x(1001) + "\n", "store.conf:2: \"driver\" is longer than 256 characters"},
        {"[store]\ndriver=" + x(257) + "\n", "store.conf:2: \"driver\" is longer than 256 characters"},
        {"[store]\ndriver=" + x(256) + "\n", ""},
        {"[store]\nserver=" + x(256) + "\n", "store.conf:2: \"server\" is longer than 255 characters"},
        {"[store]\nserver=" + x(255) + "\n", ""},
        {"[store]\nserver=db\ndatabase=" + x(129) + "\n", "store.conf:3: \"database\" is longer than 128 characters"},
        {"[store]\ndatabase=" + x(128) + "\n", ""},
        {"[store]\ndatabase=/" + x(4096) + "\nkind=sqlite\n",
         "store.conf:2: \"database\" is longer than 4096 characters"},
        {"[store]\ndatabase=/" + x(4095) + "\nkind=sqlite\n", ""}, // a store path may be longer than a catalog
        {"[store]\npassword=Hunter2" + x(122) + "\n", "store.conf:2: \"password\" is longer than 128 characters"},
        {"[store]\npassword=Hunter2" + x(121) + "\n", ""},
        {"[store]\npassword=" + QString(64, QChar(0x00e9)) + "\n", ""}, // characters, not bytes
    };
    // An empty message means the text must parse; any other must match the thrown text exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            StoreConfig::fromText(c.text);
            EXPECT_TRUE(c.message.isEmpty()) << "accepted";
        } catch (const ConfigurationError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
    }
}

// Only a regular file of at most 1 MiB is read: a FIFO would block the program,
// /dev/zero would fill its memory. The message says the file was refused and why.
TEST(StoreConfig, ReadsOnlyARegularFileOfAtMost1MiB) {
    QTemporaryDir dir;
    // 18 bytes. The padding below is one comment line of semicolons, so every readable file yields
    // server=db.
    const QByteArray valid = "[store]\nserver=db\n";
    writeFile(dir.filePath("store.conf"), valid, kOwnerOnly);
    // 18 plus 1048558 is exactly 1048576 bytes, the largest size accepted; over.conf has one byte
    // more.
    writeFile(dir.filePath("full.conf"), valid + QByteArray(1024 * 1024 - valid.size(), ';'), kOwnerOnly);
    writeFile(dir.filePath("over.conf"), valid + QByteArray(1024 * 1024 - valid.size() + 1, ';'), kOwnerOnly);
    // The link is accepted, so the regular-file check follows it to its target.
    ASSERT_TRUE(QFile::link(dir.filePath("store.conf"), dir.filePath("link.conf")));
    // Owner-only FIFO; opening it for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.conf")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.conf"));
    const struct {
        QString path;
        QString message; // empty: read
    } cases[] = {
        {dir.filePath("store.conf"), ""},
        {dir.filePath("link.conf"), ""}, // a symbolic link to a regular file
        {dir.filePath("full.conf"), ""},
        {dir.filePath("over.conf"), "refused to read " + dir.filePath("over.conf") + ": larger than 1 MiB"},
        {dir.filePath("fifo.conf"), "refused to read " + dir.filePath("fifo.conf") + ": not a regular file"},
        {dir.filePath("folder.conf"), "refused to read " + dir.filePath("folder.conf") + ": not a regular file"},
        {"/dev/zero", "refused to read /dev/zero: not a regular file"},
        {dir.filePath("missing.conf"), "cannot read " + dir.filePath("missing.conf") + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            // Every file that can be read holds the same text, so reading means server is "db".
            EXPECT_EQ(StoreConfig::fromFile(c.path).server, "db");
            EXPECT_TRUE(c.message.isEmpty()) << "read";
        } catch (const ConfigurationError& e) {
            // A missing file gets "cannot read" with the system's error text, apart from the
            // "refused to read" checks.
            EXPECT_EQ(e.text(), c.message);
        }
    }
}

TEST(StoreConfig, ExplicitFileThenPerUserFileThenNone) {
    QTemporaryDir home;
    // HOME points into the temporary folder and XDG_CONFIG_HOME is unset, so the user file lies
    // under $HOME/.config.
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    const ScopedEnv xdgEnv("XDG_CONFIG_HOME", QByteArray());
    EXPECT_EQ(StoreConfig::userFile(), home.path() + "/.config/barcode-printer/store.conf");

    writeFile(StoreConfig::userFile(), "[store]\nserver=user-db\n", kOwnerOnly);
    EXPECT_EQ(StoreConfig::load().server, "user-db");
    // sourceFile records which file load read.
    EXPECT_EQ(StoreConfig::load().sourceFile, StoreConfig::userFile());

    const QString explicitFile = home.filePath("other.conf");
    writeFile(explicitFile, "[store]\nserver=explicit-db\n", kOwnerOnly);
    EXPECT_EQ(StoreConfig::load(explicitFile).server, "explicit-db");
    // A missing explicit file throws instead of falling back to the user file.
    EXPECT_THROW(StoreConfig::load(home.filePath("missing.conf")), ConfigurationError);

    // A second scope on the same variable: it is destroyed first, restoring the unset state that
    // xdgEnv then replaces with the original.
    const ScopedEnv xdgSet("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("xdg")));
    EXPECT_EQ(StoreConfig::userFile(), home.filePath("xdg") + "/barcode-printer/store.conf");
    writeFile(StoreConfig::userFile(), "[store]\nserver=xdg-db\n", kOwnerOnly);
    EXPECT_EQ(StoreConfig::load().server, "xdg-db");
}

TEST(StoreConfig, WarnsWhenOthersCanReadThePassword) {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.conf");
    const struct {
        QByteArray text;
        QFile::Permissions permissions;
        bool warns;
    } cases[] = {
        {"[store]\nserver=db\ndatabase=S\npassword=Hunter2\n", kEveryone, true},
        {"[store]\nserver=db\ndatabase=S\npassword=Hunter2\n", kOwnerOnly, false},
        {"[store]\nkind=sqlite\ndatabase=/srv/store.db\n", kEveryone, false},
    };
    for (const auto& c : cases) {
        writeFile(path, c.text, c.permissions);
        const StoreConfig config = StoreConfig::fromFile(path);
        // Exactly one warning or none, checked before first() is called on it.
        ASSERT_EQ(config.warnings.size(), c.warns ? 1 : 0) << c.text.constData();
        if (c.warns) {
            // The warning names the file and never the password it holds.
            EXPECT_TRUE(config.warnings.first().contains(path));
            EXPECT_FALSE(config.warnings.first().contains("Hunter2"));
        }
    }
}

// The start-up advice for a file every user can read keeps the file to those
// who need it: the workstation's to root and the operators' group, as config
// check says too, a user's own to its owner.
TEST(StoreConfig, ReadableWarningAdvisesTheModeOfWhoseFileItIs) {
    const struct {
        const char* path;
        bool workstationFile;
        const char* warning;
    } cases[] = {
        {"/etc/barcode-printer/store.conf", true,
         "warning: /etc/barcode-printer/store.conf holds the store password and can be read by every user on "
         "this computer; make it readable by its owner and the group barcode-printer only (chmod 640 "
         "/etc/barcode-printer/store.conf)"},
        {"/home/ann/.config/barcode-printer/store.conf", false,
         "warning: /home/ann/.config/barcode-printer/store.conf holds the store password and can be read by every "
         "user on this computer; make it readable by its owner only (chmod 600 "
         "/home/ann/.config/barcode-printer/store.conf)"},
    };
    for (const auto& c : cases) {
        // readableWarning is built from these fields alone, with no file on disk. Mode 0644 lets
        // everyone read, and the advice is 640 for the workstation file and 600 for a user's own.
        bp::data::ConfigFileAccess access;
        access.path = c.path;
        access.workstationFile = c.workstationFile;
        access.mode = 0644;
        EXPECT_EQ(access.readableWarning(), c.warning);
    }
}

TEST(StoreConfig, RelativeStoreFileIsBesideTheConfiguration) {
    QTemporaryDir dir;
    writeFile(dir.filePath("store.conf"), "[store]\nkind=sqlite\ndatabase=demo/store.db\n", kOwnerOnly);
    // fromFile resolves a relative sqlite path against the configuration file's folder, not the
    // working directory.
    EXPECT_EQ(StoreConfig::fromFile(dir.filePath("store.conf")).database, dir.filePath("demo/store.db"));
}

// What config init writes reads back as the same configuration, whatever the
// values hold: blanks at the ends, comment characters, quotes, backslashes.
TEST(StoreConfig, WrittenTextReadsBackAsTheSameConfiguration) {
    // Values with blanks at the ends, comment characters, quotes, backslashes, non-ASCII letters
    // and =, so toText must quote and escape wherever reading would otherwise change them.
    const QString values[] = {"plain", " lead",       "trail ", "a ;b",      "a #b",     ";x",      "#x",
                              "\"x\"", "back\\slash", "a;b#c",  "é ünïcode", "x\"y\\z ", "=equals="};
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        StoreConfig written;
        written.kind = Kind::Odbc;
        // The tricky value also sits after the comma, in the port part of the server.
        written.server = "host," + v;
        written.database = v;
        written.password = v;
        written.driver = "Driver " + v;
        // Only the query timeout is set, so the login timeout must read back as its default 10.
        written.queryTimeoutSeconds = 45;
        const StoreConfig read = StoreConfig::fromText(written.toText());
        EXPECT_EQ(read.kind, Kind::Odbc);
        EXPECT_EQ(read.server, written.server);
        EXPECT_EQ(read.database, v);
        EXPECT_EQ(read.password, v);
        EXPECT_EQ(read.driver, written.driver);
        EXPECT_EQ(read.loginTimeoutSeconds, 10);
        EXPECT_EQ(read.queryTimeoutSeconds, 45);
    }
    StoreConfig sqlite;
    sqlite.kind = Kind::Sqlite;
    sqlite.database = "/srv/store file.db";
    EXPECT_EQ(StoreConfig::fromText(sqlite.toText()).database, sqlite.database);
    // toText writes no password line for a sqlite store.
    EXPECT_FALSE(sqlite.toText().contains("password")); // a store file has none
}
