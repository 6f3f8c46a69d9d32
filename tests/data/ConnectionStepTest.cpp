/*
 * Tests the step that takes a store configuration and either opens DM.con or reports what stopped
 * it through the message callback. Each test builds a fresh TDM with a SQL Server or SQLite
 * StoreConfig and runs InitializeConnectionPooling through connect. It then checks the messages
 * shown, whether con is connected, and the connection string left on it. A closed connection
 * remembers that string, and a later statement reopens it.
 */
#include "data/ConnectionStep.h"

#include "data/DataModule.h"
#include "data/ItemQuery.h"
#include "data/SiteLookup.h"
#include "platform/sql/DatabaseError.h"
#include "tests/data/StoreRows.h"
#include "tests/support/PostgresServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bp::data;
using bp::platform::sql::DatabaseError;

namespace {

// A raised error is shown as this prefix followed by the driver's text. The tests check the prefix
// and that more text follows it.
const QString kPrefix = QStringLiteral("DatabaseError error raised, with message : ");

// Runs the connection step and returns what it showed.
QStringList connect(TDM& DM, const StoreConfig& config) {
    QStringList shown;
    InitializeConnectionPooling(DM, config, [&shown](const QString& m) { shown << m; });
    return shown;
}

StoreConfig sqlServer(const QString& server, const QString& database, const QString& password) {
    StoreConfig c;
    c.server = server;
    c.database = database;
    c.password = password;
    // The 5-second login timeout is the bound the closed-port test must beat.
    c.loginTimeoutSeconds = 5;
    return c;
}

StoreConfig sqlite(const QString& path) {
    StoreConfig c;
    c.kind = StoreConfig::Kind::Sqlite;
    c.database = path;
    return c;
}

} // namespace

TEST(ConnectionStep, MissingDetailsAreReportedWithoutTryingToConnect) {
    const StoreConfig cases[] = {
        sqlServer("", "STORE", "pw"),
        sqlServer("db", "", "pw"),
        sqlServer("db", "STORE", ""),
        StoreConfig{},
        sqlite(""),
    };
    for (const StoreConfig& config : cases) {
        TDM DM;
        // The earlier string must survive. Missing details stop the step before any connection
        // string is set.
        DM.con.setConnectionString("Provider=SQLOLEDB;Data Source='before';");
        EXPECT_EQ(connect(DM, config), QStringList{"Remote server details not found"});
        EXPECT_FALSE(DM.con.isConnected());
        EXPECT_EQ(DM.con.connectionString(), "Provider=SQLOLEDB;Data Source='before';");
    }
}

TEST(ConnectionStep, ClosedPortGivesTheErrorMessageBeforeTheLoginTimeout) {
    // Host and port are joined by a comma, the form splitServerAddress splits.
    const QString server = QStringLiteral("127.0.0.1,%1").arg(bp::test::freeLoopbackPort());
    TDM DM;
    QElapsedTimer clock;
    clock.start();
    const QStringList shown = connect(DM, sqlServer(server, "STORE", "Hunter2"));
    EXPECT_LT(clock.elapsed(), 5000) << "waited for the login timeout";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(kPrefix)) << shown.first().toStdString();
    EXPECT_GT(shown.first().size(), kPrefix.size()) << "the driver's text is missing";
    // The message must not repeat the password.
    EXPECT_FALSE(shown.first().contains("Hunter2"));
    EXPECT_FALSE(DM.con.isConnected());
    // Even after the failure, con keeps the full store string, including the user CORADMIN that
    // the config never names.
    EXPECT_EQ(DM.con.connectionString(), storeConnectionString(server, "STORE", "CORADMIN", "Hunter2"));
    EXPECT_FALSE(DM.con.loginPrompt());
}

TEST(ConnectionStep, ConfigurationErrorsAreReportedWithTheirClassName) {
    TDM DM;
    QStringList shown;
    InitializeConnectionPooling(
        DM, [] { return StoreConfig::fromText("[store]\nserver=db\nsecret=x\n"); },
        [&shown](const QString& m) { shown << m; });
    EXPECT_EQ(shown,
              QStringList{"ConfigurationError error raised, with message : store.conf:3: unknown key \"secret\""});
    EXPECT_FALSE(DM.con.isConnected());
}

TEST(ConnectionStep, MissingStoreFileIsAnErrorNotANewEmptyStore) {
    QTemporaryDir dir;
    TDM DM;
    const QStringList shown = connect(DM, sqlite(dir.filePath("missing.db")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(kPrefix)) << shown.first().toStdString();
    // Opening must not create the file; a missing store stays missing.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
}

// A statement run while the connection is closed opens it with its last string;
// without any string it fails without connecting anywhere.
TEST(ConnectionStep, StatementsOpenAClosedConnectionWithItsLastString) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(bp::test::createSqliteStore(dir.filePath("store.db"), &error)) << error.toStdString();

    TDM never;
    ItemQuery q(never.con);
    // A connection never given a string throws DatabaseError and stays closed.
    EXPECT_THROW(loadItem(q, "10001"), DatabaseError);
    EXPECT_FALSE(never.con.isConnected());

    TDM DM;
    EXPECT_TRUE(connect(DM, sqlite(dir.filePath("store.db"))).isEmpty());
    ASSERT_TRUE(DM.con.isConnected());
    // After close, activeSites reconnects with the string the step left and reads the sites in
    // their stored order.
    DM.con.close();
    EXPECT_EQ(activeSites(DM), (QStringList{"S01", "S02", "WH1", "O'S"}));
    EXPECT_TRUE(DM.con.isConnected());
}
