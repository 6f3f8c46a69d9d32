#include "data/StoreConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

void writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto kEveryone = kOwnerOnly | QFile::ReadGroup | QFile::ReadOther;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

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
        EXPECT_EQ(endpoint, c.endpoint) << c.text;
    }
}

TEST(StoreConfig, DefaultsAndPlainValuesKeepTheirSemicolons) {
    const StoreConfig c = StoreConfig::fromText("[store]\nserver=db\ndatabase=STORE\npassword=pa;ss#1\n");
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

TEST(StoreConfig, ExplicitFileThenPerUserFileThenNone) {
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    const ScopedEnv xdgEnv("XDG_CONFIG_HOME", QByteArray());
    EXPECT_EQ(StoreConfig::userFile(), home.path() + "/.config/barcode-printer/store.conf");

    writeFile(StoreConfig::userFile(), "[store]\nserver=user-db\n", kOwnerOnly);
    EXPECT_EQ(StoreConfig::load().server, "user-db");
    EXPECT_EQ(StoreConfig::load().sourceFile, StoreConfig::userFile());

    const QString explicitFile = home.filePath("other.conf");
    writeFile(explicitFile, "[store]\nserver=explicit-db\n", kOwnerOnly);
    EXPECT_EQ(StoreConfig::load(explicitFile).server, "explicit-db");
    EXPECT_THROW(StoreConfig::load(home.filePath("missing.conf")), ConfigurationError);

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
        ASSERT_EQ(config.warnings.size(), c.warns ? 1 : 0) << c.text.constData();
        if (c.warns) {
            EXPECT_TRUE(config.warnings.first().contains(path));
            EXPECT_FALSE(config.warnings.first().contains("Hunter2"));
        }
    }
}

TEST(StoreConfig, RelativeStoreFileIsBesideTheConfiguration) {
    QTemporaryDir dir;
    writeFile(dir.filePath("store.conf"), "[store]\nkind=sqlite\ndatabase=demo/store.db\n", kOwnerOnly);
    EXPECT_EQ(StoreConfig::fromFile(dir.filePath("store.conf")).database, dir.filePath("demo/store.db"));
}
