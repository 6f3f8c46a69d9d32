// The SQL Server path through ODBC and FreeTDS, against the SQL Server test double.
#include "tests/support/SqlServerDouble.h"

#include "data/ItemQuery.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"
#include "platform/sql/Query.h"
#include "tests/data/StoreRows.h"
#include "tests/support/CliProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace bp::data;
using bp::platform::sql::DatabaseError;
using bp::test::decimal;
using bp::test::SqlServerDouble;

namespace {

class SqlServerPath : public ::testing::Test {
protected:
    void SetUp() override {
        if (SqlServerDouble::directory().isEmpty())
            GTEST_SKIP() << "the SQL Server test double (tds_server.py) is not there; configure with "
                            "-DBP_SQLSERVER_DOUBLE_DIR=<its folder>";
    }

    void startDouble(const QStringList& flags = {}, const QString& dataFile = {}) {
        QString error;
        ASSERT_TRUE(server.start(&error, flags, dataFile)) << error.toStdString();
    }

    StoreConfig config(const QString& database = "STORE", const QString& password = "secret") const {
        StoreConfig c;
        c.server = server.server();
        c.database = database;
        c.password = password;
        c.loginTimeoutSeconds = 2;
        c.queryTimeoutSeconds = 2;
        return c;
    }

    QStringList connect(const StoreConfig& c) {
        QStringList shown;
        connectStore(store, c, [&shown](const QString& m) { shown << m; });
        return shown;
    }

    // The double's own data file changed by `change`, written into dir.
    QString dataFile(const std::function<void(QJsonObject&)>& change) {
        QFile file(SqlServerDouble::defaultDataFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
        change(data);
        QFile own(dir.filePath("data.json"));
        EXPECT_TRUE(own.open(QIODevice::WriteOnly));
        own.write(QJsonDocument(data).toJson());
        return own.fileName();
    }

    QList<QJsonObject> logOf(const char* kind) const {
        QList<QJsonObject> records;
        for (const QJsonObject& r : server.log())
            if (r.value("kind").toString() == QLatin1String(kind)) records << r;
        return records;
    }

    QTemporaryDir dir;
    SqlServerDouble server;
    StoreDatabase store;
};

} // namespace

TEST_F(SqlServerPath, LoginCarriesTheFixedUserAndTheConfiguredDetails) {
    startDouble();
    EXPECT_TRUE(connect(config()).isEmpty());
    EXPECT_TRUE(store.connection.isConnected());
    const QList<QJsonObject> logins = logOf("login");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].value("user").toString(), "CORADMIN");
    EXPECT_EQ(logins[0].value("password").toString(), "secret");
    EXPECT_EQ(logins[0].value("database").toString(), "STORE");
}

// Once open, Qt's connection keeps no connection string holding the password
// (it was wiped); a closed connection opens again from its endpoint.
TEST_F(SqlServerPath, OpenConnectionKeepsNoConnectionString) {
    startDouble();
    ASSERT_TRUE(connect(config()).isEmpty());
    for (const QString& name : QSqlDatabase::connectionNames())
        EXPECT_FALSE(QSqlDatabase::database(name, false).databaseName().contains("secret")) << name.toStdString();
    store.connection.close();
    EXPECT_EQ(activeSites(store), (QStringList{"S01", "S02", "WH1"}));
    EXPECT_EQ(logOf("login").size(), 2);
}

// Quotes, semicolons, "{" and "=" in a password or a database name reach the
// server exactly: no value can end early or add an attribute of its own.
TEST_F(SqlServerPath, ValuesWithConnectionStringCharactersArriveUnchanged) {
    const QString password = "p'w;d={x';Database=master;UID=sa;";
    const QString database = "ST'O;RE{";
    startDouble({}, dataFile([&](QJsonObject& data) {
                    data["database"] = database;
                    data["logins"] = QJsonObject{{"CORADMIN", password}};
                }));
    EXPECT_TRUE(connect(config(database, password)).isEmpty());
    EXPECT_TRUE(store.connection.isConnected());
    const QList<QJsonObject> logins = logOf("login");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].value("password").toString(), password);
    EXPECT_EQ(logins[0].value("database").toString(), database);
    EXPECT_EQ(logins[0].value("user").toString(), "CORADMIN");
}

