/*
 * Runs the two site queries on the store's shared siteQuery: each closes it, sets the statement
 * and parameters, then opens it, and leaves it open afterwards.
 */
#include "data/SiteLookup.h"

#include "data/StoreDatabase.h"

namespace bp::data {

QString siteTitle(StoreDatabase& store, const QString& site) {
    // A null site becomes an empty string that is not null, so the parameter is given as text
    // rather than as a null QString.
    const QString value = site.isNull() ? QString(0, QChar()) : site;
    platform::sql::Query& query = store.siteQuery;
    query.close();
    query.setSql(QStringLiteral("select site_id from im_site where site_id = ?"));
    query.setParameters({value});
    query.open();
    QString title = QStringLiteral("Barcode Printer -");
    if (query.recordCount() > 0) title += query.value(StoreDatabase::siteIdField.column).toString();
    return title;
}

QStringList activeSites(StoreDatabase& store) {
    platform::sql::Query& query = store.siteQuery;
    query.close();
    query.setSql(StoreDatabase::activeSitesStatement);
    query.setParameters({});
    query.open();
    QStringList sites;
    // Walks every row from the first; an empty result gives an empty list.
    for (query.first(); !query.eof(); query.next())
        sites << query.value(StoreDatabase::siteIdField.column).toString();
    return sites;
}

} // namespace bp::data
