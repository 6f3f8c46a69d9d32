#pragma once

#include "platform/sql/Connection.h"
#include "platform/sql/FieldDef.h"
#include "platform/sql/Query.h"

namespace bp::data {

// The store database as the program holds it: the one connection to it and the
// site query that the main window and the settings window share. Created before
// the main window, it lives for the whole run.
class StoreDatabase {
public:
    StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Closed at creation; the store connection step gives it its endpoint and opens it.
    platform::sql::Connection connection;

    // The site query "im_site" over the connection. Its statement at creation is
    // the active-sites one; the site title lookup runs its own statement on it.
    platform::sql::Query siteQuery;

    // Its one field "im_sitesite_id": site_id, a string of up to 16 characters.
    static const platform::sql::FieldDef siteIdField;

    static const QString activeSitesStatement; // "select site_id from im_site where status = 'A'"
};

} // namespace bp::data