// A "}" has no safe form in an ODBC string: the step refuses it, naming the
// setting but not the value, and sends nothing.
TEST_F(SqlServerPath, PasswordWithAClosingBraceIsRefusedWithoutConnecting) {
    startDouble();
    const QStringList shown = connect(config("STORE", "x};UID=sa"));
    EXPECT_EQ(shown, QStringList{"DatabaseError error raised, with message : The password of the store connection "
                                 "contains \"}\", which cannot be passed to an ODBC driver safely"});
    EXPECT_TRUE(logOf("login").isEmpty());
}

TEST_F(SqlServerPath, LookupAndSiteStatementsReturnTypedRows) {
    startDouble();
    ASSERT_TRUE(connect(config()).isEmpty());
    ItemQuery items(store.connection);

    lookUpItem(items, "4006381333931");
    ASSERT_TRUE(items.isOpen());
    EXPECT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.value("item_id"), QVariant(QString("10001")));
    EXPECT_EQ(items.value("description"), QVariant(QString("Cola 0.5 l")));
    EXPECT_EQ(items.value("list_price"), decimal("1.29"));
    EXPECT_EQ(items.value("ws_price"), decimal("0.95"));
    EXPECT_EQ(items.value("code2"), QVariant(QString("C-10001")));

    lookUpItem(items, "NOPRICE");
    ASSERT_TRUE(items.isOpen());
    for (const char* column : {"list_price", "ws_price"}) {
        EXPECT_TRUE(items.value(column).isNull()) << column;
        EXPECT_EQ(items.value(column).metaType(), QMetaType::fromType<bp::platform::Decimal>()) << column;
    }
    EXPECT_TRUE(items.value("bar_code").isNull());
    EXPECT_EQ(items.value("bar_code").metaType(), QMetaType::fromType<QString>());

    lookUpItem(items, "ABC-7");
    EXPECT_EQ(items.value("ws_price"), decimal("123456789012.3456")); // more digits than a double holds exactly
    EXPECT_EQ(items.currentItem().displayText(u"list_price", QLocale(QLocale::English)), "-3.50");

    lookUpItem(items, "no such code");
    EXPECT_FALSE(items.isOpen());

    EXPECT_EQ(activeSites(store), (QStringList{"S01", "S02", "WH1"}));
    EXPECT_EQ(siteTitle(store, "S02"), "Barcode Printer -S02");
    EXPECT_TRUE(store.siteQuery.isOpen());
    EXPECT_EQ(siteTitle(store, "S9"), "Barcode Printer -");
}

