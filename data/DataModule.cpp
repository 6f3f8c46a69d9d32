/*
 * Defines the data module's site field and active-sites statement, and sets up the site query over
 * the module's connection with both.
 */
#include "data/DataModule.h"

namespace bp::data {

const platform::sql::FieldDef TDM::im_sitesite_id{QStringLiteral("im_sitesite_id"), QStringLiteral("site_id"),
                                                  platform::sql::FieldType::String, 16, 0};

const QString TDM::activeSitesStatement = QStringLiteral("select site_id from im_site where status = 'A'");

// con is declared before im_site, so it is constructed first and can be handed to the query.
TDM::TDM() : im_site(con, QStringLiteral("im_site")) {
    im_site.setSql(activeSitesStatement);
    im_site.setFields({im_sitesite_id});
}

} // namespace bp::data
