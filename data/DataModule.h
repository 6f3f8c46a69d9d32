#pragma once

#include "platform/sql/Connection.h"
#include "platform/sql/FieldDef.h"
#include "platform/sql/Query.h"

namespace bp::data {

// The data module: the one connection to the store database and the site query
// that the main window and the settings window share. Created before the main
// window, it lives for the whole run.
class TDM {
public:
    TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Closed at creation; the connection step gives it its string and opens it.
    platform::sql::Connection con;

    // The site query over con. Its statement at creation is the active-sites
    // one; the site title lookup runs its own statement on it.
    platform::sql::Query im_site;

    // Its one field: site_id, a string of up to 16 characters.
    static const platform::sql::FieldDef im_sitesite_id;

    static const QString activeSitesStatement; // "select site_id from im_site where status = 'A'"
};

} // namespace bp::data
