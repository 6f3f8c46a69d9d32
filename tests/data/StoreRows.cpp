/*
 * Builds one fixed test store of items and sites, and writes it out either as a SQLite file or as
 * a PostgreSQL script. storeItems and storeSites keep their rows in function-local statics and
 * return them by reference. createSqliteStore runs the schema file one statement at a time and
 * then inserts the rows with bound values. postgresStoreSql writes its own schema and role, then
 * the same rows as quoted literals. Both read the same two lists, so the two stores hold the same
 * data.
 */
#include "tests/data/StoreRows.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace bp::test {
namespace {

// This is a typed null (a QString metatype with no value), not an invalid QVariant. isNull() is
// true for it, so sqlLiteral writes NULL for it.
QVariant null() {
    return QVariant(QMetaType::fromType<QString>());
}

// A null gives a bare NULL. Any other value is turned to text, each single quote is doubled and
// the result is wrapped in quotes: O'NEIL becomes 'O''NEIL'. Prices are quoted as well, so
// "1.2900" is written as '1.2900'.
QString sqlLiteral(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    QString text = v.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

const std::vector<ItemRow>& storeItems() {
    // The row is built once, on the first call, and lives until the program ends, so the returned
    // reference stays valid. The value order follows ItemRow, which is also the column order of
    // both inserts.
    static const std::vector<ItemRow> rows = {
        {"10001", "Cola 0.5 l", "1.2900", "4006381333931", "C-10001", "0.9500"},
        {"10002", "Chocolate bar 100 g", "2.4900", "5901234123457", null(), "1.8000"},
        {"O'NEIL", "Quote in item id", "10.0000", "96385074", null(), "7.0000"},
        {"20001", "Barcode equals the id 10001", "3.0000", "10001", null(), null()},
        {"20002", "The same barcode again", "3.5000", "10001", null(), null()},
        {"EMPTY-BC", "Empty barcode", "1.0000", "", null(), null()},
        {"A;B", "Semicolon in item id", "4.0000", "x -- y", null(), null()},
        {"OR 1=1", "Keyword item id", "5.0000", "/*c*/", null(), null()},
        {"NOPRICE", "Item without prices", null(), null(), null(), null()},
        {"BIG", "Outboard engine", "1234567.8910", "8909454633821", null(), "-12.5000"},
        {"HALF", "Prices on a half cent", "2.6750", "2675", null(), "12.1250"},
        {QString::fromUtf8("Жук"), "Item id outside Windows-1252", "6.0000", null(), null(), null()},
    };
    return rows;
}

// Each pair is site_id then status. "O'S" puts a quote through both the bound insert and
// sqlLiteral.
const std::vector<std::pair<QString, QString>>& storeSites() {
    static const std::vector<std::pair<QString, QString>> sites = {
        {"S01", "A"}, {"S02", "A"}, {"S03", "I"}, {"WH1", "A"}, {"O'S", "A"}};
    return sites;
}

bool createSqliteStore(const QString& path, QString* error) {
    // The schema is read from the source tree named by BP_SOURCE_DIR, not from the build
    // directory.
    QFile schemaFile(QStringLiteral(BP_SOURCE_DIR "/data/demo/store-schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the store schema");
        return false;
    }
    const QString schema = QString::fromUtf8(schemaFile.readAll());
    // The connection name includes the path, so stores made at different paths use separate named
    // connections.
    const QString name = QStringLiteral("make-store-") + path;
    bool ok = true;
    {
        // db and q live inside this block so both are destroyed before removeDatabase runs below.
        // Qt expects no handle to a connection to remain when that connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // If open fails, ok stays false, every loop below does nothing, and the error text is
        // filled in at the end.
        ok = db.open();
        QSqlQuery q(db);
        // Comments out, then one statement at a time: QSQLITE runs only the first of several.
        QString script;
        // Everything from the first "--" on each line is cut off: "id int, -- key" becomes "id
        // int, ".
        for (const QString& line : schema.split(QLatin1Char('\n')))
            script += line.section(QStringLiteral("--"), 0, 0) + QLatin1Char('\n');
        // Pieces that are empty or only whitespace, such as the one after the last ';', are
        // skipped. After the first failure ok stays false and no later statement runs.
        for (const QString& sql : script.split(QLatin1Char(';'))) {
            if (ok && !sql.trimmed().isEmpty()) ok = q.exec(sql);
        }
        for (const ItemRow& r : storeItems()) {
            if (!ok) break;
            // Values are bound by position in column order. Wrapping item_id in QVariant makes the
            // brace list one of QVariants.
            ok = q.prepare(QStringLiteral("insert into im_item values (?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v :
                 {QVariant(r.item_id), r.description, r.list_price, r.bar_code, r.code2, r.ws_price})
                q.addBindValue(v);
            // The "ok &&" keeps a failed prepare from being hidden by a later exec.
            ok = ok && q.exec();
        }
        for (const auto& [site, status] : storeSites()) {
            if (!ok) break;
            ok = q.prepare(QStringLiteral("insert into im_site values (?, ?)"));
            q.addBindValue(site);
            q.addBindValue(status);
            ok = ok && q.exec();
        }
        // Both error texts are joined because either one may be empty.
        if (!ok) *error = q.lastError().text() + db.lastError().text();
        // The query is released before the connection is closed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The password goes through sqlLiteral, so a quote in it is doubled. im_item is placed in schema
// dbo and im_site is left unqualified. The role gets only usage on dbo and select on the two
// tables.
QString postgresStoreSql(const QString& password) {
    QString sql =
        QStringLiteral("create role \"CORADMIN\" login password %1;\n"
                       "create schema dbo;\n"
                       "create table dbo.im_item (item_id varchar(32) not null primary key, description varchar(255),\n"
                       "  list_price numeric(16,4), bar_code varchar(32), code2 varchar(32), ws_price numeric(16,4));\n"
                       "create index on dbo.im_item (bar_code);\n"
                       "create table im_site (site_id varchar(16) not null primary key, status char(1));\n"
                       "grant usage on schema dbo to \"CORADMIN\";\n"
                       "grant select on dbo.im_item, im_site to \"CORADMIN\";\n")
            .arg(sqlLiteral(password));
    // Six arguments in one arg() call fill %1 to %6 in a single pass, so a value that itself
    // contains "%2" is not substituted again.
    for (const ItemRow& r : storeItems())
        sql += QStringLiteral("insert into dbo.im_item values (%1, %2, %3, %4, %5, %6);\n")
                   .arg(sqlLiteral(r.item_id), sqlLiteral(r.description), sqlLiteral(r.list_price),
                        sqlLiteral(r.bar_code), sqlLiteral(r.code2), sqlLiteral(r.ws_price));
    for (const auto& [site, status] : storeSites())
        sql += QStringLiteral("insert into im_site values (%1, %2);\n").arg(sqlLiteral(site), sqlLiteral(status));
    return sql;
}

} // namespace bp::test
