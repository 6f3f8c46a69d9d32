/*
 * Sets up the shared site query at construction from two static values: the active-sites statement
 * and its single field definition.
 */
#include "data/StoreDatabase.h"

namespace bp::data {

const platform::sql::FieldDef StoreDatabase::siteIdField{QStringLiteral("im_sitesite_id"), QStringLiteral("site_id"),
                                                         platform::sql::FieldType::String, 16, 0};

const QString StoreDatabase::activeSitesStatement = QStringLiteral("select site_id from im_site where status = 'A'");

// This relies on connection being declared before siteQuery, so the connection is built before the
// query binds to it.
StoreDatabase::StoreDatabase() : siteQuery(connection, QStringLiteral("im_site")) {
    siteQuery.setSql(activeSitesStatement);
    siteQuery.setFields({siteIdField});
}

} // namespace bp::data
