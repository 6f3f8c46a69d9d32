/*
 * Tests the item query against a SQLite store built in a temporary folder, and checks the fields
 * and statement the query takes from the item schema. The `LooseStore` fixture creates `im_item`
 * through its own Qt connection and removes that connection. It then opens the store with
 * `connectStore`. Failing lookups throw `DatabaseError` and leave their query closed.
 */
#include "data/ItemQuery.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"
#include "tests/data/StoreRows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>

using namespace bp::data;
using bp::platform::sql::DatabaseError;

namespace {

// A store whose im_item holds what SQLite's loose typing lets in: text in a price column.
class LooseStore : public ::testing::Test {
protected:
    // The rows are written through a separate named connection, so the store's own connection
    // starts on a finished file.
    void SetUp() override {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "loose-store");
            db.setDatabaseName(dir.filePath("store.db"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("create table im_item (item_id varchar(32), description varchar(255), list_price "
                               "decimal(16,4), bar_code varchar(32), code2 varchar(32), ws_price decimal(16,4))"));
            // SQLite accepts text in the decimal column, which gives the 'BAD' row its unreadable
            // price.
            ASSERT_TRUE(q.exec("insert into im_item values ('GOOD', 'fine', '2.50', '1', null, null), "
                               "('BAD', 'price is text', 'ask at till', '2', null, null)"));
        }
        QSqlDatabase::removeDatabase("loose-store");
        StoreConfig config;
        config.kind = StoreConfig::Kind::Sqlite;
        config.database = dir.filePath("store.db");
        // Any message passed to the callback fails the test, so the fixture requires a silent,
        // successful connection.
        connectStore(store, config, [](const QString& m) { FAIL() << m.toStdString(); });
    }

    // `dir` is declared before `store`, so the store is destroyed before the temporary folder is
    // removed.
    QTemporaryDir dir;
    StoreDatabase store;
};

} // namespace

// '2.50' stored as text is read as the Decimal 2.5. 'ask at till' cannot be read as a Decimal, so
// the lookup throws an error that names the query's field, and the query is closed afterwards.
TEST_F(LooseStore, ValueThatDoesNotFitItsFieldIsAnErrorAndLeavesTheQueryClosed) {
    ItemQuery items(store.connection);
    lookUpItem(items, "GOOD");
    EXPECT_EQ(items.value("list_price"), bp::test::decimal("2.5"));
    try {
        lookUpItem(items, "BAD");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains("qItemslist_price")) << e.message();
    }
    EXPECT_FALSE(items.isOpen());
}

// The error keeps SQLite's own "no such table" text, and the site query is closed afterwards.
TEST_F(LooseStore, ServerErrorsCarryTheDriversText) {
    try {
        activeSites(store); // this store has no im_site
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains("no such table")) << e.message();
    }
    EXPECT_FALSE(store.siteQuery.isOpen());
}

// The item query's fields and statement, made from the item schema: the field
// names show in errors, the statement goes to the server.
TEST(ItemQuery, DeclaresTheSchemasFieldsInTheLookupsColumnOrder) {
    using bp::platform::sql::FieldType;
    // Text columns take their size from the varchar length. Decimal columns have size 0 and
    // precision 16.
    const struct {
        const char* name;
        const char* column;
        FieldType type;
        int size;
        int precision;
    } expected[] = {
        {"qItemsitem_id", "item_id", FieldType::String, 32, 0},
        {"qItemsdescription", "description", FieldType::String, 255, 0},
        {"qItemslist_price", "list_price", FieldType::Decimal, 0, 16},
        {"qItemsbar_code", "bar_code", FieldType::String, 32, 0},
        {"qItemscode2", "code2", FieldType::String, 32, 0},
        {"qItemsws_price", "ws_price", FieldType::Decimal, 0, 16},
    };
    // The store is never connected, since building the query and reading its fields needs no
    // server.
    StoreDatabase store;
    const ItemQuery items(store.connection);
    EXPECT_EQ(items.name(), "qItems");
    ASSERT_EQ(items.fields().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const bp::platform::sql::FieldDef& field = items.fields()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(field.name, expected[i].name);
        EXPECT_EQ(field.column, expected[i].column);
        EXPECT_EQ(field.type, expected[i].type);
        EXPECT_EQ(field.size, expected[i].size);
        EXPECT_EQ(field.precision, expected[i].precision);
    }
    // The statement has two placeholders, for the barcode and then the item id, and names every
    // column with its schema and table.
    EXPECT_EQ(ItemQuery::statement,
              "select dbo.im_item.item_id, dbo.im_item.description, dbo.im_item.list_price, dbo.im_item.bar_code, "
              "dbo.im_item.code2, dbo.im_item.ws_price from dbo.im_item "
              "where dbo.im_item.bar_code = ? or dbo.im_item.item_id = ?");
}