// SQL Server's decimals arrive as the driver's exact text, so a price on a half
// cent rounds up as the shop expects instead of losing a cent in a double.
TEST_F(SqlServerPath, DecimalsArriveExactly) {
    startDouble({}, dataFile([](QJsonObject& data) {
                    QJsonObject tables = data["tables"].toObject();
                    QJsonObject items = tables["dbo.im_item"].toObject();
                    QJsonArray rows = items["rows"].toArray();
                    rows.append(QJsonArray{"HALF", "Prices on a half cent", "2.6750", "2675", QJsonValue(), "12.1250"});
                    rows.append(QJsonArray{"THIRD", "Price past a double's digits", "12345678901.2345", "3",
                                           QJsonValue(), "-0.0050"});
                    items["rows"] = rows;
                    tables["dbo.im_item"] = items;
                    data["tables"] = tables;
                }));
    ASSERT_TRUE(connect(config()).isEmpty());
    ItemQuery items(store.connection);
    const QLocale english(QLocale::English);
    const struct {
        const char* code;
        const char *listPrice, *shownListPrice, *wsPrice, *shownWsPrice;
    } cases[] = {
        {"HALF", "2.675", "2.68", "12.125", "12.125"},
        {"THIRD", "12345678901.2345", "12,345,678,901.23", "-0.005", "-0.005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lookUpItem(items, c.code);
        ASSERT_TRUE(items.isOpen());
        EXPECT_EQ(items.value("list_price"), decimal(c.listPrice));
        EXPECT_EQ(items.value("ws_price"), decimal(c.wsPrice));
        EXPECT_EQ(items.currentItem().displayText(u"list_price", english), c.shownListPrice);
        EXPECT_EQ(items.currentItem().displayText(u"ws_price", english), c.shownWsPrice);
    }
}

// SQL Server compares text without case and trailing blanks: a row it returns
// for its barcode still comes before one returned for its item id.
TEST_F(SqlServerPath, SeveralMatchesComeBarcodeMatchesFirstUnderTheServersRules) {
    startDouble({}, dataFile([](QJsonObject& data) {
                    QJsonObject tables = data["tables"].toObject();
                    QJsonObject items = tables["dbo.im_item"].toObject();
                    QJsonArray rows = items["rows"].toArray();
                    rows.append(QJsonArray{"X1", "Barcode abc-7", "1.0000", "abc-7", QJsonValue(), QJsonValue()});
                    rows.append(QJsonArray{"X2", "Barcode ABC-7 too", "1.0000", "ABC-7", QJsonValue(), QJsonValue()});
                    items["rows"] = rows;
                    tables["dbo.im_item"] = items;
                    data["tables"] = tables;
                }));
    ASSERT_TRUE(connect(config()).isEmpty());
    ItemQuery items(store.connection);
    const struct {
        const char* code;
        QStringList items; // in the order shown
    } cases[] = {
        {"ABC-7", {"X1", "X2", "ABC-7"}},
        {"abc-7 ", {"X1", "X2", "ABC-7"}}, // no row holds it exactly
        {"x1", {"X1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lookUpItem(items, c.code);
        ASSERT_TRUE(items.isOpen());
        QStringList shown;
        for (; !items.eof(); items.next())
            shown << items.value("item_id").toString();
        EXPECT_EQ(shown, c.items);
    }
}

TEST_F(SqlServerPath, TheCodeArrivesOnlyAsAParameter) {
    startDouble();
    ASSERT_TRUE(connect(config()).isEmpty());
    ItemQuery items(store.connection);
    const QString codes[] = {"O'NEIL; DROP TABLE x --", "' or '1'='1", "O'NEIL"};
    for (const QString& code : codes)
        lookUpItem(items, code);
    EXPECT_TRUE(items.isOpen()) << "O'NEIL is an item id in the double's data";
    siteTitle(store, "S'02");

    const QString sitesStatement = "select site_id from im_site where site_id = ?";
    for (const QString& code : codes) {
        bool arrived = false;
        for (const QJsonObject& r : server.log()) {
            EXPECT_FALSE(r.value("sql").toString().contains(code)) << r.value("sql").toString().toStdString();
            const QJsonArray params = r.value("params").toArray();
            if (r.value("kind").toString() == "rpc" && params.size() == 2 && params[0]["value"].toString() == code &&
                params[1]["value"].toString() == code) {
                arrived = true;
                EXPECT_TRUE(r.value("literals").toArray().isEmpty());
                EXPECT_TRUE(r.value("sql").toString().contains("dbo.im_item.bar_code = @P1"));
            }
        }
        EXPECT_TRUE(arrived) << code.toStdString();
    }
}

TEST_F(SqlServerPath, RefusedLoginShowsTheServersText) {
    startDouble({"--refuse-login"});
    const QStringList shown = connect(config());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("DatabaseError error raised, with message : ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Login failed for user 'CORADMIN'.")) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].contains("secret"));
    EXPECT_FALSE(store.connection.isConnected());
}

// A code that the server's code page cannot carry would fail converting in the
// client ("Error converting characters into server's character set"). It cannot
// equal a varchar value, so the lookup finds nothing without sending anything,
// as on every other store; a code within the code page still goes to the server.
TEST_F(SqlServerPath, CodeOutsideTheServerCodePageFindsNothingWithoutAsking) {
    startDouble();
    ASSERT_TRUE(connect(config()).isEmpty());
    ItemQuery items(store.connection);
    const QString outside[] = {QString::fromUtf8("Жук"), QString::fromUtf8("\u200E10001"), QString::fromUtf8("10001😀"),
                               QString(QChar(0x0081))};
    for (const QString& code : outside) {
        SCOPED_TRACE(code.toStdString());
        lookUpItem(items, "10001");
        ASSERT_TRUE(items.isOpen());
        lookUpItem(items, code);
        EXPECT_FALSE(items.isOpen());
    }
    lookUpItem(items, QString::fromUtf8("Café €"));
    EXPECT_FALSE(items.isOpen());
    EXPECT_TRUE(store.connection.isConnected());

    QStringList sent; // the values of every lookup statement the server saw
    for (const QJsonObject& r : logOf("rpc"))
        if (r.value("sql").toString().contains("dbo.im_item"))
            for (const QJsonValue& p : r.value("params").toArray())
                sent << p["value"].toString();
    EXPECT_EQ(sent.count("10001"), 2 * int(std::size(outside)));
    EXPECT_EQ(sent.count(QString::fromUtf8("Café €")), 2);
    EXPECT_EQ(sent.size(), 2 * int(std::size(outside)) + 2) << sent.join(", ").toStdString();
}

