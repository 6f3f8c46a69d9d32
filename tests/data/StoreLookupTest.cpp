// The item lookup and the site statements on a real store: the embedded SQLite
// store and a PostgreSQL server reached through ODBC. One PostgreSQL cluster
// serves the whole program.
#include "data/ItemQuery.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"
#include "tests/data/StoreRows.h"
#include "tests/support/PostgresServer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace bp::data;
using bp::platform::sql::DatabaseError;

namespace {

// Quotes, a semicolon and braces-free punctuation: the password reaches psqlodbc
// through the same ODBC string as a SQL Server password would.
const QString kPostgresPassword = QStringLiteral("Pg'pw;=1");

class PostgresEnvironment : public ::testing::Environment {
public:
    static PostgresEnvironment* instance;

    void SetUp() override { instance = this; }
    void TearDown() override { server.reset(); }

    // Starts the cluster on first use, with the store loaded; nullptr (and why) when that fails.
    bp::test::PostgresServer* store(QString* why) {
        if (!tried) {
            tried = true;
            server = std::make_unique<bp::test::PostgresServer>();
            if (!server->start(&problem) || !server->execute("create database \"STORE\"", &problem) ||
                !server->execute(bp::test::postgresStoreSql(kPostgresPassword), &problem, "STORE"))
                server.reset();
        }
        *why = problem;
        return server.get();
    }

private:
    bool tried = false;
    QString problem;
    std::unique_ptr<bp::test::PostgresServer> server;
};
PostgresEnvironment* PostgresEnvironment::instance = nullptr;
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

enum class Backend { Sqlite, Postgres };

class StoreLookup : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        StoreConfig config;
        if (GetParam() == Backend::Sqlite) {
            QString error;
            ASSERT_TRUE(bp::test::createSqliteStore(dir.filePath("store.db"), &error)) << error.toStdString();
            config.kind = StoreConfig::Kind::Sqlite;
            config.database = dir.filePath("store.db");
        } else {
            QString why;
            postgres = PostgresEnvironment::instance->store(&why);
            // The install script brings PostgreSQL: a server that does not start is a failure, not a skip.
            ASSERT_TRUE(postgres) << "no PostgreSQL server: " << why.toStdString();
            config.kind = StoreConfig::Kind::Odbc;
            config.driver = "PostgreSQL Unicode";
            config.server = QStringLiteral("%1,%2").arg(postgres->host()).arg(postgres->port());
            config.database = "STORE";
            config.password = kPostgresPassword;
        }
        QStringList shown;
        connectStore(store, config, [&shown](const QString& m) { shown << m; });
        ASSERT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        ASSERT_TRUE(store.connection.isConnected());
    }

    QStringList allItemIds() {
        QStringList ids;
        for (items.first(); !items.eof(); items.next())
            ids << items.value("item_id").toString();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    QTemporaryDir dir;
    bp::test::PostgresServer* postgres = nullptr;
    StoreDatabase store;
    ItemQuery items{store.connection};
};

// Codes that look like SQL find only exact matches, and nothing else.
const struct {
    const char* code;
    QStringList items; // sorted; empty: nothing found
} kLookups[] = {
    {"4006381333931", {"10001"}},
    {"10002", {"10002"}},
    {"96385074", {"O'NEIL"}},
    {"O'NEIL", {"O'NEIL"}},
    {"A;B", {"A;B"}},
    {"x -- y", {"A;B"}},
    {"OR 1=1", {"OR 1=1"}},
    {"/*c*/", {"OR 1=1"}},
    {"", {"EMPTY-BC"}},
    {"10001", {"10001", "20001", "20002"}}, // one item's id, two others' barcode
    {"' or '1'='1", {}},
    {"10001' --", {}},
    {"10001; drop table im_item", {}},
    {"x' or item_id like '%", {}},
    {"select", {}},
    {"nothing", {}},
};

TEST_P(StoreLookup, FindsExactlyTheItemsWhoseBarcodeOrIdIsTheCode) {
    for (const auto& c : kLookups) {
        SCOPED_TRACE(c.code);
        lookUpItem(items, QString::fromUtf8(c.code));
        ASSERT_EQ(items.isOpen(), !c.items.isEmpty());
        if (!items.isOpen()) continue;
        EXPECT_EQ(items.recordCount(), c.items.size());
        // The lookup leaves the cursor on the first row.
        const QVariant current = items.value("item_id");
        EXPECT_EQ(allItemIds(), c.items);
        items.first();
        EXPECT_EQ(items.value("item_id"), current);
    }
}

