/*
 * Checks connectStore, which sets a StoreDatabase's connection to a configuration's endpoint and
 * opens it. It reports every problem through the message callback, as "ClassName error raised,
 * with message : text", instead of throwing. Incomplete details give one fixed message and keep
 * the previous endpoint. Further tests cover a closed port failing fast, a missing store file not
 * being created, password wiping, control characters in a store path, and statements reopening a
 * closed connection with the last endpoint.
 */
#include "data/StoreConnection.h"

#include "data/ItemQuery.h"
#include "data/SiteLookup.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"
#include "tests/data/StoreRows.h"
#include "tests/support/PostgresServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bp::data;
using bp::platform::sql::DatabaseError;

namespace {

// Start of every message reporting a DatabaseError.
const QString kPrefix = QStringLiteral("DatabaseError error raised, with message : ");

// Runs the connection step and returns what it showed.
QStringList connect(StoreDatabase& store, const StoreConfig& config) {
    QStringList shown;
    // Collects each message connectStore shows, in order; an empty list means it connected without
    // complaint.
    connectStore(store, config, [&shown](const QString& m) { shown << m; });
    return shown;
}

StoreConfig sqlServer(const QString& server, const QString& database, const QString& password) {
    StoreConfig c;
    c.server = server;
    c.database = database;
    c.password = password;
    // Five seconds, the bound the closed-port test measures against.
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

TEST(StoreConnection, MissingDetailsAreReportedWithoutTryingToConnect) {
    // StoreConfig{} is a SqlServer kind with every detail empty.
    const StoreConfig cases[] = {
        sqlServer("", "STORE", "pw"),
        sqlServer("db", "", "pw"),
        sqlServer("db", "STORE", ""),
        StoreConfig{},
        sqlite(""),
    };
    const bp::platform::sql::Endpoint before = sqlServer("before", "STORE", "pw").endpoint();
    for (const StoreConfig& config : cases) {
        StoreDatabase store;
        store.connection.setEndpoint(before);
        EXPECT_EQ(connect(store, config), QStringList{"Remote server details not found"});
        EXPECT_FALSE(store.connection.isConnected());
        // The endpoint set before is left in place, so incomplete details change nothing.
        EXPECT_EQ(store.connection.endpoint(), before);
    }
}

TEST(StoreConnection, ClosedPortGivesTheErrorMessageBeforeTheLoginTimeout) {
    // A loopback port with nothing listening, so the attempt is refused at once.
    const QString server = QStringLiteral("127.0.0.1,%1").arg(bp::test::freeLoopbackPort());
    const StoreConfig config = sqlServer(server, "STORE", "Hunter2");
    StoreDatabase store;
    QElapsedTimer clock;
    clock.start();
    const QStringList shown = connect(store, config);
    // Under the 5-second login timeout set by sqlServer.
    EXPECT_LT(clock.elapsed(), 5000) << "waited for the login timeout";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(kPrefix)) << shown.first().toStdString();
    EXPECT_GT(shown.first().size(), kPrefix.size()) << "the driver's text is missing";
    EXPECT_FALSE(shown.first().contains("Hunter2"));
    EXPECT_FALSE(store.connection.isConnected());
    // The endpoint is kept even though opening failed, so a later statement can retry it.
    EXPECT_EQ(store.connection.endpoint(), config.endpoint());
    EXPECT_FALSE(store.connection.loginPrompt());
}

TEST(StoreConnection, ConfigurationErrorsAreReportedWithTheirClassName) {
    StoreDatabase store;
    QStringList shown;
    // This form takes a function that builds the configuration, and a ConfigurationError it throws
    // is reported like any other error.
    connectStore(
        store, [] { return StoreConfig::fromText("[store]\nserver=db\nsecret=x\n"); },
        [&shown](const QString& m) { shown << m; });
    EXPECT_EQ(shown,
              QStringList{"ConfigurationError error raised, with message : store.conf:3: unknown key \"secret\""});
    EXPECT_FALSE(store.connection.isConnected());
}

TEST(StoreConnection, MissingStoreFileIsAnErrorNotANewEmptyStore) {
    QTemporaryDir dir;
    StoreDatabase store;
    const QStringList shown = connect(store, sqlite(dir.filePath("missing.db")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(kPrefix)) << shown.first().toStdString();
    // The failed open leaves no empty store file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
}

// A password is wiped from memory when the connection lets go of it, but never
// while someone else still holds it: the caller's configuration, or the same
// endpoint given again.
TEST(StoreConnection, WipingNeverTakesAPasswordSomeoneStillHolds) {
    const StoreConfig config = sqlServer("db", "STORE", "Hunter2");
    const StoreConfig incomplete = sqlServer("", "STORE", "Hunter2");
    {
        StoreDatabase store;
        store.connection.setEndpoint(config.endpoint());
        // Giving the connection a copy of its own endpoint must not wipe the password in it.
        store.connection.setEndpoint(*store.connection.endpoint());
        EXPECT_EQ(store.connection.endpoint()->password, "Hunter2");
        store.connection.setEndpoint(sqlServer("db", "STORE", "other").endpoint());
        EXPECT_EQ(connect(store, incomplete), QStringList{"Remote server details not found"});
    }
    EXPECT_EQ(config.password, "Hunter2");
    EXPECT_EQ(incomplete.password, "Hunter2");
}

// A NUL would cut the path where SQLite reads it, and the file before it would
// open in place of the one named; such a path is refused.
TEST(StoreConnection, StorePathWithAControlCharacterIsRefused) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(bp::test::createSqliteStore(dir.filePath("store.db"), &error)) << error.toStdString();
    // A NUL and a newline are both refused before SQLite sees the path.
    for (const QString& path : {dir.filePath("store.db") + QChar(0) + ".new", dir.filePath("store.db\n")}) {
        StoreDatabase store;
        EXPECT_EQ(connect(store, sqlite(path)),
                  QStringList{kPrefix + "The store file's path holds a control character"});
        EXPECT_FALSE(store.connection.isConnected());
    }
}

// A statement run while the connection is closed opens it with its last
// endpoint; without any endpoint it fails without connecting anywhere.
TEST(StoreConnection, StatementsOpenAClosedConnectionWithItsLastEndpoint) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(bp::test::createSqliteStore(dir.filePath("store.db"), &error)) << error.toStdString();

    StoreDatabase never;
    ItemQuery items(never.connection);
    try {
        lookUpItem(items, "10001");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        // A connection never given an endpoint fails with this text.
        EXPECT_EQ(e.text(), "Missing connection string");
    }
    EXPECT_FALSE(never.connection.isConnected());

    StoreDatabase store;
    EXPECT_TRUE(connect(store, sqlite(dir.filePath("store.db"))).isEmpty());
    ASSERT_TRUE(store.connection.isConnected());
    // Closed by hand, so the next statement must reopen it with the last endpoint.
    store.connection.close();
    EXPECT_EQ(activeSites(store), (QStringList{"S01", "S02", "WH1", "O'S"}));
    EXPECT_TRUE(store.connection.isConnected());
}