TEST_F(SqlServerPath, SilentServerFailsAfterTheLoginTimeout) {
    startDouble({"--silent"});
    QElapsedTimer clock;
    clock.start();
    const QStringList shown = connect(config());
    EXPECT_LT(clock.elapsed(), 15000);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("DatabaseError error raised, with message : ")) << shown[0].toStdString();
    EXPECT_FALSE(store.connection.isConnected());
}

// A server that logs in and then answers nothing: the connection step fails
// after one query timeout (FreeTDS's wait for the answer and for its cancel
// together), reports it and leaves the connection closed. It is not counted as
// connected, to fail again at the first statement.
TEST_F(SqlServerPath, ServerSilentAfterLoginFailsAfterTheQueryTimeout) {
    startDouble({"--silent-after-login"});
    StoreConfig c = config();
    c.queryTimeoutSeconds = 4;
    QElapsedTimer clock;
    clock.start();
    const QStringList shown = connect(c);
    EXPECT_LT(clock.elapsed(), 6000); // one query timeout, not two
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("DatabaseError error raised, with message : [FreeTDS]")) << shown[0].toStdString();
    EXPECT_FALSE(store.connection.isConnected());
    EXPECT_EQ(logOf("login").size(), 1);
}

// The server goes away after the connection was made and comes back on the same
// address: the statement that meets the broken link fails with the driver's text
// and leaves the connection closed; the next one opens it again with the last
// endpoint, without a new connection step. Twice: FreeTDS tells the
// broken link differently when the first statement to meet it is one that ran
// before ("Communication link failure") or a new one ("Unknown error").
TEST_F(SqlServerPath, StatementAfterTheServerCameBackOpensTheConnectionAgain) {
    startDouble();
    ASSERT_TRUE(connect(config()).isEmpty());
    ItemQuery items(store.connection);
    lookUpItem(items, "10001");
    ASSERT_TRUE(items.isOpen());

    const struct {
        const char* what;
        std::function<void()> statement;
        const bp::platform::sql::Query& query; // closed after the failure
    } firstAfterTheBreak[] = {
        {"the lookup that ran before", [&] { lookUpItem(items, "10001"); }, items},
        {"the site list, never run before", [&] { activeSites(store); }, store.siteQuery},
    };
    int logins = 1;
    for (const auto& [what, statement, query] : firstAfterTheBreak) {
        SCOPED_TRACE(what);
        server.stop();
        try {
            statement();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().startsWith("[FreeTDS]")) << e.message();
        }
        EXPECT_FALSE(query.isOpen());
        EXPECT_FALSE(store.connection.isConnected());

        QString error;
        ASSERT_TRUE(server.startAgain(&error)) << error.toStdString();
        lookUpItem(items, "10001");
        ASSERT_TRUE(items.isOpen());
        EXPECT_EQ(items.value("item_id"), QVariant(QString("10001")));
        EXPECT_TRUE(store.connection.isConnected());
        EXPECT_EQ(logOf("login").size(), ++logins);
    }
    EXPECT_EQ(activeSites(store), (QStringList{"S01", "S02", "WH1"}));
}

// A server that stops answering (a network that drops everything) ends the
// statement at the query timeout. FreeTDS gives the link up then, so the next
// lookup has to open the connection again rather than fail on the dead one.
TEST_F(SqlServerPath, LookupAfterAQueryTimeoutOpensTheConnectionAgain) {
    startDouble();
    StoreConfig quick = config();
    quick.queryTimeoutSeconds = 1;
    ASSERT_TRUE(connect(quick).isEmpty());
    ItemQuery items(store.connection);
    lookUpItem(items, "10001");
    ASSERT_TRUE(items.isOpen());

    server.freeze();
    try {
        lookUpItem(items, "10001");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().startsWith("[FreeTDS]")) << e.message();
    }
    EXPECT_FALSE(items.isOpen());
    EXPECT_FALSE(store.connection.isConnected());

    server.thaw();
    lookUpItem(items, "10001");
    EXPECT_TRUE(items.isOpen());
    EXPECT_TRUE(store.connection.isConnected());
}