// Several matches come barcode matches first (in the database's order), then
// item-id matches; the lookup's cursor is on the first.
TEST_P(StoreLookup, SeveralMatchesComeBarcodeMatchesFirst) {
    const struct {
        const char* code;
        QStringList items; // in the order shown
    } cases[] = {
        {"10001", {"20001", "20002", "10001"}},
        {"96385074", {"O'NEIL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lookUpItem(items, c.code);
        ASSERT_TRUE(items.isOpen());
        EXPECT_EQ(items.position(), 0);
        QStringList shown;
        for (; !items.eof(); items.next())
            shown << items.value("item_id").toString();
        EXPECT_EQ(shown, c.items);
    }
}

// A code holding a character that Windows-1252 lacks cannot equal a varchar
// item id or barcode on SQL Server; every store answers "nothing found" alike,
// without a statement, even where the store could match it (this store has an
// item "Жук").
TEST_P(StoreLookup, CodeOutsideWindows1252FindsNothingWithoutAStatement) {
    const QString codes[] = {
        QString::fromUtf8("Жук"),                  // a scanner in the wrong keyboard mode
        QString::fromUtf8("\u200E10001"),          // a pasted direction mark
        QChar(0xFEFF) + QString("10001"),          // a byte-order mark (fromUtf8 would drop it)
        QString::fromUtf8("10001😀"),               // an emoji
        QString(QChar(0xDC00)) + QString("10001"), // a lone surrogate
    };
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        lookUpItem(items, "10002");
        ASSERT_TRUE(items.isOpen());
        lookUpItem(items, code);
        EXPECT_FALSE(items.isOpen());
    }
    lookUpItem(items, QString::fromUtf8("Café")); // in the code page: the store is asked
    EXPECT_FALSE(items.isOpen());
    if (GetParam() != Backend::Postgres) return;
    QStringList parameters; // of every statement the server ran for us
    for (const QString& line : postgres->log().split('\n'))
        if (line.startsWith("[CORADMIN]") && line.contains("DETAIL:  parameters:")) parameters << line;
    for (const QString& code : codes)
        for (const QString& p : parameters)
            EXPECT_FALSE(p.contains(code)) << p.toStdString();
    EXPECT_TRUE(parameters.last().contains(QString::fromUtf8("$1 = 'Café'"))) << parameters.last().toStdString();
}

// The query's values and the record made from its current row hold the same typed values.
TEST_P(StoreLookup, FieldsAreTypedAndNullsStayNull) {
    const struct {
        const char* code;
        const char* field;
        QVariant value; // a null one of its type where the store holds null
    } cases[] = {
        {"8909454633821", "item_id", QString("BIG")},
        {"8909454633821", "list_price", bp::test::decimal("1234567.891")},
        {"8909454633821", "ws_price", bp::test::decimal("-12.5")},
        {"8909454633821", "code2", QVariant(QMetaType::fromType<QString>())},
        {"NOPRICE", "list_price", QVariant(QMetaType::fromType<bp::platform::Decimal>())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.field);
        lookUpItem(items, c.code);
        ASSERT_TRUE(items.isOpen());
        const QVariant fromQuery = items.value(c.field);
        const std::optional<QVariant> fromRecord = items.currentItem().value(QString::fromLatin1(c.field));
        ASSERT_TRUE(fromRecord.has_value());
        for (const QVariant& v : {fromQuery, *fromRecord}) {
            EXPECT_EQ(v.metaType(), c.value.metaType());
            EXPECT_EQ(v.isNull(), c.value.isNull());
            if (!c.value.isNull()) {
                EXPECT_EQ(v, c.value);
            }
        }
    }
    EXPECT_EQ(items.currentItem().displayText(u"list_price"), "");
}

// Prices arrive exactly (PostgreSQL's numeric as text, SQLite's REAL as the
// decimal it prints as) and round halves away from zero.
TEST_P(StoreLookup, PricesShowExactlyWithTheLocaleSeparators) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        const char* code;
        const QLocale& locale;
        const char *listPrice, *wsPrice;
    } cases[] = {
        {"BIG", english, "1,234,567.89", "-12.5"},
        {"BIG", german, "1.234.567,89", "-12,5"},
        {"HALF", english, "2.68", "12.125"}, // a double would show 2.67
        {"HALF", german, "2,68", "12,125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.locale.name().toStdString());
        lookUpItem(items, c.code);
        ASSERT_TRUE(items.isOpen());
        const ItemRecord item = items.currentItem();
        EXPECT_EQ(item.displayText(u"list_price", c.locale), c.listPrice);
        EXPECT_EQ(item.displayText(u"ws_price", c.locale), c.wsPrice);
        EXPECT_EQ(item.displayText(u"description", c.locale), items.value("description").toString());
    }
}

