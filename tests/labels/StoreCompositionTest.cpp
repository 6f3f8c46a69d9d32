// The templates over the real item query on a small SQLite store.
#include "data/ItemQuery.h"
#include "data/StoreConfig.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "labels/LabelPipeline.h"
#include "report/TextObject.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bp;

namespace {

// Three items that all carry the barcode number "SHARED".
void createStore(const QString& path) {
    {
        // The setup runs under its own connection name, so it does not take over Qt's default
        // connection. The braces end db and q before removeDatabase below, so no handle to the
        // connection is still alive when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "labels-store-setup");
        db.setDatabaseName(path);
        // An ASSERT in a void helper returns only from the helper. The test stops because the
        // caller wraps this call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        for (const char* sql : {
                 "create table im_site (site_id varchar(16) primary key, status char(1))",
                 "create table im_item (item_id varchar(32) primary key, description varchar(255), "
                 "list_price decimal(16,4), bar_code varchar(32), code2 varchar(32), ws_price decimal(16,4))",
                 "insert into im_item values ('FIRST-1', 'First item', 1234.5, 'SHARED', 'C1', 99.999)",
                 "insert into im_item values ('SECOND-2', 'Second item', 2, 'SHARED', 'C2', 2)",
                 "insert into im_item values ('THIRD-3', 'Third item', 3, 'SHARED', 'C3', 3)",
             })
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Only the setup connection is dropped. The file stays on disk for connectStore to open again.
    QSqlDatabase::removeDatabase("labels-store-setup");
}

// Reads back the text that composing put into the named text object of the page.
QString composedText(const report::ReportPage& page, const char* object) {
    return static_cast<report::TextObject*>(page.findObject(object))->text;
}

} // namespace

TEST(StoreComposition, ThreeMatchingRowsMakeOneLabelOfTheFirstAndLeaveTheQueryAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    ASSERT_NO_FATAL_FAILURE(createStore(path));

    data::StoreConfig config;
    config.kind = data::StoreConfig::Kind::Sqlite;
    config.database = path;
    data::StoreDatabase store;
    QString message;
    // connectStore reports trouble through the callback. Keeping the last message lets the
    // assertion below show why the connection failed.
    data::connectStore(store, config, [&](const QString& m) { message = m; });
    ASSERT_TRUE(store.connection.isConnected()) << message.toStdString();

    data::ItemQuery items(store.connection);
    data::lookUpItem(items, "SHARED");
    ASSERT_TRUE(items.isOpen());
    // All three rows carry the bar code SHARED, so the lookup matches every row. The value read
    // next is the current row's item_id before anything is composed.
    ASSERT_EQ(items.recordCount(), 3);
    const QVariant current = items.value("item_id");

    const labels::LabelPipeline pipeline(QLocale(QLocale::English, QLocale::UnitedStates));
    const labels::LabelTemplate& label = *labels::findTemplate("55 x 25");
    const report::ReportPage page = pipeline.compose(label, items.currentItem());
    EXPECT_EQ(composedText(page, "Memo2"), current.toString());
    // The label shows only the current row, which is the first of the three.
    EXPECT_EQ(composedText(page, "Memo2"), "FIRST-1");
    // A list_price of 1234.5 is grouped and given two decimals in US English, with the MVR prefix.
    EXPECT_EQ(composedText(page, "Memo3"), "MVR 1,234.50");
    // A ws_price of 99.999 rounds at two decimals to 100.00.
    EXPECT_EQ(composedText(page, "Memo4"), "100.00");
    EXPECT_EQ(composedText(page, "frxDBDataset1code2"), "C1");

    // Composed again at once, the same item prints: the query is open on the same row.
    EXPECT_TRUE(items.isOpen());
    // Composing only reads the current item. The query stays open on the same row.
    EXPECT_EQ(items.value("item_id"), current);
    EXPECT_EQ(composedText(pipeline.compose(label, items.currentItem()), "Memo2"), "FIRST-1");
}