// An error of the statement itself leaves the link alone: the connection stays
// open and the next statement runs on it without a new login.
TEST_F(SqlServerPath, StatementRejectedByTheServerKeepsTheConnection) {
    startDouble();
    ASSERT_TRUE(connect(config()).isEmpty());
    bp::platform::sql::Query query(store.connection, "q");
    query.setSql("select item_id from no_such_table");
    EXPECT_THROW(query.open(), DatabaseError);
    EXPECT_TRUE(store.connection.isConnected());
    ItemQuery items(store.connection);
    lookUpItem(items, "10001");
    EXPECT_TRUE(items.isOpen());
    EXPECT_EQ(logOf("login").size(), 1);
}

// The command-line companion on the SQL Server path: a failed statement shows
// the system's one message, which carries the driver's text, and not Qt's own
// line beside it; a code outside the code page is "no item matches".
TEST_F(SqlServerPath, CompanionShowsOnlyTheSystemsMessage) {
    QTemporaryDir dir;
    QFile file(SqlServerDouble::defaultDataFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject tables = data["tables"].toObject();
    tables.remove("dbo.im_item"); // every lookup fails on the server
    data["tables"] = tables;
    QFile own(dir.filePath("data.json"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(QJsonDocument(data).toJson());
    own.close();
    startDouble({}, own.fileName());

    QFile conf(dir.filePath("store.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("[store]\nserver=%1\ndatabase=STORE\npassword=secret\n").arg(server.server()).toUtf8());
    conf.close();
    ASSERT_TRUE(conf.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    const struct {
        QString code;
        int exitCode;
        QString err; // all of stderr, or when it ends with "...", how it starts
    } cases[] = {
        {"10001", 1, "[FreeTDS][SQL Server]Invalid object name 'dbo.im_item'...."},
        {QString::fromUtf8("Жук"), 3, "no item matches\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const bp::test::CliRun run =
            bp::test::RunCli(QStringLiteral(BP_CLI), {"--config", conf.fileName(), "lookup", c.code});
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.err.endsWith("...")) {
            EXPECT_TRUE(run.err.startsWith(c.err.chopped(3))) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_TRUE(run.out.isEmpty());
    }
}

namespace {

// Starts `program` in `folder` allowed to write a core file of any size, waits
// until `ready` says so (at most 15 s), aborts it and tells whether a core file
// appeared in the folder.
bool leavesACoreFile(const QString& program, const QStringList& args, const QString& folder,
                     const std::function<bool()>& ready) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setChildProcessModifier([] {
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
    });
    process.start(program, args);
    if (!process.waitForStarted(5000)) return false;
    QElapsedTimer clock;
    clock.start();
    while (!ready() && clock.elapsed() < 15000)
        QThread::msleep(20);
    ::kill(pid_t(process.processId()), SIGABRT);
    process.waitForFinished(30000);
    return !QDir(folder).entryList({"core*"}, QDir::Files).isEmpty();
}

} // namespace

// Once it has read the configuration the companion holds the password, and a
// crash then writes no core file that would carry it (the desktop program does
// the same at the same point).
TEST_F(SqlServerPath, CompanionHoldingThePasswordLeavesNoCoreFile) {
    QTemporaryDir control, dir;
    if (!leavesACoreFile("sleep", {"30"}, control.path(), [] { return true; }))
        GTEST_SKIP() << "this system writes no core file into the working folder (kernel.core_pattern)";

    startDouble({"--silent-after-login"}); // the companion waits in the login's aftermath
    QFile conf(dir.filePath("store.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("[store]\nserver=%1\ndatabase=STORE\npassword=secret\nquery_timeout=20\n")
                   .arg(server.server())
                   .toUtf8());
    conf.close();
    ASSERT_TRUE(conf.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(leavesACoreFile(QStringLiteral(BP_CLI), {"--config", conf.fileName(), "lookup", "10001"}, dir.path(),
                                 [&] { return !logOf("login").isEmpty(); }));
}