TEST_P(StoreLookup, NothingFoundAfterAFoundItemLeavesTheQueryClosed) {
    lookUpItem(items, "10002");
    ASSERT_TRUE(items.isOpen());
    lookUpItem(items, "99999");
    EXPECT_FALSE(items.isOpen());
    const ItemRecord nothing = items.currentItem();
    for (const ItemField& field : itemSchema) {
        EXPECT_TRUE(nothing.value(QString::fromLatin1(field.name))->isNull()) << field.name;
        EXPECT_EQ(nothing.displayText(QString::fromLatin1(field.name)), "") << field.name;
    }
    EXPECT_THROW(items.value("item_id"), DatabaseError);
}

TEST_P(StoreLookup, SiteListAndSiteTitle) {
    QStringList sites = activeSites(store);
    std::sort(sites.begin(), sites.end());
    EXPECT_EQ(sites, (QStringList{"O'S", "S01", "S02", "WH1"}));
    EXPECT_EQ(siteTitle(store, "O'S"), "Barcode Printer -O'S");
    EXPECT_TRUE(store.siteQuery.isOpen());
    EXPECT_EQ(siteTitle(store, "x' or '1'='1"), "Barcode Printer -");
    EXPECT_EQ(siteTitle(store, ""), "Barcode Printer -");
}

// The server's own statement log: every code reached it as a parameter value and
// no statement text ever held one.
TEST_P(StoreLookup, ServerLogShowsCodesOnlyAsParameters) {
    if (GetParam() != Backend::Postgres) GTEST_SKIP() << "SQLite keeps no statement log";
    const QStringList codes = {"O'NEIL", "10001' --", "x' or item_id like '%", "10001; drop table im_item"};
    for (const QString& code : codes)
        lookUpItem(items, code);
    siteTitle(store, "S'01");

    QStringList statements, parameters;
    for (const QString& line : postgres->log().split('\n')) {
        if (!line.startsWith("[CORADMIN]")) continue;
        if (line.contains("DETAIL:  parameters:"))
            parameters << line;
        else if (line.contains("LOG:  "))
            statements << line;
    }
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& code : codes) {
        QString quoted = code;
        quoted.replace("'", "''");
        for (const QString& s : statements)
            EXPECT_FALSE(s.contains(code) || s.contains(quoted)) << s.toStdString();
        const QString both = QStringLiteral("$1 = '%1', $2 = '%1'").arg(quoted);
        EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(), [&](const QString& p) {
            return p.contains(both);
        })) << code.toStdString();
    }
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [](const QString& s) {
        return s.contains("where dbo.im_item.bar_code = $1 or dbo.im_item.item_id = $2");
    }));
}

// The database restarts after the connection was made: the lookup that meets the
// ended session fails with the driver's text and leaves the connection closed;
// the next lookup and site statement open it again with the last endpoint.
TEST_P(StoreLookup, LookupAfterTheServerRestartedOpensTheConnectionAgain) {
    if (GetParam() != Backend::Postgres) GTEST_SKIP() << "a store file has no server to restart";
    lookUpItem(items, "10002");
    ASSERT_TRUE(items.isOpen());
    EXPECT_EQ(siteTitle(store, "S01"), "Barcode Printer -S01");

    QString error;
    ASSERT_TRUE(postgres->shutDown(&error)) << error.toStdString();
    try {
        lookUpItem(items, "10002");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains("server closed the connection")) << e.message();
    }
    EXPECT_FALSE(items.isOpen());
    EXPECT_FALSE(store.connection.isConnected());

    ASSERT_TRUE(postgres->startAgain(&error)) << error.toStdString();
    lookUpItem(items, "10002");
    EXPECT_TRUE(items.isOpen());
    EXPECT_TRUE(store.connection.isConnected());
    EXPECT_EQ(siteTitle(store, "S01"), "Barcode Printer -S01");
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreLookup, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

} // namespace
