#include "data/ItemQuery.h"
#include "data/SiteLookup.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bp::data;
using bp::platform::sql::DatabaseError;

namespace {

// A store whose im_item holds what SQLite's loose typing lets in: text in a price column.
class LooseStore : public ::testing::Test {
protected:
    void SetUp() override {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "loose-store");
            db.setDatabaseName(dir.filePath("store.db"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("create table im_item (item_id varchar(32), description varchar(255), list_price "
                               "decimal(16,4), bar_code varchar(32), code2 varchar(32), ws_price decimal(16,4))"));
            ASSERT_TRUE(q.exec("insert into im_item values ('GOOD', 'fine', '2.50', '1', null, null), "
                               "('BAD', 'price is text', 'ask at till', '2', null, null)"));
        }
        QSqlDatabase::removeDatabase("loose-store");
        StoreConfig config;
        config.kind = StoreConfig::Kind::Sqlite;
        config.database = dir.filePath("store.db");
        connectStore(store, config, [](const QString& m) { FAIL() << m.toStdString(); });
    }

    QTemporaryDir dir;
    StoreDatabase store;
};

} // namespace

TEST_F(LooseStore, ValueThatDoesNotFitItsFieldIsAnErrorAndLeavesTheQueryClosed) {
    ItemQuery items(store.connection);
    lookUpItem(items, "GOOD");
    EXPECT_EQ(items.value("list_price"), QVariant(2.5));
    try {
        lookUpItem(items, "BAD");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("qItemslist_price")) << e.message().toStdString();
    }
    EXPECT_FALSE(items.isOpen());
}

TEST_F(LooseStore, ServerErrorsCarryTheDriversText) {
    try {
        activeSites(store); // this store has no im_site
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("no such table")) << e.message().toStdString();
    }
    EXPECT_FALSE(store.siteQuery.isOpen());
}
